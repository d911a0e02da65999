// The sub-houses' emblems: each a metal device on the same gold-rimmed
// violet diamond, so the five read as one set.
#include "heraldry.h"

namespace picgen {

namespace {

const QPointF kC(100, 100); // centre of the 200 x 200 design box

QPointF polar(double deg, double r, QPointF c = kC) {
    const double a = deg * kPi / 180;
    return c + QPointF(std::cos(a), std::sin(a)) * r;
}

QPainterPath ring(QPointF c, double rx, double ry, double band, double turn = 0) {
    QPainterPath outer, inner;
    outer.addEllipse(c, rx + band / 2, ry + band / 2);
    inner.addEllipse(c, rx - band / 2, ry - band / 2);
    QPainterPath path = outer.subtracted(inner);
    QTransform t;
    t.translate(c.x(), c.y());
    t.rotate(turn);
    t.translate(-c.x(), -c.y());
    return t.map(path);
}

Material antiqueGold() {
    Material m = goldMetal();
    m.ramp = {{0.f, rgb(34, 18, 4)},
              {0.35f, rgb(104, 62, 14)},
              {0.6f, rgb(176, 124, 40)},
              {0.85f, rgb(230, 190, 96)},
              {1.f, rgb(255, 240, 190)}};
    return m;
}

Material bone() {
    Material m = silverMetal();
    m.ramp = {{0.f, rgb(40, 30, 22)},
              {0.35f, rgb(120, 104, 80)},
              {0.6f, rgb(206, 192, 160)},
              {0.85f, rgb(240, 232, 210)},
              {1.f, rgb(255, 252, 240)}};
    m.mirror = 0.15f;
    return m;
}

void diamond(Emblem &e) {
    e.push_back({polygon({{100, 2}, {198, 100}, {100, 198}, {2, 100}}), goldMetal(), bevelled(6).seeded(70)});
    const QPainterPath border = polyline({{100, 26}, {174, 100}, {100, 174}, {26, 100}, {100, 26}});
    e.push_back({polygon({{100, 14}, {186, 100}, {100, 186}, {14, 100}}), enamel(rgb(118, 46, 186)),
                 bevelled(5).sink().groove(border, 2, 0.5).seeded(71)});
}

// House Quor: a toothed ring round an atom.
void quor(Emblem &e) {
    QPolygonF teeth;
    for (int i = 0; i < 12; ++i) {
        const double a = i * 30.0;
        teeth << polar(a - 11, 55) << polar(a - 7, 64) << polar(a + 7, 64) << polar(a + 11, 55)
              << polar(a + 15, 55);
    }
    const QPainterPath gear = polygon(teeth).subtracted(circle(kC, 40));
    QPainterPath rivets;
    for (int i = 0; i < 12; ++i)
        rivets.addPath(circle(polar(i * 30.0 + 15, 47.5), 0.6));
    e.push_back({gear, silverMetal(), bevelled(4).groove(circle(kC, 47.5), 1.6, 0.5).seeded(72), rivets, 4});
    for (int i = 0; i < 3; ++i)
        e.push_back(
            {ring(kC, 33, 11, 4.5, i * 60.0), goldMetal(), bevelled(1.8).seeded(73 + uint32_t(i)), {}, 2});
    for (int i = 0; i < 3; ++i) {
        const double a = i * 60.0 * kPi / 180, t = 0.9 + i * 2.1;
        const QPointF local(33 * std::cos(t), 11 * std::sin(t));
        const QPointF p = kC + QPointF(local.x() * std::cos(a) - local.y() * std::sin(a),
                                       local.x() * std::sin(a) + local.y() * std::cos(a));
        e.push_back({circle(p, 4.5), silverMetal(), bevelled(2), {}, 1.5});
    }
    e.push_back({circle(kC, 10), enamel(rgb(230, 40, 30)), bevelled(4).seeded(76), {}, 2});
}

void kethriSun(Emblem &e);
void kethriScorpion(Emblem &e);

// The Kethri: a carved sandstone disc, a desert scorpion on the dunes under the sun.
void kethri(Emblem &e) {
    QPainterPath ticks;
    for (int i = 0; i < 36; ++i)
        ticks.addPath(polyline({polar(i * 10.0, 56), polar(i * 10.0, 61)}));
    QPainterPath dunes;
    dunes.addPath(polyline(spline({{52, 138}, {72, 130}, {94, 138}, {120, 130}, {148, 138}}, 8)));
    dunes.addPath(polyline(spline({{62, 150}, {84, 144}, {108, 151}, {134, 145}}, 8)));
    e.push_back({circle(kC, 64), stone(rgb(214, 178, 116)),
                 bevelled(6).groove(circle(kC, 53), 2.4).groove(dunes, 2.4).seeded(77), ticks, 4});
    kethriSun(e);
    kethriScorpion(e);
}

void kethriSun(Emblem &e) {
    const QPointF sunAt(70, 70);
    QPainterPath sun = circle(sunAt, 9);
    for (int i = 0; i < 8; ++i) {
        const double a = i * 45.0;
        sun.addPath(polygon({polar(a - 10, 11.5, sunAt), polar(a, 19, sunAt), polar(a + 10, 11.5, sunAt)}));
    }
    e.push_back({sun.simplified(), stone(rgb(170, 100, 44)), bevelled(3).sink().seeded(78)});
}

// A pincer: the swollen hand and its two fingers, open towards `ahead`.
QPainterPath pincer(QPointF wrist, QPointF ahead, double size) {
    const QPointF d = ahead / std::hypot(ahead.x(), ahead.y()), n(-d.y(), d.x());
    QPainterPath hand = tube(spline({wrist, wrist + d * size * 0.9}, 4),
                             [size](double s) { return size * (0.55 + 0.35 * std::sin(s * kPi)); });
    const QPointF tip = wrist + d * size * 0.9;
    for (int side : {-1, 1}) {
        const QPointF root = tip + n * side * size * 0.22;
        hand = hand.united(feather(root, root + d * size * 1.05 - n * side * size * 0.18, size * 0.42));
    }
    return hand;
}

// The scorpion, seen from above: claws reaching up to the sun's side, its
// tail curled over its back with the sting poised. Drawn about the origin,
// head up, then set on the disc.
void kethriScorpion(Emblem &e) {
    QTransform at;
    at.translate(100, 100);
    at.rotate(20);
    Emblem s;
    const Material shell = stone(rgb(150, 88, 40)), dark = stone(rgb(112, 64, 28));
    for (int side : {-1, 1}) {
        for (int i = 0; i < 4; ++i) { // legs: out from the body, bent back at the knee
            const double y = -10 + i * 6.5;
            const QPointF hip(side * 9, y), knee(side * (22 + i * 1.5), y - 5 + i * 2.5),
                foot(side * (28 + i * 1.5), y + 7 + i * 4);
            s.push_back({tube(spline({hip, knee, foot}, 6), [](double t) { return 4.4 - 2 * t; }),
                         dark,
                         bevelled(1.5).seeded(94),
                         {},
                         1.5});
        }
        const QPointF shoulder(side * 8, -21), elbow(side * 23, -28), wrist(side * 21, -39);
        s.push_back({tube(spline({shoulder, elbow, wrist}, 6), [](double t) { return 6.5 - 1.5 * t; }),
                     shell,
                     bevelled(2).seeded(95),
                     {},
                     2});
        s.push_back({pincer(wrist, QPointF(-side * 3, -10), 17), shell, bevelled(2.8).seeded(96), {}, 2});
    }
    QPainterPath plates; // the segments of the back
    for (int i = 0; i < 5; ++i) {
        const double y = -5 + i * 6.5, w = 12 - i * 1.2;
        plates.addPath(polyline(spline({{-w, y + 1.5}, {0, y}, {w, y + 1.5}}, 4)));
    }
    s.push_back({tube(spline({{0, -10}, {0, 8}, {0, 27}}, 6), [](double t) { return 27 - 11 * t; }),
                 shell,
                 bevelled(4.5).groove(plates, 1.4, 0.5).seeded(97),
                 {},
                 2.5});
    QPainterPath head;
    head.addEllipse(QPointF(0, -18), 12, 9);
    s.push_back({head, shell, bevelled(3.5).groove(polyline({{0, -25}, {0, -12}}), 1.2).seeded(98), {}, 2});
    for (int side : {-1, 1})
        s.push_back({circle({side * 3.5, -22}, 1.9), enamel(rgb(30, 16, 8)), bevelled(0.8)});
    // The tail: knuckled segments arching round to one side and back over
    // the body, the sting bulb at the end and its barb aimed forward.
    const QPolygonF tail = spline({{0, 25}, {1, 40}, {8, 52}, {22, 56}, {33, 48}, {33, 36}}, 8);
    QPainterPath knuckles;
    for (int i = 6; i < tail.size() - 2; i += 8) {
        const QPointF d = tail[i + 1] - tail[i - 1];
        const QPointF n = QPointF(-d.y(), d.x()) / std::hypot(d.x(), d.y());
        knuckles.addPath(polyline({tail[i] + n * 6, tail[i] - n * 6}));
    }
    s.push_back({tube(tail, [](double t) { return 11 - 3 * t; }),
                 shell,
                 bevelled(3).groove(knuckles, 1.3, 0.6).seeded(99),
                 {},
                 3});
    QPainterPath bulb;
    bulb.addEllipse(QPointF(31, 30), 7, 6);
    s.push_back({bulb, dark, bevelled(2.6).seeded(100), {}, 2});
    s.push_back({feather({28, 26}, {19, 20}, 4.5), stone(rgb(70, 40, 16)), bevelled(1.2), {}, 1.5});
    appendMapped(e, s, at);
}

// The Guild: three linked rings, woven over and under.
void guild(Emblem &e) {
    const double r = 28, band = 9;
    const QPointF centres[3] = {polar(-90, 24), polar(30, 24), polar(150, 24)};
    for (int i = 0; i < 3; ++i)
        e.push_back({ring(centres[i], r, r, band), goldMetal(), bevelled(3).seeded(81 + uint32_t(i)), {}, 3});
    // Where two rings cross, the one drawn first comes back on top at one
    // of the two crossings, so each pair is linked.
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const QPointF mid = (centres[i] + centres[j]) / 2, away = mid - kC;
        const double half = std::hypot(centres[j].x() - centres[i].x(), centres[j].y() - centres[i].y()) / 2;
        const double reach = std::sqrt(r * r - half * half);
        const QPointF cross = mid + away / std::hypot(away.x(), away.y()) * reach;
        const int over = std::min(i, j) == 0 && std::max(i, j) == 2 ? 0 : i;
        e.push_back({ring(centres[over], r, r, band),
                     goldMetal(),
                     bevelled(3).seeded(81 + uint32_t(over)).clipped(circle(cross, band * 1.1)),
                     {},
                     3});
    }
}

// The Valgard: a lion's head in a flaming mane.
void valgard(Emblem &e) {
    for (int pass = 0; pass < 2; ++pass) {
        QPainterPath mane;
        for (int i = 0; i < 14; ++i) {
            const double a = i * 360.0 / 14 + pass * 360.0 / 28 - 90;
            const double len = pass == 0 ? 64 : 54;
            mane = mane.united(feather(polar(a, 20), polar(a + 12, len), pass == 0 ? 20 : 16));
        }
        e.push_back({mane, antiqueGold(), bevelled(3).seeded(84 + uint32_t(pass)), {}, 3});
    }
    for (int side : {-1, 1})
        e.push_back({circle(kC + QPointF(side * 26, -28), 9), antiqueGold(), bevelled(3), {}, 2});
    const QPolygonF right =
        spline({{100, 62}, {118, 64}, {128, 80}, {130, 100}, {122, 120}, {110, 134}, {100, 138}});
    QPolygonF face = right;
    const QPolygonF left = mirrored(right, 100);
    for (int i = left.size() - 2; i > 0; --i)
        face << left[i];
    QPainterPath lines; // furrowed brow, muzzle and mouth
    for (int side : {-1, 1}) {
        lines.addPath(
            polyline(spline({{100 + side * 5.0, 84}, {100 + side * 14.0, 80}, {100 + side * 24.0, 82}}, 5)));
        lines.addPath(polyline(spline({{100, 124}, {100 + side * 7.0, 127}, {100 + side * 13.0, 123}}, 5)));
    }
    lines.addPath(polyline({{100, 112}, {100, 124}}));
    e.push_back({polygon(face), goldMetal(), bevelled(5).groove(lines, 1.8, 0.6).seeded(86), {}, 3});
    for (int side : {-1, 1}) {
        const double s = side;
        e.push_back({polygon({{100 + s * 8, 92}, {100 + s * 22, 87}, {100 + s * 19, 94}}),
                     enamel(rgb(30, 10, 40)), bevelled(1.2)});
        e.push_back({circle({100 + s * 8, 117}, 8), goldMetal(), bevelled(3).seeded(87), {}, 1.5});
    }
    e.push_back(
        {polygon({{90, 100}, {110, 100}, {104, 112}, {96, 112}}), antiqueGold(), bevelled(2.5), {}, 1.5});
}

Material carapace() {
    Material m = bronzeMetal();
    m.ramp = {{0.f, rgb(10, 14, 10)},
              {0.35f, rgb(34, 62, 44)},
              {0.6f, rgb(70, 118, 84)},
              {0.85f, rgb(150, 196, 150)},
              {1.f, rgb(230, 250, 220)}};
    m.shine = 0.8f;
    return m;
}

// Six short, thick legs that carry a rider's weight, each bent at a spiked knee.
void hornbackLegs(Emblem &e) {
    for (int side : {-1, 1}) {
        const double sd = side;
        const QPointF hips[3] = {{100 + sd * 20, 82}, {100 + sd * 26, 104}, {100 + sd * 24, 126}};
        const QPointF knees[3] = {{100 + sd * 46, 68}, {100 + sd * 54, 104}, {100 + sd * 48, 146}};
        const QPointF feet[3] = {{100 + sd * 54, 46}, {100 + sd * 64, 120}, {100 + sd * 50, 168}};
        for (int i = 0; i < 3; ++i) {
            e.push_back({tube(spline({hips[i], knees[i], feet[i]}, 8), [](double t) { return 8.0 - 4 * t; }),
                         ironMetal(),
                         bevelled(2.2).seeded(88 + uint32_t(i)),
                         {},
                         2});
            e.push_back({polygon({knees[i] + QPointF(-3, 0), knees[i] + QPointF(sd * 9, -5),
                                  knees[i] + QPointF(3, 3)}),
                         ironMetal(),
                         bevelled(1.2),
                         {},
                         1});
        }
    }
}

// The Vessari: the hornback, their bred war-beetle, seen from above with its great horn raised and a
// rider's saddle and harness on its back: a beast reared for war, not a wild insect.
void vessari(Emblem &e) {
    hornbackLegs(e);
    // Wing cases, split down the back, with ridges along them.
    QPainterPath cases;
    cases.addEllipse(QPointF(100, 124), 34, 44);
    QPainterPath ridges = polyline({{100, 88}, {100, 166}});
    for (int side : {-1, 1})
        ridges.addPath(polyline(
            spline({{100 + side * 16.0, 96}, {100 + side * 22.0, 126}, {100 + side * 14.0, 158}}, 6)));
    e.push_back({cases, carapace(), bevelled(6).groove(ridges, 2, 0.6).seeded(92), {}, 3});
    // The shield over the head and shoulders, with two short side horns.
    QPainterPath shield =
        polygon(spline({{72, 90}, {70, 72}, {84, 58}, {100, 54}, {116, 58}, {130, 72}, {128, 90}}, 6));
    for (int side : {-1, 1})
        shield = shield.united(
            polygon({{100 + side * 24.0, 64}, {100 + side * 40.0, 48}, {100 + side * 30.0, 70}}));
    e.push_back({shield, carapace(), bevelled(5).seeded(93), {}, 3});
    // The great horn, curving forward and up from the head.
    e.push_back({tube(spline({{100, 62}, {98, 42}, {104, 26}, {116, 16}}, 10),
                      [](double t) { return 18.0 - 15 * t; }),
                 bone(),
                 bevelled(3).groove(polyline({{99, 50}, {101, 36}}), 1.2).seeded(94),
                 {},
                 3});
    // Harness: a gold girth strap round the body and reins from the saddle to the horn.
    e.push_back({polygon({{66, 100}, {134, 100}, {134, 110}, {66, 110}}).intersected(cases.united(shield)),
                 goldMetal(),
                 bevelled(2).seeded(95),
                 {},
                 1.5});
    for (int side : {-1, 1})
        e.push_back(
            {tube(spline({{100 + side * 8.0, 98}, {100 + side * 10.0, 74}, {100 + side * 3.0, 44}}, 8),
                  [](double) { return 2.4; }),
             goldMetal(),
             bevelled(1).seeded(96),
             {},
             1.5});
    QPainterPath saddle;
    saddle.addRoundedRect(QRectF(86, 92, 28, 26), 8, 8);
    e.push_back({saddle,
                 enamel(rgb(170, 28, 24)),
                 bevelled(3).groove(polyline({{90, 105}, {110, 105}}), 1.4).seeded(97),
                 {},
                 2});
    // Small fierce eyes under the shield's rim.
    for (int side : {-1, 1}) {
        Part eye(circle({100 + side * 11.0, 66}, 3.2), enamel(rgb(250, 180, 40)), bevelled(1));
        eye.glow = QColor(255, 160, 30);
        e.push_back(eye);
    }
}

} // namespace

QImage makeSubHouseEmblem(SubHouse which, int scale) {
    Emblem e;
    diamond(e);
    switch (which) {
    case SubHouse::Quor:
        quor(e);
        break;
    case SubHouse::Kethri:
        kethri(e);
        break;
    case SubHouse::Guild:
        guild(e);
        break;
    case SubHouse::Valgard:
        valgard(e);
        break;
    case SubHouse::Vessari:
        vessari(e);
        break;
    }
    Plate plate(QSize(100, 100), scale, std::max(1, 4 / scale));
    drawEmblem(plate, e, fitInto(QRectF(0, 0, 200, 200), QRectF(0, 0, 100, 100)));
    return plate.result();
}

} // namespace picgen
