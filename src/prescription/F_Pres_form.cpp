/*
 * Lets points be marked for a treatment and leads on to the windows that complete the
 * prescription. Form_Load reads the case's earlier treatments of the disease and fills the grid;
 * choosing a treatment in Combo1 rebuilds the body rows, and Check1 adds or removes the ear rows
 * below them. State passes to other windows through CurrentPrescription, ExpertState and
 * WindowSelectors, so it is set before a window opens and taken back if the window does not open.
 * handOver does the hiding and reopening for the expert, herbal and final prescription steps.
 */
#include "prescription/F_Pres_form.h"

#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/send_keys.h"
#include "platform/forms/twips.h"
#include "prescription/point_grid.h"
#include "prescription/prescription_parts.h"
#include "prescription/treatment_state.h"
#include "shared/common.h"
#include "shared/main_menus.h"
#include "shared/printing.h"
#include "shared/program_state.h"
#include "shared/text_compare.h"
#include "shared/text_entry.h"
#include "shared/window_parts.h"
#include "stores/case_history.h"
#include "stores/knowledge_base.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTimer>

namespace {
constexpr GridWidths kFilledWidths{320, 530, 4420, 5030};
constexpr int kBodyPointSlots = 60;   // PrescriptionPoints, OldPointList
constexpr int kDiseaseEarPoints = 20; // ear points of the disease shown
constexpr int kOldEarPointSlots = 40; // OldEarPointList
constexpr int kSyndromeSlots = 10;    // DiseaseSyndromes

const QString kGridHint = QStringLiteral("Clik first column for selecting points into the prescription, and "
                                         "double click the point code for inquiring Information and graph.");
const QString kHistoryTip =
    QStringLiteral("Clicking and selecting treatment times, the old prescription will be shown");
} // namespace

F_Pres_form::F_Pres_form() : Form(QStringLiteral("F_Pres_form"), Kind::MdiChild) {
    setCaption(QStringLiteral("Make Prescription"));
    setClientSizeTwips(11520, 6720);

    Label2 = NewLabel(this, QString(), twipsRect(240, 150, 8000, 330), QStringLiteral("Label2"));
    QFont bold = Label2->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 1);
    Label2->setFont(bold);
    Label3 = NewLabel(this, kGridHint, twipsRect(240, 540, 11040, 480), QStringLiteral("Label3"));
    Label3->setWordWrap(true);

    r_Grid = new PrescriptionGridView(this, QStringLiteral("r_Grid"), kFilledWidths);
    r_Grid->setGeometry(twipsRect(240, 1080, 11040, 4320));

    Label1 = NewLabel(this, QStringLiteral("Treatment times:"), twipsRect(240, 5580, 1620, 285),
                      QStringLiteral("Label1"));
    Label1->setToolTip(kHistoryTip);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setToolTip(kHistoryTip);
    Combo1->setGeometry(twipsRect(1920, 5520, 900, 330));
    Check1 = new QCheckBox(QStringLiteral("&Auricular Treat"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(twipsRect(3180, 5550, 1800, 285));
    Command3 = NewButton(this, QStringLiteral("Command3"), QStringLiteral("Ear"), 5040, 5505, 975, 360);
    countsLab = new QLabel(this);
    countsLab->setObjectName(QStringLiteral("countsLab"));
    countsLab->hide();

    // The buttons in one row: graph, Add Points, Expert, Herb, Print, OK, Cancel.
    constexpr int top = 6120, width = 1395, height = 375, step = 1515;
    int left = 240;
    // Gives the present position and moves on by one step, so the order of the calls below is the
    // order on screen. The seven buttons start at 240, 1755, 3270 and so on to 9330, with gaps of
    // 120; the last ends at 10725, inside the width of 11520.
    auto next = [&] {
        const int at = left;
        left += step;
        return at;
    };
    command[1] =
        NewButton(this, QStringLiteral("command"), QStringLiteral("graph"), next(), top, width, height);
    command[2] =
        NewButton(this, QStringLiteral("command"), QStringLiteral("Add Points"), next(), top, width, height);
    command[3] =
        NewButton(this, QStringLiteral("command"), QStringLiteral("Expert"), next(), top, width, height);
    Command1 =
        NewButton(this, QStringLiteral("Command1"), QStringLiteral("Herb"), next(), top, width, height);
    Command2 =
        NewButton(this, QStringLiteral("Command2"), QStringLiteral("Print"), next(), top, width, height);
    command[4] = NewButton(this, QStringLiteral("command"), QStringLiteral("OK"), next(), top, width, height);
    command[5] =
        NewButton(this, QStringLiteral("command"), QStringLiteral("Cancel"), next(), top, width, height);

    setTabOrder(r_Grid, Combo1);
    setTabOrder(Combo1, Check1);
    setTabOrder(Check1, Command3);
    setTabOrder(Command3, command[1]);
    setTabOrder(command[1], command[2]);
    setTabOrder(command[2], command[3]);
    setTabOrder(command[3], Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, command[4]);
    setTabOrder(command[4], command[5]);

    connect(r_Grid, &PrescriptionGridView::Click, this, guard([this] { r_Grid_Click(); }));
    connect(r_Grid, &PrescriptionGridView::DblClick, this, guard([this] { r_Grid_DblClick(); }));
    // A choice rebuilds the grid, dropping the marks, the ear rows and the herbal prescription made
    // since: only a deliberate one.
    RunOnChoice(Combo1, guard([this] { Combo1_Click(); }));
    // Ticked or unticked by the user, the Ear button or a choice of treatment alike.
    connect(Check1, &QCheckBox::toggled, this, guard([this] { Check1_Click(); }));
    connect(Command3, &chameleonButton::Click, this, guard([this] { Command3_Click(); }));
    // The map keys 1 to 5 are the numbers that command_Click switches on. Herb and Print are not
    // in the map and have handlers of their own.
    for (auto [index, button] : command) {
        const int i = index;
        connect(button, &chameleonButton::Click, this, guard([this, i] { command_Click(i); }));
    }
    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
    connect(Command2, &chameleonButton::Click, this, guard([this] { Command2_Click(); }));
}

// The grid belongs to r_Grid, so the reference is good only as long as this window is loaded.
PrescriptionPointGrid& F_Pres_form::grid() {
    return r_Grid->grid();
}

// Fills the grid with the disease's points first, then adds the treatment list and selects its
// last entry, the new treatment. If reading the stores fails, the error is reported and the window
// stays open with whatever was filled by then.
void F_Pres_form::Form_Load() {
    const auto& c = CurrentCase;
    auto& p = CurrentPrescription;
    forms::unloadByName(QStringLiteral("basic_form"));
    CenterForm(*this);
    // The entered symptoms go with the window, so a diagnosis started from here begins with an
    // empty list.
    forms::unloadByName(QStringLiteral("Expert"));
    // A herbal prescription accepted for an earlier treatment is no part of this one.
    if (p.HerbPrescriptionAccepted == 1) DropHerbalPrescription();
    try {
        // The disease's visits however they spell its name, regardless of case.
        const FoldedName disease(c.CurDiseaseName);
        history = TreatmentHistory(DataHandles.CaseDb->diseaseTreatments(
            c.CurCaseId, [&](const QString& name) { return disease.matches(name); }));
        OldPoints = history.latestPoints();
        const QStringList codes = SplitCodeList(p.CurBodyPoints, kBodyPointSlots);
        ExpertState.ListItemCount = qint16(codes.size());
        grid().fillBody(codes, KnowledgeBasePoints());
        Combo1->addItems(history.entries());
        // Hiding Combo1 also serves as the record that there is no earlier treatment to look at:
        // historyView and Command1_Click test for it.
        if (OldPoints.isEmpty()) {
            Combo1->hide();
            Label1->hide();
        }
        if (Combo1->count() > 0) {
            // The handler is called directly because RunOnChoice reacts only to a deliberate
            // choice, not to an index set by code.
            Combo1->setCurrentIndex(Combo1->count() - 1);
            Combo1_Click();
        }
        Label2->setText(QStringLiteral("Prescription for ") + Salutation(c.CurSex) + c.CurFirstName +
                        QLatin1Char(' ') + c.CurLastName);
    } catch (const AppError& e) {
        ErrorReportBox(e);
    }
    r_Grid->setFocus();
}

// The last entry stands for the new treatment. With four entries, indexes 0 to 2 are earlier
// treatments and 3 is the new one; -1 means no choice. isHidden() is used because isVisible()
// would also be false while the window itself is not on screen, as during loading.
bool F_Pres_form::historyView() const {
    return !Combo1->isHidden() && Combo1->currentIndex() >= 0 &&
           Combo1->currentIndex() != Combo1->count() - 1;
}

// Null whenever the new treatment is in view or the list is hidden, so callers must test the
// result.
const EarlierTreatment* F_Pres_form::treatmentInView() const {
    return historyView() ? history.treatmentAt(Combo1->currentIndex()) : nullptr;
}

// Bundles what the point viewer and the point adder get from this window: the grid, whether ear
// points are ticked at this moment, and a callback that enables the graph button. It points into
// this window and must not outlive it.
GridOpener F_Pres_form::opener() {
    return GridOpener{&grid(), Check1->isChecked(), [this] { command[1]->setEnabled(true); }};
}

void F_Pres_form::r_Grid_Click() {
    PrescriptionPointGrid& g = grid();
    const int row = g.Row();
    const int column = g.Col();
    // A click that the grid does not accept leaves the selectors and the current column as they
    // were.
    if (!g.click(row, column)) return;
    auto& w = WindowSelectors;
    // Only a click in the mark column changes the current point, while the ear flag follows every
    // accepted click.
    if (column == PrescriptionPointGrid::MarkColumn) w.CurrentPointCode = g.code(row);
    w.GraphPointIsEar = g.isEarRow(row) ? 1 : 0;
    g.setCol(PrescriptionPointGrid::LocationColumn);
}

void F_Pres_form::r_Grid_DblClick() {
    PrescriptionPointGrid& g = grid();
    const int row = g.Row();
    // Row 0 is the heading. The blank row below the points passes this test but has no code, and
    // is stopped by the check for an empty code.
    if (row == 0) return;
    auto& w = WindowSelectors;
    w.CurrentPointCode = g.code(row);
    if (w.CurrentPointCode.isEmpty()) return;
    // The code and the ear flag must both be in WindowSelectors before the call, since
    // command_Click(1) carries neither of them.
    w.GraphPointIsEar = g.isEarRow(row) ? 1 : 0;
    command_Click(1);
}

// Rebuilds the body rows for the chosen entry. The box is unticked first, because its handler runs
// inside setChecked and so removes the ear rows before fillBody starts; when it is already
// unticked, no signal is sent and nothing happens.
void F_Pres_form::Combo1_Click() {
    auto& p = CurrentPrescription;
    // Ticked, the box's handler takes the ear rows away.
    Check1->setChecked(false);
    if (p.HerbPrescriptionAccepted == 1) DropHerbalPrescription();
    try {
        const QStringList codes = SplitCodeList(p.CurBodyPoints, kBodyPointSlots);
        // This counter is shared: here it holds the number of body points, in Check1_Click the ear
        // points, in Command1_Click the syndromes and in the expert window the entered symptoms.
        // It is valid only until the next of these runs.
        ExpertState.ListItemCount = qint16(codes.size());
        QStringList earlier;
        // An entry without an earlier treatment gives null; the list of earlier points then stays
        // empty and OldPoints keeps its previous value.
        if (const EarlierTreatment* t = history.treatmentAt(Combo1->currentIndex())) {
            OldPoints = t->pointers;
            earlier = SplitCodeList(OldPoints, kBodyPointSlots);
        }
        // The new treatment shows the disease's points unmarked.
        grid().fillBody(codes, KnowledgeBasePoints(), earlier);
    } catch (const AppError& e) {
        ErrorReportBox(e);
    }
}

// Runs on each change of the box, whoever made it. Ticking adds the disease's ear points, with
// those of the earlier treatment in view passed along for marking; unticking removes the ear rows.
// PrescriptionEarPointCount is taken from the grid after either step, so it matches the rows
// present.
void F_Pres_form::Check1_Click() {
    auto& p = CurrentPrescription;
    PrescriptionPointGrid& g = grid();
    const EarlierTreatment* inView = treatmentInView();
    if (Check1->isChecked()) {
        QStringList earlier;
        if (historyView()) {
            // Replaced only while an earlier treatment is in view; for the new treatment the last
            // value remains and no earlier points are passed to the grid.
            OldEarPoints = inView ? inView->earpoints : QString();
            earlier = SplitCodeList(OldEarPoints, kOldEarPointSlots);
        }
        if (p.DiseaseEarPoints.isEmpty()) {
            MsgBox(kNoEarPrescription, vbInformation);
            Check1->setEnabled(false);
            return;
        }
        const QStringList ear = SplitCodeList(p.DiseaseEarPoints, kDiseaseEarPoints);
        ExpertState.ListItemCount = qint16(ear.size());
        g.addEarRows(ear, earlier);
        p.PrescriptionEarPointCount = qint16(g.earRowCount());
        // Puts the current cell on the row after the last point, below the ear rows just added.
        g.setRow(g.blankRow());
        g.setCol(PrescriptionPointGrid::CodeColumn);
        return;
    }
    if (!historyView() && OldEarPoints.isEmpty() && p.DiseaseEarPoints.isEmpty()) {
        MsgBox(kNoEarPrescription, vbInformation);
        Check1->setEnabled(false);
        return;
    }
    g.removeEarRows();
    p.PrescriptionEarPointCount = qint16(g.earRowCount());
}

void F_Pres_form::Command3_Click() {
    if (Check1->isChecked()) {
        Check1->setChecked(false);
        return;
    }
    // Check1_Click runs inside this call, so the ear rows are already in the grid when the focus
    // moves there and the key presses are queued. The timer is tied to r_Grid and does not fire if
    // the grid has been destroyed meanwhile.
    Check1->setChecked(true);
    r_Grid->setFocus();
    // After this handler the grid moves down to show the ear points.
    QTimer::singleShot(0, r_Grid, [grid = r_Grid] { SendKeys(QStringLiteral("{down}").repeated(15), grid); });
}

// The numbers are used beyond the buttons: a double click in the grid calls 1 and the title-bar
// close calls 5.
void F_Pres_form::command_Click(int Index) {
    switch (Index) {
    case 1:
        ShowPointViewer(opener(), kSelectPoints);
        return;
    case 2:
        ShowPointAdder(opener());
        return;
    case 3:
        expert();
        return;
    case 4:
        accept();
        return;
    case 5:
        cancel();
        return;
    default:
        return;
    }
}

// Returns true only when the other window was opened. If opening fails after this window was
// hidden, it is shown again, so the user is not left without a window. Callers undo the state they
// set in advance when the result is false.
bool F_Pres_form::handOver(const QString& name) {
    // A window that is not part of this version says so; the visit stays here, in view.
    if (!WindowAvailable(name)) return false;
    Hide();
    if (OpenWindow(name, 0)) return true;
    Show(0);
    return false;
}

// Makes the same three-way decision as Expert::Form_Load, but before leaving this window. A
// disease that cannot be diagnosed is reported here, and one with a single syndrome goes straight
// to L_Pres_form without loading the expert.
void F_Pres_form::expert() {
    auto& p = CurrentPrescription;
    auto& x = ExpertState;
    if (p.HerbPrescriptionAccepted == 1) DropHerbalPrescription();
    const qint16 disease = CurrentCase.CurDiseaseNo;
    const auto symptoms = DataHandles.KnowledgeDb->diseaseSymptomCodes(disease);
    // A disease with one syndrome needs no diagnosis: its first syndrome is the result; without
    // one the expert has nothing to show for this disease either.
    const auto syndrome =
        symptoms && symptoms->isNull() ? DataHandles.KnowledgeDb->firstSyndrome(disease) : std::nullopt;
    // The syndrome is looked up only when the symptom value is null. For a disease with symptoms
    // it is therefore empty too, which is why it counts as missing only together with isNull().
    if (!symptoms || (symptoms->isNull() && !syndrome)) {
        MsgBox(kExpertNotForDisease, vbInformation);
        p.PrescriptionSource = 0;
        x.ExpertSkipped = 0;
        return;
    }
    // Set in advance because the next window opens inside handOver; both branches below put it
    // back to 0 if that fails.
    p.PrescriptionSource = 1;
    if (!symptoms->isNull()) {
        // The expert runs: no syndrome is taken without it.
        x.ExpertSkipped = 0;
        if (!handOver(QStringLiteral("Expert"))) p.PrescriptionSource = 0;
        return;
    }
    x.CurrentDiagnosis = *syndrome;
    // The slots are counted from 1, so the single syndrome goes into slot 1 and ListItemCount
    // becomes 1.
    p.DiseaseSyndromes[1] = x.CurrentDiagnosis;
    x.ListItemCount = 1;
    x.ExpertSkipped = 1;
    if (!handOver(QStringLiteral("L_Pres_form"))) {
        p.PrescriptionSource = 0;
        x.ExpertSkipped = 0;
    }
}

void F_Pres_form::accept() {
    auto& p = CurrentPrescription;
    // If the marks are not accepted, nothing further changes and the window stays open. On success
    // the disease choice, record, is unloaded only after Comp_Form has opened, so a failed
    // hand-over leaves it as it was.
    if (!CollectMarkedPoints(grid(), p, p.HerbPrescriptionAccepted == 1)) return;
    p.PrescriptionSource = 0;
    // Hidden, not unloaded: the final prescription reads r_Grid.
    if (handOver(QStringLiteral("Comp_Form"))) forms::unloadByName(QStringLiteral("record"));
}

// After Unload() only global state is used. The visit type decides which disease choice opens:
// IsFollowUpVisit 0 leads to record, any other value to Sec_diag_Form.
void F_Pres_form::cancel() {
    Unload();
    forms::unloadByName(QStringLiteral("Herb"));
    ResetPrescriptionOnCancel();
    OpenWindow(CurrentCase.IsFollowUpVisit == 0 ? QStringLiteral("record") : QStringLiteral("Sec_diag_Form"),
               0);
}

// Prepares the herbal prescription and opens Herb. HerbPrescriptionAccepted is set to 1 at the
// start and returned to 0 if the disease has no herbal prescription or the window does not open;
// while it is 1, a new choice of treatment or a start of the expert drops the herbal prescription.
void F_Pres_form::Command1_Click() {
    auto& p = CurrentPrescription;
    auto& x = ExpertState;
    p.PrescriptionSource = 0;
    p.HerbPrescriptionAccepted = 1;
    // Emptied first, so that when no treatment list is shown, no herbs or dosages from an earlier
    // use remain.
    for (QString* s : {&p.PrevVisitHerbsA, &p.PrevVisitDosagesA, &p.PrevVisitHerbsB, &p.PrevVisitDosagesB})
        s->clear();
    const qint16 disease = CurrentCase.CurDiseaseNo;
    if (!DataHandles.KnowledgeDb->hasHerbalPrescription(disease)) {
        MsgBox(kNoHerbalPrescription, vbInformation);
        p.HerbPrescriptionAccepted = 0;
        return;
    }
    const QStringList syndromes = DataHandles.KnowledgeDb->diseaseSyndromes(disease, kSyndromeSlots);
    // All ten slots are written: with three syndromes, slots 1 to 3 take entries 0 to 2 of the
    // list and slots 4 to 10 are emptied of the previous disease's names.
    for (int i = 1; i <= kSyndromeSlots; ++i)
        p.DiseaseSyndromes[size_t(i)] = i <= syndromes.size() ? syndromes[i - 1] : QString();
    x.ListItemCount = qint16(syndromes.size());
    countsLab->setText(QString::number(syndromes.size()));
    // With a list shown, the entry chosen in it supplies the diagnosis, herbs and dosages, and the
    // A and B fields start with the same text. With a hidden list, CurrentDiagnosis stays as it
    // was.
    if (!Combo1->isHidden()) {
        const HerbalHandOver h = HandOverOf(history.treatmentAt(Combo1->currentIndex()));
        x.CurrentDiagnosis = h.diagnosis;
        p.PrevVisitHerbsB = p.PrevVisitHerbsA = h.herbs;
        p.PrevVisitDosagesB = p.PrevVisitDosagesA = h.dosages;
    }
    if (!handOver(QStringLiteral("Herb"))) p.HerbPrescriptionAccepted = 0;
}

// Prints the grid as it stands, not the collected prescription. Nothing in the window or the
// shared state is changed.
void F_Pres_form::Command2_Click() {
    const PrescriptionPointGrid& g = grid();
    StagingPrint print;
    print.table = QStringLiteral("PointPres");
    // The values of each row below are added in this order, so a change to one needs the same
    // change to the other.
    print.columns = {"DiseaseName", "PatientsName", "PointCode", "Function"};
    const QString patient = PrintedPatientName();
    // Every data row, marked or not, body and ear rows alike.
    for (int row = 1; row < g.blankRow(); ++row)
        print.rows.push_back({CurrentCase.CurDiseaseName, patient, g.code(row),
                              g.TextMatrix(row, PrescriptionPointGrid::FunctionColumn)});
    print.layout = QStringLiteral("point.rpt");
    print.destination = 0;
    print.failure = PrintFailure::PrinterNotReady;
    PrintThroughStagingTable(print);
}
