// varnok-picgen: writes every bundled picture of Varnok Station.
//
//   varnok-picgen <assets-dir> <companion-dir> [name-filter]
//
// The output is a pure function of this source: no clock, locale or system
// font is consulted, so repeated runs produce byte-identical files.
#include "pictures.h"

#include <QGuiApplication>

#include <cstdio>
#include <functional>

using namespace picgen;

namespace {

struct Job {
    QString path; // relative to its root directory
    bool companion;
    std::function<QImage()> make;
};

std::vector<Job> jobs()
{
    std::vector<Job> list;
    list.push_back({"Varnok3main/Image1.jpg", false, makeTitleArt});
    list.push_back({"Varnok3splash/Image2.jpg", false, [] { return makeTerrainView(Biome::Industrial); }});
    for (int i = 0; i < kBattleShots; ++i)
        list.push_back({QString("Varnok3splash/Image%1.jpg").arg(3 + i), false, [i] { return makeBattleShot(i); }});
    list.push_back({"Varnok3splash/Image10.jpg", false, [] { return makeTerrainView(Biome::Desert); }});
    list.push_back({"Varnok3splash/Image11.jpg", false, [] { return makeTerrainView(Biome::Ice); }});
    list.push_back({"shared/icon.png", false, makeWindowIcon});
    const char* houses[] = {"corvane", "torvald", "ixari"};
    for (int i = 0; i < 3; ++i)
        list.push_back({QString("official art/house-%1-emblem.jpg").arg(houses[i]), true,
                        [i] { return makeHouseEmblem(i); }});
    list.push_back({"unofficial art/fan-harvester.jpg", true, makeFanHarvester});
    list.push_back({"unofficial art/fan-siege-at-dawn.jpg", true, makeFanSiege});
    list.push_back({"unofficial art/fan-ice-patrol.jpg", true, makeFanIcePatrol});
    return list;
}

} // namespace

int main(int argc, char** argv)
{
    // Painting needs no window system; the offscreen platform keeps the
    // tool usable on headless build machines.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <assets-dir> <companion-dir> [name-filter]\n", argv[0]);
        return 2;
    }
    const QString assets = QString::fromLocal8Bit(argv[1]);
    const QString companion = QString::fromLocal8Bit(argv[2]);
    const QString filter = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    int failures = 0;
    for (const Job& job : jobs()) {
        if (!filter.isEmpty() && !job.path.contains(filter, Qt::CaseInsensitive))
            continue;
        const QString out = (job.companion ? companion : assets) + '/' + job.path;
        const QImage img = job.make();
        const bool ok = out.endsWith(".png") ? savePng(img, out) : saveJpeg(img, out);
        std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "wrote" : "FAILED", qPrintable(out));
        failures += ok ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}
