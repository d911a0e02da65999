#include "measures.h"
#include "screens/all.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    vs::measures::FontConfigurationAhead fonts;
    QApplication app(argc, argv);
    fonts.wait();
    vs::startUp(vs::allScreens());
    return app.exec();
}
