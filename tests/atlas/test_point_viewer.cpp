// The point viewer and the point picture: chart geometry in twips, the point on its chart with a
// blinking marker, points that cannot be shown, zoom, Next round the ticked rows of the grid that
// opened the viewer, Infor, and the point picture window.
#include "atlas/atlas_fixture.h"
#include "atlas/chart_geometry.h"
#include "atlas/grph.h"
#include "atlas/picAcccess.h"
#include "atlas/point_viewer.h"
#include "controls/chameleonButton.h"
#include "platform/forms/twips.h"
#include "platform/help/help_engine.h"
#include "prescription/point_grid.h"
#include "shared/stored_picture.h"
#include "shell/windows_registry.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <optional>

namespace {
// The viewer takes its point from WindowSelectors while it is being created, so the fields must be
// set before forms::get. The window is loaded but not shown. Mode 2 is how the atlas windows open
// it.
grph& openViewer(const QString& code, int ear, int mode = 2) {
    auto& w = WindowSelectors;
    w.CurrentPointCode = code;
    w.GraphPointIsEar = qint16(ear);
    w.GraphOpenMode = qint16(mode);
    return forms::get<grph>();
}

// A prescription grid: body rows ST3, LU1, ST4, ST2, LI4, GB20 (rows 1 to 6), ear row MA-HX1 (7).
struct Grid {
    // Row 0 is the header, so the first code of the body is row 1 and the ear rows follow the last
    // body row.
    PrescriptionPointGrid grid{GridWidths{320, 530, 4420, 5030}};
    explicit Grid(const QStringList& body = {"ST3", "LU1", "ST4", "ST2", "LI4", "GB20"},
                  const QStringList& ear = {"MA-HX1"}) {
        // Every code gets the same text, because these tests depend only on rows, codes and ticks.
        grid.fillBody(body, [](const QString&) {
            return std::optional<PointText>(
                PointText{QStringLiteral("somewhere"), QStringLiteral("something")});
        });
        grid.addEarRows(ear);
    }
    // A tick is one click in the mark column of an unmarked row. Ticking the same row twice would
    // move its mark on to something else instead of keeping it ticked.
    void tick(std::initializer_list<int> rows) {
        for (int r : rows)
            grid.click(r, PrescriptionPointGrid::MarkColumn);
    }
};

// The centre is in twips, like the positions the viewer reports, not in pixels.
ChartMarker marker(int x, int y, int radius, QColor fill, QColor outline) {
    return {QPoint(x, y), radius, fill, outline};
}

// Most tests never show the viewer, and isVisible is false for a child of a window that is not
// shown. isHidden tells whether the button itself was hidden.
bool shows(const chameleonButton* b) {
    return !b->isHidden();
}
} // namespace

// The first tests call the geometry and naming functions directly, while the rest open the real
// windows. The folder and FakeUi are locals of each test, so they are already gone when cleanup
// runs.
class TestPointViewer : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        RegisterWindow<picAcccess>();
        RegisterWindow<grph>();
    }
    // The help window may belong to the viewer or, as at the end of
    // helpFromTheModalViewerTakesInput, stand alone. It is therefore closed here explicitly and
    // not left to go with the viewer.
    void cleanup() {
        Help::closeWindow();
        resetProgram();
        forms::unregisterForm("picAcccess");
        forms::unregisterForm("grph");
    }

    // --- Chart geometry -----------------------------------------------------------------------

    void positionsInTwips_data() {
        // A position is text in pixels, "x,y", and one pixel is 15 twips.
        QTest::addColumn<QString>("position");
        QTest::addColumn<QPoint>("twips"); // (-1, -1): not a position
        const QPoint none(-1, -1);
        QTest::newRow("whole pixels") << "10,20" << QPoint(150, 300);
        // 2.5 * 15 = 37.5 goes up to 38, and 3.5 * 15 = 52.5 goes down to 52. Ordinary rounding of
        // halves would give 53 for the second.
        QTest::newRow("halves go to the even twip") << "2.5,3.5" << QPoint(38, 52);
        QTest::newRow("blanks around the numbers") << " 7.5 , 8.5 " << QPoint(112, 128);
        // -1.5 * 15 = -22.5, and the even neighbour is -22. Negative positions are accepted.
        QTest::newRow("a negative half") << "-1.5,0" << QPoint(-22, 0);
        QTest::newRow("largest that fits") << "2184.4,0" << QPoint(32766, 0);
        // 2184.4 * 15 = 32766 still fits a signed 16-bit number. 2184.5 * 15 = 32767.5 rounds to
        // 32768, one more than the largest value, so there is no position at all.
        QTest::newRow("beyond 16 bits") << "2184.5,0" << none;
        QTest::newRow("no comma") << "12" << none;
        QTest::newRow("empty") << "" << none;
        QTest::newRow("not numbers") << "x,5" << none;
        QTest::newRow("y missing") << "5," << none;
        QTest::newRow("a third value") << "1,2,3" << none;
        // The comma splits this into "1" and "5;2", and the second part is not a number.
        QTest::newRow("a decimal comma") << "1,5;2" << none;
    }
    void positionsInTwips() {
        QFETCH(QString, position);
        QFETCH(QPoint, twips);
        const auto p = ChartPositionTwips(position);
        QCOMPARE(p.value_or(QPoint(-1, -1)), twips);
    }

    void hitTestIsFiftyTwipsOnBothAxes_data() {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<bool>("hit");
        // The marker is at (150, 300).
        QTest::newRow("on the marker") << QPoint(150, 300) << true;
        QTest::newRow("49 right") << QPoint(199, 300) << true;
        QTest::newRow("50 right") << QPoint(200, 300) << false;
        QTest::newRow("49 left") << QPoint(101, 300) << true;
        QTest::newRow("50 left") << QPoint(100, 300) << false;
        QTest::newRow("49 below") << QPoint(150, 349) << true;
        QTest::newRow("50 below") << QPoint(150, 350) << false;
        QTest::newRow("49 above") << QPoint(150, 251) << true;
        QTest::newRow("50 above") << QPoint(150, 250) << false;
        // Both offsets are 49, about 69 twips along the diagonal, and it is still a hit. Each axis
        // is compared separately, so the sensitive area is a square and not a circle.
        QTest::newRow("49 on both axes") << QPoint(199, 251) << true;
        QTest::newRow("49 and 50") << QPoint(199, 350) << false;
    }
    void hitTestIsFiftyTwipsOnBothAxes() {
        QFETCH(QPoint, pointer);
        QFETCH(bool, hit);
        QCOMPARE(HitsMarker(QPoint(150, 300), pointer), hit);
        // Of two markers both hit, the first and the last are told apart.
        const QList<QPoint> two{QPoint(150, 300), QPoint(160, 300)};
        // The second marker is at x = 160 and is hit only when the pointer's x is above 110. At x
        // = 101 the first marker alone is hit, so that row is left out.
        if (hit && pointer.x() > 110) {
            QCOMPARE(FirstHitMarker(two, pointer), 0);
            QCOMPARE(LastHitMarker(two, pointer), 1);
        }
        QCOMPARE(FirstHitMarker({}, pointer), -1);
    }

    void nextGoesRoundTheTickedRows_data() {
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<int>("from");
        QTest::addColumn<QList<int>>("steps");
        // Each result is the starting row of the next call: 5 leads to 7, the search wraps past
        // the end to 2, and then come 5 and 7 again.
        QTest::newRow("2, 5 and the last row, from 5") << QList<int>{2, 5, 7} << 5 << QList<int>{7, 2, 5, 7};
        QTest::newRow("from an unticked row") << QList<int>{2, 5} << 3 << QList<int>{5, 2, 5};
        QTest::newRow("from the header") << QList<int>{4} << 0 << QList<int>{4, 4};
        QTest::newRow("one ticked row, itself") << QList<int>{1} << 1 << QList<int>{1, 1};
        // Row 0 is the header and can never be a point's row, so it serves as the answer when
        // nothing is ticked.
        QTest::newRow("nothing ticked") << QList<int>{} << 3 << QList<int>{0};
    }
    void nextGoesRoundTheTickedRows() {
        QFETCH(QList<int>, ticked);
        QFETCH(int, from);
        QFETCH(QList<int>, steps);
        Grid g;
        // tick takes an initializer_list, which cannot be made from a QList at run time, so the
        // rows are ticked one by one.
        for (int r : ticked)
            g.tick({r});
        // A mark other than "**" is not a tick.
        g.grid.click(6, 0);
        // The second click moves the mark on from "**". Row 6 is in none of the lists of ticked
        // rows, so a search that accepted every mark would stop there and miss the expected step.
        g.grid.click(6, 0);
        int row = from;
        for (int expected : steps) {
            row = NextTickedRow(g.grid, row);
            QCOMPARE(row, expected);
        }
    }

    void namesOfPointPictures() {
        // Extra points are stored with a dash between letters and number, so EX1 becomes EX-1,
        // while a body code is used as it is.
        QCOMPARE(PointPictureName("LU1"), QString("LU1.gif"));
        QCOMPARE(PointPictureName("EX1"), QString("EX-1.gif"));
        QCOMPARE(PointChartPictureName("body1"), QString("body1.jpg"));
        // A prefix before "MA-" does not stop a code from being an ear point, but letter case
        // matters: "ma-hx1" is not one.
        QVERIFY(ShownAsEarPoint("R-MA-TF4") && !ShownAsEarPoint("LU1") && !ShownAsEarPoint("ma-hx1"));
        // A code that begins with "MA-" loses that dash in its help key. Where a prefix comes
        // first, the prefix goes and the dash stays: "R-MA-TF4" gives "MA-TF4". A code without a
        // dash is unchanged.
        QCOMPARE(ViewerEarHelpKey("MA-HX1"), QString("MAHX1"));
        QCOMPARE(ViewerEarHelpKey("R-MA-TF4"), QString("MA-TF4"));
        QCOMPARE(ViewerEarHelpKey("MA7"), QString("MA7"));
    }

    // --- The viewer -------------------------------------------------------------------------------

    void aBodyPointOnItsChart() {
        auto folder = openAtlasFolder();
        FakeUi ui;
        grph& g = openViewer("LU1", 0);
        QVERIFY(ui.messages.empty());
        QCOMPARE(g.caption(), QString("Zhongfu (LU1)"));
        // In twips: 1500 / 15 = 100 and 750 / 15 = 50 pixels from the chart's upper left corner.
        QCOMPARE(g.marker(), QPoint(1500, 750));
        QCOMPARE(g.Image1->picture().size(), QSize(kBodyChartWidth, kBodyChartHeight));
        QCOMPARE(g.naturalBounds(), QRect(0, 0, 4500, 3000));
        QVERIFY(g.Command1[0]->isEnabled() && g.Command1[1]->isEnabled());
        // Opened from the atlas: no grid, no Next.
        QVERIFY(!shows(g.Command2) && !g.Command2->isEnabled());
        QVERIFY(g.HScroll1->isHidden() && g.VScroll1->isHidden());
        // Sized to the picture, the buttons in one column to its right.
        QCOMPARE(g.Picture1->geometry().topLeft(), QPoint(twipsToPx(240), twipsToPx(120)));
        QCOMPARE(g.Image1->geometry().size(), QSize(kBodyChartWidth, kBodyChartHeight));
        // For this chart of 4500 by 3000 twips the window comes to 2610 + 4500 - 350 = 6760 twips
        // wide and 3900 high.
        QCOMPARE(g.size(), QSize(twipsToPx(2 * 1305 + 4500 - 350), twipsToPx(3000 + 900)));
        // The box ends at 240 + 4500 = 4740 twips and the buttons start at 5050, a gap of 310.
        for (chameleonButton* b : {g.Command1[0], g.Command1[1], g.Command1[2], g.Command2, g.Command3})
            QCOMPARE(b->x(), twipsToPx(4500 + 550));
        // From the top these are zoom in, normal size, Infor, Next and Exit. The indexes of
        // Command1 do not follow the order on screen: 1 zooms, 0 goes back and 2 leaves.
        QVERIFY(g.Command1[1]->y() < g.Command1[0]->y() && g.Command1[0]->y() < g.Command3->y() &&
                g.Command3->y() < g.Command2->y() && g.Command2->y() < g.Command1[2]->y());

        // The marker: steady blue, then the small white and the large red circle in turn.
        QCOMPARE(g.Timer1->interval(), 150);
        QVERIFY(g.Timer1->isActive());
        QCOMPARE(g.Image1->markers(),
                 (QList<ChartMarker>{marker(1500, 750, 34, QColor(0, 0, 255), QColor(255, 1, 255))}));
        // The handler is called directly, so the test does not wait for the 150 ms interval and
        // each step of the blinking can be checked by itself. Every call replaces the marker and
        // does not add a second one.
        g.Timer1_Timer();
        QCOMPARE(g.Image1->markers(),
                 (QList<ChartMarker>{marker(1500, 750, 40, Qt::white, QColor(0, 0, 255))}));
        QCOMPARE(g.blinkPhase(), 1);
        g.Timer1_Timer();
        QCOMPARE(g.Image1->markers(),
                 (QList<ChartMarker>{marker(1500, 750, 48, QColor(255, 0, 0), Qt::black)}));
        QCOMPARE(g.blinkPhase(), 0);
        g.Timer1_Timer();
        // The third tick gives the white circle of radius 40 again, not the blue one of 34. The
        // steady marker shows only until the first tick and is not part of the cycle.
        QCOMPARE(g.Image1->markers().front().radius, 40);

        g.Command1_Click(2);
        QVERIFY(!forms::isLoaded("grph"));
    }

    void anEarPointOnTheEarChart() {
        auto folder = openAtlasFolder();
        FakeUi ui;
        grph& g = openViewer("MA-HX1", 1);
        QVERIFY(ui.messages.empty());
        QCOMPARE(g.caption(), QString("MA-HX1"));
        QCOMPARE(g.marker(), QPoint(1500, 1800));
        QCOMPARE(g.Image1->picture().size(), QSize(kEarChartWidth, kEarChartHeight));
        // Both zoom buttons are off on the ear chart, while Infor stays on because ear points have
        // help topics.
        QVERIFY(!g.Command1[0]->isEnabled() && !g.Command1[1]->isEnabled());
        QVERIFY(g.Command3->isEnabled());
        // Zoom does nothing on the ear chart even when asked.
        g.Command1_Click(1);
        // The direct call gets past the disabled button, so the handler itself must refuse to zoom
        // the ear chart.
        QCOMPARE(g.view(), grph::NormalView);
    }

    // The message tells how far the search got. With no usable row, name or position it is
    // kGraphNotFound with style 48; with a good position but no chart picture to open it is "Can
    // not open file!" with style 64.
    void pointsThatCannotBeShown_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("ear");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        QTest::newRow("body point not in the atlas") << "XX9" << 0 << kGraphNotFound << 48;
        QTest::newRow("position without a comma") << "ST1" << 0 << kGraphNotFound << 48;
        QTest::newRow("empty name") << "ST2" << 0 << kGraphNotFound << 48;
        QTest::newRow("position not in numbers") << "ST3" << 0 << kGraphNotFound << 48;
        QTest::newRow("ear point not in its table") << "MA-ZZ" << 1 << kGraphNotFound << 48;
        QTest::newRow("ear point with a broken position") << "MA-X9" << 1 << kGraphNotFound << 48;
        QTest::newRow("chart picture not stored") << "EX1" << 0 << "Can not open file!" << 64;
        QTest::newRow("ear chart missing") << "MA-HX1" << 1 << "Can not open file!" << 64;
        QTest::newRow("no code") << "" << 0 << kGraphNotFound << 48;
    }
    void pointsThatCannotBeShown() {
        QFETCH(QString, code);
        QFETCH(int, ear);
        QFETCH(QString, message);
        QFETCH(int, style);
        auto folder = openAtlasFolder();
        // The ear chart is removed for every row. MA-ZZ and MA-X9 must still report
        // kGraphNotFound, which shows that the position is looked up before the picture is opened.
        QFile::remove(folder->file("earp.bmp"));
        FakeUi ui;
        grph& g = openViewer(code, ear);
        QCOMPARE(ui.texts(), QStringList{message});
        QCOMPARE(ui.messages[0].style, style);
        QCOMPARE(g.caption(), QString("Graphic of Point"));
        QVERIFY(!g.Image1->hasPicture());
        QVERIFY(g.Image1->markers().isEmpty());
        QVERIFY(!g.Timer1->isActive());
        // Zoom is disabled, and pressed anyway it divides nothing by zero.
        QVERIFY(!g.Command1[1]->isEnabled());
        g.Command1_Click(1);
        g.Command1_Click(0);
        // A tick that arrives without a chart must not draw a marker, and none of these calls may
        // add a message to the one from opening.
        g.Timer1_Timer();
        QCOMPARE(g.view(), grph::NormalView);
        QVERIFY(g.Image1->markers().isEmpty());
        QCOMPARE(ui.messages.size(), size_t(1));
        g.Command1_Click(2);
        QVERIFY(!forms::isLoaded("grph"));
    }

    void zoomPanAndReset_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("hValue");
        QTest::addColumn<int>("vValue");
        // LU1 at (1500, 750) of 4500 x 3000: 3.33 and 2.5 (to even); ST4 on the far corner.
        QTest::newRow("inside") << "LU1" << 3 << 2;
        // This point is at the full width and height of the chart, which gives the last scroll
        // position, 10, on both bars.
        QTest::newRow("right and lower edge") << "ST4" << 10 << 10;
        QTest::newRow("at a half twip") << "LI4" << 0 << 0;
    }
    void zoomPanAndReset() {
        QFETCH(QString, code);
        QFETCH(int, hValue);
        QFETCH(int, vValue);
        auto folder = openAtlasFolder();
        FakeUi ui;
        Grid grid;
        // Two ticks, with the grid on one of them, make Next available at first. Without that,
        // finding it disabled after zooming would prove nothing. The viewer shows the code it was
        // given, even where row 2 holds another point.
        grid.tick({1, 2});
        grid.grid.setRow(2);
        // Declared after the grid it points to, so it is destroyed first and never outlives that
        // grid.
        ScopedGridOpener lent({&grid.grid});
        grph& g = openViewer(code, 0, 0);
        QVERIFY(g.Command2->isEnabled());
        g.Command1_Click(1);
        QCOMPARE(g.view(), grph::ZoomedView);
        QCOMPARE(g.HScroll1->value(), hValue);
        QCOMPARE(g.VScroll1->value(), vValue);
        // Zoomed, the picture has twice its natural size, and one scroll step moves it a tenth of
        // the natural size. For LU1 the offsets are 3 * 450 = 1350 and 2 * 300 = 600, so the
        // point, now at (3000, 1500), appears at (1650, 900) inside the box of 4500 by 3000.
        QCOMPARE(g.Image1->boundsTwips(), QRect(-hValue * 450, -vValue * 300, 9000, 6000));
        QVERIFY(!g.HScroll1->isHidden() && !g.VScroll1->isHidden());
        QVERIFY(g.Image1->markers().isEmpty());
        QVERIFY(!g.Timer1->isActive());
        QVERIFY(!g.Command2->isEnabled());
        // The picture is clipped to the box at its natural size.
        QCOMPARE(g.Picture1->contentsRect().size(), QSize(kBodyChartWidth, kBodyChartHeight));

        // Each bar moves its own axis only: 5 * 450 = 2250 across, with the vertical offset kept.
        // At 10 the other bar reaches 3000, the lower half of the zoomed picture.
        g.HScroll1->setValue(5);
        QCOMPARE(g.Image1->boundsTwips(), QRect(-2250, -vValue * 300, 9000, 6000));
        g.VScroll1->setValue(10);
        QCOMPARE(g.Image1->boundsTwips(), QRect(-2250, -3000, 9000, 6000));

        g.Command1_Click(0);
        QCOMPARE(g.view(), grph::NormalView);
        QCOMPARE(g.Image1->boundsTwips(), QRect(0, 0, 4500, 3000));
        QVERIFY(g.HScroll1->isHidden() && g.VScroll1->isHidden());
        QCOMPARE(g.Image1->markers().size(), 1);
        // The radius of 34 shows that the marker starts again from the steady blue circle and does
        // not resume the blinking where zooming stopped it.
        QCOMPARE(g.Image1->markers().front().radius, 34);
        QVERIFY(g.Timer1->isActive());
        // Next stays disabled until the viewer is opened again.
        QVERIFY(!g.Command2->isEnabled());
        QVERIFY(ui.messages.empty());
    }

    // Next is visible only in mode 0, with a grid lent and more than one row ticked. It is enabled
    // only if the grid also stands on a ticked row. The rows below take these conditions away one
    // at a time.
    void nextButtonByOpener_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("lend");
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("from the atlas") << 2 << false << QList<int>{} << 1 << false << false;
        QTest::newRow("from the prescription chart") << 1 << true << QList<int>{2, 5} << 2 << false << false;
        QTest::newRow("grid with one tick") << 0 << true << QList<int>{2} << 2 << false << false;
        QTest::newRow("on an unticked row") << 0 << true << QList<int>{2, 5} << 3 << true << false;
        QTest::newRow("on a ticked row") << 0 << true << QList<int>{2, 5} << 5 << true << true;
        QTest::newRow("grid mode without a grid") << 0 << false << QList<int>{} << 1 << false << false;
    }
    void nextButtonByOpener() {
        QFETCH(int, mode);
        QFETCH(bool, lend);
        QFETCH(QList<int>, ticked);
        QFETCH(int, row);
        QFETCH(bool, visible);
        QFETCH(bool, enabled);
        auto folder = openAtlasFolder();
        FakeUi ui;
        Grid grid;
        for (int r : ticked)
            grid.tick({r});
        grid.grid.setRow(row);
        grid.grid.setCol(3);
        std::optional<ScopedGridOpener> lent;
        // The optional lets the loan depend on the data row and still last until the end of the
        // test. Inside a plain if block it would end before the viewer opens.
        if (lend) lent.emplace(GridOpener{&grid.grid});
        grph& g = openViewer("LU1", 0, mode);
        QCOMPARE(shows(g.Command2), visible);
        QCOMPARE(g.Command2->isEnabled(), enabled);
        QCOMPARE(grid.grid.Row(), row);
        // Counting the ticks while opening must not move the grid's cursor, so the test starts
        // from column 3, a column that Next would not leave it on.
        QCOMPARE(grid.grid.Col(), 3);
        g.Command1_Click(2);
        // Exit without a press of Next leaves the row as it was.
        QCOMPARE(grid.grid.Row(), row);
    }

    // Ticked rows 2 (LU1), 5 (LI4) and 7 (MA-HX1, the last data row), opened on row 5.
    void nextStepsRoundTheGridAndSwitchesCharts() {
        auto folder = openAtlasFolder();
        FakeUi ui;
        Grid grid;
        grid.tick({2, 5, 7});
        grid.grid.setRow(5);
        ScopedGridOpener lent({&grid.grid});
        grph& g = openViewer("LI4", 0, 0);
        QCOMPARE(g.caption(), QString("Hegu (LI4)"));
        // The viewer remembers the row it was opened on apart from currentRow, because Next moves
        // the grid itself and Exit has to go back.
        QCOMPARE(g.startRow(), 5);
        struct Step {
            int row;
            QString caption;
            QSize picture;
            bool chartButtons;
        };
        // From row 5 the steps go to the ear row 7, wrap round to 2, pass the starting row 5 and
        // reach 7 again. The round does not end at the start, and the chart changes between body
        // and ear in both directions.
        const QList<Step> steps{{7, "MA-HX1", QSize(kEarChartWidth, kEarChartHeight), false},
                                {2, "Zhongfu (LU1)", QSize(kBodyChartWidth, kBodyChartHeight), true},
                                {5, "Hegu (LI4)", QSize(kBodyChartWidth, kBodyChartHeight), true},
                                {7, "MA-HX1", QSize(kEarChartWidth, kEarChartHeight), false}};
        for (const Step& s : steps) {
            g.Command2_Click();
            QCOMPARE(g.currentRow(), s.row);
            QCOMPARE(grid.grid.Row(), s.row);
            QCOMPARE(grid.grid.Col(), 1);
            // The selector must follow each step, because the point picture window takes its point
            // from CurrentPointCode and would otherwise show the old one.
            QCOMPARE(WindowSelectors.CurrentPointCode, grid.grid.code(s.row));
            QCOMPARE(g.caption(), s.caption);
            QCOMPARE(g.Image1->picture().size(), s.picture);
            QCOMPARE(g.Command1[1]->isEnabled(), s.chartButtons);
            QCOMPARE(g.Command1[0]->isEnabled(), s.chartButtons);
            QVERIFY(g.Timer1->isActive());
            // After Next the window is laid out with its own constants.
            QCOMPARE(g.Command2->x(), twipsToPx(pxToTwips(s.picture.width()) + 800));
        }
        QVERIFY(ui.messages.empty());
        // Exit puts the grid back on the row the viewer was opened on.
        g.titleBarClose();
        QVERIFY(!forms::isLoaded("grph"));
        // The last step left the grid on row 7, so finding 5 here means that the row was put back
        // and not merely left alone.
        QCOMPARE(grid.grid.Row(), 5);
    }

    // A ticked point that cannot be shown: the previous point stays on screen whole.
    void nextOntoAPointThatCannotBeShown() {
        auto folder = openAtlasFolder();
        FakeUi ui;
        // Every row of this small grid is ticked, so three presses visit ST1 and EX1, which fail
        // in different ways, and then come back to LU1.
        Grid grid({"LU1", "ST1", "EX1"}, {});
        grid.tick({1, 2, 3});
        grid.grid.setRow(1);
        ScopedGridOpener lent({&grid.grid});
        grph& g = openViewer("LU1", 0, 0);

        g.Command2_Click(); // ST1: no position
        QCOMPARE(ui.texts(), QStringList{kGraphNotFound});
        QCOMPARE(ui.messages[0].style, 48);
        QCOMPARE(g.caption(), QString("Zhongfu (LU1)"));
        QCOMPARE(g.marker(), QPoint(1500, 750));
        QCOMPARE(WindowSelectors.CurrentPointCode, QString("LU1"));
        QVERIFY(!g.Timer1->isActive());
        QVERIFY(!g.Command1[1]->isEnabled());
        // The row advances even though the point could not be shown. Otherwise every further press
        // would meet ST1 again and never get past it.
        QCOMPARE(g.currentRow(), 2);

        g.Command2_Click(); // EX1: its chart picture is not stored
        // The same missing chart is worded differently here than on opening, where it is "Can not
        // open file!" with style 64.
        QCOMPARE(ui.lastText(), QString("Can not find this file!"));
        QCOMPARE(ui.messages[1].style, 48);
        QCOMPARE(g.caption(), QString("Zhongfu (LU1)"));
        QCOMPARE(g.Image1->picture().size(), QSize(kBodyChartWidth, kBodyChartHeight));
        QCOMPARE(WindowSelectors.CurrentPointCode, QString("LU1"));
        // Unlike the failure on ST1, which leaves the timer stopped and zoom disabled, this one
        // ends with the marker blinking and zoom working on the point still shown.
        QVERIFY(g.Timer1->isActive());
        QVERIFY(g.Command1[1]->isEnabled());

        g.Command2_Click(); // round to LU1
        QCOMPARE(g.currentRow(), 1);
        QCOMPARE(g.caption(), QString("Zhongfu (LU1)"));
        QVERIFY(g.Timer1->isActive() && g.Command1[1]->isEnabled());
        QCOMPARE(ui.messages.size(), size_t(2));
    }

    // Body and extra points open the picture window by name. Ear points open no such window and
    // ask the help file for a key made from the code.
    void inforShowsThePictureOrTheHelpTopic_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("ear");
        QTest::addColumn<QString>("window");  // shown modally, or empty
        QTest::addColumn<QString>("helpKey"); // asked of the help file, or empty
        QTest::addColumn<QString>("message");
        QTest::newRow("body point") << "LU1" << 0 << "picAcccess"
                                    << ""
                                    << "";
        QTest::newRow("extra point") << "EX1" << 0 << "picAcccess"
                                     << ""
                                     << "";
        QTest::newRow("ear point") << "MA-HX1" << 1 << ""
                                   << "MAHX1"
                                   << "";
        QTest::newRow("ear point with a prefix") << "R-MA-TF4" << 1 << ""
                                                 << "MA-TF4"
                                                 << "";
        // The viewer cannot show this point because its position is broken, but Infor works from
        // the code alone and still asks for the topic. What it reports is that the topic is
        // missing.
        QTest::newRow("ear point without a topic") << "MA-X9" << 1 << ""
                                                   << "MAX9"
                                                   << "The help topic \"MAX9\" is not in h.hlp.";
    }
    void inforShowsThePictureOrTheHelpTopic() {
        QFETCH(QString, code);
        QFETCH(int, ear);
        QFETCH(QString, window);
        QFETCH(QString, helpKey);
        QFETCH(QString, message);
        auto folder = openAtlasFolder();
        FakeUi ui;
        grph& g = openViewer(code, ear);
        // Opening EX1 or MA-X9 already gives a message about the chart, so the list is cleared to
        // leave only what Infor says.
        ui.messages.clear();
        g.Command3_Click();
        QCOMPARE(ui.modalShown, window.isEmpty() ? QStringList{} : QStringList{window});
        QCOMPARE(Help::lastRequest().keyword, helpKey);
        if (!helpKey.isEmpty()) {
            QCOMPARE(Help::lastRequest().path, folder->path() + "/h.hlp");
            QCOMPARE(Help::lastRequest().command, Help::Key);
        }
        // The help path is set for body and extra points too, where no help topic is asked for.
        QCOMPARE(WindowSelectors.HelpFilePath, folder->path() + "/h.hlp");
        QCOMPARE(ui.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    }

    // Opened from the modal viewer, the help window belongs to it and so takes input.
    void helpFromTheModalViewerTakesInput() {
        auto folder = openAtlasFolder();
        FakeUi ui;
        grph& g = openViewer("MA-HX1", 1);
        // The tests load the viewer without showing it, so it is made modal and shown here by
        // hand. An application-modal window blocks input to other windows that are not its
        // children, so the parent checked below matters.
        g.setWindowModality(Qt::ApplicationModal);
        g.show();
        QCOMPARE(QApplication::activeModalWidget(), &g);
        g.Command3_Click();
        QVERIFY(Help::window() && Help::window()->isVisible());
        QCOMPARE(Help::window()->parentWidget(), &g);
        // Having a parent must not embed the help in the viewer: it has to remain a window of its
        // own.
        QVERIFY(Help::window()->isWindow());
        g.Command1_Click(2);
        // The help window goes with the viewer that owns it, but perhaps only once pending events
        // have been handled, so the check is repeated for a while instead of being made once.
        QTRY_VERIFY(!Help::window());
        // Without a modal window the help window stands alone.
        Help::show(folder->file("h.hlp"), Help::Key, "MAHX1");
        QVERIFY(Help::window() && !Help::window()->parentWidget());
    }

    void inforWithoutTheHelpFile() {
        auto folder = openAtlasFolder();
        QFile::remove(folder->file("h.hlp"));
        FakeUi ui;
        grph& g = openViewer("MA-HX1", 1);
        g.Command3_Click();
        QCOMPARE(ui.texts(), QStringList{"Can not find the help file " + folder->path() + "/h.hlp."});
        QCOMPARE(ui.messages[0].style, 48);
        // Two outcomes are accepted: no help window at all, or one that exists but stays hidden.
        QVERIFY(!Help::window() || !Help::window()->isVisible());
    }

    // --- On the atlas the build generates ------------------------------------------------------

    // The viewer finds each kind of point of the generated atlas: its row, its chart picture in the
    // store or the folder, its point picture and its help topic.
    void pointsOfTheGeneratedAtlas_data() {
        // Markers are written as pixels times 15, so LU1 at 147 and 122 pixels must be reported as
        // (2205, 1830) twips.
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("ear");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QPoint>("marker"); // twips
        QTest::addColumn<QSize>("chart");
        QTest::addColumn<QSize>("pointPicture"); // shown by Infor; empty for the help topic
        QTest::newRow("body point") << "LU1" << 0 << "Zhongfu (LU1)" << QPoint(147 * 15, 122 * 15)
                                    << QSize(640, 600) << QSize(480, 600);
        // The comma belongs to the point's name and must not be taken for the end of a field: the
        // caption carries both names.
        QTest::newRow("a name with a comma") << "DU26" << 0 << "Shuigou, Renzhong (DU26)"
                                             << QPoint(587 * 15, 311 * 15) << QSize(640, 600) << QSize(480, 600);
        QTest::newRow("extra point") << "EX1" << 0 << "Sishencong (EX1)" << QPoint(557 * 15, 43 * 15)
                                     << QSize(640, 600) << QSize(480, 600);
        QTest::newRow("ear point") << "MA-HX1" << 1 << "MA-HX1" << QPoint(324 * 15, 224 * 15) << QSize(560, 600)
                                   << QSize();
    }
    void pointsOfTheGeneratedAtlas() {
        QFETCH(QString, code);
        QFETCH(int, ear);
        QFETCH(QString, caption);
        QFETCH(QPoint, marker);
        QFETCH(QSize, chart);
        QFETCH(QSize, pointPicture);
        auto folder = openGeneratedAtlasFolder();
        FakeUi ui;
        QSize shown;
        // This runs while Infor has the picture window open. It must read the size before
        // Command1_Click closes the window, and without that click the window would not be
        // unloaded.
        ui.onModal("picAcccess", [&shown](Form& f) {
            auto& p = static_cast<picAcccess&>(f);
            shown = p.Image1->pixmap().size();
            p.Command1_Click();
        });
        grph& g = openViewer(code, ear);
        QCOMPARE(g.caption(), caption);
        QCOMPARE(g.marker(), marker);
        QCOMPARE(g.Image1->picture().size(), chart);
        // The bounds and the marker are both in twips. A 640 by 600 chart covers 9600 by 9000, so
        // a marker outside that would lie off the picture.
        QVERIFY(QRect(QPoint(0, 0), g.naturalBounds().size()).contains(marker));
        g.Command3_Click();
        // For an ear point the handler never runs, so "shown" keeps the default QSize, the same
        // value as in that data row.
        QCOMPARE(shown, pointPicture);
        if (pointPicture.isEmpty()) {
            QCOMPARE(Help::lastRequest().keyword, QString("MAHX1"));
            QVERIFY(Help::window() && Help::window()->isVisible());
        }
        QCOMPARE(ui.texts(), QStringList{});
        g.Command1_Click(2);
    }

    // --- The point picture ------------------------------------------------------------------------

    void pointPictures_data() {
        // The window's layout is checked only where a picture was found, that is, where the
        // expected message is empty.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QString>("message");
        QTest::newRow("body point") << "LU1" << QSize(120, 160) << "";
        QTest::newRow("extra point with a dash in its name") << "EX1" << QSize(90, 80) << "";
        // A missing picture is reported but does not stop the window from opening: it still holds
        // a picture of 625 by 713 pixels and can be closed as usual.
        QTest::newRow("no picture stored") << "ST4" << QSize(625, 713) << kNoPointPicture;
    }
    void pointPictures() {
        QFETCH(QString, code);
        QFETCH(QSize, picture);
        QFETCH(QString, message);
        auto folder = openAtlasFolder();
        // The file holds plain text, not a picture. The window must show the point's own picture
        // and leave this file untouched, as the comparison near the end checks.
        folder->writeFile("Image2.bmp", "left over");
        FakeUi ui;
        // Set before the window is created, because the picture is already loaded when forms::get
        // returns.
        WindowSelectors.CurrentPointCode = code;
        picAcccess& p = forms::get<picAcccess>();
        QCOMPARE(ui.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        if (!message.isEmpty()) QCOMPARE(ui.messages[0].style, 64);
        QCOMPARE(p.caption(), QString("Orvane 2.5"));
        QCOMPARE(p.Image1->pixmap().size(), picture);
        if (message.isEmpty()) {
            const int w = pxToTwips(picture.width()), h = pxToTwips(picture.height());
            // A picture of 120 by 160 pixels is 1800 by 2400 twips, which gives a window of 2150
            // by 3060.
            QCOMPARE(p.size(), QSize(twipsToPx(w + 350), twipsToPx(h + 660)));
            // For LU1, 1800 - 1900 is below zero, and so is 1350 - 1900 for EX1. The limit of 0
            // therefore applies to both, and it keeps the button from starting left of the window.
            QCOMPARE(p.Command1->geometry(), QRect(twipsToPx(std::max(w - 1900, 0)), twipsToPx(320),
                                                   twipsToPx(1575), twipsToPx(300)));
        }
        QCOMPARE(folder->readFile("Image2.bmp"), QByteArray("left over"));
        p.Command1->Click();
        QVERIFY(!forms::isLoaded("picAcccess"));
    }
};

// The tests create widgets, so they need the QApplication that this macro sets up in a program
// linked with Qt Widgets.
QTEST_MAIN(TestPointViewer)
#include "test_point_viewer.moc"
