/*
 * Counts treatment marks per disease over a date range, shows them in a grid and prints that grid.
 * A search streams the treatments of the range into a MarkCount, whose rows become the grid's
 * lines below the header. The option buttons choose between counting patients and counting
 * treatments, and clicking either one empties the grid and turns printing off. That keeps the
 * checked option in step with the rows shown, which the print relies on when it picks its column
 * names and layout. The dates are kept apart as ShownFromDate and ShownToDate, because the pickers
 * can change after a search.
 */
#include "admin/MarkSearch.h"

#include "admin/mark_statistics.h"
#include "admin/statistics_parts.h"
#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/twips.h"
#include "platform/system/system.h"
#include "records/flex_grid.h"
#include "shared/common.h"
#include "shared/date_picker.h"
#include "shared/main_menus.h"
#include "shared/printing.h"
#include "shared/program_state.h"
#include "stores/case_history.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QTableWidget>

namespace {
// Also the number of cells each printed row takes from the grid, so it has to agree with
// MarkStagingColumns: two dates and these eight make its ten names.
constexpr int kMarkColumns = 8; // total, disease, marks 1 to 6
}

// The order must match the rows built in Command2_Click: the two dates first, then the grid's
// cells from left to right. Only the third name depends on the method.
QStringList MarkStagingColumns(bool byTreatments) {
    return {"Fromtime", "Totime", byTreatments ? "Total treatments" : "Total patients",
            "Disease",  "1",      "2",
            "3",        "4",      "5",
            "6"};
}

MarkSearch::MarkSearch() : Form(QStringLiteral("MarkSearch")) {
    setCaption(QStringLiteral("Mark Statistics"));
    setClientSizeTwips(8310, 6180);

    Frame1 = new QGroupBox(QStringLiteral("Select date range"), this);
    Frame1->setGeometry(twipsRect(120, 120, 4080, 1020));
    DTPicker1 = NewDatePicker(Frame1, QStringLiteral("DTPicker1"), twipsRect(240, 420, 1650, 330));
    Line1 = new QFrame(Frame1);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setGeometry(twipsRect(1950, 570, 180, 30));
    DTPicker2 = NewDatePicker(Frame1, QStringLiteral("DTPicker2"), twipsRect(2190, 420, 1650, 330));

    Frame2 = new QGroupBox(QStringLiteral(" Statistics Method"), this);
    Frame2->setToolTip(QStringLiteral("Choose method by click option button, then click Statistics Key"));
    Frame2->setGeometry(twipsRect(4320, 120, 3870, 1020));
    SSOption1 = new QRadioButton(QStringLiteral("based on total patients"), Frame2);
    SSOption1->setObjectName(QStringLiteral("SSOption1"));
    SSOption1->setGeometry(twipsRect(240, 330, 3480, 285));
    SSOption3 = new QRadioButton(QStringLiteral("based on total times of treatment"), Frame2);
    SSOption3->setObjectName(QStringLiteral("SSOption3"));
    SSOption3->setGeometry(twipsRect(240, 645, 3480, 285));

    // Two rows are the least the grid has: the header in row 0 and one line below it, blank until
    // a search finds something.
    Mark_grid = NewFlexGrid(this, QStringLiteral("Mark_grid"), kMarkColumns, 2);
    Mark_grid->setGeometry(twipsRect(120, 1260, 8070, 4200));
    Command1 =
        NewButton(this, QStringLiteral("Command1"), QStringLiteral("Statistics"), 2820, 5640, 1575, 375);
    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("Print"), 4560, 5640, 1575, 375);
    Command3 = NewButton(this, QStringLiteral("Command3"), QStringLiteral("Exit"), 6300, 5640, 1575, 375);
    // Each call puts its second widget after its first, so the pairs run in this order to form one
    // chain.
    setTabOrder(DTPicker1, DTPicker2);
    setTabOrder(DTPicker2, SSOption1);
    setTabOrder(SSOption1, SSOption3);
    setTabOrder(SSOption3, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);

    connect(SSOption1, &QRadioButton::clicked, this, guard([this] { SSOption1_Click(); }));
    connect(SSOption3, &QRadioButton::clicked, this, guard([this] { SSOption3_Click(); }));
    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
    connect(Command2, &chameleonButton::Click, this, guard([this] { Command2_Click(); }));
    connect(Command3, &chameleonButton::Click, this, guard([this] { Command3_Click(); }));
}

void MarkSearch::Form_Load() {
    CenterOverMainWindow(*this);
    // Paired with EnableMainMenus in Form_Unload, which gives this form's name.
    LockMenus();
    // The total's column is wide enough for its title "Total Treatments" in the grid's bold face.
    SetColumnWidths(Mark_grid, {1740, 2985, 510, 510, 510, 510, 510, 510});
    const QStringList header{"Total", "Disease", "1", "2", "3", "4", "5", "6"};
    for (int c = 0; c < kMarkColumns; ++c)
        SetCell(Mark_grid, 0, c, header[c]);
    SSOption1->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand to start with a blank
    // line and printing off.
    SSOption1_Click();
    DTPicker1->setDate(kRangeStartDate);
    DTPicker2->setDate(sys().now().date());
    DTPicker1->setFocus();
    // Ready to be typed over, as when the box is reached by Tab.
    DTPicker1->selectAll();
}

void MarkSearch::Form_Unload() {
    StatisticsWindowClosed();
    EnableMainMenus(formName());
}

// Brings the grid back to the header and one blank line. The header texts are left alone, and row
// 1 remains so that a current cell can be set there.
void MarkSearch::clearResult() {
    Mark_grid->setRowCount(2);
    for (int c = 0; c < kMarkColumns; ++c)
        SetCell(Mark_grid, 1, c, QString());
}

// Runs on a click even when this option was already checked, so a repeated click also drops the
// result.
void MarkSearch::SSOption1_Click() {
    clearResult();
    Command2->setEnabled(false);
}

void MarkSearch::SSOption3_Click() {
    clearResult();
    Command2->setEnabled(false);
}

void MarkSearch::Command1_Click() {
    // A date still being typed is taken first; one that is no date keeps the last search.
    if (!DTPicker1->commitTyped() || !DTPicker2->commitTyped()) return;
    clearResult();
    const QDate from = DTPicker1->date(), to = DTPicker2->date();
    // Stored as text at the moment of the search, so that a print names the range that was
    // counted, even if the pickers have been moved since.
    ShownFromDate = ShowDate(from);
    ShownToDate = ShowDate(to);
    const bool byTreatments = SSOption3->isChecked();
    // The method is read once and used for the count, the query and the title, so the three agree.
    MarkCount count(byTreatments ? MarkMethod::ByTreatments : MarkMethod::ByPatients);
    DataHandles.CaseDb->eachTreatment(from, to, !byTreatments, [&](const TreatmentRow& r) { count.add(r); });
    const std::vector<MarkRow> rows = count.rows();
    if (!rows.empty()) {
        SetCell(Mark_grid, 0, 0,
                byTreatments ? QStringLiteral("Total Treatments") : QStringLiteral("Total Patients"));
        // One row more than there are diseases, for the header: 12 diseases make 13 grid rows, and
        // rows[0] goes to grid row 1.
        Mark_grid->setRowCount(int(rows.size()) + 1);
        for (int i = 0; i < int(rows.size()); ++i) {
            const QStringList texts = MarkRowTexts(rows[size_t(i)]);
            for (int c = 0; c < kMarkColumns; ++c) {
                SetCell(Mark_grid, i + 1, c, texts[c]);
                // Column 1 holds the disease name and keeps the default alignment; the other
                // columns are figures and line up on the right.
                if (c != 1) Mark_grid->item(i + 1, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            // A long disease name is cut in its column; its tip shows it whole.
            Mark_grid->item(i + 1, 1)->setToolTip(texts[1]);
        }
    }
    // Row 1 exists whether or not anything was found, since clearResult leaves it in place and a
    // result has at least one line.
    Mark_grid->setCurrentCell(1, 1);
    // The first row may be the blank disease name's, whose name cell is empty.
    Command2->setEnabled(!rows.empty());
}

// Turns each grid line below the header into one staging row, with the two dates of the search
// repeated in front. The option can be read now because changing it would have emptied the grid
// and disabled this button.
void MarkSearch::Command2_Click() {
    const bool byTreatments = SSOption3->isChecked();
    std::vector<db::Params> rows;
    for (int r = 1; r < Mark_grid->rowCount(); ++r) {
        db::Params row{ShownFromDate, ShownToDate};
        for (int c = 0; c < kMarkColumns; ++c)
            row.push_back(CellText(Mark_grid, r, c));
        rows.push_back(row);
    }
    PrintThroughStagingTable({QStringLiteral("Mark"), MarkStagingColumns(byTreatments), rows,
                              byTreatments ? QStringLiteral("mark1.rpt") : QStringLiteral("mark2.rpt"), 0,
                              PrintFailure::PrinterNotReady});
}

void MarkSearch::Command3_Click() {
    Unload();
}
