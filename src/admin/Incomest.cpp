/*
 * Shows income per month in a grid, one column for each year from a chosen start year on, and
 * prints it. Loading writes the empty grid, asks the case store for the span of treatment dates
 * and fills the list of start years. Choosing a year passes the fees of the shown years one by one
 * to an IncomeTally, whose years IncomeGrid turns into cell texts. LastDataYear, set at load, caps
 * each later choice. Printing takes its texts back from the grid instead of querying again.
 */
#include "admin/Incomest.h"

#include "admin/income_statistics.h"
#include "admin/statistics_parts.h"
#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/twips.h"
#include "records/flex_grid.h"
#include "shared/common.h"
#include "shared/printing.h"
#include "shared/program_state.h"
#include "shared/whole_texts.h"
#include "stores/case_history.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QTableWidget>

namespace {
// The width of a year's column, in twips.
constexpr int kYearColumnTwips = 1145;
} // namespace

Incomest::Incomest() : Form(QStringLiteral("Incomest")) {
    setCaption(QStringLiteral("Income Statistics"));
    setClientSizeTwips(7005, 5325);
    Label1 = new QLabel(QStringLiteral("Select start year from the list"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twipsRect(240, 270, 2760, 255));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    Combo1->setGeometry(twipsRect(3000, 210, 1335, 330));
    // One column more than there are years: column 0 stands beside the year columns, which are
    // numbered from 1 to kIncomeYearColumns.
    Grid1 = NewFlexGrid(this, QStringLiteral("Grid1"), kIncomeYearColumns + 1, kIncomeGridRows);
    Grid1->setGeometry(twipsRect(240, 720, 6525, 3810));
    // The fourteen lines fit; when wide amounts make the grid scroll sideways, its scroll bar
    // covers the total line, which a scroll bar then brings into view.
    Grid1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Command1 = NewButton(this, QStringLiteral("Command1"), QStringLiteral("Print"), 3360, 4740, 1575, 375);
    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("Exit"), 5190, 4740, 1575, 375);
    setTabOrder(Combo1, Command1);
    setTabOrder(Command1, Command2);

    connect(Combo1, &QComboBox::activated, this, guard([this] { Combo1_Click(); }));
    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
    connect(Command2, &chameleonButton::Click, this, guard([this] { Command2_Click(); }));
}

void Incomest::Form_Load() {
    CenterOverMainWindow(*this);
    SetColumnWidths(Grid1, {760, kYearColumnTwips, kYearColumnTwips, kYearColumnTwips, kYearColumnTwips,
                            kYearColumnTwips});
    // Called with no years, IncomeGrid still gives a text for each cell. Column 0 is written here
    // alone, because Combo1_Click refills from column 1 on.
    const IncomeGridTexts empty = IncomeGrid({});
    for (int r = 0; r < kIncomeGridRows; ++r)
        for (int c = 0; c <= kIncomeYearColumns; ++c) {
            // The text has to go in first: item() returns null for a cell that holds no item yet,
            // and the alignment below is set through it.
            SetCell(Grid1, r, c, empty[size_t(r)][size_t(c)]);
            if (c > 0) Grid1->item(r, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    // Off until Combo1_Click finds at least one year. Without treatments the block below returns
    // early and the button stays off.
    Command1->setEnabled(false);
    // On a failure the window opens with what was filled so far.
    reported([this] {
        const TreatmentSpan span = DataHandles.CaseDb->treatmentSpan();
        const QDate first = QDate::fromString(span.first, Qt::ISODate);
        const QDate last = QDate::fromString(span.last, Qt::ISODate);
        if (!first.isValid() || !last.isValid()) return; // no treatment: nothing to list
        Combo1->addItems(IncomeYearItems(first.year(), last.year()));
        LastDataYear = QString::number(last.year());
        // Setting the index from code does not emit activated, which answers only to the user, so
        // the handler is called by hand to show the first listed year.
        Combo1->setCurrentIndex(0);
        Combo1_Click();
    });
}

void Incomest::Form_Unload() {
    StatisticsWindowClosed();
}

// Serves both the user's choice and the first showing from Form_Load. With nothing in the list it
// leaves the grid as it is.
void Incomest::Combo1_Click() {
    const QString text = Combo1->currentText().trimmed();
    if (text.isEmpty()) return;
    const int start = text.toInt();
    const int last = LastDataYear.toInt();
    // The last year shown, both ends counted. With five columns and data up to 2023, a start of
    // 2015 ends at 2019, while a start of 2021 would reach 2025 and is cut to 2023.
    const int end = std::min(last, start + kIncomeYearColumns - 1);
    IncomeTally tally(start, last);
    if (start <= last)
        DataHandles.CaseDb->eachFee(
            QDate(start, 1, 1), QDate(end, 12, 31),
            [&](std::string_view diagDate, std::optional<double> fee) { tally.add(diagDate, fee); });
    const std::vector<IncomeYear>& years = tally.years();
    const IncomeGridTexts grid = IncomeGrid(years);
    for (int r = 0; r < kIncomeGridRows; ++r)
        for (int c = 1; c <= kIncomeYearColumns; ++c)
            SetCell(Grid1, r, c, grid[size_t(r)][size_t(c)]);
    // Every amount shows whole: a year's column is as wide as its widest amount.
    for (int c = 1; c <= kIncomeYearColumns; ++c)
        FitColumnToWidest(Grid1, c, twipsToPx(kYearColumnTwips));
    Command1->setEnabled(!years.empty());
}

void Incomest::Command1_Click() {
    IncomeGridTexts grid;
    for (int r = 0; r < kIncomeGridRows; ++r)
        for (int c = 0; c <= kIncomeYearColumns; ++c)
            grid[size_t(r)][size_t(c)] = CellText(Grid1, r, c);
    // The grid texts are printed as they stand on the screen, column 0 included. The currency unit
    // is not in the grid, so it travels separately as the value named Currency.
    PrintThroughStagingTable({QStringLiteral("Income"), IncomeStagingColumns(), IncomeStagingRows(grid),
                              QStringLiteral("income.rpt"), 0, PrintFailure::Untrapped},
                             {{QStringLiteral("Currency"), AppSettings.CurrencyUnit}});
}

void Incomest::Command2_Click() {
    Unload();
}
