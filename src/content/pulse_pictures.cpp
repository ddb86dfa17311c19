/*
 * Builds thirteen images from a table of pulse descriptions, one shared painter and one separately
 * drawn wrist scene. For a table entry the painter combines a cut through the wrist, three
 * pressure bars, two traces and a block of notes. A trace starts as a list of beat times; a wave
 * curve is added at each time and the sum is plotted column by column. The default description is
 * the normal pulse, so entries set only what differs and the grey comparison trace needs no entry.
 * Jitter comes from a fixed seed, so the pictures repeat exactly from run to run.
 */
#include "content/pulse_pictures.h"

#include "content/drawing.h"
#include "content/geometry.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <cmath>
#include <functional>

namespace content {

namespace {

// The boxes and text positions in render() and methods() are fixed pixels chosen within this size.
// They do not scale, so a change here means moving them too.
constexpr int kWidth = 360, kHeight = 400;
const QColor kTitle(0x70, 0x20, 0x28), kArtery(0xc8, 0x20, 0x30), kText(0x25, 0x25, 0x25),
    kGuide(0xc8, 0xc0, 0xb8), kSkin(0xf6, 0xe2, 0xd2), kSkinLine(0x9a, 0x6a, 0x56);

// Selects the curve in pulseWave(); Taut and Soft also change the vessel wall in drawCut(). A new
// value without its own case in pulseWave() gets the normal curve.
enum class Shape { Normal, Rolling, Taut, Thin, Soft, Forceful };

// The defaults describe the normal pulse. render() draws its comparison trace from a default
// Pulse, so changing a default alters that trace in every picture and also each entry in pulses()
// that leaves the field alone.
struct Pulse {
    // The name is the picture's file name; the title goes into the band at the top.
    QString name, title;
    // One paragraph for each string, under the dividing line.
    QStringList notes;
    double depth = 0.5;                       // 0 just under the skin, 1 on the bone
    std::array<double, 3> strength{0.5, 1.0, 0.6}; // under light, moderate and heavy pressure
    double radius = 11;                       // of the vessel in the cut
    Shape shape = Shape::Normal;
    double rate = 4.5;                        // beats in one breath
    // The index counts the planned beats from 0, dropped ones included. An empty function drops
    // none.
    std::function<bool(int)> missed;          // beats that do not come
    // A fraction of the pulse's own period, spread to both sides: 0.25 moves a beat by at most an
    // eighth of a period earlier or later.
    double irregular = 0;                     // how far the beats stray from an even rhythm
};

// Height of one beat at u, the time since the beat began, measured in periods of the normal pulse.
// Before the beat it is 0, so a wave never reaches back to the left of its start. The highest peak
// is about 1.15, for Forceful, which stays under the 1.25 that drawTrace() scales to.
double pulseWave(Shape shape, double u) {
    if (u < 0) return 0;
    switch (shape) {
    case Shape::Rolling: // round, smooth, like a pearl rolling past
        return 1.0 * std::exp(-std::pow((u - 0.1) / 0.075, 2)) + 0.25 * std::exp(-std::pow((u - 0.26) / 0.06, 2));
    // The three pieces meet without a jump: the rise ends at 1 when u is 0.04, the plateau sinks
    // from there to 0.92 at 0.3, and the decay starts from the same 0.92.
    case Shape::Taut: { // rises at once, stays up long and straight, like a string
        if (u < 0.04) return u / 0.04;
        if (u < 0.3) return 1.0 - 0.08 * (u - 0.04) / 0.26;
        return 0.92 * std::exp(-(u - 0.3) * 14);
    }
    case Shape::Thin:
        // A linear rise to 0.36 at u = 0.05, then an exponential fall. The low peak is what makes
        // the trace thin, since drawTrace() does not look at the strengths.
        return 0.36 * (u < 0.05 ? u / 0.05 : std::exp(-(u - 0.05) * 9));
    case Shape::Soft:
        return 0.34 * std::exp(-std::pow((u - 0.14) / 0.11, 2));
    case Shape::Forceful:
        // A quarter sine reaches exactly 1 at u = 0.07, where the exponential also starts at 1, so
        // the two halves join. The slow decay keeps the wave broad, and the second term adds a
        // small bump at 0.32.
        return 1.15 * (u < 0.07 ? std::sin(M_PI / 2 * u / 0.07) : std::exp(-(u - 0.07) * 4.0)) +
               0.18 * std::exp(-std::pow((u - 0.32) / 0.05, 2));
    case Shape::Normal:
        break;
    }
    // Built like Forceful but lower and quicker to fall: the peak is 0.8 at u = 0.06, with a
    // smaller second bump around 0.3.
    return 0.8 * (u < 0.06 ? std::sin(M_PI / 2 * u / 0.06) : std::exp(-(u - 0.06) * 5.5)) +
           0.14 * std::exp(-std::pow((u - 0.3) / 0.05, 2));
}

// The times of the beats over `span` breaths.
std::vector<double> beats(const Pulse& p, double span) {
    // Times are in breaths. With the normal rate of 4.5 and a span of 2 they run 0.04, 0.262,
    // 0.484 and so on, nine beats in all.
    std::vector<double> out;
    // A new generator with the same seed on each call gives a pulse the same irregularity every
    // time it is drawn.
    Dither d(1234);
    // The rate must be above zero: it is the divisor here, and the loop moves forward by this
    // period.
    const double period = 1.0 / p.rate;
    int i = 0;
    for (double t = 0.04; t < span; t += period, ++i) {
        // Drawn before the test for missed beats, so a dropped beat still uses up its random
        // number and the later beats keep their places when the missed rule changes. The jitter is
        // added to the output only, never to t, so deviations do not build up along the trace.
        const double jitter = p.irregular * d.between(-0.5, 0.5) * period;
        if (p.missed && p.missed(i)) continue;
        out.push_back(t + jitter);
    }
    return out;
}

// One trace: the waves of the beats from left to right over two breaths.
void drawTrace(QPainter& p, const QRectF& box, const Pulse& pulse, const QColor& colour, double width) {
    // Breaths across the box, whatever its width: in the 336 pixel boxes of render() one breath
    // takes 168 pixels. The guide lines and the "one breath" captions there rely on this value.
    const double span = 2.0;
    const std::vector<double> times = beats(pulse, span);
    QPolygonF line;
    // The normal period, not the pulse's own. A rapid pulse therefore has its waves closer
    // together and a slow one has longer rests, while the width of a single wave stays the same.
    const double period = 1.0 / 4.5;
    // One point for each pixel column, both edges included.
    for (int x = 0; x <= int(box.width()); ++x) {
        const double t = span * x / box.width();
        double v = 0;
        // Waves are summed, so where a beat comes before the last one has died away it rides on
        // the remaining tail.
        for (double b : times) v += pulseWave(pulse.shape, (t - b) / period);
        // Leaves 4 pixels free above and below and maps 1.25 to the full height between. In the 76
        // pixel box a normal peak of 0.8 rises 0.8 / 1.25 * 68, about 44 pixels. The clamp stops
        // overlapping waves from leaving the box.
        line << QPointF(box.left() + x, box.bottom() - 4 - std::min(v, 1.25) * (box.height() - 8) / 1.25);
    }
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(line);
}

// Paints from back to front: flesh, bone with its hatching, skin line, vessel, then the captions,
// so that a vessel lying near the skin or the bone does not cover the words.
void drawCut(QPainter& p, const QRectF& box, const Pulse& pulse) {
    // Skin, flesh and bone seen in a cut across the wrist, the vessel at its depth.
    p.setPen(Qt::NoPen);
    p.setBrush(kSkin);
    p.drawRect(box);
    p.setBrush(QColor(0xe4, 0xe0, 0xd8));
    p.drawRect(QRectF(box.left(), box.bottom() - 18, box.width(), 18));
    p.setPen(QPen(QColor(0xa8, 0xa0, 0x98), 0.8));
    for (double x = box.left() + 4; x < box.right(); x += 8)
        p.drawLine(QPointF(x, box.bottom() - 2), QPointF(x + 8, box.bottom() - 16));
    p.setPen(QPen(kSkinLine, 2));
    p.drawLine(box.topLeft(), box.topRight());
    const double top = box.top() + 6, bottom = box.bottom() - 20;
    // Depth moves the centre only through the room left after taking off the radius at both ends,
    // so the vessel stays between skin and bone at 0 and at 1. In the 96 pixel box of render(),
    // with radius 11, depth 0.5 puts the centre 41 pixels below the top edge and 0.92 puts it
    // about 61 below.
    const QPointF centre(box.center().x(), top + pulse.radius + (bottom - top - 2 * pulse.radius) * pulse.depth);
    QColor fill = kArtery;
    // The strongest of the three levels sets the opacity: a best strength of 1.0 gives 0.85, while
    // 0.35 gives about 0.49, so a weak pulse looks pale.
    fill.setAlphaF(0.3 + 0.55 * std::min(1.0, *std::max_element(pulse.strength.begin(), pulse.strength.end())));
    p.setBrush(fill);
    QPen wall(kArtery.darker(130), pulse.shape == Shape::Taut ? 3.0 : 1.4);
    if (pulse.shape == Shape::Soft) wall.setStyle(Qt::DashLine);
    p.setPen(wall);
    p.drawEllipse(centre, pulse.radius, pulse.radius * 0.8);
    const QFont f = font(10);
    drawPlainText(p, QPointF(box.left() + 3, box.top() + 13), QStringLiteral("skin"), f, kSkinLine);
    drawPlainText(p, QPointF(box.left() + 3, box.bottom() - 5), QStringLiteral("bone"), f, QColor(0x70, 0x68, 0x60));
}

// One row of 30 pixels for each level, in the order of Pulse::strength: light, moderate, heavy.
void drawStrength(QPainter& p, const QPointF& at, const Pulse& pulse) {
    const char* levels[3] = {"light", "moderate", "heavy"};
    const QFont f = font(11);
    for (int i = 0; i < 3; ++i) {
        const double y = at.y() + i * 30;
        drawPlainText(p, QPointF(at.x(), y + 12), QString::fromLatin1(levels[i]), f, kText);
        const QRectF bar(at.x() + 70, y + 1, 110, 14);
        p.setPen(QPen(kGuide, 1));
        p.setBrush(QColor(0xf6, 0xf4, 0xf0));
        p.drawRect(bar);
        p.setPen(Qt::NoPen);
        p.setBrush(kArtery);
        // The lower limit leaves a sliver of about 3 pixels even for a strength near zero, so the
        // row does not look forgotten; the upper limit keeps the fill inside its frame.
        p.drawRect(QRectF(bar.left(), bar.top(), bar.width() * std::clamp(pulse.strength[size_t(i)], 0.03, 1.0), bar.height()));
    }
}

// Lays out one pulse from top to bottom: title, cut and bars side by side, the traces, then the
// notes. The guides go in before the traces so that the curves lie over them.
QImage render(const Pulse& pulse) {
    QImage image = canvas(kWidth, kHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    drawTitleBand(p, kWidth, pulse.title, kTitle, 24, 15);
    const QFont head = font(12, true);
    drawPlainText(p, QPointF(12, 44), QStringLiteral("Depth"), head, kTitle);
    drawPlainText(p, QPointF(166, 44), QStringLiteral("Felt under pressure"), head, kTitle);
    drawCut(p, QRectF(12, 52, 140, 96), pulse);
    drawStrength(p, QPointF(166, 60), pulse);

    drawPlainText(p, QPointF(12, 172), QStringLiteral("Beats in two breaths"), head, kTitle);
    const QRectF normalBox(12, 178, 336, 34), traceBox(12, 216, 336, 76);
    p.setPen(QPen(kGuide, 1, Qt::DashLine));
    // Fractions of the two-breath width, so the lines mark the start, the end of the first breath
    // and the end of the second. They cross both boxes, which share the same left edge and width,
    // so beats can be compared straight down.
    for (double f : {0.0, 0.5, 1.0}) {
        const double x = traceBox.left() + traceBox.width() * f;
        p.drawLine(QPointF(x, normalBox.top()), QPointF(x, traceBox.bottom()));
    }
    p.setPen(QPen(kGuide, 1));
    p.drawLine(QPointF(traceBox.left(), traceBox.bottom()), QPointF(traceBox.right(), traceBox.bottom()));
    // Left at its defaults on purpose: this is the normal pulse.
    Pulse normal;
    drawTrace(p, normalBox, normal, QColor(0xa0, 0x98, 0x90), 1.2);
    drawPlainText(p, QPointF(normalBox.right() - 40, normalBox.top() + 10), QStringLiteral("normal"), font(10, false, true),
                  QColor(0x80, 0x78, 0x70));
    drawTrace(p, traceBox, pulse, kArtery, 2.0);
    const QFont small = font(10, false, true);
    drawCentredText(p, QPointF(traceBox.left() + traceBox.width() * 0.25, traceBox.bottom() + 8), QStringLiteral("one breath"), small,
                    QColor(0x70, 0x68, 0x60), false);
    drawCentredText(p, QPointF(traceBox.left() + traceBox.width() * 0.75, traceBox.bottom() + 8), QStringLiteral("one breath"), small,
                    QColor(0x70, 0x68, 0x60), false);

    p.setPen(QPen(QColor(0xd8, 0xd0, 0xc8), 1));
    p.drawLine(QPointF(0, 312.5), QPointF(kWidth, 312.5));
    // The notes may run down to 4 pixels above the picture's edge.
    drawLines(p, QPointF(12, 320), kWidth - 24, kHeight - 4, pulse.notes, font(13), kText, 4);
    return image;
}

// Where the three fingers lie on the wrist, and the three pressures.
QImage methods() {
    QImage image = canvas(kWidth, kHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    drawTitleBand(p, kWidth, QStringLiteral("Taking the pulse at the wrist"), kTitle, 24, 15);
    // The patient's right forearm, palm up, the thumb side at the top, the hand on the left.
    const QColor outline(0x7a, 0x5a, 0x46);
    p.setPen(QPen(outline, 1.3));
    p.setBrush(kSkin);
    // Fingers, then the palm over their roots, the thumb, the forearm.
    // Index (beside the thumb) to little finger, their tips in the picture so that the hand reads
    // as a hand.
    const double reach[4] = {34, 38, 35, 27};
    for (int i = 0; i < 4; ++i) {
        const double y = 118 + i * 22;
        p.drawRoundedRect(QRectF(40 - reach[i], y, reach[i] + 24, 20), 9, 9);
        // The lighter nail pen must not stay set, because the next finger is outlined with the pen
        // from before the loop.
        p.save();
        p.setPen(QPen(outline.lighter(140), 0.8));
        p.drawLine(QPointF(40 - reach[i] + 12, y + 5), QPointF(40 - reach[i] + 12, y + 15));
        p.restore();
    }
    // Drawn after the fingers so that its fill hides their square run into the hand; the forearm
    // later covers the palm's right edge in the same way.
    p.drawPath(smoothPath({{40, 116}, {70, 106}, {104, 108}, {118, 112}, {118, 198}, {100, 208}, {66, 210},
                           {40, 204}, {34, 160}},
                          true));
    p.drawPath(smoothPath({{96, 110}, {76, 88}, {52, 74}, {40, 80}, {50, 96}, {72, 116}}, true));
    p.drawPath(smoothPath({{116, 112}, {150, 108}, {200, 104}, {262, 100}, {352, 96}, {352, 214}, {262, 206},
                           {200, 200}, {150, 198}, {116, 198}},
                          true));
    // Wrist crease, the styloid process of the radius, the radial artery.
    p.setPen(QPen(outline.lighter(130), 1.0));
    p.drawPath(smoothPath({{120, 114}, {124, 156}, {120, 196}}, false));
    p.setBrush(kSkin.darker(106));
    p.drawEllipse(QPointF(176, 107), 12, 6);
    p.setPen(QPen(kArtery, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(smoothPath({{108, 128}, {150, 126}, {220, 122}, {300, 119}, {352, 117}}, false));
    // The examiner's fingertips from above: index, middle, ring.
    struct Tip {
        double x;
        const char* position;
    };
    // The three tips stand 38 pixels apart. The guan finger shares x = 176 with the styloid
    // process above and with the arrow below, so these three must move together.
    const Tip tips[3] = {{138, "cun"}, {176, "guan"}, {214, "chi"}};
    // The fingers come after the artery and reach down to y = 130, so they cover its course where
    // they press on it.
    for (const Tip& t : tips) {
        p.setPen(QPen(QColor(0x6a, 0x50, 0x40), 1.2));
        p.setBrush(QColor(0xf0, 0xd4, 0xbc));
        p.drawRoundedRect(QRectF(t.x - 12, 36, 24, 94), 11, 11);
        p.setPen(QPen(QColor(0x9a, 0x80, 0x70), 0.8));
        p.setBrush(QColor(0xfa, 0xec, 0xe4));
        p.drawRoundedRect(QRectF(t.x - 7, 108, 14, 16), 5, 5);
        drawCentredText(p, QPointF(t.x, 148), QString::fromLatin1(t.position), font(12, true), kTitle);
    }
    const QFont f = font(11);
    drawLines(p, QPointF(236, 40), 118, 96, {QStringLiteral("index, middle and ring fingers of the examiner")}, f,
              kText);
    drawArrow(p, QPointF(176, 180), QPointF(176, 116), QColor(0x30, 0x50, 0x90), 1.2, 6);
    drawPlainText(p, QPointF(186, 188), QStringLiteral("styloid process: guan"), f, QColor(0x30, 0x50, 0x90));
    drawPlainText(p, QPointF(250, 140), QStringLiteral("radial artery"), f, kArtery.darker(120));
    drawPlainText(p, QPointF(40, 228), QStringLiteral("hand"), font(10, false, true), QColor(0x70, 0x68, 0x60));
    drawPlainText(p, QPointF(300, 226), QStringLiteral("elbow"), font(10, false, true), QColor(0x70, 0x68, 0x60));

    // The three pressures.
    const QFont head = font(12, true);
    drawPlainText(p, QPointF(12, 254), QStringLiteral("Three pressures"), head, kTitle);
    const char* levels[3] = {"light: the superficial level", "moderate: the middle level", "heavy: the deep level"};
    for (int i = 0; i < 3; ++i) {
        const double y = 266 + i * 18;
        // The arrows grow with the pressure: 10, 13 and 16 pixels long, with widths of 1.4, 2.2
        // and 3.0.
        drawArrow(p, QPointF(22, y - 2), QPointF(22, y + 8 + i * 3), QColor(0x30, 0x50, 0x90), 1.4 + i * 0.8, 6);
        drawPlainText(p, QPointF(36, y + 10), QString::fromLatin1(levels[i]), f, kText);
    }
    p.setPen(QPen(QColor(0xd8, 0xd0, 0xc8), 1));
    p.drawLine(QPointF(0, 330.5), QPointF(kWidth, 330.5));
    drawPlainText(p, QPointF(12, 348), QStringLiteral("Organs felt at the three positions"), head, kTitle);
    drawLines(p, QPointF(12, 356), kWidth - 24, kHeight - 2,
              {QStringLiteral("Left hand: cun heart, guan liver, chi kidney."),
               QStringLiteral("Right hand: cun lung, guan spleen, chi kidney (mingmen).")},
              f, kText, 2);
    return image;
}

// The table behind p2 to p13, in the order the pictures are output. To add a pulse, add an entry
// with an unused number.
std::vector<Pulse> pulses() {
    std::vector<Pulse> v;
    // The setUp function runs last, on a Pulse that already has its name, title and notes and
    // otherwise holds the defaults, so it names only the fields that differ.
    auto add = [&](int n, const char* title, QStringList notes, auto setUp) {
        Pulse p;
        p.name = QStringLiteral("p%1.gif").arg(n);
        p.title = QString::fromLatin1(title);
        p.notes = std::move(notes);
        setUp(p);
        v.push_back(p);
    };
    add(2, "Superficial pulse (fu)", {"Felt at once with light touch, weaker when pressed hard.", "Exterior syndrome."},
        [](Pulse& p) { p.depth = 0.08; p.strength = {1.0, 0.7, 0.35}; });
    add(3, "Deep pulse (chen)", {"Felt only with heavy pressure, near the bone.", "Interior syndrome."},
        [](Pulse& p) { p.depth = 0.92; p.strength = {0.05, 0.45, 1.0}; });
    add(4, "Slow pulse (chi)", {"Fewer than four beats in one breath.", "Cold syndrome."},
        [](Pulse& p) { p.rate = 3.0; });
    add(5, "Rapid pulse (shu)", {"More than five beats in one breath.", "Heat syndrome."},
        [](Pulse& p) { p.rate = 6.5; });
    add(6, "Pulse of deficiency type (xu)", {"Weak and empty at all three levels.", "Deficiency syndrome, of qi or of blood."},
        [](Pulse& p) { p.shape = Shape::Soft; p.strength = {0.35, 0.28, 0.12}; p.radius = 15; });
    add(7, "Pulse of excess type (shi)", {"Forceful at all three levels.", "Excess syndrome."},
        [](Pulse& p) { p.shape = Shape::Forceful; p.strength = {0.9, 1.0, 1.0}; p.radius = 16; });
    add(8, "String-taut pulse (xian)", {"Straight and long, like pressing the string of a zither.",
                                        "Liver and gallbladder disorders, pain, phlegm retained."},
        [](Pulse& p) { p.shape = Shape::Taut; p.strength = {0.7, 1.0, 0.85}; });
    add(9, "Rolling pulse (hua)", {"Smooth and flowing, like pearls rolling on a plate.",
                                   "Phlegm, retained food, excess heat; normal in pregnancy."},
        [](Pulse& p) { p.shape = Shape::Rolling; p.strength = {0.6, 1.0, 0.6}; });
    add(10, "Thin pulse (xi)", {"Fine as a thread, yet clearly felt.", "Deficiency of qi and blood; damp."},
        [](Pulse& p) { p.shape = Shape::Thin; p.strength = {0.4, 0.45, 0.35}; p.radius = 5; });
    add(11, "Abrupt pulse (cu)", {"Rapid, stopping now and then at no fixed interval.",
                                  "Excess heat, retained phlegm or food, stagnation."},
        [](Pulse& p) {
            // At 6.2 beats a breath, thirteen beats fall within the two breaths, numbered 0 to 12.
            p.rate = 6.2;
            p.irregular = 0.25;
            // Gaps of uneven spacing, with ten beats left. The numbers have to lie within 0 to 12
            // to show at all.
            p.missed = [](int i) { return i == 3 || i == 8 || i == 10; };
        });
    add(12, "Knotted pulse (jie)", {"Slow, stopping now and then at no fixed interval.",
                                    "Excess yin, stagnation of qi, cold phlegm, blood stasis."},
        [](Pulse& p) {
            p.rate = 3.4;
            p.irregular = 0.2;
            // Seven beats are planned at this rate, so dropping 2 and 5 leaves five.
            p.missed = [](int i) { return i == 2 || i == 5; };
        });
    add(13, "Intermittent pulse (dai)", {"Stops at regular intervals, the pause rather long.",
                                         "Declining zang qi; also after injury or fright."},
        [](Pulse& p) {
            p.rate = 4.5;
            // Three beats, then a pause, again and again: of the nine planned beats, 3 and 7 are
            // dropped. With no jitter the pauses come evenly, which sets this pulse apart from the
            // two before it.
            p.missed = [](int i) { return i % 4 == 3; };
        });
    return v;
}

} // namespace

// The wrist picture goes first, then the table in its own order, so the list runs from p1.gif to
// p13.gif.
std::vector<NamedPicture> renderPulsePictures() {
    std::vector<NamedPicture> out;
    out.push_back({QStringLiteral("p1.gif"), methods()});
    for (const Pulse& pulse : pulses()) out.push_back({pulse.name, render(pulse)});
    return out;
}

} // namespace content
