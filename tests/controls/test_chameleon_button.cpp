// The button control in a window: its faces sampled pixel by pixel, its shape, its click,
// keyboard and hover rules, its stored properties and the cost of repainting.
#include "classic_palette.h"
#include "controls/button_colours.h"
#include "controls/chameleonButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

// The classic palette on a window background of a green that no face uses.
QPalette testPalette() {
    // Window needs a colour of its own, because the shape test recognises a cut corner by the
    // window showing through. The button roles stay those of classicPalette, on which the face
    // constants below depend.
    QPalette p = classicPalette();
    p.setColor(QPalette::Window, QColor(64, 192, 64));
    p.setColor(QPalette::WindowText, QColor(0, 0, 0));
    return p;
}

// Repeats the Window role from testPalette; the two must change together.
const QColor kWindowGreen(64, 192, 64);

// With the button face (212, 208, 200) the gradient base of type 3 is (255, 255, 250).
const QColor kType3Row10(243, 243, 235);        // normal gradient, row 10
// In both gradients row 10 shifts by -12.5, rounded to -12. The normal one gives 255 - 12 = 243
// and, as blue moves by blue x 12 / 192, 250 - 15 = 235. The pressed value fits a base first
// darkened by 32 to (223, 223, 209): 223 - 12 = 211 and 209 - 13 = 196.
const QColor kType3PressedRow10(211, 211, 196); // pressed gradient, row 10
// This is the base shifted by -24: 255 - 24 = 231, and blue 250 - 31 = 219.
const QColor kType3DisabledFace(231, 231, 219);

// grab() paints the widget on the spot, so a test need not wait for a paint event. Image pixels
// match widget coordinates only at a device pixel ratio of 1.
QColor px(chameleonButton* b, int x, int y) {
    return b->grab().toImage().pixelColor(x, y);
}

// Reduces a colour to red, green and blue as text. Comparing QColor values directly would also
// take in alpha and the colour model.
QString rgb(const QColor& c) {
    return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// A macro and not a function, because QCOMPARE returns from the function it stands in. Here that
// ends the test itself, and the failure reports the line of the check.
#define COMPARE_COLOUR(actual, expected) QCOMPARE(rgb(actual), rgb(expected))

// A window with buttons placed as the program places them.
struct Window {
    // The window is the parent of its buttons and deletes them, so a pointer returned by add()
    // must not outlive this Window.
    std::unique_ptr<QWidget> widget = std::make_unique<QWidget>();
    // Null until the native window exists, so events can be sent to it only after show().
    QWindow* handle() const { return widget->windowHandle(); }
    // Positions are in twips, 15 to a pixel: 1575 x 300 makes 105 x 20 pixels and the default top
    // of 600 makes 40. The name counts the children already present, so the first button is
    // Command1.
    chameleonButton* add(const QString& caption, int leftTwips, int topTwips = 600) {
        return NewButton(widget.get(), QStringLiteral("Command%1").arg(widget->children().size() + 1),
                         caption, leftTwips, topTwips, 1575, 300);
    }
    // Waits for activation as well as exposure, because focus and QApplication::focusWidget()
    // depend on an active window. Callers check the result, so a window that never becomes active
    // fails the test here and not at some later colour.
    bool show() {
        widget->resize(420, 100);
        widget->show();
        widget->activateWindow();
        const bool ready =
            QTest::qWaitForWindowExposed(widget.get()) && QTest::qWaitForWindowActive(widget.get());
        widget->setFocus(); // no button has the focus until a test gives it
        return ready;
    }
};

// For events sent to the window, where Qt picks the widget under the point and so takes the
// button's shape into account.
QPoint inWindow(chameleonButton* b, QPoint p) {
    return b->mapTo(b->window(), p);
}

} // namespace

// Input is sent in two ways. Events given to the button reach it wherever the point lies, which
// suits dragging outside; events given to w.handle() pass through Qt's hit test and produce the
// enter and leave that hover needs. The class has no fields and each test makes its own buttons,
// so no state carries over.
class TestChameleonButton : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void factoryGivesTheProgramsLook();
    void type3Faces();
    void type3ShapeCutsCorners();
    void mouseHitsFollowTheShape();
    void clickRules_data();
    void clickRules();
    void dragOutAndBackShowsTheFaces();
    void checkBoxBehaviourFlipsValue();
    void accessKeyClicks();
    void arrowKeysMoveTheFocus();
    void oneMouseOverPerEntry();
    void propertyBagKeys();
    void emptyBagReadsDefaults();
    void storedPointerFollowsHandPointer();
    void propertyBagRoundTrip();
    void repaintingAnUnchangedFaceDrawsNothing();
    void fortyButtonsOpenAtOnce();
    void pictureStates();
    void disabledPictureSilhouette();
    void ownColoursOnHover();
    void looksWithoutStrokes();
};

// Qt Test calls this before the other tests. The palette has to be set before a button is made,
// since the expected colours are computed from it.
void TestChameleonButton::initTestCase() {
    QApplication::setPalette(testPalette());
}

// 1500 and 600 twips become 100 and 40 pixels. The font has 8.25 points, while FontSize is a short
// and reports 8.
void TestChameleonButton::factoryGivesTheProgramsLook() {
    Window w;
    chameleonButton* b = w.add(QStringLiteral("&Print"), 1500, 600);
    QCOMPARE(b->objectName(), QStringLiteral("Command1"));
    QCOMPARE(b->geometry(), QRect(100, 40, 105, 20));
    QCOMPARE(b->Caption(), QStringLiteral("&Print"));
    QCOMPARE(b->ButtonType(), 3);
    QCOMPARE(b->ColorScheme(), 1);
    QCOMPARE(b->BackColor(), 0xD8E9ECu);
    QCOMPARE(b->ForeColor(), 0u);
    QCOMPARE(b->MousePointer(), short(1));
    QCOMPARE(b->FontName(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(b->font().pointSizeF(), 8.25);
    QCOMPARE(b->FontSize(), short(8));
    QCOMPARE(b->Version(), QStringLiteral("2.0.6"));
    QVERIFY(b->Enabled());
    // A button placed anew (not through the factory) starts as type 2 with system colours.
    chameleonButton fresh;
    QCOMPARE(fresh.ButtonType(), 2);
    QCOMPARE(fresh.BackColor(), fresh.colours().face);
}

// Takes one button through its states in an order that matters: it still has the focus when the
// pointer arrives, which is how hover can be seen to win over focus, and the blue border must
// return when the pointer leaves.
void TestChameleonButton::type3Faces() {
    Window w;
    chameleonButton* b = w.add(QStringLiteral("OK"), 1500);
    w.add(QStringLiteral("Other"), 3750);
    QVERIFY(w.show());

    // Normal: the outline, its corner pixels, the gradient and the plain inner bevel.
    COMPARE_COLOUR(px(b, 0, 10), QColor(0x00, 0x3C, 0x73));
    COMPARE_COLOUR(px(b, 50, 0), QColor(0x00, 0x3C, 0x73));
    COMPARE_COLOUR(px(b, 1, 1), QColor(0x10, 0x4D, 0x7B));
    COMPARE_COLOUR(px(b, 103, 18), QColor(0x10, 0x4D, 0x7B));
    COMPARE_COLOUR(px(b, 10, 10), kType3Row10);
    // The bevel is the base (255, 255, 250) shifted as well: by -5 on the left, giving 250 and 250
    // - 6 = 244, and by -48 at the bottom, giving 207 and 250 - 62 = 188.
    COMPARE_COLOUR(px(b, 1, 5), QColor(250, 250, 244));
    COMPARE_COLOUR(px(b, 50, 18), QColor(207, 207, 188));
    // The caption is drawn in the text colour.
    const QImage face = b->grab().toImage();
    // Glyph pixels depend on the font and its smoothing, so the darkest grey in the middle of the
    // face is taken instead of a fixed pixel. The gradient there stays far above 80, so a darker
    // value comes from the text.
    int darkest = 255;
    for (int y = 3; y < 17; ++y)
        for (int x = 40; x < 65; ++x)
            darkest = std::min(darkest, qGray(face.pixel(x, y)));
    QVERIFY(darkest < 80);

    // Focus: the blue inner border, and no dotted focus rectangle.
    b->setFocus();
    QVERIFY(b->hasFocus());
    COMPARE_COLOUR(px(b, 1, 5), QColor(0x8C, 0xAE, 0xE7));
    COMPARE_COLOUR(px(b, 50, 18), QColor(0x6B, 0x82, 0xEF));
    // The focus rectangle of type 3 would have its corner at (4, 4), and its dots would make
    // pixels differ along a row. The gradient is constant within a row, so equal neighbours mean
    // no dots.
    COMPARE_COLOUR(px(b, 4, 4), px(b, 5, 4));
    COMPARE_COLOUR(px(b, 4, 8), px(b, 5, 8));

    // Hover wins over focus: the orange inner border.
    QTest::mouseMove(w.handle(), inWindow(b, QPoint(20, 10)));
    COMPARE_COLOUR(px(b, 1, 5), QColor(0xFF, 0xB2, 0x31));
    COMPARE_COLOUR(px(b, 50, 18), QColor(0xE7, 0x96, 0x00));
    COMPARE_COLOUR(px(b, 50, 1), QColor(0xFF, 0xF3, 0xCE));
    QTest::mouseMove(w.handle(), QPoint(5, 5));
    COMPARE_COLOUR(px(b, 1, 5), QColor(0x8C, 0xAE, 0xE7));

    // Pressed: the darker gradient, lightest at the bottom.
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(20, 10));
    COMPARE_COLOUR(px(b, 10, 10), kType3PressedRow10);
    // Pressing turns the gradient over: row 16 now has a smaller shift than row 4, the reverse of
    // the normal face.
    QVERIFY(px(b, 10, 16).lightness() > px(b, 10, 4).lightness());
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(20, 10));
    COMPARE_COLOUR(px(b, 10, 10), kType3Row10);

    // Disabled: the flat face, a lighter outline and corners.
    b->setEnabled(false);
    COMPARE_COLOUR(px(b, 10, 10), kType3DisabledFace);
    // Outline and corners are the base shifted by -84 and -72: 255 - 84 = 171 with blue 250 - 109
    // = 141, then 255 - 72 = 183 with blue 250 - 93 = 157.
    COMPARE_COLOUR(px(b, 0, 10), QColor(171, 171, 141));
    COMPARE_COLOUR(px(b, 1, 1), QColor(183, 183, 157));
    int darkestDisabled = 255;
    const QImage off = b->grab().toImage();
    for (int y = 3; y < 17; ++y)
        for (int x = 40; x < 65; ++x)
            darkestDisabled = std::min(darkestDisabled, qGray(off.pixel(x, y)));
    QVERIFY(darkestDisabled > 100); // the caption is greyed
    b->setEnabled(true);
    COMPARE_COLOUR(px(b, 10, 10), kType3Row10);
}

void TestChameleonButton::type3ShapeCutsCorners() {
    Window w;
    chameleonButton* b = w.add(QStringLiteral("OK"), 1500);
    QVERIFY(w.show());
    // The window is grabbed and not the button, because the green shows behind the cut corners
    // only there. The twelve points are those of type3Cuts in the region test, moved by the
    // button's position.
    const QImage shot = w.widget->grab().toImage();
    const QPoint o = b->pos();
    for (QPoint p :
         {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(104, 0), QPoint(103, 0), QPoint(104, 1),
          QPoint(0, 19), QPoint(1, 19), QPoint(0, 18), QPoint(104, 19), QPoint(103, 19), QPoint(104, 18)})
        COMPARE_COLOUR(shot.pixelColor(o + p), kWindowGreen);
    COMPARE_COLOUR(shot.pixelColor(o + QPoint(2, 0)), QColor(0x00, 0x3C, 0x73));
    COMPARE_COLOUR(shot.pixelColor(o + QPoint(1, 1)), QColor(0x10, 0x4D, 0x7B));
}

// Lookups and clicks go through the window, since the shape takes effect when Qt searches for the
// child under a point. On the top row of type 3, (1, 0) is cut and (2, 0) is the first pixel kept,
// so the two clicks fall on either side of the edge.
void TestChameleonButton::mouseHitsFollowTheShape() {
    Window w;
    chameleonButton* square = w.add(QStringLiteral("Square"), 300);
    chameleonButton* oval = w.add(QStringLiteral("Oval"), 3000);
    square->setButtonType(3);
    oval->setButtonType(13);
    QVERIFY(w.show());
    QSignalSpy squareClicks(square, &chameleonButton::Click);
    QSignalSpy ovalClicks(oval, &chameleonButton::Click);

    QCOMPARE(w.widget->childAt(inWindow(square, QPoint(0, 0))), nullptr);
    QCOMPARE(w.widget->childAt(inWindow(square, QPoint(1, 1))), square);
    QCOMPARE(w.widget->childAt(inWindow(oval, QPoint(2, 2))), nullptr);
    QCOMPARE(w.widget->childAt(inWindow(oval, QPoint(52, 10))), oval);

    QTest::mouseClick(w.handle(), Qt::LeftButton, {}, inWindow(square, QPoint(1, 0)));
    QTest::mouseClick(w.handle(), Qt::LeftButton, {}, inWindow(oval, QPoint(1, 1)));
    QCOMPARE(squareClicks.count(), 0);
    QCOMPARE(ovalClicks.count(), 0);
    QTest::mouseClick(w.handle(), Qt::LeftButton, {}, inWindow(square, QPoint(2, 0)));
    QTest::mouseClick(w.handle(), Qt::LeftButton, {}, inWindow(oval, QPoint(52, 10)));
    QCOMPARE(squareClicks.count(), 1);
    QCOMPARE(ovalClicks.count(), 1);
}

// Each row is a script that clickRules plays step by step. mouseDowns counts presses of the left,
// right and middle button alike, whereas Click needs a left press and a release on the shape, or
// Space pressed and released.
void TestChameleonButton::clickRules_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("mouseDowns");
    QTest::addColumn<int>("enterKeyPresses");
    QTest::newRow("left press and release inside") << QStringList{"press", "release"} << 1 << 1 << 0;
    QTest::newRow("right click") << QStringList{"rpress", "rrelease"} << 0 << 1 << 0;
    QTest::newRow("middle click") << QStringList{"mpress", "mrelease"} << 0 << 1 << 0;
    QTest::newRow("drag out and back") << QStringList{"press", "out", "in", "release"} << 1 << 1 << 0;
    QTest::newRow("drag out and release outside") << QStringList{"press", "out", "releaseOut"} << 0 << 1 << 0;
    // The corner pixel (1, 0) is inside the button's rectangle but outside its shape, so it is the
    // shape that decides whether a release clicks.
    QTest::newRow("release on a cut corner") << QStringList{"press", "releaseCorner"} << 0 << 1 << 0;
    // dbl stands in for the second press. It raises MouseDown again, but the release after it must
    // not raise another Click.
    QTest::newRow("double click gives one click")
        << QStringList{"press", "release", "dbl", "release"} << 1 << 2 << 0;
    QTest::newRow("two separate clicks")
        << QStringList{"press", "release", "press", "release"} << 2 << 2 << 0;
    QTest::newRow("disabled: mouse") << QStringList{"disable", "press", "release"} << 0 << 0 << 0;
    QTest::newRow("disabled: Space") << QStringList{"disable", "spaceDown", "spaceUp"} << 0 << 0 << 0;
    QTest::newRow("Space down and up") << QStringList{"spaceDown", "spaceUp"} << 1 << 0 << 0;
    QTest::newRow("Space up alone") << QStringList{"spaceUp"} << 0 << 0 << 0;
    // Space clicks on its release, and only if its press is still pending; another key in between
    // drops it.
    QTest::newRow("Space down, another key, Space up")
        << QStringList{"spaceDown", "keyA", "spaceUp"} << 0 << 0 << 0;
    QTest::newRow("Enter") << QStringList{"enter"} << 0 << 0 << 1;
    QTest::newRow("KeyDown handler cancels Space")
        << QStringList{"cancelKeys", "spaceDown", "spaceUp"} << 0 << 0 << 0;
}

void TestChameleonButton::clickRules() {
    QFETCH(QStringList, steps);
    QFETCH(int, clicks);
    QFETCH(int, mouseDowns);
    QFETCH(int, enterKeyPresses);
    Window w;
    chameleonButton* b = w.add(QStringLiteral("OK"), 1500);
    QVERIFY(w.show());
    QSignalSpy clickSpy(b, &chameleonButton::Click);
    QSignalSpy downSpy(b, &chameleonButton::MouseDown);
    QSignalSpy upSpy(b, &chameleonButton::MouseUp);
    int enters = 0;
    connect(b, &chameleonButton::KeyPress, b, [&](short* key) { enters += *key == 13 ? 1 : 0; });
    const QPoint inside(50, 10);
    // Builds the event by hand and sends it straight to the button, so the key rows do not depend
    // on which widget has the focus.
    auto key = [&](QEvent::Type type, int k, const QString& text) {
        QKeyEvent e(type, k, Qt::NoModifier, text);
        QApplication::sendEvent(b, &e);
    };
    for (const QString& step : steps) {
        if (step == QLatin1String("press"))
            QTest::mousePress(b, Qt::LeftButton, {}, inside);
        else if (step == QLatin1String("release"))
            QTest::mouseRelease(b, Qt::LeftButton, {}, inside);
        else if (step == QLatin1String("rpress"))
            QTest::mousePress(b, Qt::RightButton, {}, inside);
        else if (step == QLatin1String("rrelease"))
            QTest::mouseRelease(b, Qt::RightButton, {}, inside);
        else if (step == QLatin1String("mpress"))
            QTest::mousePress(b, Qt::MiddleButton, {}, inside);
        else if (step == QLatin1String("mrelease"))
            QTest::mouseRelease(b, Qt::MiddleButton, {}, inside);
        else if (step == QLatin1String("out"))
            QTest::mouseMove(b, QPoint(200, 10));
        else if (step == QLatin1String("in"))
            QTest::mouseMove(b, inside);
        else if (step == QLatin1String("releaseOut"))
            QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(200, 10));
        else if (step == QLatin1String("releaseCorner"))
            QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(1, 0));
        else if (step == QLatin1String("dbl"))
            QTest::mouseDClick(b, Qt::LeftButton, {}, inside);
        else if (step == QLatin1String("disable"))
            b->setEnabled(false);
        else if (step == QLatin1String("spaceDown"))
            key(QEvent::KeyPress, Qt::Key_Space, QStringLiteral(" "));
        else if (step == QLatin1String("spaceUp"))
            key(QEvent::KeyRelease, Qt::Key_Space, QStringLiteral(" "));
        else if (step == QLatin1String("keyA"))
            key(QEvent::KeyPress, Qt::Key_A, QStringLiteral("a"));
        else if (step == QLatin1String("enter")) {
            key(QEvent::KeyPress, Qt::Key_Return, QStringLiteral("\r"));
            key(QEvent::KeyRelease, Qt::Key_Return, QStringLiteral("\r"));
        } else if (step == QLatin1String("cancelKeys")) {
            // Writing 0 through the pointer makes the button ignore the key. The handlers are
            // connected when this step is played, so it must come before the keys it is meant to
            // cancel.
            connect(b, &chameleonButton::KeyDown, b, [](short* code, short) { *code = 0; });
            connect(b, &chameleonButton::KeyUp, b, [](short* code, short) { *code = 0; });
        } else
            QFAIL(qPrintable(step));
    }
    QCOMPARE(clickSpy.count(), clicks);
    QCOMPARE(downSpy.count(), mouseDowns);
    QCOMPARE(enters, enterKeyPresses);
    // Pixel (10, 10) lies inside the inner border, which is what focus and hover recolour, so one
    // value serves all rows. A disabled button has a different face and is left out.
    if (b->isEnabled()) COMPARE_COLOUR(px(b, 10, 10), kType3Row10); // every sequence ends on the normal face
    if (steps.contains(QStringLiteral("rpress"))) {
        QCOMPARE(upSpy.count(), 1);
        QCOMPARE(downSpy.first().at(0).value<short>(), short(2));
    }
}

void TestChameleonButton::dragOutAndBackShowsTheFaces() {
    Window w;
    chameleonButton* b = w.add(QStringLiteral("OK"), 1500);
    QVERIFY(w.show());
    // The focus is given before the count is read, so that a face drawn for the focus border
    // cannot be mistaken for one caused by the right press.
    b->setFocus();
    const int before = b->renderCount();
    QTest::mousePress(b, Qt::RightButton, {}, QPoint(50, 10));
    QCOMPARE(b->renderCount(), before); // a right press changes no face
    QTest::mouseRelease(b, Qt::RightButton, {}, QPoint(50, 10));
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(50, 10));
    COMPARE_COLOUR(px(b, 10, 10), kType3PressedRow10);
    // Leaving shows the normal face without ending the press. Coming back, even at another point,
    // shows the pressed face again, and the release then restores the normal one.
    QTest::mouseMove(b, QPoint(-30, 10));
    COMPARE_COLOUR(px(b, 10, 10), kType3Row10);
    QTest::mouseMove(b, QPoint(60, 12));
    COMPARE_COLOUR(px(b, 10, 10), kType3PressedRow10);
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(60, 12));
    COMPARE_COLOUR(px(b, 10, 10), kType3Row10);
}

void TestChameleonButton::checkBoxBehaviourFlipsValue() {
    Window w;
    chameleonButton* b = w.add(QStringLiteral("Toggle"), 1500);
    QVERIFY(w.show());
    const int before = b->renderCount();
    b->setValue(true); // not a check box: no repaint
    QCOMPARE(b->renderCount(), before);
    // Value goes back to False before the mode is switched on, so that the first click flips it to
    // True.
    b->setValue(false);
    b->setCheckBoxBehaviour(true);
    QSignalSpy clicks(b, &chameleonButton::Click);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(50, 10));
    QVERIFY(b->Value());
    COMPARE_COLOUR(px(b, 10, 10), kType3PressedRow10); // stays pressed while Value is True
    QTest::mouseMove(w.handle(), inWindow(b, QPoint(40, 10)));
    COMPARE_COLOUR(px(b, 10, 10), kType3PressedRow10);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // Space acts like the mouse here: it raises Click and flips Value back to False, which makes
    // two clicks in total.
    QApplication::sendEvent(b, &down);
    QApplication::sendEvent(b, &up);
    QVERIFY(!b->Value());
    COMPARE_COLOUR(px(b, 10, 10), kType3Row10);
    QCOMPARE(clicks.count(), 2);
    b->setValue(true); // in check-box mode setting Value repaints
    COMPARE_COLOUR(px(b, 10, 10), kType3PressedRow10);
}

void TestChameleonButton::accessKeyClicks() {
    Window w;
    chameleonButton* save = w.add(QStringLiteral("Sa&ve"), 300);
    chameleonButton* both = w.add(QStringLiteral("&&Save"), 3000);
    QVERIFY(w.show());
    QSignalSpy saveClicks(save, &chameleonButton::Click);
    QSignalSpy bothClicks(both, &chameleonButton::Click);
    // The key goes to the window and not to a button, so the access key has to work without the
    // button having the focus.
    QTest::keyClick(w.widget.get(), Qt::Key_V, Qt::AltModifier);
    QCOMPARE(saveClicks.count(), 1);
    QTest::keyClick(w.widget.get(), Qt::Key_S, Qt::AltModifier);
    QCOMPARE(bothClicks.count(), 0);
    save->setCaption(QStringLiteral("&Print"));
    QTest::keyClick(w.widget.get(), Qt::Key_V, Qt::AltModifier);
    // Only P may click now. If V from the old caption still worked, the total would be 3.
    QTest::keyClick(w.widget.get(), Qt::Key_P, Qt::AltModifier);
    QCOMPARE(saveClicks.count(), 2);
    save->setEnabled(false);
    QTest::keyClick(w.widget.get(), Qt::Key_P, Qt::AltModifier);
    QCOMPARE(saveClicks.count(), 2);
}

// Left and Up move to the previous button, Right and Down to the next, in the order a, b, c in
// which they were added and stand from left to right.
void TestChameleonButton::arrowKeysMoveTheFocus() {
    Window w;
    chameleonButton* a = w.add(QStringLiteral("A"), 150);
    chameleonButton* b = w.add(QStringLiteral("B"), 2000);
    chameleonButton* c = w.add(QStringLiteral("C"), 4000);
    QVERIFY(w.show());
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), a);
    QTest::keyClick(a, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), b);
    QTest::keyClick(b, Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), c);
    QTest::keyClick(c, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), b);
    QTest::keyClick(b, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), b);
    // KeyDown has to be raised before the button acts on the arrow, or clearing the code could not
    // hold back the focus move.
    connect(b, &chameleonButton::KeyDown, b, [](short* code, short) { *code = 0; });
    QTest::keyClick(b, Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), b);
}

void TestChameleonButton::oneMouseOverPerEntry() {
    Window w;
    chameleonButton* b = w.add(QStringLiteral("OK"), 1500);
    QVERIFY(w.show());
    QSignalSpy over(b, &chameleonButton::MouseOver);
    QSignalSpy out(b, &chameleonButton::MouseOut);
    QWindow* win = w.handle();
    QTest::mouseMove(win, QPoint(5, 5));
    // Ten moves, x from 10 to 82, stay inside the button and must count as a single entry.
    for (int x = 10; x < 90; x += 8)
        QTest::mouseMove(win, inWindow(b, QPoint(x, 10)));
    QCOMPARE(over.count(), 1);
    QCOMPARE(out.count(), 0);
    QTest::mouseMove(win, QPoint(5, 5));
    QCOMPARE(over.count(), 1);
    QCOMPARE(out.count(), 1);
    COMPARE_COLOUR(px(b, 1, 5), QColor(250, 250, 244)); // the hover border is gone

    // Moving onto a cut corner leaves the button.
    QTest::mouseMove(win, inWindow(b, QPoint(30, 10)));
    QTest::mouseMove(win, inWindow(b, QPoint(0, 0)));
    QCOMPARE(over.count(), 2);
    QCOMPARE(out.count(), 2);

    // A click with a small drag inside is still one stay.
    QTest::mouseMove(win, inWindow(b, QPoint(30, 10)));
    // Press, drag and release must not be taken for a leave and a new entry; over would then go
    // past 3 and out past 2.
    QTest::mousePress(win, Qt::LeftButton, {}, inWindow(b, QPoint(30, 10)));
    QTest::mouseMove(win, inWindow(b, QPoint(34, 11)));
    QTest::mouseRelease(win, Qt::LeftButton, {}, inWindow(b, QPoint(34, 11)));
    QTest::mouseMove(win, inWindow(b, QPoint(40, 11)));
    QCOMPARE(over.count(), 3);
    QCOMPARE(out.count(), 2);
    COMPARE_COLOUR(px(b, 1, 5), QColor(0xFF, 0xB2, 0x31));
    QTest::mouseMove(win, QPoint(5, 5));
    QCOMPARE(out.count(), 3);

    // A disabled button is not entered.
    b->setEnabled(false);
    QTest::mouseMove(win, inWindow(b, QPoint(30, 10)));
    QCOMPARE(over.count(), 3);
}

void TestChameleonButton::propertyBagKeys() {
    const QStringList expected{"BTYPE", "TX",     "ENAB",  "FONT", "COLTYPE", "FOCUSR", "BCOL", "BCOLO",
                               "FCOL",  "FCOLO",  "MCOL",  "MPTR", "MICON",   "PICN",   "PICH", "UMCOL",
                               "SOFT",  "PICPOS", "NGREY", "FX",   "HAND",    "CHECK",  "VALUE"};
    // The order counts in this comparison. writeProperties returns a map sorted by key, so for the
    // second one both lists are sorted first.
    QCOMPARE(chameleonButton::propertyKeys(), expected);
    chameleonButton b;
    QStringList written = b.writeProperties().keys();
    QStringList sorted = expected;
    written.sort();
    sorted.sort();
    QCOMPARE(written, sorted);
}

// Caption, type and pointer are changed first to show that a missing key resets its property and
// does not leave the old value. The host's distinct font shows that a missing FONT falls back to
// the parent's font.
void TestChameleonButton::emptyBagReadsDefaults() {
    QWidget host;
    QFont hostFont(QStringLiteral("DejaVu Serif"));
    hostFont.setPointSize(13);
    host.setFont(hostFont);
    chameleonButton b(&host);
    b.setCaption(QStringLiteral("before"));
    b.setButtonType(9);
    b.setMousePointer(3);
    b.readProperties({});
    QCOMPARE(b.ButtonType(), 2);
    QCOMPARE(b.Caption(), QString());
    QVERIFY(b.Enabled());
    QCOMPARE(b.font().family(), hostFont.family());
    QCOMPARE(b.ColorScheme(), 1);
    QVERIFY(b.ShowFocusRect());
    QCOMPARE(b.BackColor(), SystemColour::ButtonFace);
    QCOMPARE(b.BackOver(), SystemColour::ButtonFace);
    QCOMPARE(b.ForeColor(), SystemColour::ButtonText);
    QCOMPARE(b.ForeOver(), SystemColour::ButtonText);
    QCOMPARE(b.MaskColor(), 0xC0C0C0u);
    QCOMPARE(b.MousePointer(), short(1));
    QVERIFY(!b.hasMouseIcon());
    QVERIFY(b.PictureNormal().isNull());
    QVERIFY(b.PictureOver().isNull());
    QVERIFY(b.UseMaskColor());
    QVERIFY(!b.SoftBevel());
    QCOMPARE(b.PicturePosition(), 0);
    QVERIFY(!b.UseGreyscale());
    QCOMPARE(b.SpecialEffect(), 0);
    QVERIFY(!b.HandPointer());
    QVERIFY(!b.CheckBoxBehaviour());
    QVERIFY(!b.Value());

    // Keys are found whatever their case; BCOLO follows the BCOL just read.
    b.readProperties({{QStringLiteral("btype"), 5},
                      {QStringLiteral("Tx"), QStringLiteral("Hi")},
                      {QStringLiteral("bcol"), 0x123456u},
                      {QStringLiteral("enab"), false}});
    QCOMPARE(b.ButtonType(), 5);
    QCOMPARE(b.Caption(), QStringLiteral("Hi"));
    // The bag holds no BCOLO, so BackOver takes the 0x123456 of BCOL and not the system face. BCOL
    // therefore has to be read before BCOLO.
    QCOMPARE(b.BackOver(), 0x123456u);
    QVERIFY(!b.Enabled());
}

// On reading, HAND decides. Without it a stored pointer or icon gives way to the arrow, code 1;
// with it the pointer becomes 99 with the hand cursor, although MPTR says 3.
void TestChameleonButton::storedPointerFollowsHandPointer() {
    chameleonButton b;
    const QCursor cross(Qt::CrossCursor);
    b.readProperties({{"MPTR", 3}, {"MICON", QVariant::fromValue(cross)}});
    QCOMPARE(b.MousePointer(), short(1));
    QVERIFY(!b.hasMouseIcon());
    QCOMPARE(b.cursor().shape(), Qt::ArrowCursor);
    b.readProperties({{"MPTR", 3}, {"HAND", true}});
    QCOMPARE(b.MousePointer(), short(99));
    QCOMPARE(b.cursor().shape(), Qt::PointingHandCursor);
    // Set later at run time, the pointer takes effect.
    b.setMousePointer(3);
    QCOMPARE(b.cursor().shape(), Qt::IBeamCursor);
    b.setMousePointer(42); // not a pointer code
    QCOMPARE(b.MousePointer(), short(3));
}

// The setters get values other than the defaults listed in emptyBagReadsDefaults, so a key lost on
// the way shows up as a default in b. HandPointer keeps its default at first and is switched on
// for the second round.
void TestChameleonButton::propertyBagRoundTrip() {
    QImage normal(6, 5, QImage::Format_RGB32);
    normal.fill(Qt::red);
    QImage over(6, 5, QImage::Format_RGB32);
    over.fill(Qt::blue);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSize(11);
    f.setBold(true);
    f.setItalic(true);

    chameleonButton a;
    a.setButtonType(14);
    a.setCaption(QStringLiteral("Sa&ve && go"));
    a.setEnabled(false);
    a.setFont(f);
    a.setColorScheme(2);
    a.setShowFocusRect(false);
    a.setBackColor(0x102030);
    a.setBackOver(0x405060);
    a.setForeColor(0x708090);
    a.setForeOver(SystemColour::Highlight);
    a.setMaskColor(0xFF00FF);
    a.setMouseIcon(QCursor(Qt::CrossCursor));
    a.setMousePointer(99);
    a.setPictureNormal(normal);
    a.setPictureOver(over);
    a.setUseMaskColor(false);
    a.setSoftBevel(true);
    a.setPicturePosition(3);
    a.setUseGreyscale(true);
    a.setSpecialEffect(2);
    a.setCheckBoxBehaviour(true);
    a.setValue(true);

    chameleonButton b;
    b.readProperties(a.writeProperties());
    QCOMPARE(b.ButtonType(), 14);
    QCOMPARE(b.Caption(), a.Caption());
    QVERIFY(!b.Enabled());
    QCOMPARE(b.font(), a.font());
    QCOMPARE(b.ColorScheme(), 2);
    QVERIFY(!b.ShowFocusRect());
    QCOMPARE(b.BackColor(), 0x102030u);
    QCOMPARE(b.BackOver(), 0x405060u);
    QCOMPARE(b.ForeColor(), 0x708090u);
    // A system colour must be stored as its code. Saved as plain RGB it would no longer follow the
    // palette.
    QCOMPARE(b.ForeOver(), SystemColour::Highlight);
    QCOMPARE(b.MaskColor(), 0xFF00FFu);
    // HandPointer is False, so the stored pointer and icon give way to the arrow.
    QCOMPARE(b.MousePointer(), short(1));
    QCOMPARE(b.PictureNormal(), normal);
    QCOMPARE(b.PictureOver(), over);
    QVERIFY(!b.UseMaskColor());
    QVERIFY(b.SoftBevel());
    QCOMPARE(b.PicturePosition(), 3);
    QVERIFY(b.UseGreyscale());
    QCOMPARE(b.SpecialEffect(), 2);
    QVERIFY(!b.HandPointer());
    QVERIFY(b.CheckBoxBehaviour());
    QVERIFY(b.Value());

    a.setHandPointer(true);
    b.readProperties(a.writeProperties());
    QVERIFY(b.HandPointer());
    QCOMPARE(b.MousePointer(), short(99));
}

// renderCount tells how often the face was drawn, not how often the widget was painted. Repainting
// an unchanged face must leave it alone, while a change of state such as hover adds exactly one.
void TestChameleonButton::repaintingAnUnchangedFaceDrawsNothing() {
    Window w;
    chameleonButton* b = w.add(QStringLiteral("OK"), 1500);
    QVERIFY(w.show());
    const int shown = b->renderCount();
    QVERIFY(shown >= 1);
    for (int i = 0; i < 10; ++i) {
        b->update();
        b->repaint();
        w.widget->repaint();
    }
    // update() only posts a request, so the event loop has to run before the count is compared.
    QCoreApplication::processEvents();
    QCOMPARE(b->renderCount(), shown);

    QTest::mouseMove(w.handle(), inWindow(b, QPoint(10, 10)));
    const int hovered = b->renderCount();
    QCOMPARE(hovered, shown + 1);
    for (int x = 12; x < 100; x += 3)
        QTest::mouseMove(w.handle(), inWindow(b, QPoint(x, 10)));
    QCOMPARE(b->renderCount(), hovered);

    // Many property changes with one repaint.
    b->DisableRefresh();
    // After DisableRefresh the three setters draw nothing, and Refresh then draws their combined
    // result once.
    b->setBackColor(0x101010);
    b->setCaption(QStringLiteral("Next"));
    b->setSoftBevel(true);
    QCOMPARE(b->renderCount(), hovered);
    b->Refresh();
    QCOMPARE(b->renderCount(), hovered + 1);

    // A button without height is never drawn.
    b->resize(105, 0);
    b->setCaption(QStringLiteral("Gone"));
    QCOMPARE(b->renderCount(), hovered + 1);
}

void TestChameleonButton::fortyButtonsOpenAtOnce() {
    Window w;
    QList<chameleonButton*> buttons;
    // Columns are 110 pixels apart and rows 22, so buttons of 105 x 20 do not overlap. The last
    // column ends at 330 + 105 = 435, inside the width of 440.
    for (int i = 0; i < 40; ++i)
        buttons << w.add(QStringLiteral("Button %1").arg(i), (i % 4) * 1650, (i / 4) * 330 + 15);
    w.widget->resize(440, 340);
    QCursor::setPos(2000, 2000); // the pointer is over none of them
    // Window::show() would not do here: it resizes the window to 420 x 100 and takes the focus
    // away from the buttons.
    w.widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.widget.get()));
    w.widget->repaint();
    // Each face is drawn once; the button that receives the focus once more for its blue border.
    for (chameleonButton* b : buttons)
        QCOMPARE(b->renderCount(), b->hasFocus() ? 2 : 1);
}

void TestChameleonButton::pictureStates() {
    Window w;
    chameleonButton* b = w.add(QString(), 1500);
    b->setButtonType(2);
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    red.setPixelColor(0, 0, QColor(192, 192, 192)); // the mask colour
    b->setPictureNormal(red);
    b->setUseGreyscale(true);
    QVERIFY(w.show());
    // Without a caption the picture is centred at ((105 - 8) / 2, (20 - 8) / 2) = (48, 6).
    COMPARE_COLOUR(px(b, 50, 8), QColor(76, 76, 76));    // round(0.3 x 255) = 76 (76.5 to even)
    COMPARE_COLOUR(px(b, 48, 6), QColor(212, 208, 200)); // the mask colour shows the face
    QTest::mouseMove(w.handle(), inWindow(b, QPoint(20, 10)));
    COMPARE_COLOUR(px(b, 50, 8), QColor(255, 0, 0)); // hover shows the colours
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(20, 10));
    // At rest the picture covers x 48 to 55 and y 6 to 13, so (56, 14) can be red only if the
    // picture has moved.
    COMPARE_COLOUR(px(b, 56, 14), QColor(255, 0, 0)); // pressed: one pixel down and right
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(20, 10));
    b->setUseMaskColor(false);
    COMPARE_COLOUR(px(b, 48, 6), QColor(192, 192, 192));

    // Stored properties read into a button that has a picture replace it.
    QVariantMap bag = b->writeProperties();
    QImage blue(8, 8, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 255));
    bag.insert(QStringLiteral("PICN"), blue);
    b->readProperties(bag);
    // The pointer still rests on the button, so the new picture appears in colour. In greyscale
    // this blue would be round(0.11 x 255) = 28.
    COMPARE_COLOUR(px(b, 50, 8), QColor(0, 0, 255));

    // A hover picture without a normal picture draws nothing.
    chameleonButton* onlyOver = w.add(QString(), 3750);
    onlyOver->setButtonType(2);
    onlyOver->setPictureOver(red);
    QTest::mouseMove(w.handle(), inWindow(onlyOver, QPoint(50, 10)));
    // A centred 8 x 8 picture would cover (50, 10), so red at that point would mean the hover
    // picture had been drawn.
    QVERIFY(onlyOver->grab().toImage().pixelColor(50, 10) != QColor(255, 0, 0));
}

void TestChameleonButton::disabledPictureSilhouette() {
    Window w;
    chameleonButton* b = w.add(QString(), 1500);
    b->setButtonType(1);
    QImage pic(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pic.setPixelColor(x, y, x < 4 ? Qt::black : Qt::white);
    b->setPictureNormal(pic);
    b->setEnabled(false);
    QVERIFY(w.show());
    const int l = 48, t = 6;
    // The highlight copy, one pixel down and right, also covers this point. The shadow colour
    // shows, so the shadow copy has to be drawn after it.
    COMPARE_COLOUR(px(b, l + 1, t + 1), QColor(128, 128, 128)); // dark parts in the shadow colour
    // Picture pixel (4, 2) is white and draws nothing itself. The highlight copy puts pixel (3,
    // 1), which is black, at this place, so the highlight colour appears.
    COMPARE_COLOUR(px(b, l + 4, t + 2), QColor(255, 255, 255)); // the highlight copy, one pixel on
    COMPARE_COLOUR(px(b, l + 6, t + 3), QColor(212, 208, 200)); // light parts vanish
}

void TestChameleonButton::ownColoursOnHover() {
    Window w;
    chameleonButton* b = w.add(QString(), 1500);
    b->setButtonType(2);
    b->setColorScheme(2);
    b->setBackColor(0x800000); // blue
    b->setBackOver(0x008000);  // green
    QVERIFY(w.show());
    // With no caption or picture the centre shows the plain face. 0x800000 has its 128 in the high
    // byte, which is blue.
    COMPARE_COLOUR(px(b, 50, 10), QColor(0, 0, 128));
    QTest::mouseMove(w.handle(), inWindow(b, QPoint(50, 10)));
    COMPARE_COLOUR(px(b, 50, 10), QColor(0, 128, 0));
    // Hover changes the drawn colour only; the stored BackColor keeps its value.
    QCOMPARE(b->BackColor(), 0x800000u);
    // Under the system scheme the stored colours do not show.
    b->setColorScheme(1);
    COMPARE_COLOUR(px(b, 50, 10), QColor(212, 208, 200));
}

void TestChameleonButton::looksWithoutStrokes() {
    Window w;
    chameleonButton* plain = w.add(QStringLiteral("Hidden caption"), 300);
    plain->setButtonType(10);
    chameleonButton* oval = w.add(QStringLiteral("Oval"), 3000);
    oval->setButtonType(13);
    oval->setEnabled(false);
    QVERIFY(w.show());
    const QImage face = plain->grab().toImage();
    // Each of the 105 x 20 pixels is checked, so a border as well as the caption would be found.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 105; ++x)
            QCOMPARE(face.pixelColor(x, y), QColor(212, 208, 200));
    // A disabled oval has no ellipse border: just inside the shape is the face colour.
    COMPARE_COLOUR(px(oval, 52, 1), QColor(212, 208, 200));
    // Enabled and hovered, the ellipse border is drawn in the shadow colour.
    oval->setEnabled(true);
    QTest::mouseMove(w.handle(), inWindow(oval, QPoint(52, 10)));
    const QImage hovered = oval->grab().toImage();
    bool border = false;
    // The exact row of the ellipse's top depends on how the curve is rasterised, so rows 0 to 2
    // are searched.
    for (int y = 0; y < 3; ++y)
        border = border || hovered.pixelColor(52, y) == QColor(128, 128, 128);
    QVERIFY(border);
}

// Widgets, focus and window events need a full QApplication and a platform that can show and
// activate windows.
QTEST_MAIN(TestChameleonButton)
#include "test_chameleon_button.moc"
