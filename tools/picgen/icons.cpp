// The three great houses' small icons, drawn pixel by pixel: at 24 to 30
// pixels a hand-placed shape reads far better than a scaled-down emblem.
#include "heraldry.h"

#include <cstring>
#include <map>

namespace picgen {

namespace {

using Palette = std::map<char, QRgb>;

// clang-format off
// Corvane hawk: blue wings under a gold leading edge, silver head and breast.
const char *const kHawk[] = {
    "..............................",
    ".............www..............",
    "yy..........wwwws...........yy",
    "blyy.......ywkwwwss.......yylb",
    "dbllyy....yyowwwws......yyllbd",
    "bdbbllyy...o.gwwsg....yyllbbdb",
    "dbdbbbllyy..gwwwssg.yyllbbbdbd",
    ".dbdbbbbllyygwwwssgyllbbbbdbd.",
    "d.dbdbbbbbllgwwssgglbbbbbdbd.d",
    ".d.dbdbbbbbbgswssgbbbbbbdbd.d.",
    "...d.dbdbbbbgsssggbbbbdbd.d...",
    ".....d.dbdbbbgssgbbbdbd.d.....",
    ".......d.dbyndbbdnybd.d.......",
    ".........d.oydbbdyo.d.........",
    "............nbdbbdn...........",
    "............dbdbbdd...........",
    "............dbdbbdd...........",
    ".............d.bb.d...........",
};
const Palette kHawkColours = {
    {'.', qRgb(0, 0, 0)},        {'k', qRgb(6, 10, 28)},      {'n', qRgb(16, 30, 84)},
    {'d', qRgb(28, 62, 170)},    {'b', qRgb(56, 112, 232)},   {'l', qRgb(130, 182, 255)},
    {'w', qRgb(236, 240, 250)},  {'s', qRgb(150, 160, 184)},  {'g', qRgb(84, 92, 112)},
    {'y', qRgb(250, 204, 80)},   {'o', qRgb(160, 104, 24)},
};

// Drakmoor ram: a bone-white ram's skull with fire-lit eyes and two ridged horns curling out and
// down past the cheeks, on a red diamond rimmed in brown. Few colours and hard outlines, so it still
// reads as a ram at 25 pixels.
const char *const kRam[] = {
    "............r............",
    "...........rRr...........",
    "..........rReRr..........",
    ".........rReeeRr.........",
    "........rReeeeeRr........",
    ".......rRekkkkkeRr.......",
    "......kkkkWWWwwkkkk......",
    ".....HHHJkWWWwwkHHHJ.....",
    "....JJHJJHWWWwwkJHJJH....",
    "...HJJkkHHWWWwwkJkkHHH...",
    "..kJJJkkJkoWWwokJkkJJJk..",
    ".rRhhhkkekWWWwwkekkhhhRr.",
    "rRekhhhhekWWWwwkehhhhkERr",
    ".rRekhhhekWWWwwkehhhkERr.",
    "..rRekkkekWWWwwkEkkkERr..",
    "...rReeeekWWWwwkEEEERr...",
    "....rReeeekWWwkEEEERr....",
    ".....rReeeknWnkEEERr.....",
    "......rReekWWwkEERr......",
    ".......rReekkkEERr.......",
    "........rREEEEERr........",
    ".........rREEERr.........",
    "..........rRERr..........",
    "...........rRr...........",
    "............r............",
};
const Palette kRamColours = {
    {'.', qRgb(0, 0, 0)},       {'k', qRgb(20, 10, 8)},     {'r', qRgb(84, 40, 14)},    {'R', qRgb(150, 86, 38)},
    {'e', qRgb(196, 30, 20)},   {'E', qRgb(120, 12, 8)},    {'H', qRgb(236, 196, 120)}, {'J', qRgb(210, 164, 90)},
    {'h', qRgb(160, 112, 56)},  {'W', qRgb(244, 236, 222)}, {'w', qRgb(182, 170, 156)}, {'o', qRgb(255, 170, 30)},
    {'n', qRgb(90, 40, 30)},
};

// Sylthe snake: coiled, reared up, jaws open on a forked tongue.
const char *const kSnake[] = {
    "........................",
    "......KKKKKK............",
    "....KKllllllKK..........",
    "...KlllggggglgK.........",
    "..KlgyKggggggggK........",
    "..KggKKgggggggggK.......",
    "r.KbbbbbbKKGggggGK......",
    ".rrKwbBBBBKKKKgggGK.....",
    "r..KKKKKKK...KKgggGK....",
    "..............KlggGK....",
    "..............KlggGK....",
    ".......KKKKKKKKlggGK....",
    ".....KKllllllllggGK.....",
    "....KlgggggggggGGKKK....",
    "...KlgGKKKKKKKKKKKggK...",
    "..KlgGK.KKKKKKKK..KgGK..",
    ".KlgGKKKllllllllKKKgGK..",
    ".KggKKlgggggggggglKgGK..",
    "KlgGKlggGGGGGGGGggKGGK..",
    "KlgGKggGKKKKKKKKGgKGK...",
    "KggGKKGGggllllggGKKKK...",
    ".KgGGKKKGGggggggGKGK....",
    "..KKGGggKKKKKKKKKGK.....",
    "....KKKGGGGGGGGGKK......",
    "......KKKKKKKKKKK.......",
};
const Palette kSnakeColours = {
    {'.', qRgb(0, 0, 0)},       {'K', qRgb(4, 22, 10)},     {'G', qRgb(16, 84, 32)},   {'g', qRgb(46, 160, 64)},
    {'l', qRgb(150, 234, 120)}, {'B', qRgb(104, 62, 20)},   {'b', qRgb(206, 146, 66)}, {'y', qRgb(255, 220, 60)},
    {'r', qRgb(236, 44, 32)},   {'w', qRgb(246, 246, 236)},
};
// clang-format on

// Doubles a pixel picture the way pixel artists redraw at twice the size:
// each pixel becomes four, and a quarter takes the colour of the two
// neighbours it touches when they agree and the outline does not continue
// past them. Stair-stepped diagonals become steps half as large; straight
// edges, single pixels and flat areas stay as they are.
QImage doubled(const QImage &src) {
    const int w = src.width(), h = src.height();
    auto at = [&](int x, int y, QRgb fallback) {
        return x < 0 || y < 0 || x >= w || y >= h ? fallback : src.pixel(x, y);
    };
    QImage out(w * 2, h * 2, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb p = src.pixel(x, y);
            const QRgb up = at(x, y - 1, p), left = at(x - 1, y, p), right = at(x + 1, y, p),
                       down = at(x, y + 1, p);
            out.setPixel(2 * x, 2 * y, left == up && left != down && up != right ? up : p);
            out.setPixel(2 * x + 1, 2 * y, up == right && up != left && right != down ? right : p);
            out.setPixel(2 * x, 2 * y + 1, down == left && down != right && left != up ? left : p);
            out.setPixel(2 * x + 1, 2 * y + 1, right == down && right != up && down != left ? down : p);
        }
    }
    return out;
}

// One grid cell per pixel at scale 1; larger copies are refined by doubling
// while the scale is even, and any odd factor left becomes square blocks.
template <size_t Rows> QImage fromGrid(const char *const (&grid)[Rows], const Palette &colours, int scale) {
    const int w = int(std::strlen(grid[0])), h = int(Rows);
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = colours.at(grid[y][x]);
    }
    for (; scale % 2 == 0; scale /= 2)
        img = doubled(img);
    return scale == 1 ? img : img.scaled(img.size() * scale); // unfiltered: square blocks
}

} // namespace

QImage makeHouseIcon(int house, int scale) {
    switch (house) {
    case 0:
        return fromGrid(kHawk, kHawkColours, scale);
    case 1:
        return fromGrid(kRam, kRamColours, scale);
    default:
        return fromGrid(kSnake, kSnakeColours, scale);
    }
}

} // namespace picgen
