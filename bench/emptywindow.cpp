// The floor for start-up and memory figures: a Qt window with nothing in it, of the same kind, size and
// title as the program's splash, so that any difference measured is the program's own work.
//   varnok-emptywindow
// Two settings let the measuring tool be checked against known timings; both are off by default:
//   VARNOK_EMPTY_SHOW_AFTER_MS=N   show the window N ms after start rather than at once
//   VARNOK_EMPTY_PAINT_FOR_MS=N    keep repainting the whole window for N ms after it is shown
#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

// The splash's window block: caption "Form1", client area 9870 x 9630 twips at 15 twips a pixel.
constexpr int SplashWidth = 9870 / 15;
constexpr int SplashHeight = 9630 / 15;

int setting(const char *name) { return qEnvironmentVariableIntValue(name); }

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint); // the same kind of window as the splash
    window.setWindowTitle(QStringLiteral("Form1"));
    window.setFixedSize(SplashWidth, SplashHeight);
    QPalette p = window.palette();
    p.setColor(QPalette::Window, Qt::black); // the splash's background colour
    window.setPalette(p);
    window.setAutoFillBackground(true);
    // Placed where the program places its splash: the middle of the desktop.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - QPoint(SplashWidth / 2, SplashHeight / 2));

    QElapsedTimer shown;
    QTimer repaint;
    repaint.setInterval(20);
    QObject::connect(&repaint, &QTimer::timeout, &window, [&] {
        if (shown.elapsed() >= setting("VARNOK_EMPTY_PAINT_FOR_MS"))
            repaint.stop();
        window.repaint();
    });
    const auto show = [&] {
        window.show();
        shown.start();
        if (setting("VARNOK_EMPTY_PAINT_FOR_MS") > 0)
            repaint.start();
    };
    if (setting("VARNOK_EMPTY_SHOW_AFTER_MS") > 0)
        QTimer::singleShot(setting("VARNOK_EMPTY_SHOW_AFTER_MS"), &window, show);
    else
        show();
    return app.exec();
}
