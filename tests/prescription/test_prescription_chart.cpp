// The prescription chart: a prescription's points on the body or ear chart, blinking once a
// second, named under the pointer, opened on a double-click; and every window that opens the
// chart or the point viewer reaches it with its own points and grid.
#include "atlas/atlas_fixture.h"
#include "atlas/grph.h"
#include "controls/chameleonButton.h"
#include "expert_fixture.h"
#include "platform/forms/twips.h"
#include "platform/help/help_engine.h"
#include "prescription/F_Pres_form.h"
#include "prescription/L_Pres_form.h"
#include "prescription/PrescriptionPic.h"
#include "prescription_fixture.h"
#include "records/Old_Form.h"
#include "shell/windows_registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

namespace {
// Opens the chart as its openers do, with these codes.
PrescriptionPic& openChart(int mode, const QStringList& codes) {
    // Under FakeUi the modal call returns with the form still loaded, so find() has something to
    // return. A queued onModal handler that closes the chart would leave nothing to dereference.
    ShowPrescriptionChart(mode, codes);
    return *forms::find<PrescriptionPic>();
}

QList<QPoint> markers(const PrescriptionPic& c) {
    QList<QPoint> out;
    // The marker slots start at 1, and MarkCount is the last one in use.
    for (int i = 1; i <= c.MarkCount; ++i)
        out << QPoint(c.MarkX[size_t(i)], c.MarkY[size_t(i)]);
    return out;
}

QList<QColor> fills(const PrescriptionPic& c) {
    QList<QColor> out;
    for (const ChartMarker& m : c.Picture1->markers()) {
        // A marker with the wrong size or outline empties the whole result. Comparing with a list
        // of colours then fails, so the callers check radius, outline and fill in one step.
        if (m.radius != 34 || m.outline != QColor(255, 1, 255)) return {};
        out << m.fill;
    }
    return out;
}

const QColor kBlue(0, 0, 255), kYellow(255, 255, 0);
} // namespace

// Uses the real chart and the real viewer over fixture folders. The first tests open the chart
// directly and call its handlers with positions in twips; the later ones start from the windows
// that lead to it and look at the chart or viewer from an onModal handler, which runs while the
// window is up and closes it again. Codes, counts and modes travel through CurrentPrescription and
// WindowSelectors, so resetProgram() after each test matters.
class TestPrescriptionChart : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        RegisterWindow<PrescriptionPic>();
        RegisterWindow<grph>();
    }
    void cleanup() {
        // The help window is not one of the registered forms and is closed separately, before the
        // program state is reset.
        Help::closeWindow();
        resetProgram();
        forms::unregisterForm("PrescriptionPic");
        forms::unregisterForm("grph");
        forms::unregisterForm("picAcccess");
    }

    void markersWhereTheChartPlacesThem_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QList<QPoint>>("marks");
        QTest::addColumn<QSize>("chart");
        // Position in twips given to a point for which no place is found. Such a point still gets
        // a marker, so slot numbers stay in step with the list of codes.
        const QPoint fallback(4380, 5880);
        // LI4 lands on 38 and 52, both even, as halves rounded to even give for 37.5 and 52.5.
        // Rounding halves up would turn the second into 53.
        QTest::newRow("body points, halves to even")
            << 1 << QStringList{"LU1", "LI4", "GB20"} << QList<QPoint>{{1500, 750}, {38, 52}, {1545, 750}}
            << QSize(kFullChartWidth, kFullChartHeight);
        // The empty code, an unknown code and ST1 share the fallback position, one marker on top
        // of the other. ST4 after them still gets its own place.
        QTest::newRow("body points without a place")
            << 1 << QStringList{"", "XX9", "ST1", "ST4"}
            << QList<QPoint>{fallback, fallback, fallback, {4500, 3000}}
            << QSize(kFullChartWidth, kFullChartHeight);
        QTest::newRow("ear points") << 2 << QStringList{"MA-HX1", "R-MA-TF4", "MA-X9", "MA-ZZ"}
                                    << QList<QPoint>{{1500, 1800}, {758, 900}, fallback, fallback}
                                    << QSize(kEarChartWidth, kEarChartHeight);
        // An empty list is not an error: the chart opens with its picture and no markers.
        QTest::newRow("no points") << 1 << QStringList{} << QList<QPoint>{}
                                   << QSize(kFullChartWidth, kFullChartHeight);
    }
    void markersWhereTheChartPlacesThem() {
        QFETCH(int, mode);
        QFETCH(QStringList, codes);
        QFETCH(QList<QPoint>, marks);
        QFETCH(QSize, chart);
        auto folder = openAtlasFolder();
        FakeUi ui;
        PrescriptionPic& c = openChart(mode, codes);
        QCOMPARE(ui.modalShown, QStringList{"PrescriptionPic"});
        QVERIFY(ui.messages.empty());
        QCOMPARE(c.MarkCount, int(codes.size()));
        QCOMPARE(markers(c), marks);
        QCOMPARE(c.Picture1->picture().size(), chart);
        QCOMPARE(c.Label1->text(), QString("Move cursor to point, and double click for information"));
        QCOMPARE(c.Command1->Caption(), QString("OK"));
        // The expected layout is worked out in twips from the picture, at 15 to the pixel: the
        // body chart, 400 pixels wide, gives w = 6000 and a hint w / 2 + 450 = 3450 twips wide.
        const int w = pxToTwips(chart.width()), h = pxToTwips(chart.height());
        if (mode == 1) {
            QCOMPARE(c.size(), QSize(twipsToPx(w), twipsToPx(h + 700)));
            QCOMPARE(c.Label1->geometry(), twipsRect(50, h + 200, w / 2 + 450, 300));
            // At 4800 twips, or right of the hint where its text reaches further.
            QCOMPARE(c.Command1->y(), twipsToPx(h + 200));
            // Lower bounds, not an exact position, because the width of the hint's text depends on
            // the font in use.
            QVERIFY(c.Command1->x() >= twipsToPx(4800));
            QVERIFY(c.Command1->x() >
                    c.Label1->x() + c.Label1->fontMetrics().horizontalAdvance(c.Label1->text()));
        } else {
            QCOMPARE(c.size(), QSize(twipsToPx(w), twipsToPx(h + 950)));
            // On the ear chart the button stands above the hint, at h + 100 against h + 500, so
            // the form is 250 twips taller below the picture than the body chart's form.
            QCOMPARE(c.Label1->geometry().top(), twipsToPx(h + 500));
            QCOMPARE(c.Command1->geometry().topLeft(), twipsRect(w / 2 - 200, h + 100, 0, 0).topLeft());
        }
        // OK closes the chart and forgets the counts.
        c.Command1->Click();
        // The form is unloaded now, so the checks that follow read shared state and no longer
        // touch `c`.
        QVERIFY(!forms::isLoaded("PrescriptionPic"));
        QCOMPARE(CurrentPrescription.PrescriptionPointCount, qint16(0));
        QCOMPARE(CurrentPrescription.PrescriptionEarPointCount, qint16(0));
    }

    void blinksOnceASecondStartingYellow() {
        auto folder = openAtlasFolder();
        FakeUi ui;
        PrescriptionPic& c = openChart(1, {"LU1", "LI4"});
        // The interval and the running timer are checked, then the ticks are called by hand, so
        // the test need not wait for real seconds.
        QCOMPARE(c.Timer1->interval(), 1000);
        QVERIFY(c.Timer1->isActive());
        QCOMPARE(fills(c), (QList<QColor>{kBlue, kBlue}));
        QVERIFY(!c.BlinkOn);
        // Markers are drawn blue with BlinkOn false; a tick flips both, so the first change is to
        // yellow. The second tick brings back the starting state.
        c.Timer1_Timer();
        QCOMPARE(fills(c), (QList<QColor>{kYellow, kYellow}));
        QVERIFY(c.BlinkOn);
        c.Timer1_Timer();
        QCOMPARE(fills(c), (QList<QColor>{kBlue, kBlue}));
        QVERIFY(!c.BlinkOn);
        c.titleBarClose();
        QVERIFY(!forms::isLoaded("PrescriptionPic"));
    }

    // Three ways to have no picture: a mode without a chart, a file that is gone, and a file that
    // is there but cannot be read as a picture.
    void chartThatCannotBeShown_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("missingFile");
        QTest::newRow("no such chart") << 3 << "";
        QTest::newRow("body chart missing") << 1 << "cft.bmp";
        QTest::newRow("ear chart unreadable") << 2 << "earp.bmp";
    }
    void chartThatCannotBeShown() {
        QFETCH(int, mode);
        QFETCH(QString, missingFile);
        auto folder = openAtlasFolder();
        if (mode == 2)
            folder->writeFile(missingFile, "not a picture");
        else if (!missingFile.isEmpty())
            QFile::remove(folder->file(missingFile));
        FakeUi ui;
        // The form opens even so. It shows one message, has no picture or markers and leaves the
        // timer off, and its OK button must still close it.
        PrescriptionPic& c = openChart(mode, {"LU1"});
        QCOMPARE(ui.texts(), QStringList{"Can not open file!"});
        QCOMPARE(ui.messages[0].style, 0);
        QVERIFY(!c.Picture1->hasPicture());
        QVERIFY(c.Picture1->markers().isEmpty());
        QVERIFY(!c.Timer1->isActive());
        c.Command1_Click();
        QVERIFY(!forms::isLoaded("PrescriptionPic"));
    }

    void hoverNamesThePointUnderThePointer_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QString>("tip");
        // LU1 at (1500, 750), GB20 at (1545, 750): the lower number wins.
        QTest::newRow("between two markers")
            << 1 << QStringList{"LU1", "GB20"} << QPoint(1520, 750) << "Zhongfu (LU1) ";
        // 49 twips off GB20 on both axes still hits, though the straight distance is about 69: the
        // area is a square, not a circle. LU1 is 94 away and out of reach.
        QTest::newRow("the second only")
            << 1 << QStringList{"LU1", "GB20"} << QPoint(1594, 799) << "O'Brien's Point (GB20) ";
        // Exactly 50 is already outside, so a hit needs less than 50 on each axis.
        QTest::newRow("50 twips off") << 1 << QStringList{"LU1"} << QPoint(1550, 750) << "";
        // Without a name the tip is the bare code, with no brackets and no trailing space. The
        // pointer is at the fallback position, where this point is drawn.
        QTest::newRow("a point the atlas lacks") << 1 << QStringList{"LU7"} << QPoint(4380, 5880) << "LU7";
        QTest::newRow("a point without a name") << 1 << QStringList{"ST2"} << QPoint(4380, 5880) << "ST2";
        QTest::newRow("ear point") << 2 << QStringList{"R-MA-TF4"} << QPoint(760, 900) << "R-MA-TF4";
        QTest::newRow("no points") << 2 << QStringList{} << QPoint(0, 0) << "";
    }
    void hoverNamesThePointUnderThePointer() {
        QFETCH(int, mode);
        QFETCH(QStringList, codes);
        QFETCH(QPoint, pointer);
        QFETCH(QString, tip);
        auto folder = openAtlasFolder();
        FakeUi ui;
        PrescriptionPic& c = openChart(mode, codes);
        c.Picture1_MouseMove(pointer.x(), pointer.y());
        // The handler keeps the position even when nothing is hit; Picture1_DblClick() takes no
        // arguments and works from it.
        QCOMPARE(c.PointerX, pointer.x());
        QCOMPARE(c.PointerY, pointer.y());
        QCOMPARE(c.Picture1->toolTip(), tip);
        // The cursor shape goes with the tip: an up arrow over a marker, the ordinary arrow
        // elsewhere.
        QCOMPARE(c.Picture1->cursor().shape(), tip.isEmpty() ? Qt::ArrowCursor : Qt::UpArrowCursor);
        // Moving off the markers names nothing.
        c.Picture1_MouseMove(5, 5);
        QCOMPARE(c.Picture1->toolTip(), QString());
        QCOMPARE(c.Picture1->cursor().shape(), Qt::ArrowCursor);
        // The pointer reaches the handler in twips.
        QMouseEvent move(QEvent::MouseMove, QPointF(100, 50), c.Picture1->mapToGlobal(QPointF(100, 50)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // A real event at pixel (100, 50) must arrive as 100 * 15 = 1500 and 50 * 15 = 750. The
        // direct calls above bypass this conversion.
        QApplication::sendEvent(c.Picture1, &move);
        QCOMPARE(QPoint(c.PointerX, c.PointerY), QPoint(1500, 750));
    }

    void doubleClickOpensTheViewerOrTheEarHelp() {
        auto folder = openAtlasFolder();
        FakeUi ui;
        auto& w = WindowSelectors;
        QStringList seen;
        // Reads the mode and the ear flag while the viewer is up, because the mode is back at 0 by
        // the time the double-click returns.
        ui.onModal("grph", [&](Form& f) {
            seen << f.caption() + " mode " + QString::number(w.GraphOpenMode) + " ear " +
                        QString::number(w.GraphPointIsEar);
            static_cast<grph&>(f).Command1_Click(2);
        });
        PrescriptionPic& body = openChart(1, {"LU1", "GB20"});
        // Between the two markers the higher number opens.
        body.Picture1_MouseMove(1520, 750);
        // Hovering here names LU1, but the double-click opens GB20: where markers overlap, the tip
        // takes the lower number and the double-click the higher.
        body.Picture1_DblClick();
        QCOMPARE(seen, QStringList{"O'Brien's Point (GB20) mode 1 ear 0"});
        QCOMPARE(w.CurrentPointCode, QString("GB20"));
        QCOMPARE(w.GraphOpenMode, qint16(0));
        // Away from the markers nothing opens.
        body.Picture1_MouseMove(3000, 3000);
        body.Picture1_DblClick();
        QCOMPARE(seen.size(), 1);
        // Closes the body chart before the ear chart opens, since openChart() looks the form up by
        // its type.
        body.Command1_Click();

        PrescriptionPic& ear = openChart(2, {"MA-HX1", "R-MA-TF4"});
        ear.Picture1_MouseMove(758, 900);
        ear.Picture1_DblClick();
        QCOMPARE(w.CurrentPointCode, QString("R-MA-TF4"));
        QCOMPARE(w.GraphPointIsEar, qint16(1));
        QCOMPARE(w.GraphOpenMode, qint16(0));
        QCOMPARE(w.HelpFilePath, folder->path() + "/h.hlp");
        QCOMPARE(Help::lastRequest().path, w.HelpFilePath);
        QCOMPARE(Help::lastRequest().command, Help::Key);
        // The current point keeps its full code R-MA-TF4, while the help keyword goes without the
        // leading "R-".
        QCOMPARE(Help::lastRequest().keyword, QString("MA-TF4"));
        // "grph" appears once, from the body chart: an ear point opens its help topic instead of
        // the viewer.
        QCOMPARE(ui.modalShown, (QStringList{"PrescriptionPic", "grph", "PrescriptionPic"}));
        QVERIFY(ui.messages.empty());
        // A topic the help file lacks gets the help engine's message.
        ear.Picture1_MouseMove(1500, 1800);
        // The topic opened from this folder a moment ago, so the message shows that a later
        // request notices that the file has gone.
        QFile::remove(folder->file("h.hlp"));
        ear.Picture1_DblClick();
        QCOMPARE(ui.texts(), QStringList{"Can not find the help file " + folder->path() + "/h.hlp."});
    }

    // The charts the build generates: body points on cft.bmp named by the atlas, ear points on
    // earp.bmp opening their topic of h.hlp.
    void theGeneratedCharts() {
        auto folder = openGeneratedAtlasFolder();
        FakeUi ui;
        PrescriptionPic& body = openChart(1, {"LI4", "DU26"});
        QCOMPARE(body.Picture1->picture().size(), QSize(760, 620));
        // Positions are written as picture pixels times 15, so they can be compared directly with
        // places on the 760 by 620 picture.
        QCOMPARE(markers(body), (QList<QPoint>{{479 * 15, 328 * 15}, {583 * 15, 65 * 15}}));
        // 30 twips off on both axes, inside the 50 allowed, so the name must still appear.
        body.Picture1_MouseMove(583 * 15 + 30, 65 * 15 - 30);
        QCOMPARE(body.Picture1->toolTip(), QString("Shuigou, Renzhong (DU26) "));
        body.Command1_Click();

        PrescriptionPic& ear = openChart(2, {"MA-HX1"});
        QCOMPARE(ear.Picture1->picture().size(), QSize(560, 600));
        ear.Picture1_MouseMove(324 * 15, 224 * 15);
        QCOMPARE(ear.Picture1->toolTip(), QString("MA-HX1"));
        ear.Picture1_DblClick();
        QCOMPARE(Help::lastRequest().keyword, QString("MA-HX1"));
        // The help window really opens here, which is why cleanup() has to close it.
        QVERIFY(Help::window() && Help::window()->isVisible());
        QCOMPARE(ui.texts(), QStringList{});
        ear.Command1_Click();
    }

    // --- The openers ----------------------------------------------------------------------------

    // The visit history shows a stored treatment's points on the real chart.
    void visitHistoryOpensTheChart() {
        const QString cases = QStringLiteral(
            "INSERT INTO Patients (CaseID, FirstName, LastName, Sex, DiseaseName, DiagDate, Pointers, "
            "Earpoints, Pmark) VALUES ('100001', 'Ann', 'Lee', 'Female', 'Headache', '2026-03-10', "
            "'LI4,LU1', 'MA-HX1', '3');");
        auto folder = openAtlasFolder({}, cases);
        FakeUi ui;
        QStringList seen;
        // Runs inside the modal call and closes the chart itself, so that the history can go on to
        // the second one. The picture width tells the charts apart: 400 for the body, 200 for the
        // ear.
        auto look = [&seen](Form& f) {
            auto& c = static_cast<PrescriptionPic&>(f);
            QStringList marks;
            for (const QPoint& p : markers(c))
                marks << QString("%1,%2").arg(p.x()).arg(p.y());
            seen << QString::number(WindowSelectors.ChartMode) + ": " + marks.join(' ') + " on " +
                        QString::number(c.Picture1->picture().width());
            c.Command1_Click();
        };
        ui.onModal("PrescriptionPic", look);
        // Queued twice, once for each of the two openings below.
        ui.onModal("PrescriptionPic", look);
        CurrentCase.CurCaseId = "100001";
        Old_Form& f = forms::get<Old_Form>();
        f.Show(0);
        f.Command1->Click();
        f.Command2->Click();
        // Markers follow the order of the stored list 'LI4,LU1', so LI4 at 38,52 comes first.
        QCOMPARE(seen, (QStringList{"1: 38,52 1500,750 on 400", "2: 1500,1800 on 200"}));
        QVERIFY(ui.messages.empty());
    }

    // The final prescription hands its lists over as they are; the slots bound them.
    void theFinalPrescriptionsListsReachTheChart() {
        auto folder = openAtlasFolder();
        FakeUi ui;
        // Ten codes more than the 60 slots. Odd numbers are LU1 and even ones LI4, so slot 60 must
        // be LI4; a list shifted by one would show LU1 there.
        QStringList many;
        for (int i = 1; i <= 70; ++i)
            many << (i % 2 ? "LU1" : "LI4");
        ui.onModal("PrescriptionPic", [](Form& f) { static_cast<PrescriptionPic&>(f).Command1_Click(); });
        ShowPrescriptionChart(1, many);
        // The first handler closed the chart with OK, which sets the counts to 0 but leaves the
        // codes in their slots. The reopening further down depends on that.
        QCOMPARE(CurrentPrescription.PrescriptionPoints[60], QString("LI4"));
        ui.onModal("PrescriptionPic", [](Form& f) {
            auto& c = static_cast<PrescriptionPic&>(f);
            QCOMPARE(c.MarkCount, 60);
            QCOMPARE(QPoint(c.MarkX[60], c.MarkY[60]), QPoint(38, 52));
        });
        // This handler looks without closing, so the count can still be read as 60 afterwards, and
        // the chart remains loaded for the explicit OK below.
        ShowPrescriptionChart(1, many);
        QCOMPARE(WindowSelectors.ChartMode, qint16(1));
        QCOMPARE(CurrentPrescription.PrescriptionPointCount, qint16(60));

        // OK set the counts to 0; the final prescription shows its points again from the counts
        // it kept, over the slots as they stand, one chart after the other.
        forms::find<PrescriptionPic>()->Command1_Click();
        QCOMPARE(CurrentPrescription.PrescriptionPointCount, qint16(0));
        CurrentPrescription.PrescriptionEarPoints[1] = "MA-HX1";
        CurrentPrescription.PrescriptionEarPoints[2] = "R-MA-TF4";
        QStringList seen;
        const auto look = [&seen](Form& f) {
            auto& c = static_cast<PrescriptionPic&>(f);
            seen << QString("%1: %2 at %3,%4")
                        .arg(WindowSelectors.ChartMode)
                        .arg(c.MarkCount)
                        .arg(c.MarkX[size_t(c.MarkCount)])
                        .arg(c.MarkY[size_t(c.MarkCount)]);
            c.Command1_Click();
        };
        ui.onModal("PrescriptionPic", look);
        ui.onModal("PrescriptionPic", look);
        // Takes a count instead of codes and draws the slots as they are: slots 1 to 3 hold LU1,
        // LI4, LU1, so the last marker is at 1500,750. For the ears, slot 2 is R-MA-TF4 at
        // 758,900.
        OpenPrescriptionChart(1, 3);
        OpenPrescriptionChart(2, 2);
        QCOMPARE(seen, (QStringList{"1: 3 at 1500,750", "2: 2 at 758,900"}));
        QCOMPARE(CurrentPrescription.PrescriptionEarPointCount, qint16(0));
        QVERIFY(ui.messages.empty());
    }

    // The disease prescription's "graph" and double-click open the real viewer over its own grid,
    // and Next reaches its ear rows on the ear chart.
    void diseasePrescriptionOpensTheViewerOverItsGrid() {
        auto folder = PresFixture::openFolder();
        // Gives MA-TF4 a place in the ear point table of this folder.
        addAtlas(*folder, "UPDATE earpoints SET \"3\" = '60,70' WHERE \"2\" = 'MA-TF4';");
        FakeUi ui;
        RegisterWindow<F_Pres_form>();
        PresFixture::chooseDisease("100006", "Headache");
        F_Pres_form& w = forms::get<F_Pres_form>();
        w.Show(0);
        // Ticking the box brings in the ear rows. They follow the four body points, which is why
        // MA-TF4 is at row 5.
        w.Check1->setChecked(true);
        PrescriptionPointGrid& g = w.grid();
        // DU20, GB20, LI4, EX1, then MA-TF4 and MA-IC1: tick GB20, LI4 and MA-TF4.
        QCOMPARE(g.code(5), QString("MA-TF4"));
        for (int r : {2, 3, 5})
            g.click(r, 0);
        QStringList seen;
        ui.onModal("grph", [&](Form& f) {
            auto& v = static_cast<grph&>(f);
            seen << v.caption();
            // Three marks and three steps: from LI4 at row 3 on to MA-TF4 at row 5, round to GB20
            // at row 2 and back to LI4. The unmarked rows DU20, EX1 and MA-IC1 are passed over.
            for (int i = 0; i < 3; ++i) {
                v.Command2_Click();
                seen << v.caption();
            }
            v.Command1_Click(2);
        });
        g.setRow(3);
        emit w.command[1]->Click();
        QCOMPARE(seen, (QStringList{"Hegu (LI4)", "MA-TF4", "O'Brien's Point (GB20)", "Hegu (LI4)"}));
        QCOMPARE(g.Row(), 3);
        seen.clear();
        ui.onModal("grph", [&](Form& f) {
            seen << f.caption();
            static_cast<grph&>(f).Command1_Click(2);
        });
        // Starting on an ear row, the viewer must open that ear point directly and set the ear
        // flag.
        g.setRow(5);
        w.r_Grid_DblClick();
        QCOMPARE(seen, QStringList{"MA-TF4"});
        QCOMPARE(WindowSelectors.GraphPointIsEar, qint16(1));
        QVERIFY(ui.messages.empty());
        // cleanup() does not know this window, so the test takes its registration back itself.
        forms::unregisterForm("F_Pres_form");
    }

    // The expert result's "Graph" and double-click open the real viewer over its own grid.
    void expertResultOpensTheViewerOverItsGrid() {
        auto folder = openExpertFolder(1, "Common Cold");
        addAtlas(*folder,
                 "INSERT INTO xwtc (\"1\", \"2\", \"3\", \"4\") VALUES ('Lieque', 'LU7', 'body1', '40,40');");
        FakeUi ui;
        StandIns standIns;
        // Puts the real viewer under this name once standIns has been set up, since the test needs
        // its captions and its Next button.
        forms::unregisterForm("grph");
        RegisterWindow<grph>();
        ExpertState.CurrentDiagnosis = "Wind-Cold";
        CurrentPrescription.PrescriptionSource = 1;
        L_Pres_form& l = forms::get<L_Pres_form>();
        l.Show(0);
        PrescriptionPointGrid& g = l.grid();
        for (int r : {1, 2}) {
            // l_Grid_Click() takes no position and works on the grid's current cell, so row and
            // mark column are set first.
            g.setRow(r);
            g.setCol(0);
            l.l_Grid_Click();
        }
        QStringList seen;
        ui.onModal("grph", [&](Form& f) {
            auto& v = static_cast<grph&>(f);
            seen << v.caption();
            QVERIFY(v.Command2->isEnabled());
            // From LI4 at row 2 there is no later mark, so Next goes round to Lieque at row 1.
            v.Command2_Click();
            seen << v.caption();
            v.Command1_Click(2);
        });
        g.setRow(2);
        l.command_Click(1);
        QCOMPARE(seen, (QStringList{"Hegu (LI4)", "Lieque (LU7)"}));
        // The viewer was closed on the point of row 1, yet the grid's current row is 2 again,
        // where it was opened.
        QCOMPARE(g.Row(), 2);

        // A double-click on row 1 starts there.
        ui.onModal("grph", [&](Form& f) {
            seen << f.caption();
            // Closed from the title bar this time instead of by the button, and the row must
            // likewise be unchanged afterwards.
            static_cast<grph&>(f).titleBarClose();
        });
        g.setRow(1);
        l.l_Grid_DblClick();
        QCOMPARE(seen.last(), QString("Lieque (LU7)"));
        QCOMPARE(g.Row(), 1);
        QVERIFY(ui.messages.empty());
    }
};

QTEST_MAIN(TestPrescriptionChart)
#include "test_prescription_chart.moc"
