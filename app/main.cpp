#include "platform.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    vs::platform::tuneMemory();
    QApplication app(argc, argv);
    vs::startUp();
    return app.exec();
}
