// Renders screens to PNG files as each looks when first shown, for reviewing layouts without a display:
//   QT_QPA_PLATFORM=offscreen varnok-screenshot OUTDIR [SCREEN...]
#include "app/engine/builder.h"
#include "app/engine/registry.h"
#include "app/engine/screenwindow.h"
#include "app/engine/textbox.h"
#include "app/model/look.h"
#include "app/startup.h"
#include "app/system/fontconfiguration.h"
#include "controls/kit.h"
#include "screens/all.h"
#include "screens/varnok3splash.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char *argv[]) {
    vs::fonts::useOwnConfiguration(); // drawn in the faces the program itself uses
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTDIR [SCREEN...]\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    vs::installFonts();
    vs::holdScreens(vs::allScreens());
    // Loading the splash loads every other screen, as start-up does; each screen is built
    // below, when it is drawn.
    vs::screens().loadHidden(vs::screens().screen<vs::Varnok3splash>());
    QStringList wanted;
    for (int i = 2; i < argc; ++i)
        wanted << QString::fromLocal8Bit(argv[i]);
    int written = 0;
    for (const auto &entry : vs::allScreens()) {
        const QString name = QString::fromLatin1(entry.name);
        if (!wanted.isEmpty() && !wanted.contains(name))
            continue;
        vs::Screen &s = vs::screens().screen(entry);
        vs::screens().loadHidden(s);
        s.build();
        const QString path = out.filePath(name + QStringLiteral(".png"));
        if (!s.window()->grab().save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
        ++written;
    }
    return written > 0 ? 0 : 1;
}
