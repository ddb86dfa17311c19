// The expert result window: the syndrome and its points, ticking points, the ear points, the
// hand-offs to the point help, viewer, adder, herbs and final prescription, the ways back, and
// the printed result.
#include "controls/chameleonButton.h"
#include "expert_fixture.h"
#include "platform/forms/handler.h"
#include "platform/help/help_engine.h"
#include "platform/report/report_control.h"
#include "prescription/Expert.h"
#include "prescription/L_Pres_form.h"
#include "prescription/basic_form.h"
#include "prescription/prescription_parts.h"
#include "shared/common.h"
#include "shared/printing.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <optional>

namespace {
// Row 0 is the header and is skipped. The cells are the mark, the point code and two texts, so an
// unmarked point starts with '|', a ticked one with "**|", and the blank row at the end reads
// "|||".
QStringList gridRows(const PrescriptionPointGrid& g) {
    QStringList out;
    for (int r = 1; r < g.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << g.TextMatrix(r, c);
        out << cells.join('|');
    }
    return out;
}

// The expert result for a syndrome, as the expert opens it after a run with these symptom codes.
L_Pres_form& openResult(const QString& syndrome, const QStringList& codes = {"p01", "s02"}, int skipped = 0) {
    // The window fills itself from this shared state when it opens, so the values have to be set
    // before Show. Values a test needs in CurrentPrescription are set before calling this helper
    // for the same reason.
    ExpertState.CurrentDiagnosis = syndrome;
    ExpertState.SymptomCodeList = codes;
    ExpertState.ExpertSkipped = qint16(skipped);
    CurrentPrescription.PrescriptionSource = 1;
    L_Pres_form& l = forms::get<L_Pres_form>();
    l.Show(0);
    return l;
}

// The click handler takes the cell from the grid's current row and column, so both are set first.
// The handler may move the column afterwards, so each click sets it anew.
void clickCell(L_Pres_form& l, int row, int column) {
    l.grid().setRow(row);
    l.grid().setCol(column);
    l.l_Grid_Click();
}

// Reads the staged rows back from the database file, not from the window. Ordering by rowid gives
// the order in which they were inserted, which is the order of the grid.
QStringList stagedRows(const TempProgramFolder& folder) {
    db::Database staging;
    staging.open(folder.file("manainv.MDB"));
    QStringList out;
    for (const auto& r : staging.rows("SELECT * FROM Expert ORDER BY rowid")) {
        QStringList cells;
        for (int i = 0; i < r.size(); ++i)
            cells << r[i].toString();
        out << cells.join('|');
    }
    return out;
}
} // namespace

// The cases share the global prescription and expert state, so each sets what it needs before
// opening the window and leaves the clearing to cleanup.
class TestExpertResult : public QObject {
    Q_OBJECT
    StandIns m_standIns;

  private slots:
    void cleanup() { resetProgram(); }

    void showsTheSyndromeItsPointsAndTheSymptoms() {
        auto folder = openExpertFolder(1, "Common Cold");
        FakeUi ui;
        // The points of the disease come first and the syndrome adds its own behind them:
        // "LU7,LI4" becomes "LU7,LI4,BL12" on opening.
        CurrentPrescription.CurBodyPoints = "LU7,LI4";
        forms::get<basic_form>(); // the choice that opened it
        L_Pres_form& l = openResult("Wind-Cold");
        QVERIFY(ui.messages.empty());
        QVERIFY(!forms::isLoaded("basic_form"));
        QCOMPARE(l.caption(), QString("Resulats of Expert system from differentiation"));
        QCOMPARE((QStringList{l.Text1->text(), l.Text2->text(), l.Text3->text()}),
                 (QStringList{"Ann.O'Brien", ShowDate(QDate(2026, 1, 1)), "Common Cold"}));
        QCOMPARE((QStringList{l.Text4->text(), l.Text5->toPlainText(), l.Text6->toPlainText(),
                              l.Text7->toPlainText()}),
                 (QStringList{"Wind-Cold type", "Dispel wind and cold", "Local and distal points",
                              "Needling with reducing method"}));
        // The symptoms are looked up from the code list in its order, so p01,s02 gives Floating
        // pulse before Chills.
        QCOMPARE(itemTexts(l.List1), (QStringList{"Floating pulse", "Chills"}));
        // Three points and the blank row. The texts keep the space in front with which they are
        // stored in the cells.
        QCOMPARE(gridRows(l.grid()),
                 (QStringList{"|LU7| Above the wrist| Cough, headache",
                              "|LI4| On the dorsum of the hand| Pain of the face",
                              "|BL12| Below the second thoracic vertebra| Common cold", "|||"}));
        QCOMPARE(l.grid().TextMatrix(0, 1), QString("Points"));
        QCOMPARE(l.grid().columnWidths(), (GridWidths{320, 530, 4300, 4900}));
        QCOMPARE(l.grid().Row(), 1);
        const auto& p = CurrentPrescription;
        QCOMPARE(p.CurBodyPoints, QString("LU7,LI4,BL12"));
        // The array of points counts from 1, as the grid rows do below the header, so row 3 and
        // slot 3 are both BL12.
        QCOMPARE((QStringList{p.PrescriptionPoints[1], p.PrescriptionPoints[2], p.PrescriptionPoints[3]}),
                 (QStringList{"LU7", "LI4", "BL12"}));

        // A point the point table lacks has no texts; the passed-through expert lists no symptom.
        resetProgram();
        folder = openExpertFolder(1, "Common Cold");
        // The reset has cleared the body points, so the grid starts with the syndrome's own points
        // and LU7 and LI4 are gone. With skipped set to 1 the symptom list stays empty although a
        // code is passed. The earlier reference l belongs to the window before the reset and is
        // not used from here on.
        L_Pres_form& w = openResult("Wind-Heat", {"s01"}, 1);
        QCOMPARE(gridRows(w.grid()), (QStringList{"|LI11||", "|DU14||", "|||"}));
        QCOMPARE(w.List1->count(), 0);
    }

    void noTreatmentRowForTheSyndrome() {
        auto folder = openExpertFolder(1, "Common Cold");
        FakeUi ui;
        L_Pres_form& l = openResult("Summer-Damp");
        QCOMPARE(ui.texts(), QStringList{kNoDiseaseData});
        QCOMPARE(ui.messages[0].style, 64);
        // The window opens all the same, with empty fields and a grid of header and blank row, so
        // the user can read the message and go back.
        QVERIFY(l.isShown());
        QVERIFY(l.Text1->text().isEmpty() && l.Text4->text().isEmpty() && l.List1->count() == 0);
        QCOMPARE(l.grid().Rows(), 2);
    }

    // A click in column 0 turns the mark on or off; a click elsewhere in a row just names its
    // point for the viewer and the help. The steps build on each other, since marks and the
    // current code carry over from click to click.
    void clickingTheGrid() {
        auto folder = openExpertFolder(1, "Common Cold");
        FakeUi ui;
        L_Pres_form& l = openResult("Wind-Cold");
        PrescriptionPointGrid& g = l.grid();
        auto& w = WindowSelectors;
        clickCell(l, 2, 0);
        QCOMPARE(g.mark(2), QString("**"));
        QCOMPARE(w.CurrentPointCode, QString("LI4"));
        QCOMPARE(w.GraphPointIsEar, qint16(0));
        // The handler moves the cursor from column 0 to column 1 after the toggle. A test that
        // clicks the same mark again has to set the column again.
        QCOMPARE(g.Col(), 1);
        // Another column keeps the mark and still names the point.
        clickCell(l, 2, 3);
        QCOMPARE(g.mark(2), QString("**"));
        clickCell(l, 3, 2);
        QCOMPARE(w.CurrentPointCode, QString("BL12"));
        QCOMPARE(g.mark(3), QString());
        // The second click in column 0 of the same row takes the mark away.
        clickCell(l, 2, 0);
        QCOMPARE(g.mark(2), QString());
        // The header changes nothing; the blank last row takes no mark.
        clickCell(l, 0, 0);
        // LI4 is still the point of the click before, so a click on the header leaves the code as
        // it was.
        QCOMPARE(w.CurrentPointCode, QString("LI4"));
        // Row 4 is the blank one after three points. It takes no mark, and the current code
        // becomes empty instead of keeping LI4.
        clickCell(l, 4, 0);
        QCOMPARE(g.mark(4), QString());
        QCOMPARE(w.CurrentPointCode, QString());
        // An ear row tells the viewer it is an ear point.
        CurrentPrescription.DiseaseEarPoints = "MA-TF4";
        // Ticking the box puts the ear point into row 4, where the blank row was, and the blank
        // row moves down to 5.
        l.Check1->setChecked(true);
        clickCell(l, 4, 0);
        QCOMPARE(w.CurrentPointCode, QString("MA-TF4"));
        QCOMPARE(w.GraphPointIsEar, qint16(1));
        QVERIFY(ui.messages.empty());
    }

    // The box adds the ear points below the body points and takes them away again. Marks on the
    // body points have to survive both steps, because the rows above are not rebuilt from scratch
    // for the user.
    void auricularShowsAndHidesTheEarPoints() {
        auto folder = openExpertFolder(1, "Common Cold");
        FakeUi ui;
        L_Pres_form& l = openResult("Wind-Cold");
        PrescriptionPointGrid& g = l.grid();
        // Without ear points the box changes nothing.
        l.Check1->setChecked(true);
        // Five rows are the header, three points and the blank row, so nothing was added; the
        // column widths stay at those for body points as well.
        QCOMPARE(g.Rows(), 5);
        QCOMPARE(g.columnWidths(), (GridWidths{320, 530, 4300, 4900}));
        l.Check1->setChecked(false);

        CurrentPrescription.DiseaseEarPoints = "MA-TF4,MA-CO14";
        // Ticks LU7 before the ear points come in, so that the last comparison can show the mark
        // kept.
        clickCell(l, 1, 0);
        l.Command3_Click(); // Ear ticks the box
        QVERIFY(l.Check1->isChecked());
        // The first three rows are the body points and are skipped here. The ear points follow in
        // the order of DiseaseEarPoints, with empty texts.
        QCOMPARE(gridRows(g).mid(3), (QStringList{"|MA-TF4||", "|MA-CO14||", "|||"}));
        QCOMPARE(g.columnWidths(), (GridWidths{250, 1500, 4500, 4500}));
        QCOMPARE(CurrentPrescription.PrescriptionEarPointCount, qint16(2));
        QCOMPARE(ExpertState.ListItemCount, qint16(2));
        QCOMPARE(g.Row(), 1);
        // Row 5 is MA-CO14, the second ear point. Its mark has to go with its row when the ear
        // points are hidden.
        clickCell(l, 5, 0);
        l.Command3_Click();
        QVERIFY(!l.Check1->isChecked());
        QCOMPARE(gridRows(g), (QStringList{"**|LU7| Above the wrist| Cough, headache",
                                           "|LI4| On the dorsum of the hand| Pain of the face",
                                           "|BL12| Below the second thoracic vertebra| Common cold", "|||"}));
        // The count goes back to 0 with the rows, so hidden ear points are not counted as part of
        // the prescription.
        QCOMPARE(CurrentPrescription.PrescriptionEarPointCount, qint16(0));
        QVERIFY(ui.messages.empty());
    }

    void okHandsTheTickedPointsOn_data() {
        QTest::addColumn<QList<int>>("ticked"); // grid rows; the ear rows follow the three points
        QTest::addColumn<int>("herbs");
        QTest::addColumn<QString>("earPoints"); // DiseaseEarPoints
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("points");
        QTest::addColumn<QStringList>("ears");
        // Rows 1 and 3 are LU7 and BL12. Ear points start at row 4, so row 5 is the second of
        // them, MA-CO14.
        QTest::newRow("points and ear points") << QList<int>{1, 3, 5} << 0 << "MA-TF4,MA-CO14"
                                               << "" << QStringList{"LU7", "BL12"} << QStringList{"MA-CO14"};
        QTest::newRow("nothing ticked")
            << QList<int>{} << 0 << ""
            << "You should select prescription!" << QStringList{} << QStringList{};
        // An accepted herbal prescription is enough to go on, so no message comes although no
        // point is ticked.
        QTest::newRow("only a herbal prescription") << QList<int>{} << 1 << ""
                                                    << "" << QStringList{} << QStringList{};
        QStringList twenty, ticks;
        // Builds 21 names despite the name of the list; the row for the limit cuts it to the first
        // 20 with mid.
        for (int i = 1; i <= 21; ++i)
            twenty << QString("MA-%1").arg(i);
        QList<int> first20, all21;
        // The ear rows run from 4 to 24. The condition stops first20 at row 23, which gives
        // exactly the permitted maximum.
        for (int r = 4; r < 4 + 21; ++r) {
            all21 << r;
            if (r < 4 + 20) first20 << r;
        }
        QTest::newRow("twenty ear points")
            << first20 << 0 << twenty.join(',') << "" << QStringList{} << twenty.mid(0, 20);
        // The points are collected before the limit is checked: all 21 are expected in the array
        // and in the count, but the window stays open for a new selection.
        QTest::newRow("twenty-one ear points")
            << all21 << 0 << twenty.join(',')
            << "Selcect ear points too more. The maximum numbers of ear points is 20! Please re-select."
            << QStringList{} << twenty;
    }
    void okHandsTheTickedPointsOn() {
        QFETCH(QList<int>, ticked);
        QFETCH(int, herbs);
        QFETCH(QString, earPoints);
        QFETCH(QString, message);
        QFETCH(QStringList, points);
        QFETCH(QStringList, ears);
        auto folder = openExpertFolder(1, "Common Cold");
        FakeUi ui;
        // Both values are put in place before the window opens; the ear points are then brought
        // into the grid by the box, since rows that are not there cannot be ticked.
        CurrentPrescription.DiseaseEarPoints = earPoints;
        CurrentPrescription.HerbPrescriptionAccepted = qint16(herbs);
        L_Pres_form& l = openResult("Wind-Cold");
        if (!earPoints.isEmpty()) l.Check1->setChecked(true);
        for (int r : ticked)
            clickCell(l, r, 0);
        l.Command1_Click(1);
        QCOMPARE(ui.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        const auto& p = CurrentPrescription;
        // With nothing ticked the expected lists are empty and the counts are left unchecked,
        // because the run ends at the message.
        if (message != "You should select prescription!") {
            QCOMPARE(p.PrescriptionPointCount, qint16(points.size()));
            QCOMPARE(p.ChosenEarPointCount, qint16(ears.size()));
            for (int i = 0; i < points.size(); ++i)
                QCOMPARE(p.PrescriptionPoints[size_t(i + 1)], points[i]);
            for (int i = 0; i < ears.size(); ++i)
                QCOMPARE(p.PrescriptionEarPoints[size_t(i + 1)], ears[i]);
        }
        // A message and the hand-off exclude each other: either the result stays in front or the
        // final prescription window opens.
        QCOMPARE(l.isShown(), !message.isEmpty());
        QCOMPARE(shown("Comp_Form"), message.isEmpty());
        QCOMPARE(p.PrescriptionSource, qint16(1));
    }

    void cancelGoesBack_data() {
        QTest::addColumn<int>("skipped");
        QTest::addColumn<int>("herbs");
        QTest::addColumn<bool>("titleBar");
        QTest::newRow("to the expert") << 0 << 0 << false;
        QTest::newRow("to the expert, after a herbal prescription") << 0 << 1 << false;
        QTest::newRow("to the disease prescription, expert skipped") << 1 << 0 << false;
        QTest::newRow("title-bar close") << 0 << 0 << true;
    }
    // Cancel has to undo what opening the result did and then choose the window to return to: the
    // expert if it was used, the disease prescription if it was skipped.
    void cancelGoesBack() {
        QFETCH(int, skipped);
        QFETCH(int, herbs);
        QFETCH(bool, titleBar);
        auto folder = openExpertFolder(1, "Common Cold");
        FakeUi ui;
        // The expert ran with two symptoms and opened the result.
        Expert& e = forms::get<Expert>();
        e.Show(0);
        for (const char* s : {"Chills", "Floating pulse"}) {
            e.List1->setCurrentItem(e.List1->findItems(s, Qt::MatchExactly).front());
            e.List1_DblClick();
        }
        // Set after the expert is shown and before the result opens, so these are the points to
        // which Cancel must return.
        CurrentPrescription.CurBodyPoints = "LU7,LI4";
        if (skipped) {
            // Recreates what the expert leaves when a disease has one syndrome: the diagnosis and
            // the skipped flag are set, and the expert itself is unloaded.
            ExpertState.CurrentDiagnosis = "Wind-Cold";
            ExpertState.ExpertSkipped = 1;
            e.Unload();
            forms::get<L_Pres_form>().Show(0);
        } else {
            e.Command1_Click(2);
        }
        L_Pres_form* l = forms::find<L_Pres_form>();
        QVERIFY(l && l->isShown());
        QCOMPARE(CurrentPrescription.CurBodyPoints, QString("LU7,LI4,BL12"));
        auto& p = CurrentPrescription;
        if (herbs) {
            // Opening the herbal window hides the result without unloading it, so the pointer
            // stays good and the window can be shown again below.
            l->herb_but_Click();
            QVERIFY(shown("Herb") && !l->isShown());
            p.PrescriptionHerbs[1] = "Radix Ginseng";
            // Slot 40 is filled although the count is 2. Clearing just as many slots as the count
            // says would leave this one behind.
            p.PrescriptionHerbs[40] = "Poria";
            p.CurHerbs = "H001";
            p.PrescriptionHerbCount = 2;
            l->Show(0); // the herbal window came back here
        }
        if (titleBar)
            l->titleBarClose();
        else
            l->Command1_Click(2);
        QVERIFY(!forms::isLoaded("L_Pres_form"));
        // BL12, added by the syndrome, is taken out again. Without this a second run would start
        // with the points of the syndrome given up.
        QCOMPARE(p.CurBodyPoints, QString("LU7,LI4"));
        QCOMPARE(shown("Expert"), skipped == 0);
        QCOMPARE(shown("F_Pres_form"), skipped == 1);
        // The flag is cleared on both ways back, so a later run through the expert does not
        // inherit it.
        QCOMPARE(ExpertState.ExpertSkipped, qint16(0));
        if (!skipped)
            QCOMPARE(itemTexts(forms::find<Expert>()->List2), (QStringList{"Floating pulse", "Chills"}));
        // The diagnosis is kept on a plain Cancel and emptied when a herbal prescription is thrown
        // away with it.
        QCOMPARE(ExpertState.CurrentDiagnosis, herbs ? QString() : QString("Wind-Cold"));
        if (herbs) {
            QVERIFY(!forms::isLoaded("Herb"));
            QVERIFY(p.PrescriptionHerbs[1].isEmpty() && p.PrescriptionHerbs[40].isEmpty());
            QVERIFY(p.CurHerbs.isEmpty());
            QCOMPARE(p.PrescriptionHerbCount, qint16(0));
            QCOMPARE(p.HerbPrescriptionAccepted, qint16(0));
        }
        QVERIFY(ui.messages.empty());
    }

    void herbHandsOnToTheHerbalPrescription() {
        auto folder = openExpertFolder(1, "Common Cold");
        FakeUi ui;
        L_Pres_form& l = openResult("Wind-Cold");
        clickCell(l, 1, 0);
        l.herb_but_Click();
        // The flag is set as soon as the herbal window is opened, not when something is chosen
        // there. That is why Cancel in the result has to reset it.
        QCOMPARE(CurrentPrescription.HerbPrescriptionAccepted, qint16(1));
        // The cast is not checked at run time; it relies on the herbal window being a
        // StandInWindow in this program.
        auto* herb = static_cast<StandInWindow*>(forms::findLoaded("Herb"));
        QVERIFY(herb && herb->isShown());
        QVERIFY(herb->Label1->text().isEmpty());
        QVERIFY(!l.isShown());
        QCOMPARE(l.grid().mark(1), QString("**")); // kept while hidden
    }

    void pointHelpKeys_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("key");
        QTest::newRow("body point") << "LU7"
                                    << "LU7";
        // The help names these points with a hyphen after EX, so EX12 has to become EX-12 before
        // the lookup.
        QTest::newRow("extra point") << "EX12"
                                     << "EX-12";
        QTest::newRow("ear point") << "MA-TF4"
                                   << "MA-TF4";
        // The part in front of MA is dropped, so the help is asked for the same key as for the
        // plain ear point.
        QTest::newRow("ear point with a prefix") << "R-MA-TF4"
                                                 << "MA-TF4";
    }
    void pointHelpKeys() {
        QFETCH(QString, code);
        QFETCH(QString, key);
        QCOMPARE(PointHelpKey(code), key);
    }

    // The three commands work on the selected row, not on the last click. The viewer and the adder
    // borrow this window's grid while they are open.
    void pointHelpViewerAndAdder() {
        auto folder = openExpertFolder(1, "Common Cold");
        FakeUi ui;
        L_Pres_form& l = openResult("Wind-Cold");
        PrescriptionPointGrid& g = l.grid();
        auto& w = WindowSelectors;

        // The point help for the selected point.
        folder->writeFile("h.hlp", "<html><body><h2><a name=\"LI4\">LI4 Hegu</a></h2></body></html>");
        // The row is selected without a click, so the command itself has to read the code from the
        // grid.
        g.setRow(2);
        l.command_Click(0);
        QCOMPARE(w.CurrentPointCode, QString("LI4"));
        QCOMPARE(w.HelpFilePath, folder->path() + "/h.hlp");
        QCOMPARE(Help::lastRequest().command, Help::Key);
        QCOMPARE(Help::lastRequest().keyword, QString("LI4"));
        QCOMPARE(Help::lastRequest().path, w.HelpFilePath);
        Help::closeWindow();

        // The viewer over this window's grid, counting the ticked rows.
        const PrescriptionPointGrid* lent = nullptr;
        // The grid is noted while the viewer is open, because the loan is tied to the modal
        // window. The opener may be null, which then fails the comparison below instead of
        // crashing.
        ui.onModal("grph", [&](Form&) { lent = CurrentGridOpener() ? CurrentGridOpener()->grid : nullptr; });
        clickCell(l, 1, 0);
        clickCell(l, 3, 0);
        // Rows 1 and 3 are ticked, which gives a count of 2, and the cursor is put on row 3,
        // column 2. The code comes from the cursor row, and the cursor must stand in the same cell
        // afterwards.
        g.setRow(3);
        g.setCol(2);
        l.command_Click(1);
        QCOMPARE(ui.modalShown, QStringList{"grph"});
        QCOMPARE(lent, &g);
        QCOMPARE(w.CurrentPointCode, QString("BL12"));
        QCOMPARE(w.GraphPointCount, qint16(2));
        QCOMPARE(w.GraphOpenMode, qint16(0));
        QCOMPARE(g.Row(), 3);
        QCOMPARE(g.Col(), 2);
        // A double-click on a point does the same; the blank row has no code to show.
        g.setRow(2);
        l.l_Grid_DblClick();
        QCOMPARE(ui.modalShown, (QStringList{"grph", "grph"}));
        QCOMPARE(w.CurrentPointCode, QString("LI4"));
        // The blank row has no code, so a message comes in place of the viewer and the number of
        // modal windows stays at two.
        g.setRow(g.blankRow());
        l.command_Click(1);
        QCOMPARE(ui.texts(), QStringList{"Please click the point code!"});
        QCOMPARE(ui.messages[0].style, 64);
        QCOMPARE(ui.modalShown.size(), 2);

        // The adder gets this grid and the state of Auricular.
        bool auricular = false;
        ui.onModal("Addpoint", [&](Form&) {
            lent = CurrentGridOpener()->grid;
            auricular = CurrentGridOpener()->auricular;
        });
        CurrentPrescription.PrescriptionSource = 0;
        // Emptied first, or the pointer left by the viewer would satisfy the check for the adder.
        // The source is set to 0 just above for the same reason: the command must set it to 1
        // itself.
        lent = nullptr;
        l.command_Click(2);
        QCOMPARE(ui.modalShown.last(), QString("Addpoint"));
        QCOMPARE(lent, &g);
        QVERIFY(!auricular);
        QCOMPARE(CurrentPrescription.PrescriptionSource, qint16(1));
    }

    void printsTheResult() {
        auto folder = openExpertFolder(1, "Common Cold");
        QFile layout(programFolderSource() + "/reports/expert.rpt");
        QVERIFY(layout.open(QIODevice::ReadOnly));
        folder->writeFile("expert.rpt", layout.readAll());
        FakeUi ui;
        ReportCapture reports;
        // The sex decides the form of address, so Male gives the "Mr." in front of the name in the
        // staged rows.
        CurrentCase.CurSex = "Male";
        CurrentPrescription.DiseaseEarPoints = "MA-TF4";
        L_Pres_form& l = openResult("Wind-Cold");
        l.Check1->setChecked(true);
        // LI4 is the one ticked point, yet four rows are expected: printing takes every point in
        // the grid, ticked or not, and leaves out the blank row.
        clickCell(l, 2, 0);
        l.Command6_Click();
        QVERIFY(ui.messages.empty());
        // Each staged row repeats the data of the patient and the syndrome. %1 takes the point
        // code and %2 the last text of the grid; the text about the location is not staged.
        const QString common =
            "Common Cold|Mr. Ann.O'Brien|%1|%2|Wind-Cold type|Dispel wind and cold|Local and "
            "distal points|Needling with reducing method";
        const QStringList staged{common.arg("LU7", " Cough, headache"),
                                 common.arg("LI4", " Pain of the face"), common.arg("BL12", " Common cold"),
                                 common.arg("MA-TF4", "")};
        QCOMPARE(stagedRows(*folder), staged);
        QCOMPARE(ReportControl::lastRun().layout, folder->file("expert.rpt"));
        QCOMPARE(ReportControl::lastRun().rows, 4);
        const QString text = pdfText(reports.pdf());
        for (const char* expected :
             {"Expert Diagnosis", "Mr. Ann.O'Brien", "Common Cold", "Wind-Cold type", "Dispel wind and cold",
              "Local and distal points", "Needling with reducing method", "LU7", "Cough, headache", "BL12",
              "Common cold", "MA-TF4"})
            QVERIFY2(text.contains(expected), qPrintable(QString(expected) + "\n" + text));
        keepPdf(reports.pdf(), "expert");

        // A run that fails says the printer is not ready; the staged rows stay.
        QFile::remove(folder->file("expert.rpt"));
        l.Command6_Click();
        QCOMPARE(ui.texts(), QStringList{kPrinterNotReady});
        QCOMPARE(ui.messages[0].style, 64);
        QCOMPARE(stagedRows(*folder), staged);

        // A failure while staging is reported and leaves the earlier rows whole.
        {
            db::Database practice;
            practice.open(folder->file("manainv.MDB"));
            // The trigger lets two rows in and refuses the third. The table held four rows before,
            // so the new run has to get past removing the old ones and then fail halfway through.
            practice.execScript(
                "CREATE TRIGGER full BEFORE INSERT ON Expert WHEN (SELECT count(*) FROM Expert) "
                ">= 2 BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
        }
        ui.messages.clear();
        // Changes the form of address, so rows from the failed run would differ from the earlier
        // "Mr." rows and could not pass for them.
        CurrentCase.CurSex = "Female";
        // The failure leaves Command6_Click as an exception, and guarded turns it into the error
        // message. The layout is still missing, but staging fails first, so a single message is
        // expected.
        guarded([&] { l.Command6_Click(); });
        QCOMPARE(ui.messages.size(), size_t(1));
        QVERIFY2(ui.messages[0].text.startsWith("Error # ") && ui.messages[0].text.contains("disk full"),
                 qPrintable(ui.messages[0].text));
        // The four old rows are back, which requires that removing them and inserting the new ones
        // succeed or fail together.
        QCOMPARE(stagedRows(*folder), staged);
    }
};

QTEST_MAIN(TestExpertResult)
#include "test_expert_result.moc"
