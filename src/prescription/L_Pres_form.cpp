/*
 * Shows the treatment stored for the diagnosis in ExpertState and lets the user turn its points
 * into a prescription. Loading looks the diagnosis up in the knowledge base, fills the boxes and
 * the grid, and replaces CurBodyPoints after keeping a copy for Cancel. From then on the grid is
 * the working list: the tick box adds or removes ear rows, and printing, OK, the point viewer and
 * the point adder work from it. The handlers pass values to other windows through WindowSelectors,
 * CurrentPrescription and ExpertState, so these are set before a window opens.
 */
#include "prescription/L_Pres_form.h"

#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "platform/help/help_engine.h"
#include "platform/system/paths.h"
#include "prescription/Expert.h"
#include "prescription/basic_form.h"
#include "prescription/prescription_parts.h"
#include "prescription/treatment_state.h"
#include "records/visit_lists.h"
#include "shared/common.h"
#include "shared/main_menus.h"
#include "shared/printing.h"
#include "shared/program_state.h"
#include "shared/text_entry.h"
#include "shared/window_parts.h"
#include "stores/knowledge_base.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <limits>

namespace {
// A box for a text of a sentence or two: wrapped, read-only, reached by a click only.
QPlainTextEdit* shownText(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* t = new QPlainTextEdit(parent);
    t->setObjectName(name);
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::ClickFocus);
    t->setGeometry(geometry);
    return t;
}

} // namespace

// Builds and wires the controls; reading data is left to Form_Load. The maps command and Command1
// are keyed by the index their handlers test, so command runs from 0 to 2 while Command1 holds
// just 1 and 2.
L_Pres_form::L_Pres_form() : Form(QStringLiteral("L_Pres_form"), Kind::MdiChild) {
    setCaption(QStringLiteral("Resulats of Expert system from differentiation"));
    setClientSizeTwips(12000, 7680);

    NewLabel(this, QStringLiteral("Patient"), twipsRect(120, 150, 800, 270));
    Text1 = NewShownBox(this, QStringLiteral("Text1"), twipsRect(960, 120, 4080, 315));
    NewLabel(this, QStringLiteral("Date"), twipsRect(5160, 150, 520, 270));
    Text2 = NewShownBox(this, QStringLiteral("Text2"), twipsRect(5700, 120, 1500, 315));
    NewLabel(this, QStringLiteral("Diagnosis"), twipsRect(7320, 150, 900, 270));
    Text3 = NewShownBox(this, QStringLiteral("Text3"), twipsRect(8220, 120, 3660, 315));

    Frame1 = new QGroupBox(QStringLiteral("Result"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twipsRect(120, 540, 7800, 2460));
    NewLabel(Frame1, QStringLiteral("Type"), twipsRect(120, 330, 960, 270));
    Text4 = NewShownBox(Frame1, QStringLiteral("Text4"), twipsRect(1080, 300, 6600, 315));
    NewLabel(Frame1, QStringLiteral("Principle"), twipsRect(120, 720, 960, 270));
    Text5 = shownText(Frame1, QStringLiteral("Text5"), twipsRect(1080, 690, 6600, 510));
    NewLabel(Frame1, QStringLiteral("Get Point"), twipsRect(120, 1290, 960, 270));
    Text6 = shownText(Frame1, QStringLiteral("Text6"), twipsRect(1080, 1260, 6600, 510));
    NewLabel(Frame1, QStringLiteral("Method"), twipsRect(120, 1860, 960, 270));
    Text7 = shownText(Frame1, QStringLiteral("Text7"), twipsRect(1080, 1830, 6600, 510));

    NewLabel(this, QStringLiteral("Symptoms"), twipsRect(8040, 600, 3840, 270));
    List1 = new FoldedSearchView<QListWidget>(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(twipsRect(8040, 870, 3840, 2130));

    Label9 =
        NewLabel(this,
                 QStringLiteral("Clik first column for selecting points into the prescription, and double "
                                "click the point code for inquiring Information and graph."),
                 twipsRect(120, 3120, 11760, 270), QStringLiteral("Label9"));
    l_Grid = new PrescriptionGridView(this, QStringLiteral("l_Grid"), kResultGridWidths);
    l_Grid->setGeometry(twipsRect(120, 3420, 11760, 3600));
    // Tab leaves the grid for the buttons; the arrow keys move within it.
    l_Grid->setTabKeyNavigation(false);
    // The function column takes the rest of the grid's width.
    l_Grid->horizontalHeader()->setStretchLastSection(true);

    Check1 = new QCheckBox(QStringLiteral("Auricular"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(twipsRect(120, 7170, 1200, 315));
    Command3 = NewButton(this, QStringLiteral("Command3"), QStringLiteral("Ear"), 1320, 7140, 840, 375);
    command[0] = NewButton(this, QStringLiteral("command"), QStringLiteral("infor"), 2280, 7140, 840, 375);
    command[1] = NewButton(this, QStringLiteral("command"), QStringLiteral("Graph"), 3240, 7140, 840, 375);
    command[2] =
        NewButton(this, QStringLiteral("command"), QStringLiteral("Add Points"), 4200, 7140, 1200, 375);
    herb_but = NewButton(this, QStringLiteral("herb_but"), QStringLiteral("Herb"), 5520, 7140, 840, 375);
    Command6 = NewButton(this, QStringLiteral("Command6"), QStringLiteral("Print"), 6480, 7140, 840, 375);
    Command1[1] = NewButton(this, QStringLiteral("Command1"), QStringLiteral("OK"), 9360, 7140, 1200, 375);
    Command1[2] =
        NewButton(this, QStringLiteral("Command1"), QStringLiteral("Cancel"), 10680, 7140, 1200, 375);

    // Each call places its second control right after its first, so the calls run from the front
    // of the chain to its end. Form_Load puts the focus on the grid, where the chain starts.
    setTabOrder(l_Grid, Check1);
    setTabOrder(Check1, Command3);
    setTabOrder(Command3, command[0]);
    setTabOrder(command[0], command[1]);
    setTabOrder(command[1], command[2]);
    setTabOrder(command[2], herb_but);
    setTabOrder(herb_but, Command6);
    setTabOrder(Command6, Command1[1]);
    setTabOrder(Command1[1], Command1[2]);

    connect(l_Grid, &PrescriptionGridView::Click, this, guard([this] { l_Grid_Click(); }));
    connect(l_Grid, &PrescriptionGridView::DblClick, this, guard([this] { l_Grid_DblClick(); }));
    // Ticked or unticked by the user, by Ear or by the program: the ear rows follow the box.
    connect(Check1, &QCheckBox::toggled, this, guard([this] { Check1_Click(); }));
    connect(Command3, &chameleonButton::Click, this, guard([this] { Command3_Click(); }));
    for (auto [index, button] : command) {
        // The index is copied because C++17 does not let a lambda capture a structured binding.
        // Each button then passes its own number to the shared handler.
        const int i = index;
        connect(button, &chameleonButton::Click, this, guard([this, i] { command_Click(i); }));
    }
    for (auto [index, button] : Command1) {
        const int i = index;
        connect(button, &chameleonButton::Click, this, guard([this, i] { Command1_Click(i); }));
    }
    connect(Command6, &chameleonButton::Click, this, guard([this] { Command6_Click(); }));
    connect(herb_but, &chameleonButton::Click, this, guard([this] { herb_but_Click(); }));
}

PrescriptionPointGrid& L_Pres_form::grid() {
    return l_Grid->grid();
}

// The result points at this window's grid and its callback captures this, so it must not outlive
// the window. The tick state is read at the moment of the call, which is why command_Click asks
// for a new opener each time.
GridOpener L_Pres_form::opener() {
    return {&grid(), Check1->isChecked(), [this] { command[1]->setEnabled(true); }};
}

void L_Pres_form::Form_Load() {
    auto& p = CurrentPrescription;
    const auto& x = ExpertState;
    forms::unload<basic_form>();
    CenterForm(*this);
    // Taken before the syndrome's points replace CurBodyPoints further down; Cancel has no other
    // copy to restore from.
    m_savedBodyPoints = p.CurBodyPoints;

    KnowledgeBase& kb = *DataHandles.KnowledgeDb;
    const auto syndrome = kb.syndromeTreatment(x.CurrentDiagnosis);
    // Without a treatment record the boxes, the grid and the symptom list stay unfilled.
    // CurBodyPoints has not been changed yet, so Cancel then puts back the value it already has.
    if (!syndrome) {
        MsgBox(kNoDiseaseData, vbInformation);
        return;
    }
    ShowValue(Text4, syndrome->type);
    Text5->setPlainText(syndrome->principle);
    Text6->setPlainText(syndrome->pointMethod);
    Text7->setPlainText(syndrome->treatmentMethod);
    p.CurBodyPoints = syndrome->points;

    // Slot 0 is passed over. An array of 11 slots would give a capacity of 10: codes 0 to 9 go to
    // slots 1 to 10 and later ones are not copied. The grid gets the whole list, whatever the
    // capacity.
    const int capacity = int(p.PrescriptionPoints.size()) - 1;
    const QStringList codes = SplitCodeList(p.CurBodyPoints, std::numeric_limits<int>::max());
    for (int i = 0; i < codes.size() && i < capacity; ++i)
        p.PrescriptionPoints[size_t(i + 1)] = codes[i];
    grid().fillBody(codes, KnowledgeBasePoints());

    ShowValue(Text3, CurrentCase.CurDiseaseName);
    ShowValue(Text2, StoredDateText(CurrentCase.CurDiagDate));
    ShowValue(Text1, CurrentCase.CurFirstName + QLatin1Char('.') + CurrentCase.CurLastName);
    // When the expert was skipped there are no entered symptoms to show. A symptom code that the
    // knowledge base does not know is left out, so the list can be shorter than SymptomCodeList.
    if (x.ExpertSkipped == 0) {
        QStringList texts;
        for (const QString& code : x.SymptomCodeList)
            if (const auto s = kb.symptomByCode(code)) texts << s->text;
        AddListItems(List1, texts);
    }
    l_Grid->setFocus();
}

// Lets the grid act on the clicked cell, then publishes the row's code and its kind in
// WindowSelectors for the windows that look a point up. Row 0 is the heading and is ignored.
void L_Pres_form::l_Grid_Click() {
    PrescriptionPointGrid& g = grid();
    const int row = g.Row();
    if (row == 0) return;
    g.click(row, g.Col());
    WindowSelectors.GraphPointIsEar = g.isEarRow(row) ? 1 : 0;
    WindowSelectors.CurrentPointCode = g.code(row);
    // The column is read by click() above, so it may be moved to the code column only after that
    // call.
    g.setCol(PrescriptionPointGrid::CodeColumn);
}

// Opens the point viewer through the same path as the Graph button. A row without a code, such as
// the blank last one, opens nothing. The column is noted first and set again at the end, so the
// current cell stays in the column that was double-clicked.
void L_Pres_form::l_Grid_DblClick() {
    PrescriptionPointGrid& g = grid();
    const int column = g.Col();
    WindowSelectors.CurrentPointCode = g.code(g.Row());
    if (!WindowSelectors.CurrentPointCode.isEmpty()) {
        WindowSelectors.GraphPointIsEar = g.isEarRow(g.Row()) ? 1 : 0;
        command_Click(1);
    }
    g.setCol(column);
}

void L_Pres_form::command_Click(int Index) {
    PrescriptionPointGrid& g = grid();
    auto& w = WindowSelectors;
    switch (Index) {
    case 0:
        w.CurrentPointCode = g.code(g.Row());
        w.HelpFilePath = PointHelpFile();
        Help::show(w.HelpFilePath, Help::Key, PointHelpKey(w.CurrentPointCode));
        return;
    case 1: {
        // The viewer is handed this grid through the opener, so the current cell is noted before
        // the call and put back after it.
        const int row = g.Row(), column = g.Col();
        ShowPointViewer(opener(), kClickPointCode);
        g.setRow(row);
        g.setCol(column);
        return;
    }
    case 2:
        CurrentPrescription.PrescriptionSource = 1;
        ShowPointAdder(opener());
        // The adder works on the grid itself, so the ear count is taken from the rows once it
        // returns and not from an earlier value.
        CurrentPrescription.PrescriptionEarPointCount = qint16(grid().earRowCount());
        return;
    default:
        return;
    }
}

// Brings the ear rows in line with the tick box, then counts them again from the grid so that
// PrescriptionEarPointCount matches what is shown. The current row goes back to the first point
// row, since the rows below may have come or gone.
void L_Pres_form::Check1_Click() {
    auto& p = CurrentPrescription;
    PrescriptionPointGrid& g = grid();
    if (Check1->isChecked()) {
        // With no ear points stored for the disease, ticking the box changes neither the rows nor
        // the count.
        if (p.DiseaseEarPoints.isEmpty()) return;
        // The limit is one less than the number of ear slots because slot 0 is not used: 11 slots
        // would allow 10 codes.
        const QStringList ears = SplitCodeList(p.DiseaseEarPoints, int(p.PrescriptionEarPoints.size()) - 1);
        ExpertState.ListItemCount = qint16(ears.size());
        g.addEarRows(ears);
    } else {
        g.removeEarRows();
    }
    p.PrescriptionEarPointCount = qint16(g.earRowCount());
    g.setRow(1);
}

void L_Pres_form::Command3_Click() {
    // Changing the box emits toggled, which runs Check1_Click through its connection. A direct
    // call here as well would add or remove the rows twice.
    Check1->setChecked(!Check1->isChecked());
}

void L_Pres_form::Command1_Click(int Index) {
    auto& p = CurrentPrescription;
    auto& x = ExpertState;
    if (Index == 1) {
        // The marked points are collected while the window is still shown; a false result leaves
        // the user here with the grid as it is. The last argument tells whether a herbal
        // prescription was begun with herb_but.
        if (!CollectMarkedPoints(grid(), p, p.HerbPrescriptionAccepted != 0)) return;
        // Checked before hiding, so that a missing final prescription window does not leave the
        // user without this one.
        if (!WindowAvailable(QStringLiteral("Comp_Form"))) return;
        // PrescriptionSource stays 1: the final prescription reads this window's grid.
        Hide();
        OpenWindow(QStringLiteral("Comp_Form"), 0);
        return;
    }
    if (Index != 2) return;
    // Cancel undoes what this window put into the shared state: the herbal prescription, if one
    // was begun, and the replaced body points. Both are done before the window is unloaded.
    if (p.HerbPrescriptionAccepted == 1) DropHerbalPrescription();
    p.CurBodyPoints = m_savedBodyPoints;
    Unload();
    if (x.ExpertSkipped == 0) {
        forms::get<Expert>().Show(0);
        return;
    }
    // The flag is cleared before the disease prescription opens, so a later expert run does not
    // inherit the skipped state. In the branch above it is already 0.
    x.ExpertSkipped = 0;
    OpenWindow(QStringLiteral("F_Pres_form"), 0);
}

// Writes one staging row per point, and repeats the disease, patient and syndrome texts in each.
// The values are pushed in the same order as the names in columns, so a column added or moved
// there needs the same change in the rows. Row 0 is the heading: a grid of 5 rows prints rows 1 to
// 3.
void L_Pres_form::Command6_Click() {
    const PrescriptionPointGrid& g = grid();
    StagingPrint print;
    print.table = QStringLiteral("Expert");
    print.columns = QStringList{"DiseaseName", "PatientsName", "PointCode",         "Function",
                                "Type",        "Principle",    "SelectPointMethod", "TreatmentMethod"};
    print.layout = QStringLiteral("expert.rpt");
    print.failure = PrintFailure::PrinterNotReady;
    const QString patient = PrintedPatientName();
    // Every point row, ticked or not; not the blank last row.
    for (int row = 1; row <= g.Rows() - 2; ++row)
        print.rows.push_back({CurrentCase.CurDiseaseName, patient,
                              g.TextMatrix(row, PrescriptionPointGrid::CodeColumn),
                              g.TextMatrix(row, PrescriptionPointGrid::FunctionColumn), Text4->text(),
                              Text5->toPlainText(), Text6->toPlainText(), Text7->toPlainText()});
    PrintThroughStagingTable(print);
}

void L_Pres_form::herb_but_Click() {
    if (!WindowAvailable(QStringLiteral("Herb"))) return;
    // Set only once the window is known to be available. OK reads this flag when it collects the
    // points, and Cancel uses it to decide whether there is a herbal prescription to drop.
    CurrentPrescription.HerbPrescriptionAccepted = 1;
    Form* herb = forms::getByName(QStringLiteral("Herb"));
    if (auto* label = herb->findChild<QLabel*>(QStringLiteral("Label1"))) label->clear();
    // The window is hidden and not unloaded, so the grid with its ticks and the saved body points
    // are kept while the herbal window is in use.
    Hide();
    herb->Show(0);
}
