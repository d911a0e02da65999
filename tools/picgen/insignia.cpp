// House insignia, small house icons and the sub-house emblems.
#include "heraldry.h"
#include "pictures.h"

namespace picgen {

namespace {

// Function pointers let kHouses be a constant table; its entries follow the house numbers 0
// Corvane, 1 Drakmoor, 2 Sylthe.
struct House {
    Emblem (*emblem)();
    QRectF (*box)();
    QColor halo;
};

const House kHouses[] = {
    {hawkEmblem, hawkBox, QColor(60, 120, 255)},
    {ramEmblem, ramBox, QColor(255, 60, 30)},
    {snakeEmblem, snakeBox, QColor(60, 220, 90)},
};

// Oversampling keeps bevels and engraving smooth; small pictures need more,
// larger copies less.
int oversampleFor(QSize size, int scale) { return std::max(1, (size.width() <= 160 ? 4 : 2) / scale); }

// The insignia alone on black, filling `size` less a margin.
QImage insignia(const House &house, QSize size, double margin, int scale) {
    Plate plate(size, scale, oversampleFor(size, scale));
    const Emblem e = house.emblem();
    const QRectF room = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(margin, margin, -margin, -margin);
    const QTransform to = fitInto(house.box(), room);
    const double k = std::sqrt(to.determinant());
    // The halo is drawn before the parts so it lies beneath them, spreading 7 design units at the
    // fitted size.
    plate.glow(to.map(silhouette(e)), house.halo, 7 * k, 0.45f);
    drawEmblem(plate, e, to);
    return plate.result();
}

void addMajor(std::vector<Job> &list, const QString &path, int house, QSize size, double margin) {
    // The lambda captures house, size and margin by value because the job runs after this call
    // returns.
    list.push_back(
        {path, false, [=](int scale) { return insignia(kHouses[house], size, margin, scale); }, true});
}

} // namespace

void addInsigniaJobs(std::vector<Job> &list) {
    // Each size is half the design box (250 × 158 → 125 × 79), so the fit scale stays near 0.5
    // once the margin is taken off.
    addMajor(list, "Housesmajor/cv1.jpg", 0, {125, 79}, 2);
    addMajor(list, "Housesmajor/dk1.jpg", 1, {125, 125}, 2);
    addMajor(list, "Housesmajor/sl1.jpg", 2, {125, 96}, 2);
    addMajor(list, "Requirements/Image2.jpg", 0, {400, 400}, 14);
    addMajor(list, "Requirements/Image3.jpg", 1, {400, 400}, 14);
    addMajor(list, "Requirements/Image4.jpg", 2, {400, 400}, 14);
    // Indexed by house number, like kHouses and makeHouseIcon.
    const char *icons[] = {"Overview/Image5.gif", "Overview/Image6.gif", "Storyline/Image6.gif"};
    for (int house = 0; house < 3; ++house)
        list.push_back(
            {icons[house], false, [house](int scale) { return makeHouseIcon(house, scale); }, true});
    const char *art[] = {"corvane", "drakmoor", "sylthe"};
    for (int house = 0; house < 3; ++house)
        list.push_back({QString("official art/house-%1-emblem.jpg").arg(art[house]), true,
                        [house](int scale) { return makeHouseArt(house, scale); }, true});
    // clang-format off
    const std::pair<const char *, SubHouse> subs[] = {
        {"Overview/Image2.jpg", SubHouse::Quor},     {"Overview/Image7.jpg", SubHouse::Kethri},
        {"housessub/Image1.jpg", SubHouse::Guild},   {"housessub/Image2.jpg", SubHouse::Valgard},
        {"housessub/Image5.jpg", SubHouse::Vessari},
    };
    // clang-format on
    for (const auto &[path, which] : subs)
        list.push_back({path, false, [which](int scale) { return makeSubHouseEmblem(which, scale); }, true});
}

} // namespace picgen
