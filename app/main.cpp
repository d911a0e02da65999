#include "startup.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    vs::startUp();
    return app.exec();
}
