// A middle click in every kind of text box, with the primary selection owned by another program in
// each way it can be (not at all, with text, with an empty text, with only a picture). On a real X
// server only: the offscreen platform has no primary selection. Run by xcb_run.sh.
#include "screentest.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextEdit>

using namespace vs;

namespace {
enum class Owner { Nobody, Text, EmptyText, PictureOnly };
const QString Pasted = QStringLiteral("Vhoral dunes");

// The primary selection's owner, another X client, for as long as the object lives.
class SelectionOwner {
public:
    explicit SelectionOwner(Owner owner, const QString &picture) {
        // The program may own the selection itself (a box selects its text when it takes the focus).
        QGuiApplication::clipboard()->clear(QClipboard::Selection);
        if (owner == Owner::Nobody)
            return;
        QStringList args{QStringLiteral("-selection"), QStringLiteral("primary"), QStringLiteral("-quiet")};
        if (owner == Owner::PictureOnly)
            args << QStringLiteral("-t") << QStringLiteral("image/png") << QStringLiteral("-i") << picture;
        m_xclip.start(QStringLiteral("xclip"), args);
        m_xclip.waitForStarted();
        if (owner != Owner::PictureOnly)
            m_xclip.write(owner == Owner::Text ? Pasted.toUtf8() : QByteArray());
        m_xclip.closeWriteChannel();
    }
    ~SelectionOwner() {
        m_xclip.kill();
        m_xclip.waitForFinished();
    }
    // Whether another client answers for the primary selection now.
    static bool owned() {
        QProcess ask;
        ask.start(QStringLiteral("xclip"),
                  {QStringLiteral("-selection"), QStringLiteral("primary"), QStringLiteral("-o"),
                   QStringLiteral("-t"), QStringLiteral("TARGETS")});
        return ask.waitForFinished(2000) && ask.exitStatus() == QProcess::NormalExit && ask.exitCode() == 0;
    }

private:
    QProcess m_xclip;
};

QWidget *clickTarget(QWidget *box) {
    if (auto *area = qobject_cast<QAbstractScrollArea *>(box))
        return area->viewport();
    return box;
}

QString contentOf(QWidget *box) {
    if (auto *rich = qobject_cast<QTextEdit *>(box))
        return rich->toPlainText();
    return plainText(box);
}
} // namespace
Q_DECLARE_METATYPE(Owner)

class xcb_middleclick : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY2(QGuiApplication::clipboard()->supportsSelection(),
                 "the X server offers no primary selection");
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty(),
                 "xclip is not installed");
        QVERIFY(m_dir.isValid());
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        QVERIFY(picture.save(m_dir.filePath(QStringLiteral("p.png"))));
    }

    void pastesOnlyText_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control"); // empty: a rich text box of Qt's own, as message boxes show
        QTest::addColumn<bool>("editable");
        QTest::addColumn<Owner>("owner");
        const struct {
            const char *name, *screen, *control;
            bool editable;
        } boxes[] = {
            {"empty multi-line box", "Housesmajor", "Text1", true},
            {"multi-line box with text", "Requirements", "Text14", true},
            {"read-only multi-line box", "housessub", "Text1", false},
            {"one-line box", "Requirements", "Text1", true},
            {"rich text box", "Requirements", "", true},
        };
        const struct {
            const char *name;
            Owner owner;
        } owners[] = {{"no owner", Owner::Nobody},
                      {"text", Owner::Text},
                      {"empty text", Owner::EmptyText},
                      {"picture only", Owner::PictureOnly}};
        for (const auto &b : boxes)
            for (const auto &o : owners)
                QTest::addRow("%s, %s", b.name, o.name) << b.screen << b.control << b.editable << o.owner;
    }
    void pastesOnlyText() {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        QFETCH(bool, editable);
        QFETCH(Owner, owner);
        test::Fixture f;
        Screen &s = test::showScreen(screen.toLatin1().constData());
        std::unique_ptr<QTextEdit> rich;
        QWidget *box;
        if (control.isEmpty()) {
            rich = std::make_unique<QTextEdit>(QStringLiteral("Some rich text"), test::clientOf(s));
            rich->setGeometry(0, 0, 200, 80);
            rich->show();
            box = rich.get();
        } else {
            box = s.control(control.toLatin1().constData());
        }
        QVERIFY(box);
        const QString before = contentOf(box);

        SelectionOwner selection(owner, m_dir.filePath(QStringLiteral("p.png")));
        if (owner == Owner::Nobody)
            QVERIFY(!SelectionOwner::owned());
        else
            QTRY_VERIFY_WITH_TIMEOUT(SelectionOwner::owned(), 3000);

        QTest::mouseClick(clickTarget(box), Qt::MiddleButton, {}, QPoint(3, 3));
        QCoreApplication::processEvents();

        const QString after = contentOf(box);
        if (editable && owner == Owner::Text) {
            // Pasted once, at the click (the line edit pastes at its caret, as its keyboard paste does).
            QCOMPARE(after.size(), before.size() + Pasted.size());
            QString without = after;
            QCOMPARE(without.remove(after.indexOf(Pasted), Pasted.size()), before);
        } else {
            QCOMPARE(after, before);
        }
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(xcb_middleclick)
#include "xcb_middleclick.moc"
