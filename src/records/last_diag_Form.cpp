/*
 * Prints a patient's visits within a period by way of a staging table. The window supplies the
 * patient, picked from the list or through the search box, and two dates; the print button then
 * reads the visits and the patient's card from the case history. PatientRecordRows flattens them
 * into one row per visit, in the column order of PatientRecordColumns, and the rows go with the
 * table name and the layout to PrintThroughStagingTable. A double click only settles the patient,
 * and leaving the window clears the case state.
 */
#include "records/last_diag_Form.h"

#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "platform/system/system.h"
#include "records/flex_grid.h"
#include "records/patient_list.h"
#include "records/visit_lists.h"
#include "shared/common.h"
#include "shared/date_picker.h"
#include "shared/main_menus.h"
#include "shared/printing.h"
#include "shared/program_state.h"
#include "shared/text_entry.h"
#include "shared/whole_texts.h"
#include "stores/case_history.h"
#include "stores/practice_db.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {
// Used both for emptying the table and for printing, so the two steps work on the same table.
const QString kStagingTable = QStringLiteral("PatientRecords");
} // namespace

const QStringList& PatientRecordColumns() {
    // Values are matched to these names by position: PatientRecordRows must supply 21 values in
    // this order. A column added, dropped or moved here needs the same change there, or later
    // values land under the wrong names.
    static const QStringList columns{
        "FromTime",  "ToTime",    "PatientName", "CaseID",    "DiagDate", "DiseaseName", "BirthDate",
        "Telephone", "FaxNumber", "Address",     "Email",     "Remark",   "InsuranceCo", "InsuranceNo",
        "Zipcode",   "City",      "Pointers",    "Earpoints", "herbs",    "Agent",       "Pmark"};
    return columns;
}

std::vector<db::Params> PatientRecordRows(const PatientCard& patient, const std::vector<VisitRecord>& visits,
                                          const QString& fromText, const QString& toText) {
    // No blank is added after the salutation, so any gap there has to be part of what Salutation
    // returns. First and last name are parted by a blank here, not by the dot of the list items.
    const QString name = Salutation(patient.sex) + patient.firstName + QLatin1Char(' ') + patient.lastName;
    std::vector<db::Params> rows;
    rows.reserve(visits.size());
    // Rows keep the order of the visits, and no visits give no rows. Remark is taken from the
    // visit, while contact and insurance data come from the patient and repeat in each row. Agent
    // passes through a signed 16-bit number before it is widened, so it is stored within -32768 to
    // 32767.
    for (const VisitRecord& v : visits) {
        // Each visit pairs its own herbs with its own dosages: nothing carries over between visits.
        rows.push_back({fromText,
                        toText,
                        name,
                        patient.caseId,
                        StoredDateText(v.diagDate),
                        v.diseaseName,
                        StoredDateText(patient.birthDate),
                        patient.telephone,
                        patient.faxNumber,
                        patient.address,
                        patient.email,
                        v.remark,
                        patient.insuranceCo,
                        patient.insuranceNo,
                        patient.zipcode,
                        patient.city,
                        v.pointers,
                        v.earpoints,
                        HerbLine(v.herbs, v.dosage),
                        qint64(qint16(v.agent)),
                        v.pmark});
    }
    return rows;
}

last_diag_Form::last_diag_Form() : Form(QStringLiteral("last_diag_Form")) {
    setCaption(QStringLiteral("Output Patient's Records"));
    setClientSizeTwips(7425, 5475);
    Frame1 = new QGroupBox(QStringLiteral("Select patient"), this);
    Frame1->setGeometry(twipsRect(120, 120, 7095, 5175));
    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipsRect(120, 360, 3015, 315));
    SetPaleGreen(Text1);
    List1 = new QListWidget(Frame1);
    List1->setObjectName(QStringLiteral("List1"));
    ShowWholeTextTips(List1);
    List1->setGeometry(twipsRect(120, 840, 3015, 4155));
    SetPaleGreen(List1);
    Label2 = new QLabel(QStringLiteral("After selecting patient, choose date range"), Frame1);
    Label2->setWordWrap(true);
    Label2->setGeometry(twipsRect(3360, 2760, 3495, 495));
    // The date boxes are wide enough for a whole date beside the calendar button.
    DTPicker1 = NewDatePicker(Frame1, QStringLiteral("DTPicker1"), twipsRect(3300, 3480, 1755, 300));
    // Set once, when the window is built. Form_Load sets only the last day, so loading the same
    // window again keeps a first day chosen earlier.
    DTPicker1->setDate(kRangeStartDate);
    Line1 = new QFrame(Frame1);
    Line1->setFrameShape(QFrame::HLine);
    // The dash sits between the two date boxes: the first ends at 3300 + 1755 = 5055 and the
    // second starts at 5235, so a line from 5085 to 5205 leaves 30 twips on either side.
    Line1->setGeometry(twipsRect(5085, 3615, 120, 30));
    DTPicker2 = NewDatePicker(Frame1, QStringLiteral("DTPicker2"), twipsRect(5235, 3480, 1755, 300));
    Command1 = NewButton(Frame1, QStringLiteral("Command1"), QStringLiteral("Print"), 3300, 4680, 1575, 300);
    Command2 = NewButton(Frame1, QStringLiteral("Command2"), QStringLiteral("Exit"), 5235, 4680, 1575, 300);
    // Each call places its second control right after its first, so the pairs are given in order
    // to form one chain from the search box to Exit.
    setTabOrder(Text1, List1);
    setTabOrder(List1, DTPicker1);
    setTabOrder(DTPicker1, DTPicker2);
    setTabOrder(DTPicker2, Command1);
    setTabOrder(Command1, Command2);
    Text1->setFocus();

    connect(Text1, &QLineEdit::textChanged, this, [this] {
        // A failing search just ends: the selection stays.
        try {
            Text1_Change();
        } catch (...) {
        }
    });
    connect(List1, &QListWidget::itemDoubleClicked, this, guard([this] { List1_DblClick(); }));
    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
    connect(Command2, &chameleonButton::Click, this, guard([this] { Command2_Click(); }));
}

void last_diag_Form::Form_Load() {
    CenterOverMainWindow(*this);
    DTPicker2->setDate(sys().now().date());
    FillPatientList(List1);
}

void last_diag_Form::Form_Unload() {
    EnableMainMenus(formName());
}

void last_diag_Form::Text1_Change() {
    TypeAheadSearch(List1, Text1->text());
}

void last_diag_Form::List1_DblClick() {
    // The search selects the first item with the copied text; the item double-clicked stays the
    // one that is printed, so a namesake prints its own record.
    QListWidgetItem* chosen = List1->currentItem();
    if (!chosen) return;
    Text1->setText(chosen->text());
    // Has to follow setText, whose signal runs the search and may move the selection to a
    // namesake.
    List1->setCurrentItem(chosen);
}

void last_diag_Form::Command1_Click() {
    if (List1->count() == 0) return;
    QListWidgetItem* chosen = List1->currentItem();
    if (!chosen || !chosen->isSelected()) {
        MsgBox(QStringLiteral("You should click patient's name!"), vbInformation);
        return;
    }
    // A date typed and not yet taken is taken now; one that names no date stops the print.
    if (!DTPicker1->commitTyped() || !DTPicker2->commitTyped()) return;
    const QString caseId = CaseIdOf(chosen);
    // The period is compared as dates; the staged texts are the pickers' own.
    const QString fromText = DTPicker1->text();
    const QString toText = DTPicker2->text();
    CaseHistory& cases = *DataHandles.CaseDb;
    const auto visits = cases.visitsInPeriod(caseId, DTPicker1->date(), DTPicker2->date());
    if (visits.empty()) {
        // An empty set of rows replaces the staged ones, so the rows of an earlier print do not
        // stay in the table when there is nothing to print.
        PracticeDb(AppSettings.AppDir).replaceStagingRows(kStagingTable, PatientRecordColumns(), {});
        MsgBox(QStringLiteral("No visit in this period."), vbInformation);
        return;
    }
    // Visits alone are not enough, since the rows also need the name and contact data. Without a
    // card the print stops here and the staging table is left as it was.
    const auto patient = cases.patientCard(caseId);
    if (!patient) {
        MsgBox(QStringLiteral("Can not find this patient's record!"), vbInformation);
        return;
    }
    PrintThroughStagingTable({kStagingTable, PatientRecordColumns(),
                              PatientRecordRows(*patient, visits, fromText, toText),
                              QStringLiteral("record.rpt"), 0, PrintFailure::PrinterNotReady});
}

void last_diag_Form::Command2_Click() {
    // Wider than the contact card's exit, which empties just the two names. The title-bar close
    // takes this path too.
    ClearCaseState();
    Unload();
}
