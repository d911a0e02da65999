// Every text of the station tells one world: the facts of assets/WORLD.md that words can show hold
// in every text asset, every spoken picture description, the companion items and the package's texts.
#include "app/resources/assets.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using namespace vs;

namespace {
const QString SourceDir = QStringLiteral(VARNOK_SOURCE_DIR "/");

struct Text {
    QString where, body;
};

QString readSource(const QString &file) {
    QFile f(SourceDir + file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// What a reader meets in words: the text assets, the pictures as a screen reader speaks them, and the
// texts shipped beside the program and in its package.
const std::vector<Text> &allTexts() {
    static const std::vector<Text> texts = [] {
        std::vector<Text> t;
        for (const assets::Row &r : assets::manifest())
            t.push_back(r.kind == QLatin1String("text") ? Text{r.id, assets::text(r.id)}
                                                        : Text{r.id + " (spoken)", r.description});
        for (const char *file :
             {"companion/readme.txt", "companion/about.txt", "desktop/org.example.VarnokStation.metainfo.xml",
              "desktop/varnok-station.6", "desktop/org.example.VarnokStation.desktop"})
            t.push_back({QLatin1String(file), readSource(QLatin1String(file))});
        return t;
    }();
    return texts;
}

QStringList sentences(const QString &text) {
    static const QRegularExpression end(QStringLiteral("(?<=[.!?])\\s+|\\r?\\n\\s*\\r?\\n"));
    QStringList all = text.split(end, Qt::SkipEmptyParts);
    for (QString &s : all)
        s = s.simplified();
    return all;
}

bool names(const QString &text, const QString &word) {
    return text.contains(QRegularExpression("\\b" + QRegularExpression::escape(word) + "s?\\b",
                                            QRegularExpression::CaseInsensitiveOption));
}

QStringList named(const QString &text, const QStringList &words) {
    QStringList found;
    for (const QString &w : words)
        if (names(text, w))
            found << w;
    return found;
}

const QStringList Houses{"Corvane", "Drakmoor", "Sylthe"};
const QStringList HomeWorlds{"Miravel", "Torrak Prime", "Ostra Velis"};
const QStringList Insignia{"hawk", "ram", "snake"};

// The great houses' buildings, by house; a page of one house names none of another's.
const QHash<QString, QStringList> &buildings() {
    static const QHash<QString, QStringList> b{
        {"Corvane", {"Barracks", "Gunner Turret", "Palace", "Hangar"}},
        {"Drakmoor", {"Outpost", "Refinery", "Helipad", "Flamer Turret", "Flamer Turrent"}},
        {"Sylthe", {"Construction Yard", "Constuction Yard", "Factory", "Pop-Up Turret", "Starport"}},
    };
    return b;
}

// The sentences that say a sub house which stays out of the war has joined it, or that all have.
QStringList quietJoined(const QString &text) {
    static const QRegularExpression joined(QStringLiteral("\\bjoined\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression all(QStringLiteral("\\b(five|all|every|the) sub houses?\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    QStringList faults;
    for (const QString &s : sentences(text))
        if (s.contains(joined) && (!named(s, {"Quor", "Guild", "Kethri"}).isEmpty() || s.contains(all)))
            faults << s;
    return faults;
}

// The sentences of one page that name another house's building.
QStringList foreignBuildings(const QString &text, const QString &house) {
    QStringList faults;
    for (const QString &s : sentences(text))
        for (auto b = buildings().cbegin(); b != buildings().cend(); ++b)
            if (b.key() != house && !named(s, b.value()).isEmpty())
                faults << s;
    return faults;
}
} // namespace

class tst_world : public QObject {
    Q_OBJECT

private slots:
    void eachHouseKeepsItsWorldInsigniaAndColour_data() {
        QTest::addColumn<QString>("house");
        QTest::addColumn<QString>("world");
        QTest::addColumn<QString>("insignia");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("worldText");
        QTest::newRow("Corvane") << "Corvane"
                                 << "Miravel"
                                 << "Hawk"
                                 << "Blue"
                                 << "worldsandterrians.MiravelText";
        QTest::newRow("Drakmoor") << "Drakmoor"
                                  << "Torrak Prime"
                                  << "Ram"
                                  << "Red"
                                  << "worldsandterrians.TorrakPrimeText";
        QTest::newRow("Sylthe") << "Sylthe"
                                << "Ostra Velis"
                                << "Snake"
                                << "Green"
                                << "worldsandterrians.OstraVelisText";
    }

    void eachHouseKeepsItsWorldInsigniaAndColour() {
        QFETCH(QString, house);
        QFETCH(QString, world);
        QFETCH(QString, insignia);
        QFETCH(QString, colour);
        QFETCH(QString, worldText);
        QVERIFY(readSource("assets/WORLD.md")
                    .contains(QStringLiteral("| %1 | %2 | %3 | %4 |").arg(house, world, insignia, colour)));
        const QString page = assets::text("Housesmajor." + house + "Text");
        for (const QString &fact : {world, insignia, colour})
            QVERIFY2(names(page, fact), qPrintable(fact));
        QVERIFY(names(assets::text(worldText), "House " + house));

        // Wherever a sentence speaks of this house alone, a home world or insignia it names is its own,
        // and a hawk, ram or snake in a house colour wears this house's colour.
        const QRegularExpression coloured("\\b(blue|red|green) (hawk|ram|snake)s?\\b",
                                          QRegularExpression::CaseInsensitiveOption);
        for (const Text &t : allTexts())
            for (const QString &s : sentences(t.body)) {
                const QString where = t.where + ": " + s;
                if (named(s, Houses) == QStringList{house}) {
                    if (names(s, "home") && named(s, HomeWorlds).size() == 1)
                        QVERIFY2(named(s, HomeWorlds) == QStringList{world}, qPrintable(where));
                    if (named(s, Insignia).size() == 1)
                        QVERIFY2(named(s, Insignia) == QStringList{insignia.toLower()}, qPrintable(where));
                }
                for (auto m = coloured.globalMatch(s); m.hasNext();) {
                    const QRegularExpressionMatch pair = m.next();
                    if (pair.captured(2).compare(insignia, Qt::CaseInsensitive) == 0)
                        QVERIFY2(pair.captured(1).compare(colour, Qt::CaseInsensitive) == 0,
                                 qPrintable(where));
                }
            }
    }

    // The check finds the faults it is for, and none in what the station says.
    void quietSubHousesHaveNotJoinedTheWar_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("faults");
        QTest::newRow("all five joined") << "Five sub houses have joined the war: Quor and the rest." << 1;
        QTest::newRow("the Guild joined") << "Its freighters full, the Guild has joined the fight." << 1;
        QTest::newRow("the sub houses joined") << "The sub houses have joined the war. Win them over!" << 1;
        QTest::newRow("the Valgard joined") << "The Valgard have joined the war." << 0;
        QTest::newRow("Quor sells") << "House Quor does not fight; it sells to every side." << 0;
        for (const Text &t : allTexts())
            QTest::newRow(qPrintable(t.where)) << t.body << 0;
    }

    void quietSubHousesHaveNotJoinedTheWar() {
        QFETCH(QString, text);
        QFETCH(int, faults);
        const QStringList found = quietJoined(text);
        QVERIFY2(found.size() == faults, qPrintable(found.join(" | ")));
    }

    // A house's own pages: its text on the major houses screen, its home world's text, its entries on
    // the buildings and units screen, and every picture spoken as that house's alone.
    void housePagesNameOnlyTheirOwnBuildings_data() {
        QTest::addColumn<QString>("house");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("faults");
        QTest::newRow("fixture: Corvane helipad") << "Corvane"
                                                  << "Corvane base with a helipad, at night" << 1;
        QTest::newRow("fixture: Sylthe hangar") << "Sylthe"
                                                << "The cartel keeps a Hangar. And a Starport." << 1;
        QTest::newRow("fixture: own building") << "Drakmoor"
                                               << "Drakmoor helipad with a gunship" << 0;
        const QHash<QString, QString> homeWorld{{"Corvane", "worldsandterrians.MiravelText"},
                                                {"Drakmoor", "worldsandterrians.TorrakPrimeText"},
                                                {"Sylthe", "worldsandterrians.OstraVelisText"}};
        // The descriptions of each tab, from the first to the last.
        const QHash<QString, std::pair<int, int>> tab{
            {"Corvane", {9, 16}}, {"Drakmoor", {18, 32}}, {"Sylthe", {34, 48}}};
        for (const QString &house : Houses) {
            QStringList ids{"Housesmajor." + house + "Text", homeWorld[house]};
            for (int i = tab[house].first; i <= tab[house].second; ++i)
                ids << QStringLiteral("Buildingandunits.Label%1").arg(i);
            for (const QString &id : ids)
                if (assets::row(id))
                    QTest::newRow(qPrintable(house + ": " + id)) << house << assets::text(id) << 0;
            for (const assets::Row &r : assets::manifest())
                if (r.kind == QLatin1String("picture") && named(r.description, Houses) == QStringList{house})
                    QTest::newRow(qPrintable(house + ": " + r.id)) << house << r.description << 0;
        }
    }

    void housePagesNameOnlyTheirOwnBuildings() {
        QFETCH(QString, house);
        QFETCH(QString, text);
        QFETCH(int, faults);
        const QStringList found = foreignBuildings(text, house);
        QVERIFY2(found.size() == faults, qPrintable(found.join(" | ")));
    }

    // The realm is the Varnok Reach under its Sovrane, never an empire.
    void theRealmIsTheReach() {
        for (const Text &t : allTexts()) {
            const QStringList wrong = named(t.body, {"empire", "emperor", "universe"});
            QVERIFY2(wrong.isEmpty(), qPrintable(t.where + ": " + wrong.join(", ")));
        }
    }
};

QTEST_MAIN(tst_world)
#include "tst_world.moc"
