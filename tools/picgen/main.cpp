// varnok-picgen: writes every bundled picture of Varnok Station.
//
//   varnok-picgen [--scale N] [--desktop DIR] <assets-dir> <companion-dir> [name-filter]
//
// With --scale N every picture of the assets directory is drawn N times its
// size and written as <name>@Nx.<ext>; the companion's art is skipped.
// With --desktop DIR the program's desktop icons are written under DIR too.
//
// The output is a pure function of this source: no clock, locale or system
// font is consulted, so repeated runs produce byte-identical files.
#include "pictures.h"

#include <QGuiApplication>

#include <QStringList>
#include <cstdio>
#include <functional>

using namespace picgen;

namespace {

// The fan art has one size only: --scale skips the companion's pictures, so its makers take no scale.
std::function<QImage(int)> fixed(QImage (*make)()) {
    return [make](int) { return make(); };
}

std::vector<Job> jobs() {
    std::vector<Job> list;
    list.push_back({"Varnok3main/Image1.jpg", false, makeTitleArt, true});
    list.push_back({"Varnok3splash/Image2.jpg", false,
                    [](int s) { return makeTerrainView(Biome::Industrial, s); }, true});
    for (int i = 0; i < kBattleShots; ++i)
        list.push_back({QString("Varnok3splash/Image%1.jpg").arg(3 + i), false,
                        [i](int s) { return makeBattleShot(i, s); }, true});
    list.push_back(
        {"Varnok3splash/Image10.jpg", false, [](int s) { return makeTerrainView(Biome::Desert, s); }, true});
    list.push_back(
        {"Varnok3splash/Image11.jpg", false, [](int s) { return makeTerrainView(Biome::Ice, s); }, true});
    list.push_back({"shared/icon.png", false, makeWindowIcon, true});
    list.push_back({"unofficial art/fan-harvester.jpg", true, fixed(makeFanHarvester)});
    list.push_back({"unofficial art/fan-siege-at-dawn.jpg", true, fixed(makeFanSiege)});
    list.push_back({"unofficial art/fan-ice-patrol.jpg", true, fixed(makeFanIcePatrol)});
    addInsigniaJobs(list);
    addPlanetJobs(list);
    addArmoryJobs(list);
    addAppIconJobs(list);
    return list;
}

} // namespace

int main(int argc, char **argv) {
    // Painting needs no window system; the offscreen platform keeps the
    // tool usable on headless build machines.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int scale = 1;
    if (args.size() >= 2 && args[0] == "--scale") {
        scale = args[1].toInt();
        args = args.mid(2);
    }
    QString desktop;
    if (args.size() >= 2 && args[0] == "--desktop") {
        desktop = args[1];
        args = args.mid(2);
    }
    if (args.size() < 2 || scale < 1) {
        std::fprintf(stderr,
                     "usage: %s [--scale N] [--desktop DIR] <assets-dir> <companion-dir> [name-filter]\n",
                     argv[0]);
        return 2;
    }
    const QString assets = args[0];
    const QString companion = args[1];
    const QString filter = args.size() > 2 ? args[2] : QString();
    int failures = 0;
    for (const Job &job : jobs()) {
        if (!filter.isEmpty() && !job.path.contains(filter, Qt::CaseInsensitive))
            continue;
        // The companion's art is shown by other programs at its own size: no larger copies.
        if ((scale != 1 && (!job.scalable || job.companion)) || (job.desktop && desktop.isEmpty()))
            continue;
        QString out = (job.desktop ? desktop : job.companion ? companion : assets) + '/' + job.path;
        if (scale != 1)
            out.insert(out.lastIndexOf('.'), QString("@%1x").arg(scale));
        const QImage img = job.make(scale);
        bool ok;
        if (out.endsWith(".png"))
            ok = savePng(img, out);
        else if (out.endsWith(".gif"))
            ok = saveGif(img, out);
        else
            ok = saveJpeg(img, out);
        std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "wrote" : "FAILED", qPrintable(out));
        failures += ok ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}
