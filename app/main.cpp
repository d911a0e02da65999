#include "measures.h"
#include "platform.h"
#include "screens/all.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    vs::measures::FontConfigurationAhead fonts;
    QApplication app(argc, argv);
    fonts.wait();
    vs::startUp(vs::allScreens());
    vs::platform::endAtOnceOnExit(); // after start-up has made the screens' registry
    return app.exec();
}
