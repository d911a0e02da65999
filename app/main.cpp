#include "app/system/measures.h"
#include "app/system/platform.h"
#include "screens/all.h"
#include "screens/commandline.h"
#include "screens/varnok3main.h"
#include "startup.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char *argv[]) {
    // Read before the application object, which needs a display: --help and --version need none.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const vs::CommandLine line = vs::CommandLine::read(arguments);
    if (line.exitCode >= 0) {
        std::fputs(line.output.toLocal8Bit().constData(), stdout);
        std::fputs(line.error.toLocal8Bit().constData(), stderr);
        return line.exitCode;
    }
    vs::measures::FontConfigurationAhead fonts;
    QApplication app(argc, argv);
    fonts.wait();
    vs::startUp(vs::allScreens(),
                line.start == vs::CommandLine::Start::Splash ? nullptr : &typeid(vs::Varnok3main));
    vs::startAt(line);
    vs::platform::endAtOnceOnExit(); // after start-up has made the screens' registry
    return app.exec();
}
