#include "platform.h"
#include "screens/all.h"
#include "startup.h"

#include <QApplication>
#include <fontconfig/fontconfig.h>
#include <thread>

int main(int argc, char *argv[]) {
    vs::platform::tuneMemory();
    // Reading the font configuration takes as long as connecting to the window system; both at once,
    // so the first window needs to wait for neither. Fontconfig is safe to use from several threads.
    std::thread fonts([] { FcInit(); });
    QApplication app(argc, argv);
    fonts.join();
    vs::startUp(vs::allScreens());
    return app.exec();
}
