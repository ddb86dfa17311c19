/*
 * Searches a date range, shows its totals and the figures of one chosen disease, and prints them.
 * Command1_Click streams the cases and treatments of the range through a GeneralCount and keeps
 * the result in m_figures. Combo1_Click then looks the chosen disease up there without reading the
 * database again, and Command3_Click prints the texts the window holds. The controls open in that
 * order: Combo1 after a search that found a disease, Command3 after a disease is picked, and a new
 * search closes both again.
 */
#include "admin/Sear_Form.h"

#include "admin/general_statistics.h"
#include "admin/statistics_parts.h"
#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/twips.h"
#include "platform/system/system.h"
#include "shared/common.h"
#include "shared/date_picker.h"
#include "shared/printing.h"
#include "shared/program_state.h"
#include "shared/text_entry.h"
#include "shared/window_parts.h"
#include "stores/case_history.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

// The order must match the row built in Command3_Click: the first five names take the two dates,
// the two totals and the disease, the other nine take Text[3] to Text[11].
const QStringList& GeneralStagingColumns() {
    static const QStringList columns{"Fromtime", "Totime",   "TotalPatients", "TotalTreatments", "Disease",
                                     "Patients", "Male",     "Female",        "Meanage",         "Maxage",
                                     "Minage",   "Meantime", "Maxtime",       "Mintime"};
    return columns;
}

Sear_Form::Sear_Form() : Form(QStringLiteral("Sear_Form")) {
    setCaption(QStringLiteral("General Statistics"));
    setClientSizeTwips(8160, 5880);

    Frame1 = new QGroupBox(QStringLiteral("Select date range"), this);
    Frame1->setGeometry(twipsRect(120, 120, 7920, 1740));
    NewLabel(Frame1, QStringLiteral("Date From"), twipsRect(240, 420, 1080, 255));
    DTPicker1 = NewDatePicker(Frame1, QStringLiteral("DTPicker1"), twipsRect(1320, 360, 1650, 330));
    Line1 = new QFrame(Frame1);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setGeometry(twipsRect(3060, 510, 180, 30));
    DTPicker2 = NewDatePicker(Frame1, QStringLiteral("DTPicker2"), twipsRect(3330, 360, 1650, 330));
    Command1 = NewButton(Frame1, QStringLiteral("Command1"), QStringLiteral("Search"), 5340, 345, 1575, 375);
    auto* separator = new QFrame(Frame1);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setGeometry(twipsRect(240, 900, 7440, 30));
    NewLabel(Frame1, QStringLiteral("Total Patients"), twipsRect(240, 1200, 1440, 255));
    Text1 = NewFigureBox(Frame1, QStringLiteral("Text1"), twipsRect(1680, 1140, 1170, 330));
    NewLabel(Frame1, QStringLiteral("Total Treatment"), twipsRect(3210, 1200, 1560, 255));
    Text2 = NewFigureBox(Frame1, QStringLiteral("Text2"), twipsRect(4800, 1140, 1170, 330));

    Frame2 = new QGroupBox(QStringLiteral("Choose disease name"), this);
    Frame2->setGeometry(twipsRect(120, 1980, 7920, 3180));
    Combo1 = new QComboBox(Frame2);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    Combo1->setGeometry(twipsRect(240, 360, 5100, 330));
    FoldedTypeAhead(Combo1);
    NewLabel(Frame2, QStringLiteral("Statistical data about this disease:"), twipsRect(240, 960, 5000, 255));
    // Three rows of three figures, each a caption and its box.
    const char* captions[] = {"Patients", "Mean age", "Mean times of treatment",
                              "Male",     "Max age",  "Max times of treatment",
                              "Female",   "Min age",  "Min times of treatment"};
    // The captions run across the rows, but the box numbers run down the columns: the second
    // caption, Mean age, belongs to Text[6], and the fourth, Male, to Text[4]. That numbering
    // follows DiseaseFigureTexts, so Combo1_Click can fill the boxes in one straight loop.
    const int index[] = {3, 6, 9, 4, 7, 10, 5, 8, 11};
    const int labelLeft[] = {240, 2400, 4560}, labelWidth[] = {1000, 1000, 2400};
    const int boxLeft[] = {1260, 3420, 6960}, boxWidth[] = {900, 900, 780};
    for (int i = 0; i < 9; ++i) {
        // For i = 5, Max times of treatment, this gives row 1, column 2 and a top of 1980; the
        // caption sits 60 twips lower than its box.
        const int row = i / 3, col = i % 3, top = 1380 + row * 600;
        NewLabel(Frame2, QString::fromLatin1(captions[i]),
                 twipsRect(labelLeft[col], top + 60, labelWidth[col], 255));
        Text[size_t(index[i])] = NewFigureBox(Frame2, QStringLiteral("Text%1").arg(index[i]),
                                              twipsRect(boxLeft[col], top, boxWidth[col], 330));
    }
    Command3 = NewButton(this, QStringLiteral("Command3"), QStringLiteral("Print"), 4560, 5340, 1575, 375);
    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("Exit"), 6360, 5340, 1575, 375);
    // The two totals are also reachable by number. Text[0] stays null, so a loop over the array
    // has to start at 1 or later.
    Text[1] = Text1;
    Text[2] = Text2;
    setTabOrder(DTPicker1, DTPicker2);
    setTabOrder(DTPicker2, Command1);
    setTabOrder(Command1, Combo1);
    setTabOrder(Combo1, Command3);
    setTabOrder(Command3, Command2);

    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
    // activated comes only from a choice by the user. Clearing and refilling the list in
    // Command1_Click therefore does not run Combo1_Click.
    connect(Combo1, &QComboBox::activated, this, guard([this] { Combo1_Click(); }));
    connect(Command3, &chameleonButton::Click, this, guard([this] { Command3_Click(); }));
    connect(Command2, &chameleonButton::Click, this, guard([this] { Command2_Click(); }));
}

// Defined here and not in the header, because deleting m_figures needs the full GeneralFigures
// type, which the header only declares.
Sear_Form::~Sear_Form() = default;

void Sear_Form::Form_Load() {
    CenterOverMainWindow(*this);
    Combo1->setEnabled(false);
    Command3->setEnabled(false);
    DTPicker1->setDate(kRangeStartDate);
    DTPicker2->setDate(sys().now().date());
    DTPicker1->setFocus();
    // Ready to be typed over, as when the box is reached by Tab.
    DTPicker1->selectAll();
}

void Sear_Form::Form_Unload() {
    StatisticsWindowClosed();
}

// Empties the nine disease boxes and closes printing in one step, so that no row can be printed
// without a chosen disease. The two totals stay, as the search overwrites them itself.
void Sear_Form::clearFigures() {
    for (int i = 3; i <= 11; ++i)
        Text[size_t(i)]->clear();
    Command3->setEnabled(false);
}

void Sear_Form::Command1_Click() {
    // A date still being typed is taken first; one that is no date keeps the last search.
    if (!DTPicker1->commitTyped() || !DTPicker2->commitTyped()) return;
    Combo1->clear();
    Combo1->setEnabled(false);
    clearFigures();
    const QDate from = DTPicker1->date(), to = DTPicker2->date();
    // The range is kept as text at the time of the search. The pickers can be changed afterwards,
    // and the printout must still name the range that was counted.
    ShownFromDate = ShowDate(from);
    ShownToDate = ShowDate(to);
    // Dropped before the read, so that if the read ends early Combo1_Click finds no figures of the
    // former range.
    m_figures.reset();
    GeneralCount count;
    DataHandles.CaseDb->eachCaseAndTreatment(
        from, to, [&](const CaseRow& c) { count.addCase(c); },
        [&](const TreatmentRow& t) { count.addTreatment(t); });
    // Taken only once every row has been read, since figures() ends the count.
    m_figures = std::make_unique<GeneralFigures>(count.figures());
    const RangeTotals& totals = m_figures->totals;
    Text1->setText(NumberText(totals.patients));
    Text2->setText(NumberText(totals.treatments));
    Combo1->addItems(totals.diseases);
    // No disease is chosen until the user picks one.
    Combo1->setCurrentIndex(-1);
    // A range without treatments leaves the list closed, and with it the way to Command3.
    Combo1->setEnabled(Combo1->count() > 0);
}

void Sear_Form::Combo1_Click() {
    // The blank name (visits whose disease name is empty or Null) is a disease like any other, with
    // figures of its own; only a list with no item chosen has none.
    if (Combo1->currentIndex() < 0 || !m_figures) return;
    // Text i goes to box i + 3: the mean age, at i = 3, lands in Text[6].
    const QStringList texts = DiseaseFigureTexts(m_figures->disease(Combo1->currentText()));
    for (int i = 0; i < texts.size(); ++i)
        Text[size_t(i + 3)]->setText(texts[i]);
    Command3->setEnabled(true);
}

// Prints from the boxes and not from m_figures, so the paper shows exactly what the window shows.
// The button is open only while a disease is chosen, which makes the text of Combo1 the disease
// the nine figures belong to.
void Sear_Form::Command3_Click() {
    db::Params row{ShownFromDate, ShownToDate, Text1->text(), Text2->text(), Combo1->currentText()};
    for (int i = 3; i <= 11; ++i)
        row.push_back(Text[size_t(i)]->text());
    PrintThroughStagingTable({QStringLiteral("GeneralS"),
                              GeneralStagingColumns(),
                              {row},
                              QStringLiteral("generals.rpt"),
                              0,
                              PrintFailure::PrinterNotReady});
}

void Sear_Form::Command2_Click() {
    Unload();
}
