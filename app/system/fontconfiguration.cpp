#include "fontconfiguration.h"

#include "app/model/look.h"
#include "app/model/model.h"

#include <QFile>
#include <QFontDatabase>
#include <QSet>
#include <atomic>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <mutex>

// Qt reads every face of the current font configuration into its font list before it draws the first
// letter, and keeps the list. With a desktop's fonts installed (Debian's Noto families, about 2,000
// faces) a one-label window took 1.85 times an empty window's first paint and 10 MiB more, and the
// desktop's preferred sans-serif reached every control without a font of its own: the main menu's
// menu bar, and with it the main menu's height.
//
// The configuration made here includes the desktop's whole configuration, so its rendering rules
// (hinting, anti-aliasing, the user's own settings) and the folders it names are kept, and any face
// of our families is found wherever it is installed; but it keeps only those faces. fontconfig still
// reads each folder's cache (mapped, 12 to 20 ms with or without the Noto families, on the
// font-configuration thread), but Qt lists a dozen faces rather than two thousand.
//
// Faces for other scripts are not listed up front; text that comes from outside the program gets them
// as it is shown (coverOutsideText).
//
// bench/startup.sh and bench/memory on Debian's Noto families, the program before against it (seven
// and four runs of each): the splash painted at 1.88 to 2.45 times the empty window, now 1.14 to 1.34;
// the two-tour peak +24.9 to +26.0 MiB over the empty window's, now +17.3 to +18.7; on the bare
// machine as before within the spread. Shown by
// tst_measures::theFontListHoldsOnlyTheFamiliesTheScreensDrawWith.
namespace vs::fonts {
namespace {

std::atomic<bool> g_own{false};

// The file the desktop's configuration starts from, as fontconfig itself finds it: FONTCONFIG_FILE,
// else its fonts.conf. A relative name is looked up in fontconfig's configuration folders, whether
// named here or in the variable.
QByteArray desktopConfigurationFile() {
    const char *named = std::getenv("FONTCONFIG_FILE");
    return named && *named ? QByteArray(named) : QByteArrayLiteral("fonts.conf");
}

QByteArray escaped(QByteArray text) {
    return text.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
}

QByteArray includingTheDesktops(const QByteArray &rest) {
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
           "<fontconfig>\n<include>" +
           escaped(desktopConfigurationFile()) + "</include>\n" + rest + "</fontconfig>\n";
}

// Faces of these families are kept wherever they lie; every other face is left out of the list. An
// accepted face stays whatever rejects it, and the empty pattern matches every face.
QByteArray keepingOnlyOurFamilies() {
    QByteArray accepted;
    const auto accept = [&accepted](const char *family) {
        accepted +=
            "<pattern><patelt name=\"family\"><string>" + escaped(family) + "</string></patelt></pattern>\n";
    };
    for (const char *family : FontFamilies)
        accept(family);
    for (const char *family : DisplayStandIns)
        accept(family);
    for (const char *family : BodyStandIns)
        accept(family);
    return "<selectfont>\n<acceptfont>\n" + accepted +
           "</acceptfont>\n<rejectfont><pattern/></rejectfont>\n</selectfont>\n";
}

FcConfig *load(const QByteArray &xml) {
    FcConfig *config = FcConfigCreate();
    if (!config)
        return nullptr;
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(xml.constData()), FcTrue) ||
        !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

} // namespace

void useOwnConfiguration() {
    static std::once_flag once;
    std::call_once(once, [] {
        FcConfig *own = load(includingTheDesktops(keepingOnlyOurFamilies()));
        const FcFontSet *faces = own ? FcConfigGetFonts(own, FcSetSystem) : nullptr;
        // With none of our families installed, whatever the desktop has draws better than nothing.
        if (faces && faces->nfont > 0 && FcConfigSetCurrent(own))
            g_own = true;
        else
            FcInit();
        if (own)
            FcConfigDestroy(own); // the current configuration holds its own reference
    });
}

bool ownConfigurationInUse() { return g_own; }

// Called from the main thread only, before the text is first drawn: Qt keeps the fallback faces it
// found for a script. The desktop's configuration is read afresh for each piece of text that needs a
// face and let go again at once, so that neither its list nor its caches stay in memory. Han letters
// on Debian's Noto families cost 40 to 55 ms and 1.2 MiB the first time (Qt reads each of the ten
// faces of the Noto Sans CJK collection); where the desktop has no face for them, 8 ms.
QStringList coverOutsideText(const QString &text) {
    if (!g_own)
        return {}; // the desktop's configuration lists every face it has already
    // What the program's faces draw, with those added since, and what no face of the desktop has.
    static FcCharSet *known = [] {
        FcCharSet *all = FcCharSetCreate();
        const FcFontSet *faces = FcConfigGetFonts(nullptr, FcSetSystem);
        for (int i = 0; faces && i < faces->nfont; ++i) {
            FcCharSet *has = nullptr;
            if (FcPatternGetCharSet(faces->fonts[i], FC_CHARSET, 0, &has) == FcResultMatch)
                FcCharSetMerge(all, has, nullptr);
        }
        return all;
    }();
    static QSet<QString> addedFiles;

    FcCharSet *missing = FcCharSetCreate();
    for (const char32_t c : text.toUcs4())
        if (QChar::isPrint(c) && !QChar::isSpace(c) && !FcCharSetHasChar(known, c))
            FcCharSetAddChar(missing, c);
    QStringList added;
    FcConfig *desktop = FcCharSetCount(missing) > 0 ? load(includingTheDesktops({})) : nullptr;
    if (desktop) {
        FcPattern *wanted = FcPatternCreate();
        FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8 *>("sans-serif"));
        FcPatternAddCharSet(wanted, FC_CHARSET, missing);
        FcConfigSubstitute(desktop, wanted, FcMatchPattern);
        FcDefaultSubstitute(wanted);
        FcResult result;
        // Coverage of what is asked for ranks first, then the desktop's preferences; trimmed, each face
        // adds letters that the ones before it lack.
        FcFontSet *sorted = FcFontSort(desktop, wanted, FcTrue, nullptr, &result);
        for (int i = 0; sorted && i < sorted->nfont && FcCharSetCount(missing) > 0; ++i) {
            FcCharSet *has = nullptr;
            FcChar8 *file = nullptr;
            if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch ||
                FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &file) != FcResultMatch ||
                FcCharSetIntersectCount(has, missing) == 0)
                continue;
            const QString path = QFile::decodeName(reinterpret_cast<const char *>(file));
            if (!addedFiles.contains(path) && QFontDatabase::addApplicationFont(path) < 0)
                continue;
            addedFiles.insert(path);
            added << path;
            FcCharSetMerge(known, has, nullptr);
            FcCharSet *rest = FcCharSetSubtract(missing, has);
            FcCharSetDestroy(missing);
            missing = rest;
        }
        if (sorted)
            FcFontSetDestroy(sorted);
        FcPatternDestroy(wanted);
        FcConfigDestroy(desktop);
        // Not asked again: the desktop has no face for them.
        FcCharSetMerge(known, missing, nullptr);
    }
    FcCharSetDestroy(missing);
    return added;
}

} // namespace vs::fonts
