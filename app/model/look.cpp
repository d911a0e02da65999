#include "look.h"

#include <QApplication>
#include <QHash>
#include <QMutex>
#include <QStringList>
#include <algorithm>
#include <fontconfig/fontconfig.h>

namespace vs {

QColor colourOf(Colour c, Colour kindDefault) {
    if (c.type == Colour::Type::KindDefault)
        c = kindDefault;
    const std::uint32_t rgb = c.type == Colour::Type::Fixed ? c.rgb : standardValue(c.role);
    return QColor::fromRgb(QRgb(rgb));
}

// Asking Qt instead (does a QFontInfo come back with the family asked for?) would read in the whole
// font list and load a font; listing the family with fontconfig does neither.
static bool listed(const QString &family) {
    const QByteArray name = family.toUtf8();
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(name.constData()));
    FcObjectSet *fields = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet *fonts = FcFontList(nullptr, pattern, fields);
    const bool found = fonts && fonts->nfont > 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(fields);
    FcPatternDestroy(pattern);
    return found;
}

bool isInstalled(const QString &family) {
    static QMutex mutex;
    static QHash<QString, bool> known;
    const QMutexLocker lock(&mutex);
    auto it = known.constFind(family);
    if (it == known.constEnd())
        it = known.insert(family, listed(family));
    return *it;
}

void findInstalledFamilies() {
    for (const char *family : FontFamilies)
        isInstalled(QString::fromLatin1(family));
}

QFont fontOf(const Font &f) {
    const Font &named = f.family ? f : DefaultFont;
    const QString family = QString::fromLatin1(named.family);
    QFont font(family);
    font.setPixelSize(named.pixelSize());
    font.setBold(named.bold);
    // The display fonts are narrow; a stand-in keeps their width so captions fit as designed.
    if (!isInstalled(family)) {
        const bool display = family.startsWith(QLatin1String("LCD"));
        const int size = std::max(1, (named.pixelSize() * (display ? DisplayScale : BodyScale) + 50) / 100);
        const double wider = double(named.pixelSize()) / size;
        font.setPixelSize(size);
        if (display)
            font.setStretch(int(DisplayStretch * wider + 0.5));
        else // the stand-in's letters run a little wider than the bitmap font's
            font.setLetterSpacing(QFont::PercentageSpacing, BodySpacing * wider);
    }
    return font;
}

void installFonts() {
    const auto names = [](const auto &families) {
        QStringList list;
        for (const char *family : families)
            list << QString::fromLatin1(family);
        return list;
    };
    QFont::insertSubstitutions(QStringLiteral("LCD"), names(DisplayStandIns));
    QFont::insertSubstitutions(QStringLiteral("LCD2"), names(DisplayStandIns));
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), names(BodyStandIns));
    // Its face and size, but no letter spacing: every control whose table font sets none would take
    // it, and any spacing set at all, even none, moves letters in Qt's layout of a line. Set without
    // a class name, it also replaces the fonts the desktop's theme gave each kind of widget (its menu
    // bar font, its message box font).
    const QFont tables = fontOf(DefaultFont);
    QFont font(tables.family());
    font.setPixelSize(tables.pixelSize());
    font.setBold(tables.bold());
    QApplication::setFont(font);
}

} // namespace vs
