// The button's plain drawing logic: colour arithmetic, derived colours, strokes, window shape,
// access keys and the picture pixel routine.
#include "classic_palette.h"
#include "controls/button_canvas.h"
#include "controls/button_colours.h"
#include "controls/button_keys.h"
#include "controls/button_picture.h"
#include "controls/button_shape.h"

#include <QtTest>

namespace {

// Red in the low byte, as the control stores colours.
OleColour ole(int r, int g, int b) {
    // The parts are joined without masking, so each must lie in 0 to 255, or it spills into its
    // neighbour. ole(212, 208, 200) gives 0xC8D0D4.
    return static_cast<OleColour>(r | (g << 8) | (b << 16));
}

OleColour at(const QImage& img, int x, int y) {
    return fromQColor(img.pixelColor(x, y));
}

// A new QImage has undefined pixels, so it is filled at once. No stroke in these tests uses the
// default 0x112233, so a pixel that still holds it was not drawn on.
QImage blank(int w, int h, OleColour c = 0x112233) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(toQColor(c));
    return img;
}

} // namespace

class TestButtonDrawing : public QObject {
    Q_OBJECT
  private slots:
    void shiftAndBlend_data();
    void shiftAndBlend();
    void translateSystemColours();
    void computeColours_data();
    void computeColours();
    void linesAndRectanglesLeaveOutTheirEnd();
    void bevelRings();
    void gradientRoundsHalvesToEven();
    void buttonRegion_data();
    void buttonRegion();
    void focusRectByType();
    void accessKey_data();
    void accessKey();
    void pictureMaskOnEveryRow();
    void picturePixelRules_data();
    void picturePixelRules();
    void iconTransparencyTakesMaskColour();
};

// A row must stream its values in column order and with the column types, hence the u suffix on
// colours while amount stays a signed int. In blend rows amount is the weight, and xp and soft
// have no effect.
void TestButtonDrawing::shiftAndBlend_data() {
    QTest::addColumn<QString>("op"); // shift, blend
    QTest::addColumn<uint>("colour");
    QTest::addColumn<int>("amount");
    QTest::addColumn<bool>("xp");
    QTest::addColumn<bool>("soft");
    QTest::addColumn<uint>("expected");
    QTest::newRow("shift +48") << "shift" << 0x808080u << 48 << false << false << 0xB0B0B0u;
    // Red and green move by the full amount, 0x80 + 48 = 0xB0. The blue results fit blue x amount
    // / 192: 128 x 48 / 192 = 32, so blue ends at 0xA0.
    QTest::newRow("shift +48, XP rule moves blue by its own share")
        << "shift" << 0x808080u << 48 << true << false << 0xA0B0B0u;
    QTest::newRow("soft bevel halves") << "shift" << 0x808080u << 48 << false << true << 0x989898u;
    QTest::newRow("soft bevel and XP") << "shift" << 0x808080u << 48 << true << true << 0x909898u;
    // Blue moves by 100 x -5 / 192 = -2.6, cut to -2, which leaves 98 = 0x62; rounding down would
    // give 0x61.
    QTest::newRow("XP truncates toward zero") << "shift" << 0x646464u << -5 << true << false << 0x625F5Fu;
    // Halving has to cut toward zero. An arithmetic right shift would keep -1 at -1 and turn -5
    // into -3, one step darker than this row and the next allow.
    QTest::newRow("soft -1 becomes 0") << "shift" << 0x808080u << -1 << false << true << 0x808080u;
    QTest::newRow("soft -5 becomes -2") << "shift" << 0x808080u << -5 << false << true << 0x7E7E7Eu;
    QTest::newRow("saturates at 255") << "shift" << 0xFFFFFFu << 40 << false << false << 0xFFFFFFu;
    QTest::newRow("saturates at 255 per component")
        << "shift" << 0x10F0FAu << 40 << false << false << 0x38FFFFu;
    QTest::newRow("saturates at 0") << "shift" << 0u << -40 << false << false << 0u;
    QTest::newRow("saturates at 0 per component")
        << "shift" << 0x2080F0u << -64 << false << false << 0x0040B0u;
    QTest::newRow("amount 0 keeps the colour") << "shift" << 0x123456u << 0 << true << false << 0x123456u;
    // The weight is white's share of 255, with the fraction cut: blue is (128 x 79 + 255 x 176) /
    // 255 = 215.6, so 0xD7, and the zero components become 176 = 0xB0.
    QTest::newRow("blend with white") << "blend" << 0x800000u << 176 << false << false << 0xD7B0B0u;
    QTest::newRow("blend weight 0") << "blend" << 0x123456u << 0 << false << false << 0x123456u;
    QTest::newRow("blend weight 255") << "blend" << 0x123456u << 255 << false << false << 0xFFFFFFu;
}

void TestButtonDrawing::shiftAndBlend() {
    QFETCH(QString, op);
    QFETCH(uint, colour);
    QFETCH(int, amount);
    QFETCH(bool, xp);
    QFETCH(bool, soft);
    QFETCH(uint, expected);
    const OleColour got =
        op == QLatin1String("shift") ? ShiftColour(colour, amount, xp, soft) : BlendColours(colour, amount);
    QCOMPARE(QString::number(got, 16), QString::number(expected, 16));
}

void TestButtonDrawing::translateSystemColours() {
    const QPalette p = classicPalette();
    QCOMPARE(TranslateColour(SystemColour::ButtonFace, p), ole(212, 208, 200));
    QCOMPARE(TranslateColour(SystemColour::ButtonShadow, p), ole(128, 128, 128));
    QCOMPARE(TranslateColour(SystemColour::DarkShadow3D, p), ole(64, 64, 64));
    QCOMPARE(TranslateColour(SystemColour::Highlight, p), ole(10, 36, 106));
    // A plain colour passes unchanged; an unknown system colour gives black.
    QCOMPARE(TranslateColour(0xD8E9EC, p), 0xD8E9ECu);
    QCOMPARE(TranslateColour(SystemColour::Flag | 99u, p), 0u);
}

// The ten expected values are matched by position with the list that computeColours builds, so
// both must keep the same order. Scheme 1 takes its colours from the palette, scheme 2 shifts
// BackColor, and scheme 3 gives fixed greys and blues.
void TestButtonDrawing::computeColours_data() {
    QTest::addColumn<int>("scheme");
    QTest::addColumn<int>("buttonType");
    QTest::addColumn<bool>("soft");
    // face, light, highlight, shadow, dark, text, textOver, sel, selLight, xpFace
    QTest::addColumn<QList<uint>>("expected");
    QTest::newRow("scheme 3, type 3")
        << 3 << 3 << false
        << QList<uint>{0xC0C0C0, 0xDFDFDF, 0xFFFFFF, 0x808080, 0, 0, 0, 0x800000, 0xD1ADAD, 0xF0F0F0};
    QTest::newRow("scheme 3 with soft bevel: only the shifted base moves")
        << 3 << 3 << true
        << QList<uint>{0xC0C0C0, 0xDFDFDF, 0xFFFFFF, 0x808080, 0, 0, 0, 0x800000, 0xD1ADAD, 0xD8D8D8};
    // BackColor &H406080, ForeColor the system button text, ForeOver red.
    QTest::newRow("scheme 2, type 3 (XP rule on the gradient base)")
        << 2 << 3 << false
        << QList<uint>{0x406080, 0x5F7F9F, 0x6F8FAF, 0x002040, 0, 0, 0x0000FF, 0, 0x406080, 0x5090B0};
    // For type 2 the base moves all three components by 48, so blue 0x40 becomes 0x70. In the type
    // 3 row blue moves by only 64 x 48 / 192 = 16 and ends at 0x50.
    QTest::newRow("scheme 2, type 2")
        << 2 << 2 << false
        << QList<uint>{0x406080, 0x5F7F9F, 0x6F8FAF, 0x002040, 0, 0, 0x0000FF, 0, 0x406080, 0x7090B0};
    // Each shift is halved: light +31 becomes +15, highlight +47 becomes +23 and the base +48
    // becomes +24. Selection and dark are no longer fully black, because their halved shifts do
    // not push every component down to 0.
    QTest::newRow("scheme 2 with soft bevel")
        << 2 << 2 << true << QList<uint>{0x406080, 0x4F6F8F, 0x577797, 0x204060, 0x000020,
                                         0,        0x0000FF, 0x002040, 0x406080, 0x587898};
    // selectionLight is Highlight blended with white at 176: red is 176 + 10 x 79 / 255 = 179. In
    // xpFace red and green saturate at 255, while blue is 200 + 200 x 48 / 192 = 250.
    QTest::newRow("scheme 1, the system colours") << 1 << 3 << false << QList<uint>{ole(212, 208, 200),
                                                                                    ole(223, 223, 223),
                                                                                    ole(255, 255, 255),
                                                                                    ole(128, 128, 128),
                                                                                    ole(64, 64, 64),
                                                                                    0,
                                                                                    0,
                                                                                    ole(10, 36, 106),
                                                                                    ole(179, 187, 208),
                                                                                    ole(255, 255, 250)};
}

void TestButtonDrawing::computeColours() {
    QFETCH(int, scheme);
    QFETCH(int, buttonType);
    QFETCH(bool, soft);
    QFETCH(QList<uint>, expected);
    ColourSources in;
    in.scheme = scheme;
    in.buttonType = buttonType;
    in.softBevel = soft;
    in.backColor = 0x406080;
    in.foreColor = SystemColour::ButtonText;
    in.foreOver = 0x0000FF;
    in.system = classicPalette();
    const ButtonColours c = ComputeColours(in);
    const QList<uint> got{c.face, c.light,    c.highlight, c.shadow,         c.dark,
                          c.text, c.textOver, c.selection, c.selectionLight, c.xpFace};
    auto hex = [](const QList<uint>& l) {
        QStringList s;
        for (uint v : l)
            s << QString::number(v, 16);
        return s.join(QLatin1Char(' '));
    };
    QCOMPARE(hex(got), hex(expected));
    QCOMPARE(c.maskRgb, 0xC0C0C0u);
}

// Strokes and rectangles are half open: the start is drawn, the end coordinate is not. This holds
// in the direction of drawing, so the upward line from 10 to 3 paints row 10 and leaves out row 3.
void TestButtonDrawing::linesAndRectanglesLeaveOutTheirEnd() {
    QImage img = blank(12, 12);
    ButtonCanvas c(img);
    const OleColour bg = 0x112233;
    c.line(1, 1, 5, 1, 0xFF);
    QCOMPARE(at(img, 1, 1), 0xFFu);
    QCOMPARE(at(img, 4, 1), 0xFFu);
    QCOMPARE(at(img, 5, 1), bg);
    c.line(8, 10, 8, 3, 0xFF00);
    QCOMPARE(at(img, 8, 10), 0xFF00u);
    QCOMPARE(at(img, 8, 4), 0xFF00u);
    QCOMPARE(at(img, 8, 3), bg);
    c.line(11, 0, 9, 2, 0xFF0000); // a diagonal
    QCOMPARE(at(img, 11, 0), 0xFF0000u);
    QCOMPARE(at(img, 10, 1), 0xFF0000u);
    QCOMPARE(at(img, 9, 2), bg);

    QImage r = blank(12, 12);
    ButtonCanvas rc(r);
    rc.fill(2, 2, 3, 3, 0xFF);
    QCOMPARE(at(r, 2, 2), 0xFFu);
    QCOMPARE(at(r, 4, 4), 0xFFu);
    QCOMPARE(at(r, 5, 4), bg);
    QCOMPARE(at(r, 4, 5), bg);
    rc.frame(6, 6, 4, 3, 0xFF00);
    QCOMPARE(at(r, 6, 6), 0xFF00u);
    QCOMPARE(at(r, 9, 8), 0xFF00u);
    QCOMPARE(at(r, 7, 7), bg); // the inside stays
    QCOMPARE(at(r, 10, 6), bg);
    QCOMPARE(at(r, 6, 9), bg);
    rc.fill(-5, -5, 100, 1, 0xFF); // clipped, no crash
}

// c1 and c2 colour the top-left and bottom-right of the outer ring, c3 and c4 those of the inner
// one. An offset of -1 moves both inward, so on 10 x 10 pixels the outer ring spans 1 to 8 and the
// inner 2 to 7; offset 0 gives 0 to 9 and 1 to 8. True as the last argument drops the inner ring.
void TestButtonDrawing::bevelRings() {
    const OleColour c1 = 0x0000FF, c2 = 0x00FF00, c3 = 0xFF0000, c4 = 0xFFFFFF, bg = 0x112233;
    QImage img = blank(10, 10);
    ButtonCanvas c(img);
    c.bevel(c1, c2, c3, c4, -1, false);
    QCOMPARE(at(img, 0, 0), bg);
    QCOMPARE(at(img, 1, 1), c1);
    QCOMPARE(at(img, 5, 1), c1);
    QCOMPARE(at(img, 1, 5), c1);
    QCOMPARE(at(img, 8, 1), c2); // the outer right edge starts at the top
    QCOMPARE(at(img, 8, 5), c2);
    QCOMPARE(at(img, 5, 8), c2);
    QCOMPARE(at(img, 1, 8), c2); // the bottom edge runs to the left ring
    QCOMPARE(at(img, 9, 5), bg);
    QCOMPARE(at(img, 2, 2), c3);
    QCOMPARE(at(img, 5, 2), c3);
    QCOMPARE(at(img, 2, 5), c3);
    QCOMPARE(at(img, 7, 2), c4);
    QCOMPARE(at(img, 7, 7), c4);
    QCOMPARE(at(img, 2, 7), c4);
    QCOMPARE(at(img, 3, 3), bg);

    QImage single = blank(10, 10);
    ButtonCanvas s(single);
    s.bevel(c1, c2, c3, c4, -1, true);
    QCOMPARE(at(single, 1, 1), c1);
    QCOMPARE(at(single, 8, 8), c2);
    QCOMPARE(at(single, 2, 2), bg);
    QCOMPARE(at(single, 7, 7), bg);

    QImage flush = blank(10, 10);
    ButtonCanvas f(flush);
    f.bevel(c1, c2, c3, c4, 0, false);
    QCOMPARE(at(flush, 0, 0), c1);
    QCOMPARE(at(flush, 9, 9), c2);
    QCOMPARE(at(flush, 1, 1), c3);
    QCOMPARE(at(flush, 8, 8), c4);
}

void TestButtonDrawing::gradientRoundsHalvesToEven() {
    // 20 rows, top 25: row i shifts by -1.25 x i, so row 2 by -2 (2.5 to even) and row 6 by -8.
    QImage img = blank(4, 20);
    ButtonCanvas c(img);
    // Row 2 tells the rounding rules apart: -2.5 goes to -2 and gives 0x7E, whereas rounding
    // halves away from zero would give 0x7D. Row 19 is -23.75, rounded to -24.
    c.gradient(0x808080, 25, false, false, false);
    QCOMPARE(at(img, 0, 0), 0x112233u); // row 0 keeps the face
    QCOMPARE(at(img, 0, 2), 0x7E7E7Eu);
    QCOMPARE(at(img, 3, 6), 0x787878u);
    QCOMPARE(at(img, 0, 19), ShiftColour(0x808080, -24, false, false));

    QImage up = blank(4, 20);
    ButtonCanvas u(up);
    // Turned over, the shift counts from the bottom: row i takes -1.25 x (20 - i). Row 18 gets
    // -2.5, rounded to -2, and row 0 the whole -25, so 0x80 - 0x19 = 0x67.
    u.gradient(0x808080, 25, false, false, true);
    QCOMPARE(at(up, 0, 18), 0x7E7E7Eu);
    QCOMPARE(at(up, 0, 0), 0x676767u); // row 0 gets the darkest shade (-25)

    QImage soft = blank(4, 20);
    ButtonCanvas s(soft);
    s.gradient(0x808080, 25, false, true, false);
    QCOMPARE(at(soft, 0, 6), 0x7C7C7Cu);
}

// The shape under test is 105 x 20, so the last column is 104 and the last row 19. Inside points
// matter as much as outside ones, since a region cut too deep would still pass the outside checks.
void TestButtonDrawing::buttonRegion_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<QPoint>>("outside");
    QTest::addColumn<QList<QPoint>>("inside");
    const QList<QPoint> type3Cuts{{0, 0},  {1, 0},  {0, 1},  {103, 0},  {104, 0},  {104, 1},
                                  {0, 19}, {1, 19}, {0, 18}, {103, 19}, {104, 19}, {104, 18}};
    const QList<QPoint> type3Kept{{2, 0}, {1, 1}, {0, 2}, {102, 0}, {103, 1}, {104, 2}, {52, 10}, {103, 18}};
    QTest::newRow("type 3") << 3 << type3Cuts << type3Kept;
    QTest::newRow("type 4") << 4 << type3Cuts << type3Kept;
    QTest::newRow("type 1") << 1 << QList<QPoint>{{0, 0}, {104, 0}, {0, 19}, {104, 19}}
                            << QList<QPoint>{{1, 0}, {0, 1}, {103, 19}};
    QTest::newRow("type 14") << 14 << QList<QPoint>{{0, 0}, {104, 19}} << QList<QPoint>{{1, 0}};
    QTest::newRow("type 5") << 5 << QList<QPoint>{{104, 0}, {0, 19}} << QList<QPoint>{{0, 0}, {104, 19}};
    QTest::newRow("type 13 oval") << 13 << QList<QPoint>{{0, 0}, {104, 0}, {2, 2}, {104, 19}}
                                  << QList<QPoint>{{52, 10}, {3, 10}, {52, 1}};
    QTest::newRow("type 2 full") << 2 << QList<QPoint>{{105, 0}, {0, 20}}
                                 << QList<QPoint>{{0, 0}, {104, 0}, {0, 19}, {104, 19}};
    QTest::newRow("type 11 full") << 11 << QList<QPoint>{} << QList<QPoint>{{0, 0}, {104, 19}};
}

void TestButtonDrawing::buttonRegion() {
    QFETCH(int, type);
    QFETCH(QList<QPoint>, outside);
    QFETCH(QList<QPoint>, inside);
    const QRegion r = MakeButtonRegion(type, 105, 20);
    for (const QPoint& p : outside)
        QVERIFY2(!r.contains(p), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    for (const QPoint& p : inside)
        QVERIFY2(r.contains(p), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    QVERIFY(MakeButtonRegion(type, 0, 20).isEmpty());
}

// Type 3 is inset by 4 on each side: 105 - 8 = 97 and 20 - 8 = 12. Types 7 and 13 use 3. Type 14
// is uneven, 6 at the left and top but 4 at the right and bottom, so its width is 105 - 10 = 95.
void TestButtonDrawing::focusRectByType() {
    QCOMPARE(ButtonFocusRect(3, 105, 20), QRect(4, 4, 97, 12));
    QCOMPARE(ButtonFocusRect(7, 105, 20), QRect(3, 3, 99, 14));
    QCOMPARE(ButtonFocusRect(13, 105, 20), QRect(3, 3, 99, 14));
    QCOMPARE(ButtonFocusRect(14, 105, 20), QRect(6, 6, 95, 10));
}

// A single ampersand marks the character after it; a doubled one stands for itself and marks
// nothing. At the end of the caption there is no character left to mark, so no key results.
void TestButtonDrawing::accessKey_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("key");
    QTest::newRow("Sa&ve") << "Sa&ve"
                           << "v";
    QTest::newRow("upper case is lowered") << "&Print"
                                           << "p";
    QTest::newRow("&&Save") << "&&Save"
                            << "";
    QTest::newRow("Save&") << "Save&"
                           << "";
    QTest::newRow("A&&B&C") << "A&&B&C"
                            << "c";
    QTest::newRow("A&&B") << "A&&B"
                          << "";
    QTest::newRow("A&&&B") << "A&&&B"
                           << "b";
    QTest::newRow("A&&B&&C: later pairs are not examined") << "A&&B&&C"
                                                           << "";
    QTest::newRow("no ampersand") << "Exit"
                                  << "";
    QTest::newRow("single character") << "&"
                                      << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestButtonDrawing::accessKey() {
    QFETCH(QString, caption);
    QFETCH(QString, key);
    const QChar got = AccessKeyOf(caption);
    // A null QChar means no access key. It is mapped to an empty string first, because
    // QString(QChar()) holds one null character and would not equal the empty key of the row.
    QCOMPARE(got.isNull() ? QString() : QString(got), key);
}

// In this chequered picture an odd x + y holds the mask colour and must leave the face, while the
// others are copied. The target offset (2, 1) would expose a mix-up of picture and target
// coordinates.
void TestButtonDrawing::pictureMaskOnEveryRow() {
    // 5 pixels wide (rows not a multiple of 4 bytes): the mask colour is transparent on each row.
    const OleColour mask = 0xC0C0C0, red = 0x0000FF, face = 0x00FF00;
    QImage pic(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            pic.setPixelColor(x, y, toQColor((x + y) % 2 ? mask : red));
    QImage target = blank(10, 6, face);
    DrawPicture(target, 2, 1, 5, 3, pic, mask, -1, false, false, false);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            QCOMPARE(at(target, x + 2, y + 1), (x + y) % 2 ? face : red);
    QCOMPARE(at(target, 7, 1), face);

    QImage all = blank(10, 6, face);
    // -1 switches masking off, which 0 could not do because 0 is black. Pixel (1, 0) is then
    // copied as grey.
    DrawPicture(all, 0, 0, 5, 3, pic, -1, -1, false, false, false); // mask colour not used
    QCOMPARE(at(all, 1, 0), mask);
    DrawPicture(all, 8, 4, 5, 3, pic, -1, -1, false, false, false); // clipped at the edge
    QCOMPARE(at(all, 9, 5), red);
}

void TestButtonDrawing::picturePixelRules_data() {
    QTest::addColumn<uint>("pixel");
    QTest::addColumn<qint64>("solid");
    QTest::addColumn<bool>("darkOnly");
    QTest::addColumn<bool>("grey");
    QTest::addColumn<bool>("blend");
    QTest::addColumn<uint>("expected");
    const uint face = 0x303030;
    // red 200, green 100, blue 50: round(60) + 59 + 5.5 = 124.5, rounded to even 124.
    QTest::newRow("greyscale") << ole(200, 100, 50) << qint64(-1) << false << true << false
                               << ole(124, 124, 124);
    QTest::newRow("solid") << 0xFFFFFFu << qint64(0xFF) << false << false << false << 0xFFu;
    // The limit lies between component sums 384 and 385: (128, 128, 128) still counts as dark and
    // takes the solid colour, and one more step in red is enough to skip the pixel.
    QTest::newRow("dark only: dark pixel")
        << ole(128, 128, 128) << qint64(0xFF) << true << false << false << 0xFFu;
    QTest::newRow("dark only: light pixel leaves the face")
        << ole(129, 128, 128) << qint64(0xFF) << true << false << false << face;
    // Two parts picture to one part face, with the fraction cut: over a face of 48, red is (510 +
    // 48) / 3 = 186, green 48 / 3 = 16 and blue 248 / 3 = 82.7, so 82.
    QTest::newRow("blend") << ole(255, 0, 100) << qint64(-1) << false << false << true << ole(186, 16, 82);
    QTest::newRow("plain") << ole(1, 2, 3) << qint64(-1) << false << false << false << ole(1, 2, 3);
}

// Masking stays on with 0xC0C0C0, so a row must not use that colour as its pixel: it would be
// skipped and the rule of the row would have no effect.
void TestButtonDrawing::picturePixelRules() {
    QFETCH(uint, pixel);
    QFETCH(qint64, solid);
    QFETCH(bool, darkOnly);
    QFETCH(bool, grey);
    QFETCH(bool, blend);
    QFETCH(uint, expected);
    QImage pic(1, 1, QImage::Format_RGB32);
    pic.setPixelColor(0, 0, toQColor(pixel));
    QImage target = blank(1, 1, 0x303030);
    DrawPicture(target, 0, 0, 1, 1, pic, 0xC0C0C0, solid, darkOnly, grey, blend);
    QCOMPARE(QString::number(at(target, 0, 0), 16), QString::number(expected, 16));
}

// DrawPicture leaves pixels out by colour, so PrepareButtonPicture has to turn transparency into
// the mask colour. An opaque pixel keeps its colour, here red in the low byte.
void TestButtonDrawing::iconTransparencyTakesMaskColour() {
    QImage icon(2, 1, QImage::Format_ARGB32);
    icon.setPixelColor(0, 0, Qt::transparent);
    icon.setPixelColor(1, 0, QColor(255, 0, 0));
    const QImage prepared = PrepareButtonPicture(icon, 0xC0C0C0);
    QCOMPARE(at(prepared, 0, 0), 0xC0C0C0u);
    QCOMPARE(at(prepared, 1, 0), 0x0000FFu);
}

// The tests open no window, so a QCoreApplication is enough. The moc file has to be included
// below, because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestButtonDrawing)
#include "test_button_drawing.moc"
