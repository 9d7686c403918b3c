/*
 * Builds SVG pictures in code and hands them out as pairs of key and text. A request goes through
 * Of, which finds the key in a constant table and runs the matching scene function; All does this
 * for each level in turn. A scene function makes its own writer and its own seeded generator,
 * paints from back to front with the shared shape helpers, and returns the finished string. No
 * state passes between scenes, so they can be drawn in any order or repeated. Within a scene order
 * matters twice: later shapes cover earlier ones, and each random draw shifts the values of those
 * after it.
 */
#include "scene_book.h"

#include <cmath>
#include <cstdint>
#include <functional>

#include "svg_writer.h"
#include "tileshift/rules/level_table.h"

namespace pictures {
namespace {

// Width and height of the square canvas. The scenes mix this constant with fixed coordinates,
// including a bare 1024 for the right and bottom edges, so changing it alone does not rescale the
// drawings.
constexpr double kW = SceneBook::kSize;
constexpr double kPi = 3.14159265358979;
using P = std::vector<std::pair<double, double>>;
std::string N(double v) { return SvgWriter::N(v); }

// A small fixed generator, so the pictures are the same on every machine and every run.
class Rng {
public:
    // Zero is replaced by 1 because shifting and xoring zero gives zero again, and the generator
    // would then return 0 for ever.
    explicit Rng(std::uint32_t seed) : s_(seed ? seed : 1) {}
    // One xorshift step on 32 bits, then the last five decimal digits as a fraction. The result
    // runs from 0 to 0.99999 and never reaches 1. With seed 1 the state becomes 270369, so the
    // first value is 0.70369.
    double Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return (s_ % 100000) / 100000.0;
    }
    // For lo below hi the result starts at lo and stays just short of hi. It uses up exactly one
    // draw, whatever the bounds.
    double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }
    template <class T>
    const T& Pick(const std::vector<T>& v) {
        // The vector must not be empty, since the remainder would divide by zero. A draw of
        // 0.70369 over five entries gives 3.52, cut to index 3. The returned reference points into
        // v, so it lives no longer than v does.
        return v[static_cast<std::size_t>(Next() * static_cast<double>(v.size())) % v.size()];
    }

private:
    std::uint32_t s_;
};

// ---- building blocks ----

void Sky(SvgWriter& s, const std::string& id, const std::vector<SvgWriter::Stop>& stops, double bottom = kW) {
    // The writer's gradient call supplies the fill for the rectangle. Scenes whose lower part is
    // covered anyway pass a smaller bottom. Gradient ids carry a prefix for their scene, so they
    // differ both within a picture and between pictures.
    s.Rect(0, 0, kW, bottom, s.LinearGradient(id, stops));
}

// Three discs from the back forward: a halo of 2.6 radii that fades to nothing, the solid core,
// and a pale highlight. The highlight's centre lies 0.35 r up and left, and its radius is 0.55 r,
// so it reaches 0.9 r and stays inside the core.
void Sun(SvgWriter& s, const std::string& id, double cx, double cy, double r, const std::string& core, const std::string& glow) {
    s.Circle(cx, cy, r * 2.6, s.RadialGradient(id, {{0, glow, 0.75}, {45, glow, 0.3}, {100, glow, 0}}));
    s.Circle(cx, cy, r, core);
    s.Circle(cx - r * 0.25, cy - r * 0.25, r * 0.55, "#ffffff", 0.35);
}

void Rays(SvgWriter& s, double cx, double cy, double r0, double r1, int count, const std::string& colour, double opacity) {
    for (int i = 0; i < count; ++i) {
        // Here a is the ray's direction and w is half the angle of its base, chosen so that rays
        // fill 45 percent of the circle at r0. With 18 rays they stand 20 degrees apart and each
        // base spans 9 degrees, narrowing to a point at r1.
        const double a = 2 * kPi * i / count, w = kPi / count * 0.45;
        s.Polygon({{cx + r0 * std::cos(a - w), cy + r0 * std::sin(a - w)},
                   {cx + r1 * std::cos(a), cy + r1 * std::sin(a)},
                   {cx + r0 * std::cos(a + w), cy + r0 * std::sin(a + w)}},
                  colour, opacity);
    }
}

void Cloud(SvgWriter& s, double x, double y, double k, const std::string& colour = "#ffffff", double opacity = 0.95) {
    // SVG applies the rightmost transform first, so the shape is scaled about its own origin and
    // then moved, and x and y stay in canvas units. Opacity goes to the group because the lobes
    // overlap; set on each lobe, it would show their overlaps as denser patches.
    s.BeginGroup("translate(" + N(x) + " " + N(y) + ") scale(" + N(k) + ")", opacity);
    s.Ellipse(0, 0, 90, 34, colour);
    s.Circle(-38, -18, 36, colour);
    s.Circle(10, -34, 46, colour);
    s.Circle(52, -12, 30, colour);
    s.Ellipse(0, 14, 80, 14, "#c9d6ea", 0.55);
    s.EndGroup();
}

void Stars(SvgWriter& s, Rng& rng, int count, double y0, double y1, const std::string& colour = "#fff6d5") {
    for (int i = 0; i < count; ++i) {
        // The three values are separate declarators, which C++ evaluates from left to right, so
        // the order of these draws is fixed.
        const double x = rng.Range(8, kW - 8), y = rng.Range(y0, y1), r = rng.Range(1.8, 4.6);
        // Stars 0, 6, 12 and so on become four-pointed sparkles with tips 3.2 r from the centre
        // and inner corners about r away. The plain dots take one more draw for their opacity, so
        // changing the 6 also changes everything random that follows in the scene.
        if (i % 6 == 0) {
            const double k = r * 3.2;
            s.Path("M" + N(x) + " " + N(y - k) + " L" + N(x + r * 0.7) + " " + N(y - r * 0.7) + " L" + N(x + k) + " " + N(y) + " L" +
                       N(x + r * 0.7) + " " + N(y + r * 0.7) + " L" + N(x) + " " + N(y + k) + " L" + N(x - r * 0.7) + " " +
                       N(y + r * 0.7) + " L" + N(x - k) + " " + N(y) + " L" + N(x - r * 0.7) + " " + N(y - r * 0.7) + " Z",
                   colour);
        } else {
            s.Circle(x, y, r, colour, rng.Range(0.55, 1.0));
        }
    }
}

// A band of ground or water whose top edge rolls: `points` control points over the width.
std::string RollingBand(double y, double amplitude, double waves, double phase, double bottom = kW) {
    std::string d = "M0 " + N(bottom) + " L0 " + N(y + amplitude * std::sin(phase));
    // The curve is made of 32 straight pieces whatever the number of waves. One wave looks smooth,
    // but at seven waves fewer than five pieces are left for each.
    const int steps = 32;
    for (int i = 1; i <= steps; ++i) {
        const double x = kW * i / steps;
        d += " L" + N(x) + " " + N(y + amplitude * std::sin(phase + waves * 2 * kPi * i / steps));
    }
    return d + " L" + N(kW) + " " + N(bottom) + " Z";
}

void Birds(SvgWriter& s, Rng& rng, int count, double x0, double x1, double y0, double y1, const std::string& colour) {
    for (int i = 0; i < count; ++i) {
        const double x = rng.Range(x0, x1), y = rng.Range(y0, y1), w = rng.Range(12, 24);
        // Two quadratic curves meet at the body in (x, y). Control points at 0.75 w above it arch
        // the wings, and the tips end 0.3 w above it. For w = 20 the tips are 6 units up and the
        // control points 15.
        s.Stroke("M" + N(x - w) + " " + N(y - w * 0.3) + " Q" + N(x - w * 0.45) + " " + N(y - w * 0.75) + " " + N(x) + " " + N(y) + " Q" +
                     N(x + w * 0.45) + " " + N(y - w * 0.75) + " " + N(x + w) + " " + N(y - w * 0.3),
                 colour, 4.5);
    }
}

// The foot stands at base and the tip is h above it. Passing a non-empty snow colour adds a white
// cap to each of the three tiers.
void PineTree(SvgWriter& s, double x, double base, double h, const std::string& dark, const std::string& light,
              const std::string& snow = "") {
    // The trunk starts inside the lowest tier, which is painted over it, and runs 0.02 h below
    // base so that it sinks slightly into the ground.
    s.Rect(x - h * 0.05, base - h * 0.16, h * 0.1, h * 0.18, "#5b3a24");
    for (int i = 0; i < 3; ++i) {
        // Tiers go from bottom to top, each one covering the tip of the tier below. For h = 200
        // they span 24 to 84, 78 to 142 and 132 to 200 units above base, so they overlap and no
        // gap shows.
        const double top = base - h * (0.42 + 0.29 * i), bottom = base - h * (0.12 + 0.27 * i), w = h * (0.36 - 0.09 * i);
        s.Polygon({{x, top}, {x + w, bottom}, {x - w, bottom}}, dark);
        // The light triangle covers the tier from its left corner to just past the middle, leaving
        // the dark colour as shade on the right.
        s.Polygon({{x, top}, {x + w * 0.15, bottom}, {x - w, bottom}}, light);
        // The cap is the top 40 percent of the tier with the same slopes, so its sides lie exactly
        // on the tier's edges.
        if (!snow.empty()) s.Polygon({{x, top}, {x + w * 0.4, top + (bottom - top) * 0.4}, {x - w * 0.4, top + (bottom - top) * 0.4}}, snow);
    }
}

// The canopy list needs at least one colour: the first fills the main disc, and the clumps pick
// from the whole list. The crown's top is 2.55 r above base, so r = 120 on base 1000 reaches up to
// 694.
void RoundTree(SvgWriter& s, Rng& rng, double x, double base, double r, const std::vector<std::string>& canopy) {
    s.Path("M" + N(x - r * 0.12) + " " + N(base) + " L" + N(x - r * 0.07) + " " + N(base - r * 1.3) + " L" + N(x + r * 0.07) + " " +
               N(base - r * 1.3) + " L" + N(x + r * 0.12) + " " + N(base) + " Z",
           "#6a4127");
    // The crown's lowest point is 0.55 r above base while the trunk goes up to 1.3 r, so the crown
    // hides the trunk's cut end.
    const double cy = base - r * 1.55;
    s.Circle(x, cy, r, canopy[0]);
    for (int i = 0; i < 6; ++i) {
        // A clump can reach up to 1.15 r from the centre, just beyond the main disc, which breaks
        // up its round outline.
        const double a = rng.Range(0, 2 * kPi), d = rng.Range(0.2, 0.6) * r;
        s.Circle(x + d * std::cos(a), cy + d * std::sin(a), r * rng.Range(0.35, 0.55), rng.Pick(canopy));
    }
    s.Circle(x - r * 0.35, cy - r * 0.35, r * 0.28, "#ffffff", 0.18);
}

// The lean is signed: positive puts the crown to the right of the foot, negative to the left.
void Palm(SvgWriter& s, double x, double base, double h, double lean, const std::string& leaf, const std::string& leafDark) {
    const double tx = x + lean, ty = base - h;
    s.Stroke("M" + N(x) + " " + N(base) + " Q" + N(x + lean * 0.2) + " " + N(base - h * 0.6) + " " + N(tx) + " " + N(ty), "#7a5230",
             h * 0.07);
    for (int i = 0; i < 6; ++i) {
        const double y = base - h * (0.15 + 0.13 * i);
        // An approximation of the trunk's curve, to keep the bark marks on it without solving for
        // the curve. At 0.8 of the height and a lean of 60 it gives 42, against about 39 on the
        // real curve. Only the fraction is raised to the power, so a negative lean works too.
        const double px = x + lean * std::pow(0.15 + 0.13 * i, 1.6);
        s.Stroke("M" + N(px - h * 0.03) + " " + N(y) + " L" + N(px + h * 0.03) + " " + N(y - 6), "#5a3a20", 3);
    }
    // Degrees with y pointing down, so -90 is straight up and the last two point below the
    // horizontal. The loop count must match this list.
    const double angles[] = {-160, -125, -90, -55, -20, 200, 20};
    for (int i = 0; i < 7; ++i) {
        const double a = angles[i] * kPi / 180, len = h * (i == 2 ? 0.5 : 0.62);
        // Adding 0.35 of the length to the end point makes the frond droop, while the control
        // point is lifted so that it first arches up. The upright frond, i = 2, is shorter than
        // the others.
        const double ex = tx + len * std::cos(a), ey = ty + len * std::sin(a) + len * 0.35;
        const double mx = tx + len * 0.55 * std::cos(a), my = ty + len * 0.55 * std::sin(a) - len * 0.12;
        // The outline goes out along a control point 22 above the middle and returns along one 16
        // below it. These offsets are fixed, so small palms have relatively thicker leaves.
        s.Path("M" + N(tx) + " " + N(ty) + " Q" + N(mx) + " " + N(my - 22) + " " + N(ex) + " " + N(ey) + " Q" + N(mx) + " " + N(my + 16) +
                   " " + N(tx) + " " + N(ty) + " Z",
               i % 2 ? leaf : leafDark);
    }
    s.Circle(tx - 8, ty + 10, 11, "#6b3f1d");
    s.Circle(tx + 9, ty + 12, 10, "#7d4a22");
}

// The left wall is at x and the floor at base, while h is the wall height without the roof. The
// roof adds 0.55 w: a house with w = 200 and h = 170 on base 760 has its wall top at 590 and its
// ridge at 480.
void House(SvgWriter& s, double x, double base, double w, double h, const std::string& wall, const std::string& roof,
           const std::string& window, const std::string& snow = "") {
    s.Rect(x, base - h, w, h, wall);
    s.Polygon({{x - w * 0.1, base - h}, {x + w * 0.5, base - h - w * 0.55}, {x + w * 1.1, base - h}}, roof);
    if (!snow.empty()) {
        // The snow's ridge is 0.03 w higher than the roof's and its ends are wider than the eaves,
        // so no roof shows around the outside. The way back from right to left is wavy, leaving
        // slivers of the roof colour along the eaves.
        s.Path("M" + N(x - w * 0.12) + " " + N(base - h + 4) + " L" + N(x + w * 0.5) + " " + N(base - h - w * 0.58) + " L" + N(x + w * 1.12) +
                   " " + N(base - h + 4) + " Q" + N(x + w * 0.9) + " " + N(base - h - 12) + " " + N(x + w * 0.7) + " " + N(base - h - 6) +
                   " Q" + N(x + w * 0.5) + " " + N(base - h - 22) + " " + N(x + w * 0.3) + " " + N(base - h - 8) + " Q" + N(x + w * 0.1) +
                   " " + N(base - h - 16) + " " + N(x - w * 0.12) + " " + N(base - h + 4) + " Z",
               snow);
    }
    // Windows are square, sized from the width alone. They take 0.14 to 0.36 and 0.64 to 0.86 of
    // the width, and the door between them takes 0.39 to 0.61, so they do not collide sideways.
    const double ww = w * 0.22;
    s.Rect(x + w * 0.14, base - h * 0.72, ww, ww, window, 3);
    s.Rect(x + w * 0.64, base - h * 0.72, ww, ww, window, 3);
    s.Rect(x + w * 0.39, base - h * 0.42, w * 0.22, h * 0.42, "#5a3524", 4);
    s.Circle(x + w * 0.56, base - h * 0.2, 3, "#f4d27a");
}

void Fish(SvgWriter& s, double x, double y, double k, bool left, const std::string& body, const std::string& stripe) {
    // The fish is drawn facing right around its own origin. A negative x scale mirrors it to face
    // left, while y keeps its sign so that it stays upright.
    s.BeginGroup("translate(" + N(x) + " " + N(y) + ") scale(" + N(left ? -k : k) + " " + N(k) + ")");
    s.Polygon({{-34, 0}, {-58, -20}, {-58, 20}}, body);
    s.Ellipse(0, 0, 40, 22, body);
    s.Path("M-6 -21 Q0 0 -6 21 L4 21 Q10 0 4 -21 Z", stripe);
    s.Path("M-4 -20 Q8 -36 22 -18 Z", stripe);
    s.Circle(22, -5, 6, "#ffffff");
    s.Circle(24, -5, 3, "#1a1a2a");
    s.EndGroup();
}

void Sunflower(SvgWriter& s, double x, double y, double r, double turn) {
    s.BeginGroup("translate(" + N(x) + " " + N(y) + ") rotate(" + N(turn) + ")");
    // Each petal is drawn pointing up and then turned by a multiple of 360/14 degrees. The number
    // is even, so the two yellows still alternate where the ring closes. A petal spans 0.4 r to
    // 1.5 r, so the flower is wider than r suggests, and the brown disc painted next covers the
    // inner ends.
    for (int i = 0; i < 14; ++i) {
        s.BeginGroup("rotate(" + N(i * 360.0 / 14) + ")");
        s.Ellipse(0, -r * 0.95, r * 0.22, r * 0.55, i % 2 ? "#ffc21a" : "#ffd84a");
        s.EndGroup();
    }
    s.Circle(0, 0, r * 0.55, "#6b3a12");
    s.Circle(0, 0, r * 0.4, "#4a2608");
    // Eight steps of 0.8 radians nearly complete the circle: a ninth would land at 6.4, just past
    // the first seed at 6.28.
    for (int i = 0; i < 8; ++i) s.Circle(r * 0.25 * std::cos(i * 0.8), r * 0.25 * std::sin(i * 0.8), r * 0.05, "#a0621c");
    s.EndGroup();
}

// ---- the twelve scenes ----

std::string AutumnForest() {
    SvgWriter s(SceneBook::kSize);
    // The seed and the sequence of draws together decide this scene's layout. A new random element
    // placed in the middle moves all random ones after it; placed at the end, it leaves the rest
    // as they were.
    Rng rng(11);
    Sky(s, "afSky", {{0, "#ffb347"}, {55, "#ffd58a"}, {100, "#fff0c9"}});
    Sun(s, "afSun", 760, 230, 80, "#fff3b0", "#ffe08a");
    Cloud(s, 240, 170, 1.0, "#fff7e6");
    Cloud(s, 520, 110, 0.7, "#ffeacc");
    Birds(s, rng, 6, 380, 900, 120, 300, "#7a3b1e");
    s.Path(RollingBand(470, 40, 1.2, 0.5), "#c96a2b");
    s.Path(RollingBand(560, 30, 1.8, 2.0), "#a8501f");
    const std::vector<std::string> warm = {"#e8431f", "#f58b1f", "#ffc42e", "#c9281a", "#ff9f3a"};
    for (int i = 0; i < 9; ++i) RoundTree(s, rng, 40 + i * 120 + rng.Range(-20, 20), 560 + rng.Range(-10, 30), rng.Range(55, 75), warm);
    s.Path(RollingBand(700, 20, 1.0, 1.0), "#8a3d19");
    // The path winding away through the wood.
    s.Path("M420 1024 Q470 860 520 760 Q540 720 560 700 L590 700 Q600 730 640 780 Q720 900 760 1024 Z", "#e7b872");
    s.Path("M470 1024 Q510 880 550 770 L575 770 Q620 880 690 1024 Z", "#f2cd8f");
    const std::vector<std::string> gold = {"#ffd23a", "#ffb020", "#f06a1a", "#ff8a2a", "#d93a1a"};
    RoundTree(s, rng, 130, 1000, 120, gold);
    RoundTree(s, rng, 900, 1010, 115, warm);
    RoundTree(s, rng, 330, 900, 70, gold);
    RoundTree(s, rng, 740, 880, 65, warm);
    // Falling leaves everywhere.
    for (int i = 0; i < 70; ++i) {
        const double x = rng.Range(0, kW), y = rng.Range(0, kW), a = rng.Range(0, 360);
        // The leaf is drawn around the origin, so the rotation turns it on the spot before the
        // translation moves it. In the opposite order it would swing around the canvas corner.
        s.BeginGroup("translate(" + N(x) + " " + N(y) + ") rotate(" + N(a) + ")");
        s.Path("M0 -12 Q10 -4 0 12 Q-10 -4 0 -12 Z", rng.Pick(warm));
        s.EndGroup();
    }
    // Mushrooms by the path.
    for (double mx : {360.0, 640.0, 820.0}) {
        s.Rect(mx - 7, 940, 14, 30, "#f6ead2", 4);
        // A quadratic curve rises only halfway to its control point, so 895 puts the top of the
        // cap at 920 and the two dots lie on the cap.
        s.Path("M" + N(mx - 30) + " 945 Q" + N(mx) + " 895 " + N(mx + 30) + " 945 Z", "#d62b1e");
        s.Circle(mx - 10, 928, 5, "#ffffff");
        s.Circle(mx + 9, 932, 4, "#ffffff");
    }
    return s.Finish();
}

std::string CityAtNight() {
    SvgWriter s(SceneBook::kSize);
    Rng rng(23);
    Sky(s, "cnSky", {{0, "#0b1033"}, {60, "#27205e"}, {100, "#5a2f7a"}});
    Stars(s, rng, 90, 10, 520);
    s.Circle(210, 190, 80, "#fff4cf");
    s.Circle(245, 170, 72, "#27205e");  // the crescent's shadow
    Cloud(s, 700, 170, 0.8, "#6a5a9a", 0.55);
    Cloud(s, 420, 330, 0.6, "#7b64a8", 0.45);
    const std::vector<std::string> walls = {"#2c2f5e", "#3a2f6e", "#1f3a66", "#45306a", "#263a5c"};
    const std::vector<std::string> lights = {"#ffd65a", "#ffe99a", "#ff9f43", "#9ee7ff", "#ffb5e8"};
    double x = -10;
    int b = 0;
    // Buildings are added until the left edge passes the canvas, so their number depends on the
    // draws and the last one may be cut off. Each is at least 70 wide, which guarantees that the
    // loop ends. Walls run to 730, and the river painted from 720 hides their feet.
    while (x < kW) {
        const double w = rng.Range(70, 130), h = rng.Range(220, 470), top = 720 - h;
        s.Rect(x, top, w, h + 10, walls[static_cast<std::size_t>(b) % walls.size()]);
        // The pointed roof takes the next colour in the list, so it stands out from its own wall.
        if (b % 3 == 0) s.Polygon({{x, top}, {x + w / 2, top - 50}, {x + w, top}}, walls[static_cast<std::size_t>(b + 1) % walls.size()]);
        if (b % 4 == 1) {
            s.Rect(x + w / 2 - 3, top - 70, 6, 70, "#8890b8");
            s.Circle(x + w / 2, top - 72, 6, "#ff4a5a");
        }
        // The limits leave room for a 13 by 17 window: it ends before the right wall and above
        // 717, clear of the river at 720. About 62 percent are lit, and a dark one is simply not
        // drawn. A lit window costs one more draw for its colour, so the window odds affect all
        // later buildings.
        for (double wy = top + 18; wy < 700; wy += 30)
            for (double wx = x + 10; wx < x + w - 16; wx += 24)
                if (rng.Next() < 0.62) s.Rect(wx, wy, 13, 17, rng.Pick(lights), 2);
        x += w + rng.Range(2, 10);
        ++b;
    }
    // The river with the lights' reflections.
    s.Rect(0, 720, kW, 304, s.LinearGradient("cnRiver", {{0, "#1a1f4a"}, {100, "#0a0d26"}}));
    for (int i = 0; i < 120; ++i) {
        const double rx = rng.Range(0, kW), ry = rng.Range(730, 1010), w = rng.Range(20, 70);
        s.Rect(rx, ry, w, rng.Range(3, 7), rng.Pick(lights), 2, rng.Range(0.3, 0.8));
    }
    // The bridge across the river.
    s.Path("M0 800 L1024 800 L1024 830 L0 830 Z", "#3c2a55");
    // Arches are 170 wide and start 190 apart; the sixth begins at 970 and runs off the right
    // side. The outer curve peaks at 795 and the inner at 807.5, so the band is thinnest at the
    // crown.
    for (int i = 0; i < 6; ++i) {
        const double ax = 20 + i * 190;
        s.Path("M" + N(ax) + " 830 Q" + N(ax + 85) + " 760 " + N(ax + 170) + " 830 L" + N(ax + 150) + " 830 Q" + N(ax + 85) + " 785 " +
                   N(ax + 20) + " 830 Z",
               "#4d3670");
    }
    // Posts stand on the bridge deck at 800, and the lamp is centred on the post to within half a
    // unit. The larger faint disc on top makes the glow.
    for (int i = 0; i < 12; ++i) {
        s.Rect(40 + i * 86, 770, 5, 30, "#8890b8");
        s.Circle(42 + i * 86, 768, 7, "#ffe27a");
        s.Circle(42 + i * 86, 768, 16, "#ffe27a", 0.25);
    }
    return s.Finish();
}

std::string CoralReef() {
    SvgWriter s(SceneBook::kSize);
    Rng rng(37);
    Sky(s, "crSea", {{0, "#2fd4e8"}, {45, "#1a8fd0"}, {100, "#0b3f8a"}});
    // Light shafts widen from 60 to 100 units as they slant to the right. They are painted before
    // the sand, corals and fish, so they remain in the background.
    for (int i = 0; i < 7; ++i) {
        const double x = 60 + i * 150;
        s.Polygon({{x, 0}, {x + 60, 0}, {x + 220, 700}, {x + 120, 700}}, "#e8fbff", 0.12);
    }
    s.Path(RollingBand(820, 30, 1.4, 0.3), "#f2d49b");
    s.Path(RollingBand(880, 20, 2.2, 1.3), "#e3bd7c");
    // Corals.
    auto branch = [&](double x, double base, double h, const std::string& c) {
        s.Stroke("M" + N(x) + " " + N(base) + " L" + N(x) + " " + N(base - h), c, 22);
        s.Stroke("M" + N(x) + " " + N(base - h * 0.4) + " Q" + N(x - h * 0.35) + " " + N(base - h * 0.5) + " " + N(x - h * 0.35) + " " +
                     N(base - h * 0.9),
                 c, 18);
        s.Stroke("M" + N(x) + " " + N(base - h * 0.55) + " Q" + N(x + h * 0.4) + " " + N(base - h * 0.6) + " " + N(x + h * 0.38) + " " +
                     N(base - h * 1.0),
                 c, 18);
        s.Circle(x, base - h, 13, c);
    };
    branch(120, 880, 260, "#ff5f7e");
    branch(330, 900, 200, "#ff9a3c");
    branch(560, 870, 300, "#c04fd8");
    branch(800, 890, 240, "#ff6f61");
    branch(950, 900, 170, "#ffd23f");
    for (double bx : {230.0, 460.0, 690.0, 890.0}) {
        s.Ellipse(bx, 905, 60, 42, "#ff8fb1");
        for (int k = 0; k < 7; ++k) s.Circle(bx - 45 + k * 15, 880 + (k % 2) * 10, 7, "#ffd1e0");
    }
    // Seaweed.
    for (int i = 0; i < 9; ++i) {
        const double x = 40 + i * 120 + rng.Range(-20, 20);
        s.Stroke("M" + N(x) + " 1024 Q" + N(x - 30) + " 900 " + N(x + 10) + " 820 Q" + N(x + 40) + " 740 " + N(x) + " " + N(rng.Range(600, 680)),
                 i % 2 ? "#2fbf71" : "#1f9a5a", 14);
    }
    // Fish in every part of the water.
    const std::vector<std::pair<std::string, std::string>> colours = {
        {"#ff8a1f", "#ffffff"}, {"#ffd93b", "#2b6fd6"}, {"#7b5cff", "#ffd93b"}, {"#ff4f6d", "#ffe0e6"}, {"#2ee6c4", "#0b4f8a"}};
    const double fishAt[][2] = {{150, 120}, {420, 210}, {760, 140}, {930, 330}, {260, 390}, {600, 430},
                                {110, 600}, {860, 560}, {470, 640}, {700, 720}, {300, 740}, {560, 260}};
    int i = 0;
    // Colours repeat every five fish and directions every two, so a combination of both returns
    // only after ten. The index i must advance with each fish for this to hold.
    for (const auto& f : fishAt) {
        const auto& c = colours[static_cast<std::size_t>(i) % colours.size()];
        Fish(s, f[0], f[1], rng.Range(0.9, 1.5), i % 2 == 0, c.first, c.second);
        ++i;
    }
    for (int k = 0; k < 50; ++k) {
        const double r = rng.Range(4, 12);
        s.Circle(rng.Range(0, kW), rng.Range(0, 800), r, "#e8fbff", 0.5);
    }
    // A starfish and shells on the sand.
    s.Path("M700 960 L712 985 L740 988 L718 1004 L726 1030 L700 1015 L674 1030 L682 1004 L660 988 L688 985 Z", "#ff6a3d");
    s.Path("M380 975 Q400 945 420 975 Z", "#fbe3c4");
    return s.Finish();
}

std::string DesertOasis() {
    SvgWriter s(SceneBook::kSize);
    Rng rng(41);
    Sky(s, "doSky", {{0, "#ff6f61"}, {40, "#ffa45b"}, {75, "#ffd98e"}, {100, "#fff1c1"}});
    Sun(s, "doSun", 512, 420, 130, "#fff0a8", "#ffcf6b");
    // Rays start at 160, outside the sun's radius of 130, so a ring of glow stays between them.
    // The lower ones run down behind the dunes, which are painted afterwards.
    Rays(s, 512, 420, 160, 520, 18, "#fff3c4", 0.25);
    Birds(s, rng, 5, 120, 420, 120, 260, "#8a3a2a");
    Cloud(s, 820, 160, 0.9, "#ffe3c9", 0.8);
    Cloud(s, 180, 330, 0.6, "#ffe9d4", 0.7);
    s.Path(RollingBand(560, 50, 0.9, 2.6), "#f0a45a");
    s.Path(RollingBand(640, 60, 0.7, 0.4), "#e38b3f");
    // The pond with its reflections.
    s.Ellipse(520, 790, 330, 90, "#2aa7c9");
    s.Ellipse(520, 780, 290, 62, "#5fd0e6");
    for (int k = 0; k < 8; ++k) s.Rect(300 + k * 55, 770 + (k % 3) * 16, 36, 5, "#d8f6ff", 2, 0.7);
    // These nearer dunes come after the pond so that they cover its front edge, which reaches down
    // to 880.
    s.Path(RollingBand(880, 40, 1.1, 1.0), "#f2b866");
    s.Path(RollingBand(950, 30, 1.6, 2.2), "#e99c4a");
    // The two outer palms have opposite leans, 60 and -70, so both bend inward over the water.
    Palm(s, 190, 800, 380, 60, "#2f9e44", "#1f7a33");
    Palm(s, 860, 790, 340, -70, "#3fb553", "#247a38");
    Palm(s, 700, 760, 230, 40, "#2f9e44", "#1f7a33");
    // Cacti and a camel on the far dune.
    for (double cx : {80.0, 960.0, 420.0}) {
        // The exact comparison of doubles works because cx is copied from the same literal. That
        // cactus stands 40 units lower, which makes it look nearer.
        const double base = cx == 420.0 ? 1000 : 960;
        s.Rect(cx - 14, base - 120, 28, 120, "#3d8f3a", 14);
        s.Rect(cx - 44, base - 90, 16, 50, "#3d8f3a", 8);
        s.Rect(cx - 44, base - 54, 40, 14, "#3d8f3a", 7);
        s.Rect(cx + 28, base - 100, 16, 44, "#3d8f3a", 8);
        s.Rect(cx + 10, base - 66, 34, 14, "#3d8f3a", 7);
    }
    // After the first point the path uses relative commands, so changing the 600 600 moves the
    // whole figure.
    s.Path("M600 600 q20 -40 40 -10 q20 -40 40 0 l20 -20 l10 10 l-12 22 l0 40 l-8 0 l0 -30 l-60 0 l0 30 l-8 0 z", "#8a4a2a");
    return s.Finish();
}

std::string HotAirBalloon() {
    SvgWriter s(SceneBook::kSize);
    Rng rng(53);
    Sky(s, "haSky", {{0, "#5ec8ff"}, {70, "#a9e4ff"}, {100, "#e6f7ff"}});
    Cloud(s, 160, 140, 1.1);
    Cloud(s, 880, 220, 0.9);
    Cloud(s, 120, 520, 0.7);
    Cloud(s, 900, 560, 0.8);
    Cloud(s, 560, 80, 0.6);
    // Little balloons far away.
    const std::vector<std::string> small = {"#ff5d8f", "#ffd23f", "#7b5cff", "#2ee6a6"};
    const double farAt[][2] = {{90, 330}, {950, 400}, {300, 620}, {780, 700}};
    for (int i = 0; i < 4; ++i) {
        s.Ellipse(farAt[i][0], farAt[i][1], 26, 32, small[static_cast<std::size_t>(i)]);
        s.Rect(farAt[i][0] - 6, farAt[i][1] + 38, 12, 10, "#8a5a2a");
    }
    // Fields far below.
    s.Path(RollingBand(780, 30, 1.0, 0.8), "#7ccf5b");
    const std::vector<std::string> fields = {"#9bdc5e", "#f2d35b", "#5fb84a", "#c7e86a", "#e89b4a"};
    for (int k = 0; k < 8; ++k) {
        const double x = k * 130 - 20;
        // Each field is 140 wide at the top and 210 at the bottom but starts only 130 after the
        // one before, so neighbours overlap and leave no gap.
        s.Polygon({{x, 830}, {x + 140, 820}, {x + 170, 1024}, {x - 40, 1024}}, fields[static_cast<std::size_t>(k) % fields.size()]);
        s.Stroke("M" + N(x + 70) + " 826 L" + N(x + 65) + " 1024", "#4a8f3a", 3, 0.5);
    }
    for (int k = 0; k < 14; ++k) RoundTree(s, rng, rng.Range(0, kW), rng.Range(860, 1010), rng.Range(14, 22), {"#2f8f3a", "#3faa45", "#237a30"});
    // The big balloon: eight coloured gores.
    const std::vector<std::string> gores = {"#e8322e", "#ff8a1f", "#ffd23f", "#3fbf5a", "#2b8fe0", "#7b4fe0", "#ff4fa0", "#e8322e"};
    const double cx = 512, cy = 400, rx = 250, ry = 280;
    for (int k = 0; k < 8; ++k) {
        // The edges a0 and a1 run from -1 to 1 across the balloon in steps of 0.25, and each
        // scales the sideways bulge of one curve. The right edge of a gore equals the left edge of
        // the next, so they meet without a seam. At 0 the edge is a straight vertical line; at -1
        // it forms the outer left side, ending at x = 407, y = 666.
        const double a0 = -1 + k * 0.25, a1 = a0 + 0.25;
        s.Path("M" + N(cx) + " " + N(cy - ry) + " C" + N(cx + a0 * rx * 1.3) + " " + N(cy - ry) + " " + N(cx + a0 * rx * 1.35) + " " + N(cy + ry * 0.4) +
                   " " + N(cx + a0 * rx * 0.42) + " " + N(cy + ry * 0.95) + " L" + N(cx + a1 * rx * 0.42) + " " + N(cy + ry * 0.95) + " C" +
                   N(cx + a1 * rx * 1.35) + " " + N(cy + ry * 0.4) + " " + N(cx + a1 * rx * 1.3) + " " + N(cy - ry) + " " + N(cx) + " " + N(cy - ry) + " Z",
               gores[static_cast<std::size_t>(k)]);
    }
    s.Ellipse(cx - 90, cy - 120, 50, 110, "#ffffff", 0.22);
    s.Path("M" + N(cx - 300) + " " + N(cy - 20) + " Q" + N(cx) + " " + N(cy + 40) + " " + N(cx + 300) + " " + N(cy - 20) + " L" + N(cx + 290) + " " +
               N(cy + 20) + " Q" + N(cx) + " " + N(cy + 80) + " " + N(cx - 290) + " " + N(cy + 20) + " Z",
           "#ffffff", 0.35);
    // The 210 width is twice 0.42 times rx, the same factor as in the gores, so the band fits
    // their lower ends and covers the cut. Changing one means changing the other.
    s.Rect(cx - 105, cy + ry * 0.93, 210, 18, "#8a4a2a", 6);
    // Ropes close in to 0.6 of their spread and end five units below the basket's top, where the
    // basket painted next hides their ends.
    for (double d : {-95.0, -35.0, 35.0, 95.0})
        s.Stroke("M" + N(cx + d) + " " + N(cy + ry * 0.95) + " L" + N(cx + d * 0.6) + " " + N(cy + ry + 95), "#5a3a20", 4);
    s.Rect(cx - 70, cy + ry + 90, 140, 90, "#b9783a", 10);
    for (int k = 0; k < 5; ++k) s.Rect(cx - 70 + k * 30, cy + ry + 90, 12, 90, "#9a5f2a");
    s.Rect(cx - 75, cy + ry + 86, 150, 16, "#6e4220", 6);
    Birds(s, rng, 5, 700, 980, 60, 160, "#2a4a6a");
    return s.Finish();
}

std::string LighthouseAtDusk() {
    SvgWriter s(SceneBook::kSize);
    Rng rng(67);
    Sky(s, "ldSky", {{0, "#2b1d5c"}, {40, "#7a3b8f"}, {70, "#ff7b6b"}, {100, "#ffc27a"}});
    Stars(s, rng, 45, 10, 330);
    s.Circle(830, 150, 50, "#fff0d0");
    Sun(s, "ldSun", 230, 600, 95, "#ffd27a", "#ff9a5a");
    Cloud(s, 560, 320, 0.9, "#ff9aa2", 0.6);
    Cloud(s, 140, 420, 0.7, "#ffb38a", 0.6);
    Cloud(s, 900, 470, 0.8, "#ff8f8f", 0.5);
    // The beam.
    s.Polygon({{690, 250}, {0, 60}, {0, 300}}, "#fff6c2", 0.35);
    s.Polygon({{720, 250}, {1024, 170}, {1024, 300}}, "#fff6c2", 0.25);
    // The sea comes after the sun, which spans 505 to 695, and hides everything below 640, so the
    // sun appears half set.
    s.Rect(0, 640, kW, 384, s.LinearGradient("ldSea", {{0, "#5a3f8f"}, {50, "#2d3f8a"}, {100, "#142a5e"}}));
    // Each strip's lower edge is 24 below its middle line, while the amplitude grows from 6 to 16,
    // so the upper edge never crosses the lower one. The phase shifts by 0.9 per strip to keep the
    // crests from lining up.
    for (int k = 0; k < 11; ++k) s.Path(RollingBand(650 + k * 36, 6 + k, 4 + k * 0.3, k * 0.9, 660 + k * 36 + 14), k % 2 ? "#7a6ab8" : "#ff9f7a", 0.5);
    for (int k = 0; k < 40; ++k) s.Rect(rng.Range(60, 420), rng.Range(650, 820), rng.Range(20, 60), 4, "#ffd27a", 2, 0.6);
    // Rocks and the lighthouse.
    s.Path("M480 1024 L520 800 Q600 740 700 760 Q820 740 900 820 L1024 860 L1024 1024 Z", "#3a2f45");
    s.Path("M540 1024 L560 850 Q640 800 720 820 Q800 810 860 870 L1024 900 L1024 1024 Z", "#4d3f5c");
    s.Path("M620 780 L650 330 L750 330 L780 780 Z", "#f5f1ea");
    for (int k = 0; k < 4; ++k) {
        const double y0 = 360 + k * 110, y1 = y0 + 55;
        // The values t0 and t1 are fractions of the way down the tower, which starts at 330, is
        // 450 high and widens by 30 on each side. They make the stripes follow the slanting walls:
        // the first begins at t0 = 0.067 and spans 648 to 752. The constants must match the
        // tower's path above.
        const double t0 = (y0 - 330) / 450, t1 = (y1 - 330) / 450;
        s.Polygon({{650 - 30 * t0, y0}, {750 + 30 * t0, y0}, {750 + 30 * t1, y1}, {650 - 30 * t1, y1}}, "#e0322e");
    }
    s.Rect(636, 300, 128, 34, "#2a2a3a", 4);
    s.Rect(660, 220, 80, 82, "#fff1a0");
    s.Circle(700, 260, 30, "#ffffff");
    s.Path("M650 222 L700 170 L750 222 Z", "#e0322e");
    s.Rect(690, 600, 22, 40, "#ffd27a", 3);
    s.Rect(690, 470, 22, 40, "#2a2a3a", 3);
    Birds(s, rng, 7, 300, 640, 420, 560, "#3a1f4a");
    // A small boat on the water.
    s.Path("M150 860 L330 860 L300 900 L180 900 Z", "#8a3a2a");
    s.Polygon({{240, 856}, {240, 730}, {320, 850}}, "#fff2e0");
    s.Polygon({{232, 856}, {232, 760}, {170, 850}}, "#ffcf7a");
    return s.Finish();
}

std::string MountainLake() {
    SvgWriter s(SceneBook::kSize);
    Rng rng(79);
    Sky(s, "mlSky", {{0, "#3aa0ff"}, {60, "#8fd0ff"}, {100, "#d6f0ff"}}, 560);
    Sun(s, "mlSun", 820, 130, 60, "#fff8c4", "#fff0a0");
    Cloud(s, 220, 120, 0.9);
    Cloud(s, 560, 200, 0.7);
    Birds(s, rng, 5, 380, 700, 80, 180, "#2a4060");
    // Here w is half the width at the foot. The snow cap's outer corners lie 30 percent down the
    // slopes at 0.3 w from the middle, which puts them exactly on the rock's edges.
    auto peak = [&](double x, double base, double w, double h, const std::string& rock, const std::string& shade) {
        s.Polygon({{x - w, base}, {x, base - h}, {x + w, base}}, rock);
        s.Polygon({{x, base - h}, {x + w, base}, {x + w * 0.2, base}}, shade);
        s.Path("M" + N(x - w * 0.3) + " " + N(base - h * 0.7) + " L" + N(x) + " " + N(base - h) + " L" + N(x + w * 0.3) + " " + N(base - h * 0.7) +
                   " L" + N(x + w * 0.15) + " " + N(base - h * 0.62) + " L" + N(x) + " " + N(base - h * 0.72) + " L" + N(x - w * 0.15) + " " +
                   N(base - h * 0.6) + " Z",
               "#ffffff");
    };
    peak(200, 560, 300, 330, "#6a6fa8", "#4f5490");
    peak(560, 560, 340, 420, "#7a70b0", "#5a5290");
    peak(900, 560, 280, 300, "#6a7fb0", "#4a5f90");
    // This shore strip fills the space between the sky and mountains, which stop at 560, and the
    // lake, which starts at 580.
    s.Path(RollingBand(520, 20, 2.0, 0.0, 580), "#3f8f4a");
    for (int k = 0; k < 22; ++k) PineTree(s, k * 48 + rng.Range(-10, 10), 580, rng.Range(90, 150), "#1f6a3a", "#2f8a4a");
    // The lake mirrors the mountains.
    s.Rect(0, 580, kW, 444, s.LinearGradient("mlLake", {{0, "#4aa6d8"}, {100, "#1f5f9a"}}));
    // The transform turns y into 1160 - y. As 1160 is twice 580, the shoreline stays in place and
    // a summit at 140 lands at 1020. If the shoreline moves, this number must change by twice as
    // much.
    s.BeginGroup("translate(0 1160) scale(1 -1)", 0.35);
    s.Polygon({{-100, 580}, {200, 250}, {500, 580}}, "#6a6fa8");
    s.Polygon({{220, 580}, {560, 140}, {900, 580}}, "#7a70b0");
    s.Polygon({{620, 580}, {900, 280}, {1180, 580}}, "#6a7fb0");
    s.EndGroup();
    for (int k = 0; k < 60; ++k) s.Rect(rng.Range(0, kW), rng.Range(600, 1000), rng.Range(30, 90), 4, "#d6f0ff", 2, 0.5);
    // A red canoe and a jetty.
    s.Path("M420 820 Q540 860 660 820 L640 845 Q540 870 440 845 Z", "#e8322e");
    s.Circle(520, 808, 12, "#ffcf9a");
    s.Rect(512, 818, 16, 22, "#2b6fd6");
    s.Stroke("M560 790 L480 860", "#8a5a2a", 5);
    s.Rect(0, 900, 300, 26, "#9a6a3a");
    for (double px : {30.0, 120.0, 210.0, 290.0}) s.Rect(px, 920, 14, 104, "#7a4a22");
    // Flowers on the near shore.
    s.Path(RollingBand(990, 14, 2.0, 1.0), "#4fae4a");
    // The colour list is a temporary and the pick is a reference into it. It lasts until the end
    // of the full statement, long enough for the circle call.
    for (int k = 0; k < 26; ++k) s.Circle(rng.Range(300, kW), rng.Range(990, 1020), 6, rng.Pick(std::vector<std::string>{"#ff5d8f", "#ffd23f", "#ffffff"}));
    return s.Finish();
}

std::string RocketLaunch() {
    SvgWriter s(SceneBook::kSize);
    Rng rng(83);
    Sky(s, "rlSky", {{0, "#0a0830"}, {50, "#2a1e7a"}, {85, "#ff6a8a"}, {100, "#ffb36b"}});
    Stars(s, rng, 110, 10, 650);
    s.Circle(830, 170, 90, s.RadialGradient("rlPlanet", {{0, "#ffb0e0"}, {70, "#c45ad8"}, {100, "#7a2fa8"}}, 35, 35, 70));
    s.Ellipse(830, 170, 150, 26, "#ffd0f0", 0.6);
    s.Circle(150, 150, 34, "#9ee7ff");
    s.Circle(140, 142, 10, "#c9f3ff");
    // Smoke clouds at the foot.
    const std::vector<std::string> smoke = {"#f4ecf7", "#e0d4ea", "#ffffff", "#d0c4e0"};
    for (int k = 0; k < 26; ++k) s.Circle(rng.Range(80, 940), rng.Range(820, 1000), rng.Range(50, 95), rng.Pick(smoke));
    // Flame.
    s.Path("M468 585 Q512 930 556 585 Z", "#ff8a1f");
    s.Path("M482 585 Q512 830 542 585 Z", "#ffd23f");
    s.Path("M497 585 Q512 720 527 585 Z", "#ffffff");
    // The rocket.
    s.Path("M512 140 Q600 260 590 520 L434 520 Q424 260 512 140 Z", "#f4f4fa");
    s.Path("M512 140 Q560 200 578 290 L446 290 Q464 200 512 140 Z", "#e8322e");
    s.Path("M512 140 Q600 260 590 520 L560 520 Q566 300 512 150 Z", "#cfd0e0");
    s.Circle(512, 360, 42, "#2b6fd6");
    s.Circle(512, 360, 30, "#9ee7ff");
    s.Circle(500, 348, 10, "#ffffff");
    s.Path("M434 430 L370 560 L440 540 Z", "#e8322e");
    s.Path("M590 430 L654 560 L584 540 Z", "#e8322e");
    s.Rect(455, 520, 114, 40, "#7a7f9a", 6);
    s.Rect(470, 560, 84, 30, "#5a5f7a", 4);
    // The launch tower.
    s.Rect(700, 300, 26, 640, "#ff9a3c");
    s.Rect(800, 300, 26, 640, "#ff9a3c");
    // Each brace is a cross in one path. Its ends at 713 and 813 are the centres of the two posts,
    // and the last cross ends at 908, above the tower's foot.
    for (int k = 0; k < 10; ++k) s.Stroke("M713 " + N(320 + k * 62) + " L813 " + N(350 + k * 62) + " M813 " + N(320 + k * 62) + " L713 " + N(350 + k * 62), "#e07a2a", 6);
    s.Rect(590, 420, 120, 14, "#e07a2a");
    s.Rect(0, 960, kW, 64, "#3a3550");
    s.Rect(0, 955, kW, 10, "#5a5575");
    for (int k = 0; k < 9; ++k) s.Rect(40 + k * 120, 985, 60, 10, "#ffd23f", 3);
    return s.Finish();
}

std::string SnowyVillage() {
    SvgWriter s(SceneBook::kSize);
    Rng rng(97);
    Sky(s, "svSky", {{0, "#0f1f5a"}, {55, "#2f4fa0"}, {100, "#8fb0e8"}});
    Stars(s, rng, 50, 10, 300);
    s.Circle(800, 160, 70, "#fff6d8");
    s.Circle(780, 150, 14, "#efe4c0");
    s.Circle(820, 185, 9, "#efe4c0");
    // Distant snowy hills and pines.
    s.Path(RollingBand(470, 40, 1.1, 0.3), "#c9dcf5");
    for (int k = 0; k < 14; ++k) PineTree(s, k * 76 + rng.Range(-12, 12), 480 + rng.Range(-20, 10), rng.Range(110, 160), "#1f5a4a", "#2f7a5a", "#f4f8ff");
    s.Path(RollingBand(560, 25, 1.5, 2.0), "#e3eefc");
    // The houses.
    House(s, 40, 760, 200, 170, "#e8503a", "#6a2f2a", "#ffd65a", "#ffffff");
    House(s, 300, 720, 170, 150, "#2fa0d0", "#3a3a6a", "#ffe99a", "#ffffff");
    House(s, 530, 770, 210, 190, "#ffb52e", "#7a3a2a", "#ffd65a", "#ffffff");
    House(s, 800, 740, 180, 160, "#7b5cd8", "#3a2a5a", "#ffe99a", "#ffffff");
    s.Rect(700, 520, 40, 60, "#8a4a3a");
    s.Rect(380, 520, 34, 60, "#6a3a3a");
    // Each puff of smoke is 28 higher, 6 further right and 3 larger in radius than the one before,
    // so the plume drifts and spreads from 500 up to 360.
    for (int k = 0; k < 6; ++k) s.Circle(720 + k * 6, 500 - k * 28, 14 + k * 3, "#e8eef8", 0.5);
    s.Path(RollingBand(800, 20, 1.2, 1.0), "#f4f8ff");
    // A snowman and a sledge.
    s.Circle(250, 930, 62, "#ffffff");
    s.Circle(250, 840, 44, "#ffffff");
    s.Circle(236, 830, 6, "#1a1a2a");
    s.Circle(264, 830, 6, "#1a1a2a");
    s.Polygon({{250, 842}, {290, 850}, {250, 852}}, "#ff8a1f");
    // Head and body overlap between 868 and 884, and the scarf lies across that seam.
    s.Rect(215, 872, 70, 14, "#e8322e", 6);
    s.Rect(222, 780, 56, 20, "#2a2a3a");
    s.Rect(232, 745, 36, 40, "#2a2a3a");
    s.Stroke("M600 955 L820 955 Q850 955 845 925", "#8a4a2a", 8);
    s.Rect(620, 915, 180, 22, "#c9322e", 6);
    PineTree(s, 960, 1000, 230, "#1f5a4a", "#2f7a5a", "#f4f8ff");
    PineTree(s, 60, 1010, 200, "#1f5a4a", "#2f7a5a", "#f4f8ff");
    // Falling snow over everything.
    for (int k = 0; k < 160; ++k) s.Circle(rng.Range(0, kW), rng.Range(0, kW), rng.Range(2.5, 7), "#ffffff", rng.Range(0.6, 1.0));
    return s.Finish();
}

std::string SunflowerField() {
    SvgWriter s(SceneBook::kSize);
    Rng rng(101);
    Sky(s, "sfSky", {{0, "#2f9cff"}, {70, "#8fd4ff"}, {100, "#dff4ff"}}, 520);
    Sun(s, "sfSun", 180, 140, 70, "#fff3a0", "#ffe066");
    Rays(s, 180, 140, 100, 260, 14, "#fff6c0", 0.35);
    Cloud(s, 620, 130, 1.0);
    Cloud(s, 900, 260, 0.7);
    Cloud(s, 400, 290, 0.55);
    Birds(s, rng, 4, 700, 980, 60, 150, "#2a4a6a");
    s.Path(RollingBand(440, 30, 1.0, 0.8, 600), "#6ab04c");
    s.Path(RollingBand(480, 24, 1.6, 2.2, 600), "#4f9a3a");
    // A red barn on the hill.
    s.Rect(760, 400, 120, 90, "#c9322e");
    s.Polygon({{745, 400}, {820, 350}, {895, 400}}, "#7a2a24");
    s.Rect(800, 440, 40, 50, "#ffffff");
    s.Rect(0, 500, kW, 524, s.LinearGradient("sfField", {{0, "#3f8f2f"}, {100, "#1f5a1f"}}));
    // Rows of sunflowers, small and far, then big and near.
    for (int row = 0; row < 5; ++row) {
        // Distance and size grow with the square of the row for perspective. The rows lie at 540,
        // 596, 704, 864 and 1076 with r of 16, 26, 48, 82 and 128. The last centre is below the
        // canvas, so only the upper part of those flowers shows.
        const double y = 540 + row * row * 26 + row * 30, r = 16 + row * row * 6 + row * 4;
        // Flowers stand 2.4 r apart, and the two extra ones fill the cut-off remainder and carry
        // the row past the right edge. At a width of 1024 the first row gets 28 and the last 5.
        const int count = static_cast<int>(kW / (r * 2.4)) + 2;
        for (int k = 0; k < count; ++k) {
            // Odd rows are shifted by half a step, so their flowers stand between those of the row
            // behind.
            const double x = k * r * 2.4 + (row % 2) * r * 1.2 + rng.Range(-r * 0.2, r * 0.2);
            // Stem and leaf come before the head, which covers the top of the stem. The minimum of
            // 3 keeps stems visible in the far row, where 0.14 r would be only 2.24.
            s.Stroke("M" + N(x) + " " + N(y) + " L" + N(x + r * 0.1) + " " + N(y + r * 2.2), "#2f7a2a", std::max(3.0, r * 0.14));
            s.Ellipse(x - r * 0.45, y + r * 1.3, r * 0.4, r * 0.16, "#3f9a33");
            Sunflower(s, x, y, r, rng.Range(-20, 20));
        }
    }
    // A bee and a butterfly.
    s.Ellipse(640, 420, 22, 15, "#ffd23f");
    s.Rect(632, 406, 6, 28, "#2a2a2a");
    s.Rect(645, 406, 6, 28, "#2a2a2a");
    s.Ellipse(636, 400, 12, 9, "#e8f6ff", 0.9);
    s.Path("M340 380 Q310 340 300 390 Q320 410 340 395 Q360 410 380 390 Q370 340 340 380 Z", "#ff5d8f");
    return s.Finish();
}

std::string TropicalIsland() {
    SvgWriter s(SceneBook::kSize);
    Rng rng(113);
    Sky(s, "tiSky", {{0, "#18b4ff"}, {65, "#8fe0ff"}, {100, "#fff4d0"}}, 560);
    Sun(s, "tiSun", 820, 150, 72, "#fffbd0", "#fff2a0");
    Cloud(s, 180, 140, 0.9);
    Cloud(s, 520, 220, 0.7);
    Cloud(s, 900, 360, 0.6);
    Birds(s, rng, 6, 260, 700, 90, 260, "#2a4a6a");
    s.Rect(0, 520, kW, 504, s.LinearGradient("tiSea", {{0, "#1ec8d8"}, {50, "#0fa0c8"}, {100, "#0a5a9a"}}));
    // Waves grow larger and longer towards the viewer: the first strip has 5 waves of amplitude 5,
    // the last 2.6 waves of amplitude 17.
    for (int k = 0; k < 9; ++k) s.Path(RollingBand(540 + k * 52, 5 + k * 1.5, 5 - k * 0.3, k * 1.3, 552 + k * 52), "#bff6ff", 0.5);
    // The island.
    s.Ellipse(420, 700, 330, 80, "#f6dfa0");
    s.Ellipse(420, 690, 290, 62, "#ffe9b8");
    s.Ellipse(560, 660, 120, 40, "#5fbf4a");
    Palm(s, 300, 690, 360, -50, "#2fbf4a", "#1f8f38");
    Palm(s, 470, 680, 300, 70, "#3fd35a", "#24994a");
    Palm(s, 620, 670, 220, 40, "#2fbf4a", "#1f8f38");
    s.Rect(170, 640, 70, 40, "#c98a4a", 6);
    s.Polygon({{160, 640}, {205, 600}, {250, 640}}, "#a86a3a");
    // A sailing boat.
    s.Path("M700 880 L920 880 L880 930 L740 930 Z", "#e8322e");
    s.Polygon({{800, 876}, {800, 660}, {900, 870}}, "#ffffff");
    s.Polygon({{790, 876}, {790, 700}, {720, 870}}, "#ffd23f");
    s.Rect(796, 650, 6, 230, "#6a4a2a");
    // Fish jumping and a float.
    Fish(s, 180, 900, 1.0, false, "#ff8a1f", "#ffffff");
    Fish(s, 540, 960, 0.8, true, "#ffd23f", "#2b6fd6");
    s.Circle(420, 840, 28, "#ffffff");
    // Two opposite quarters of the float are painted red. The small disc that follows uses the sea
    // gradient's middle colour, which turns the float into a ring.
    s.Path("M392 840 A28 28 0 0 1 420 812 L420 840 Z", "#e8322e");
    s.Path("M448 840 A28 28 0 0 1 420 868 L420 840 Z", "#e8322e");
    s.Circle(420, 840, 12, "#0fa0c8");
    for (int k = 0; k < 40; ++k) s.Rect(rng.Range(0, kW), rng.Range(760, 1010), rng.Range(20, 60), 4, "#e0fbff", 2, 0.55);
    return s.Finish();
}

std::string WindmillMeadow() {
    SvgWriter s(SceneBook::kSize);
    Rng rng(127);
    Sky(s, "wmSky", {{0, "#4ab0ff"}, {60, "#a8dcff"}, {100, "#eaf7ff"}}, 560);
    Cloud(s, 170, 130, 1.0);
    Cloud(s, 820, 100, 0.8);
    Cloud(s, 520, 250, 0.6);
    Birds(s, rng, 5, 80, 440, 240, 380, "#2a4a6a");
    Sun(s, "wmSun", 940, 300, 48, "#fff6b0", "#fff0a0");
    s.Path(RollingBand(470, 26, 1.2, 1.4, 620), "#7fcf5a");
    for (int k = 0; k < 8; ++k) RoundTree(s, rng, 40 + k * 62, 500, 22, {"#2f8f3a", "#3faa45", "#237a30"});
    // The windmill.
    s.Path("M600 640 L630 300 L730 300 L760 640 Z", "#c9a27a");
    s.Path("M690 640 L730 300 L760 640 Z", "#a8825a");
    s.Path("M615 305 L680 230 L745 305 Z", "#8a3a2a");
    s.Rect(660, 560, 40, 80, "#5a3524", 8);
    s.Rect(650, 420, 28, 34, "#9ee7ff", 4);
    s.Rect(700, 360, 24, 30, "#9ee7ff", 4);
    // This moves the origin to the hub and tilts all the sails by 20 degrees. Each sail is then
    // drawn pointing up and turned in quarter steps, so its coordinates are measured from the hub.
    s.BeginGroup("translate(680 300) rotate(20)");
    for (int k = 0; k < 4; ++k) {
        s.BeginGroup("rotate(" + N(k * 90) + ")");
        s.Rect(-8, -250, 16, 240, "#6a4a2a");
        s.Rect(8, -240, 60, 210, "#f4efe6");
        for (int j = 0; j < 5; ++j) s.Rect(8, -240 + j * 42, 60, 5, "#b49a7a");
        s.EndGroup();
    }
    // The hub is painted after the sails to cover their inner ends, which stop 10 units from the
    // centre.
    s.Circle(0, 0, 20, "#5a3524");
    s.EndGroup();
    // Stripes of tulips toward the viewer.
    const std::vector<std::string> tulips = {"#ff3b5c", "#ffd23f", "#ff8fd0", "#ff7a1f", "#b45cff", "#ffffff"};
    // The field starts at 600 and is painted after the mill, so it covers the lowest 40 units of
    // the mill's base.
    s.Rect(0, 600, kW, 424, "#3f9a33");
    for (int k = 0; k < 6; ++k) {
        const double x0 = 512 - 40 - k * 10, x1 = 512 + 40 + k * 10;
        // Stripes are 160 apart at the far edge but 380 apart at the near one, so they fan out
        // towards the viewer. The outer ones run far beyond the canvas. There is one stripe for
        // each tulip colour, so a higher loop count would index past the end of the list.
        const double bx0 = -600 + k * 380, bx1 = bx0 + 300;
        const std::string& c = tulips[static_cast<std::size_t>(k)];
        s.Polygon({{x0 + (k - 2.5) * 160, 600}, {x1 + (k - 2.5) * 160, 600}, {bx1, 1024}, {bx0, 1024}}, c);
    }
    for (int k = 0; k < 180; ++k) {
        // Flower size follows from y: r is 3.25 at 610 and 13.5 near 1020, so the nearer tulips
        // are larger. For this y has to be drawn before r is computed.
        const double y = rng.Range(610, 1020), x = rng.Range(0, kW), r = 3 + (y - 600) / 40;
        s.Path("M" + N(x - r) + " " + N(y) + " L" + N(x - r) + " " + N(y - r * 1.2) + " L" + N(x - r * 0.4) + " " + N(y - r * 0.6) + " L" + N(x) + " " +
                   N(y - r * 1.4) + " L" + N(x + r * 0.4) + " " + N(y - r * 0.6) + " L" + N(x + r) + " " + N(y - r * 1.2) + " L" + N(x + r) + " " +
                   N(y) + " Z",
               rng.Pick(tulips), 0.9);
        s.Stroke("M" + N(x) + " " + N(y) + " L" + N(x) + " " + N(y + r * 1.2), "#2f7a2a", std::max(2.0, r * 0.25));
    }
    return s.Finish();
}

// The table is built on the first call and kept. It holds functions rather than finished pictures,
// so each lookup draws its scene anew. The keys must equal the names the level table gives, while
// their order here does not matter.
const std::vector<std::pair<std::string, std::function<std::string()>>>& Drawings() {
    static const std::vector<std::pair<std::string, std::function<std::string()>>> all = {
        {"autumn_forest", AutumnForest},     {"city_at_night", CityAtNight},
        {"coral_reef", CoralReef},           {"desert_oasis", DesertOasis},
        {"hot_air_balloon", HotAirBalloon},  {"lighthouse_at_dusk", LighthouseAtDusk},
        {"mountain_lake", MountainLake},     {"rocket_launch", RocketLaunch},
        {"snowy_village", SnowyVillage},     {"sunflower_field", SunflowerField},
        {"tropical_island", TropicalIsland}, {"windmill_meadow", WindmillMeadow},
    };
    return all;
}

}  // namespace

std::vector<SceneBook::Picture> SceneBook::All() {
    std::vector<Picture> out;
    // In level order, so the book and the level table cannot drift apart unnoticed.
    for (int level = 1; level <= Tileshift::LevelTable::kLevels; ++level) out.push_back(Of(Tileshift::LevelTable::ImageName(level)));
    return out;
}

SceneBook::Picture SceneBook::Of(const std::string& key) {
    // A plain search from the start, which runs only the matching scene. An unknown key raises no
    // error: the caller gets its own key back and no scene is drawn.
    for (const auto& [k, draw] : Drawings())
        if (k == key) return {k, draw()};
    return {key, ""};
}

}  // namespace pictures
