/*
 * Gathers a treatment from the other open windows, shows it, and saves or prints it. Form_Load
 * empties the slots of CurrentPrescription, then takePoints and takeHerbs refill them from the
 * live grids and put joined texts into the boxes and hidden labels. Save and print read those
 * controls back, so they must be filled first. The source windows have to stay loaded until
 * Form_Load has read them; a successful save unloads them together with this one.
 */
#include "prescription/Comp_Form.h"

#include "controls/chameleonButton.h"
#include "herbs/Herb.h"
#include "herbs/herb_grid.h"
#include "knowledgebase/prescription_lists.h"
#include "platform/forms/handler.h"
#include "platform/forms/key_press.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "platform/system/system.h"
#include "prescription/F_Pres_form.h"
#include "prescription/L_Pres_form.h"
#include "prescription/PrescriptionPic.h"
#include "prescription/final_prescription.h"
#include "prescription/point_grid.h"
#include "prescription/prescription_parts.h"
#include "records/flex_grid.h"
#include "records/patient_data.h"
#include "records/visit_lists.h"
#include "shared/common.h"
#include "shared/knowledge_names.h"
#include "shared/main_menus.h"
#include "shared/printing.h"
#include "shared/program_state.h"
#include "shared/text_entry.h"
#include "shared/window_parts.h"
#include "stores/case_history.h"
#include "stores/knowledge_base.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {
// The slots are numbered from 1, so the last one used is index 60 and the array needs at least 61
// entries.
constexpr int kPointSlots = 60;    // PrescriptionPoints
constexpr int kEarPointSlots = 20; // PrescriptionEarPoints emptied at load

// The windows of a treatment, unloaded in this order when it is saved.
const QStringList kTreatmentWindows{"Comp_Form",   "Herb",   "Expert",           "F_Pres_form",
                                    "L_Pres_form", "record", "frmPatientsBasic", "Sec_diag_Form"};

// The herbal prescription window; nullptr when it is not open. By name and checked: the herbal
// window of this program, not whatever is loaded under its name.
Herb* herbWindow() {
    return qobject_cast<Herb*>(forms::findLoaded(QStringLiteral("Herb")));
}

// The point grid of the window the prescription came from; nullptr for any other source.
const PrescriptionPointGrid* sourceGrid() {
    // The source number alone is not enough: its window may have been closed since. The result
    // points into that window, so it is good only while the window stays loaded.
    switch (CurrentPrescription.PrescriptionSource) {
    case 0:
        if (auto* f = forms::find<F_Pres_form>()) return &f->grid();
        return nullptr;
    case 1:
        if (auto* l = forms::find<L_Pres_form>()) return &l->grid();
        return nullptr;
    default:
        return nullptr;
    }
}
} // namespace

// Each text starts with its own index, so entry 4 is "4 Good easing". Form_Load picks its default
// by index while save passes on the whole text, so order and leading digits must change together.
const QStringList& EffectMarkItems() {
    static const QStringList items{"0 No statement",        "1 No success",  "2 Slight easing",
                                   "3 Satisfactory easing", "4 Good easing", "5 Almost complete healing",
                                   "6 Complete healing!"};
    return items;
}

Comp_Form::Comp_Form() : Form(QStringLiteral("Comp_Form"), Kind::MdiChild) {
    setCaption(QStringLiteral("Final Prescription"));
    setClientSizeTwips(9480, 6900);

    Frame2 = new QGroupBox(QStringLiteral("Result"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(twipsRect(120, 60, 9240, 4800));
    Label4 = NewLabel(Frame2, QStringLiteral("Diagnosis"), twipsRect(120, 375, 1000, 255),
                      QStringLiteral("Label4"));
    Dise_Label = NewShownBox(Frame2, QStringLiteral("Dise_Label"), twipsRect(1140, 330, 7980, 315));
    Label5 =
        NewLabel(Frame2, QStringLiteral("Points"), twipsRect(120, 780, 1000, 255), QStringLiteral("Label5"));
    Text1 = new ShownTextBox(Frame2, QStringLiteral("Text1"), twipsRect(120, 1020, 4320, 1560));
    Label6 =
        NewLabel(Frame2, QStringLiteral("Ear"), twipsRect(120, 2700, 1000, 255), QStringLiteral("Label6"));
    Text2 = new ShownTextBox(Frame2, QStringLiteral("Text2"), twipsRect(120, 2940, 4320, 1560));
    // Over the point lists the pointer is the arrow: they are shown, not typed in.
    for (ShownTextBox* box : {Text1, Text2})
        box->viewport()->setCursor(Qt::ArrowCursor);
    Label8 =
        NewLabel(Frame2, QStringLiteral("Herb"), twipsRect(4680, 780, 1000, 255), QStringLiteral("Label8"));
    R_Grid = NewFlexGrid(Frame2, QStringLiteral("R_Grid"), 3, 2);
    R_Grid->setGeometry(twipsRect(4680, 1020, 4440, 3480));
    SetColumnWidths(R_Grid, {250, 2760, 800});
    // The herb names take the room the grid has beyond its given widths.
    R_Grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    SetCell(R_Grid, 0, 0, QString());
    SetCell(R_Grid, 0, 1, QStringLiteral("Herb"));
    SetCell(R_Grid, 0, 2, QStringLiteral("Dosage"));
    // The codes and dosages the save stores; the grid shows them by name.
    HerbsLable = NewLabel(Frame2, QString(), QRect(), QStringLiteral("HerbsLable"));
    DosagesLab = NewLabel(Frame2, QString(), QRect(), QStringLiteral("DosagesLab"));
    // Hidden but in use: takeHerbs writes both labels, and save and Command3_Click read them back
    // as the treatment's herbs.
    HerbsLable->hide();
    DosagesLab->hide();

    Label9 = NewLabel(this, QStringLiteral("Input Herb Prescription Doses"), twipsRect(240, 5055, 2940, 255),
                      QStringLiteral("Label9"));
    Text6 = new QLineEdit(this);
    Text6->setObjectName(QStringLiteral("Text6"));
    Text6->setGeometry(twipsRect(3240, 5010, 975, 315));
    Text6->setToolTip(QStringLiteral("Input doses of herbal prescription. Default is 1"));
    Label13 = NewLabel(this, QStringLiteral("Enter Treatment Fee This Time"), twipsRect(240, 5490, 2940, 255),
                       QStringLiteral("Label13"));
    Text7 = new QLineEdit(this);
    Text7->setObjectName(QStringLiteral("Text7"));
    Text7->setGeometry(twipsRect(3240, 5445, 1695, 315));
    Text7->setToolTip(QStringLiteral("Input treatment fee that is used in making invoice"));
    Label12 = NewLabel(this, QStringLiteral("Select Treatment Effect Mark"), twipsRect(5400, 5055, 3000, 255),
                       QStringLiteral("Label12"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(twipsRect(5400, 5400, 3720, 330));
    Combo1->setToolTip(QStringLiteral("Evaluate the treatment effect. The mark range is '0--6'"));
    Combo1->addItems(EffectMarkItems());

    constexpr int top = 6240, height = 375;
    Command1 = NewButton(this, QStringLiteral("Command1"), QStringLiteral("Point Prescription Graph"), 240,
                         top, 2235, height);
    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("Ear Prescription Graph"), 2595,
                         top, 2235, height);
    Command3 = NewButton(this, QStringLiteral("Command3"), QStringLiteral("Print"), 4950, top, 1335, height);
    // The keys 1 and 2 are the Index values that command_Click tells apart; the title-bar close
    // uses 2 as well.
    command[1] = NewButton(this, QStringLiteral("command"), QStringLiteral("OK"), 6405, top, 1335, height);
    command[2] =
        NewButton(this, QStringLiteral("command"), QStringLiteral("Cancel"), 7860, top, 1335, height);

    setTabOrder(Text6, Text7);
    setTabOrder(Text7, Combo1);
    setTabOrder(Combo1, command[1]);
    setTabOrder(command[1], command[2]);
    setTabOrder(command[2], Command3);
    setTabOrder(Command3, Command1);
    setTabOrder(Command1, Command2);

    // The key is handed over by reference so that the length limit can change it before the box
    // takes it.
    onKeyPress(Text6, [this](int& k) { Text6_KeyPress(k); });
    onKeyPress(Text7, [this](int& k) { Text7_KeyPress(k); });
    // Pasted and dropped text is held to the same limits as typed text.
    LimitLength(Text6, kDosesLength);
    LimitLength(Text7, kFeeLength);
    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
    connect(Command2, &chameleonButton::Click, this, guard([this] { Command2_Click(); }));
    connect(Command3, &chameleonButton::Click, this, guard([this] { Command3_Click(); }));
    for (auto [index, button] : command) {
        // Copied because a structured binding can not be captured by a lambda before C++20, and
        // captured by value so that each button keeps its own number after the loop.
        const int i = index;
        connect(button, &chameleonButton::Click, this, guard([this, i] { command_Click(i); }));
    }
}

void Comp_Form::Form_Load() {
    const auto& c = CurrentCase;
    auto& p = CurrentPrescription;
    CenterForm(*this);
    // An accepted herbal prescription is read from its live grid or not at all: the treatment is
    // never saved with its herbs left out or taken from elsewhere.
    Herb* herb = p.HerbPrescriptionAccepted == 1 ? herbWindow() : nullptr;
    // Tested before any slot is emptied, so going back from here leaves the shared prescription as
    // it was.
    if (p.HerbPrescriptionAccepted == 1 && !herb) {
        MsgBox(kHerbalPrescriptionGone, vbExclamation);
        back();
        return;
    }
    // Index 1 is "1 No success", the mark that is saved when the user picks no other.
    Combo1->setCurrentIndex(1);
    // takePoints writes only as many slots as there are marked points. With 5 points now and 8
    // before, slots 6 to 8 would keep the old ones without this loop.
    for (int i = 1; i <= kPointSlots; ++i)
        p.PrescriptionPoints[size_t(i)].clear();
    // Emptied here because takeHerbs, which fills these slots, runs only for an accepted herbal
    // prescription.
    fillSlots(p.PrescriptionHerbs, {});
    for (int i = 1; i <= kEarPointSlots; ++i)
        p.PrescriptionEarPoints[size_t(i)].clear();
    ShowValue(Dise_Label, c.CurDiseaseName);
    takePoints();
    if (herb)
        takeHerbs(herb->grid());
    else
        Text6->setEnabled(false);
    // Set even when the box is disabled, because save checks and stores its text in either case: 0
    // doses without herbs, 1 as the default with them.
    Text6->setText(p.HerbPrescriptionAccepted == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    setCaption(FinalPrescriptionCaption(c.CurSex, c.CurFirstName, c.CurLastName));
    // The first box to fill has the focus, its default selected so that typing replaces it.
    QLineEdit* first = Text6->isEnabled() ? Text6 : Text7;
    first->setFocus();
    first->selectAll();
}

// Copies the marked points into the shared slots, counts and texts. Without a source window the
// lists stay empty, and the same steps then give zero counts, empty boxes and disabled chart
// buttons.
void Comp_Form::takePoints() {
    auto& p = CurrentPrescription;
    MarkedPoints marked;
    if (const PrescriptionPointGrid* grid = sourceGrid()) marked = grid->markedPoints();
    // The prescription windows let no more through than the slots hold.
    marked.body = marked.body.mid(0, kPointSlots);
    marked.ear = marked.ear.mid(0, kEarPointSlots);
    // The list counts from 0 and the slots from 1: the first marked point goes to slot 1, the
    // sixtieth to slot 60.
    for (int i = 0; i < marked.body.size(); ++i)
        p.PrescriptionPoints[size_t(i + 1)] = marked.body[i];
    for (int i = 0; i < marked.ear.size(); ++i)
        p.PrescriptionEarPoints[size_t(i + 1)] = marked.ear[i];
    // Taken after the cut to the slot limits, so the counts never exceed 60 and 20 and fit a
    // qint16. The window keeps its own pair for the charts.
    LoadedPointCount = int(marked.body.size());
    LoadedEarPointCount = int(marked.ear.size());
    ExpertState.ListItemCount = qint16(LoadedPointCount);
    p.PrescriptionPointCount = qint16(LoadedPointCount);
    p.ChosenEarPointCount = qint16(LoadedEarPointCount);
    // The shared text and the box get the same string; save and print later take it from the box.
    p.CurCasePoints = JoinBottomUp(marked.body);
    p.CurEarPoints = JoinBottomUp(marked.ear);
    Text1->setText(p.CurCasePoints);
    Text2->setText(p.CurEarPoints);
    // A chart can be opened only when there is at least one point of its kind to show.
    Command1->setEnabled(!p.CurCasePoints.isEmpty());
    Command2->setEnabled(!p.CurEarPoints.isEmpty());
}

// Turns the marked rows of the herbal grid into names, codes and dosages, then fills the slots,
// the visible grid and the hidden labels from that one result. The herb table is read once and
// each name is looked up in it.
void Comp_Form::takeHerbs(const HerbPrescriptionGrid& herbGrid) {
    auto& p = CurrentPrescription;
    const auto table = DataHandles.KnowledgeDb->herbs();
    const FinalHerbs herbs =
        TakeMarkedHerbs(herbGrid.markedRows(), PinYinHerbNames(),
                        [&table](const QString& name, bool pinYin) -> std::optional<QString> {
                            // The name is searched as PinYin or not, as the caller of this lookup
                            // says. A name the table does not hold gives no code, and
                            // TakeMarkedHerbs deals with that.
                            if (const auto h = FindHerb(table, name, pinYin)) return h->code;
                            return std::nullopt;
                        });
    fillSlots(p.PrescriptionHerbs, herbs.names);
    fillSlots(p.PrescriptionDosages, herbs.dosages);
    // Slot 0 is not used, so an array of n + 1 entries holds n herbs. The count is held to that,
    // which keeps it in step with the slots.
    const int count = int(qMin(herbs.names.size(), qsizetype(p.PrescriptionHerbs.size() - 1)));
    p.PrescriptionHerbCount = qint16(count);
    // Tells the case whether the treatment has herbs: an accepted prescription with no marked herb
    // still gives 0.
    CurrentCase.CurAgent = count != 0 ? 1 : 0;
    // Row 0 holds the headings, so 3 herbs need 4 rows and herb i stands in row i + 1.
    R_Grid->setRowCount(count + 1);
    for (int i = 0; i < count; ++i) {
        SetCell(R_Grid, i + 1, 1, herbs.names[i]);
        // The blank in front only sets the dosage off from the cell's edge; the stored dosages
        // below are joined without it.
        SetCell(R_Grid, i + 1, 2, QLatin1Char(' ') + herbs.dosages[i]);
    }
    p.CurHerbs = herbs.codes.join(QLatin1Char(','));
    p.CurDosages = herbs.dosages.join(QLatin1Char(','));
    ShowValue(HerbsLable, p.CurHerbs);
    ShowValue(DosagesLab, p.CurDosages);
}

void Comp_Form::Text6_KeyPress(int& KeyAscii) {
    InputLengthLimit(KeyAscii, Text6, int(Text6->text().size()), kDosesLength);
}

void Comp_Form::Text7_KeyPress(int& KeyAscii) {
    InputLengthLimit(KeyAscii, Text7, int(Text7->text().size()), kFeeLength);
}

// An Index other than 1 and 2 does nothing.
void Comp_Form::command_Click(int Index) {
    if (Index == 1) save();
    if (Index == 2) back();
}

// Checks the input, writes the treatment to the case history, and only then clears the case and
// closes the windows. This order must stay: once the windows are unloaded, the typed values can
// not be saved again.
void Comp_Form::save() {
    auto& c = CurrentCase;
    const SaveCheck check = CheckFeeAndDoses(Text7->text(), Text6->text());
    if (check != SaveCheck::Passed) {
        MsgBox(SaveCheckMessage(check), vbInformation);
        // Only a fee that is not a number is wiped for a new entry; after any other failed check
        // the boxes keep what was typed.
        if (check == SaveCheck::FeeNotNumber) {
            Text7->clear();
            Text7->setFocus();
        }
        return;
    }
    if (c.CurDiseaseName.isEmpty()) {
        MsgBox(kNoDiseaseToSave, vbExclamation);
        return;
    }
    // Built from the controls, not from the shared state, so what is saved is what the window
    // shows. The effect mark goes in as its full text.
    CaseHistory::TreatmentRecord treatment =
        TreatmentToSave({Text1->text(), Text2->text(), HerbsLable->text(), DosagesLab->text(), Text6->text(),
                         Text7->text(), Combo1->currentText()});
    CaseHistory& cases = *DataHandles.CaseDb;
    // The window stays, with everything typed, until the case history holds the treatment; a
    // failed write is reported by the handler and changes nothing.
    if (c.IsFollowUpVisit == 0) {
        // A first visit is dated today, as yyyy-MM-dd, before the record is handed over. The clock
        // is asked through sys(), so a test can set the day.
        treatment.diagDate = sys().now().date().toString(Qt::ISODate);
        cases.saveFirstVisit(PatientDataOf(c), treatment);
    } else {
        cases.saveFollowUpVisit(PatientDataOf(c), treatment);
    }
    // Date and mark come from the record that was written, not from the boxes.
    c.CurDiagDate = treatment.diagDate;
    c.CurPmark = treatment.pmark;
    RefreshCaseTableEmpty();

    ClearCaseState();
    // The first name is this window's own, so it is unloaded while its method still runs. What
    // follows uses only shared state; no control or member may be touched from here on.
    for (const QString& name : kTreatmentWindows)
        forms::unloadByName(name);
    // Otherwise the next treatment's Form_Load would look for a herbal window that has just been
    // closed.
    CurrentPrescription.HerbPrescriptionAccepted = 0;
    EnableMainMenus();
}

// Any source other than 1 leads to F_Pres_form, also one for which sourceGrid finds no window.
// After Unload only shared state is read, not this window's members.
void Comp_Form::back() {
    Unload();
    OpenWindow(CurrentPrescription.PrescriptionSource == 1 ? QStringLiteral("L_Pres_form")
                                                           : QStringLiteral("F_Pres_form"),
               0);
}

void Comp_Form::Command1_Click() {
    // The first argument chooses the chart, 1 for the body and 2 for the ear; the count is the one
    // read at load.
    OpenPrescriptionChart(1, LoadedPointCount);
}

void Comp_Form::Command2_Click() {
    OpenPrescriptionChart(2, LoadedEarPointCount);
}

// Prints what the window shows at this moment. It neither saves nor checks the doses, so printing
// can come before OK.
void Comp_Form::Command3_Click() {
    const auto& c = CurrentCase;
    const QString herbs = HerbsLable->text();
    const QString dosages = DosagesLab->text();
    QString herbText;
    // Without herbs the codes are not looked up and the herb column is printed empty.
    if (!herbs.isEmpty()) {
        // The labels hold codes, but the patient's sheet needs names, so the codes are resolved
        // first and HerbLine asks for each name through the lambda.
        const NamedHerbs named = PutVisitHerbsInSlots(herbs, dosages);
        herbText = HerbLine(herbs, dosages, [&named](const QString& code) { return named.nameOf(code); });
    }
    StagingPrint print;
    print.table = QStringLiteral("result");
    print.columns = ResultColumns();
    // The single row joins first and last name with a dot and carries today's date, not a date
    // stored with the case.
    print.rows = {ResultRow(c.CurFirstName + QLatin1Char('.') + c.CurLastName, Text1->text(), Text2->text(),
                            herbText, Text6->text(), ShowDate(sys().now().date()), Dise_Label->text())};
    print.layout = QStringLiteral("Result.rpt");
    print.destination = 0;
    print.failure = PrintFailure::ErrorReport;
    PrintThroughStagingTable(print);
}
