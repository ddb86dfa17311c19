/*
 * Runs the start of a follow-up visit, gathering a patient, a remark and a disease into the shared
 * CurrentCase and CurrentPrescription. Choosing an item in Combo1 goes through showCase, which
 * copies the stored patient into CurrentCase and the boxes and unlocks the other commands. The
 * disease reaches Text8 from the DiseasePicker or from the last diagnosis. OK trusts the name in
 * Text8: it looks that name up again, fills the shared state from the result and hands over to the
 * prescription window. Form_Load must fill the select bar and the picker before it restores a case
 * that is still held, since the restore searches both.
 */
#include "records/Sec_diag_Form.h"

#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/key_press.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "platform/system/system.h"
#include "records/birth_date_picker.h"
#include "records/disease_picker.h"
#include "records/patient_data.h"
#include "records/patient_items.h"
#include "records/visit_lists.h"
#include "shared/common.h"
#include "shared/knowledge_names.h"
#include "shared/main_menus.h"
#include "shared/program_state.h"
#include "shared/text_compare.h"
#include "shared/text_entry.h"
#include "shared/whole_texts.h"
#include "shared/window_parts.h"
#include "stores/case_history.h"
#include "stores/knowledge_base.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTreeWidget>

QString DiseaseNotFoundMessage(const QString& name) {
    return QStringLiteral("The disease \"%1\" is not in the knowledge base!").arg(name);
}

// Builds and wires the widgets without reading a patient or a disease; the data waits for
// Form_Load.
Sec_diag_Form::Sec_diag_Form() : Form(QStringLiteral("Sec_diag_Form"), Kind::MdiChild) {
    setCaption(QStringLiteral("Second Diganosis"));
    setClientSizeTwips(12720, 7560);

    Frame2 = new QGroupBox(QStringLiteral("Select patient from Select Bar"), this);
    Frame2->setGeometry(twipsRect(240, 120, 12240, 780));
    NewLabel(Frame2, QStringLiteral("Select"), twipsRect(120, 330, 720, 270));
    // The CaseID at the end of a patient item stays in view however long the name.
    Combo1 = new TailColumnCombo(Frame2, CaseIdLength);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(twipsRect(840, 300, 11280, 330));
    QFont fixed(QStringLiteral("DejaVu Sans Mono"));
    fixed.setPointSize(9);
    Combo1->setFont(fixed);
    Combo1->setMaxVisibleItems(20);
    FoldedTypeAhead(Combo1);

    NewLabel(this, QStringLiteral("Patient"), twipsRect(240, 1080, 900, 270));
    Text3 = NewShownBox(this, QStringLiteral("Text3"), twipsRect(1140, 1050, 3960, 315));
    NewLabel(this, QStringLiteral("Birthdate"), twipsRect(5280, 1080, 1020, 270));
    Text5 = NewShownBox(this, QStringLiteral("Text5"), twipsRect(6360, 1050, 1440, 315));
    NewLabel(this, QStringLiteral("CaseID"), twipsRect(7980, 1080, 780, 270));
    Text6 = NewShownBox(this, QStringLiteral("Text6"), twipsRect(8820, 1050, 1080, 315));
    CaseLab = new QLabel(this);
    CaseLab->setObjectName(QStringLiteral("CaseLab"));
    CaseLab->setVisible(false);

    NewLabel(this, QStringLiteral("LastDiag"), twipsRect(240, 1530, 900, 270));
    Text7 = NewShownBox(this, QStringLiteral("Text7"), twipsRect(1140, 1500, 3960, 315));
    NewLabel(this, QStringLiteral("Date"), twipsRect(5280, 1530, 1020, 270));
    Text4 = NewShownBox(this, QStringLiteral("Text4"), twipsRect(6360, 1500, 1440, 315));
    NewLabel(this, QStringLiteral("Diag"), twipsRect(7980, 1530, 780, 270))
        ->setObjectName(QStringLiteral("Label14"));
    Text8 = NewShownBox(this, QStringLiteral("Text8"), twipsRect(8820, 1500, 3660, 315));

    NewLabel(this, QStringLiteral("Remark"), twipsRect(240, 1980, 900, 270));
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setGeometry(twipsRect(1140, 1950, 11340, 780));

    // The picker writes a chosen name into Text8 and runs the lambda when Enter in its code box
    // finds a disease, so typing a code and pressing Enter equals pressing OK. The picker creates
    // the widgets; the members below are second pointers to them, kept so that this window can
    // place them.
    picker = new DiseasePicker(this, DiseasePicker::FollowUpWidth, Text8, [this] { Command1_Click(3); });
    Frame1 = picker->Frame1;
    Outline2 = picker->Outline2;
    List1 = picker->List1;
    Text2 = picker->Text2;
    List2 = picker->List2;
    Frame1->setGeometry(twipsRect(240, 2880, 8160, 3960));
    Outline2->setGeometry(twipsRect(120, 300, 3960, 3540));
    List1->setGeometry(twipsRect(4200, 300, 3840, 3540));
    QLabel* codeLabel =
        NewLabel(this, QStringLiteral("Input Disease code"), twipsRect(8640, 2940, 3840, 270));
    codeLabel->setObjectName(QStringLiteral("Label16"));
    Text2->setGeometry(twipsRect(8640, 3240, 3840, 315));
    for (QWidget* w : {static_cast<QWidget*>(codeLabel), static_cast<QWidget*>(Text2)})
        w->setToolTip(kCodeBoxTip);
    NewLabel(this, QStringLiteral("Similar Diseases"), twipsRect(8640, 3720, 3840, 270))
        ->setObjectName(QStringLiteral("Label10"));
    List2->setGeometry(twipsRect(8640, 4020, 3840, 2820));

    // The keys of Command1 are the numbers that Command1_Click switches on: 1, 3 and 4.
    Command1[1] =
        NewButton(this, QStringLiteral("Command1"), QStringLiteral("Old Record"), 240, 7020, 1575, 375);
    Command2 =
        NewButton(this, QStringLiteral("Command2"), QStringLiteral("Edit Case Info"), 2040, 7020, 1575, 375);
    Command3 =
        NewButton(this, QStringLiteral("Command3"), QStringLiteral("Last Diagnosis"), 3840, 7020, 1575, 375);
    Command1[3] = NewButton(this, QStringLiteral("Command1"), QStringLiteral("OK"), 9000, 7020, 1575, 375);
    Command1[4] =
        NewButton(this, QStringLiteral("Command1"), QStringLiteral("Cancel"), 10905, 7020, 1575, 375);

    // A choice loads the patient, replacing the remark and the disease taken for the one before:
    // only a deliberate one. The window loads the patient itself where it sets the item.
    RunOnChoice(Combo1, guard([this] { Combo1_Click(); }));
    for (auto [index, button] : Command1) {
        // A plain copy, since a structured binding cannot be captured by a lambda before C++20;
        // captured by value because the loop variable is gone by the time of the click.
        const int i = index;
        connect(button, &chameleonButton::Click, this, guard([this, i] { Command1_Click(i); }));
    }
    connect(Command2, &chameleonButton::Click, this, guard([this] { Command2_Click(); }));
    connect(Command3, &chameleonButton::Click, this, guard([this] { Command3_Click(); }));
    onKeyPress(Text1, [this](int& k) { Text1_KeyPress(k); });
    LimitLength(Text1, kFollowUpRemarkLimit + 1, kRemarkTooLong);
}

// Locks or unlocks what needs a loaded patient, the disease code box included. Cancel is left out,
// so the visit can be abandoned at any time.
void Sec_diag_Form::enablePatientCommands(bool enabled) {
    for (QWidget* w :
         {static_cast<QWidget*>(Command1[1]), static_cast<QWidget*>(Command1[3]),
          static_cast<QWidget*>(Command3), static_cast<QWidget*>(Command2), static_cast<QWidget*>(Text2)})
        w->setEnabled(enabled);
}

// Fills the select bar and the picker, locks the patient commands and then restores whatever case
// and disease CurrentCase still holds. The lock has to come before the restore, because a
// successful showCase lifts it again.
void Sec_diag_Form::Form_Load() {
    auto& c = CurrentCase;
    CenterForm(*this);
    // Taken once: a window left open past midnight keeps this date, and OK hands on the same date
    // that Text4 shows.
    m_visitDate = sys().now().date();
    const std::vector<CaseEntry> patients = DataHandles.CaseDb->allPatients();
    if (patients.empty()) {
        // Nothing else is filled; OK then abandons the visit as Cancel does.
        MsgBox(kNoRecord, vbInformation);
        // The disabled select bar doubles as the sign of an empty case table, which OK tests.
        Combo1->setEnabled(false);
        return;
    }
    {
        // Filling the select bar chooses nobody. The items are sorted once and added in one call.
        std::vector<QString> items;
        items.reserve(patients.size());
        StoredDateTexts birthDates;
        for (const CaseEntry& p : patients)
            items.push_back(PaddedListItem(p.firstName, p.lastName, birthDates(p.birthDate), p.caseId));
        SortByText(items, [](const QString& s) -> const QString& { return s; });
        const QStringList texts(items.begin(), items.end());
        const QSignalBlocker quiet(Combo1);
        Combo1->addItems(texts);
        // Adding items to an empty combo box makes the first one current; this undoes it while the
        // blocker still keeps the signals quiet, so no patient appears to be chosen.
        Combo1->setCurrentIndex(-1);
        FitPopupToItems(Combo1, texts);
    }
    picker->FillDiseasePicker();
    Text4->setText(ShowDate(m_visitDate));
    enablePatientCommands(false);

    // Loaded again while a case or a disease is still held: both come back. The case alone fills
    // the patient's boxes without choosing its item; a disease held as well chooses the item
    // (which reloads the case) and then the disease.
    if (!c.CurCaseId.isEmpty()) {
        Text6->setText(c.CurCaseId);
        CaseLab->setText(c.CurCaseId);
        // With false, the sex and contact data already held in CurrentCase stay as they are
        // instead of being read again from the row.
        showCase(c.CurCaseId, false);
    }
    if (!c.CurDiseaseName.isEmpty()) {
        const int item = FindPatientItem(Combo1, c.CurCaseId);
        // A negative index means that the select bar has no item for this case; the disease is
        // then not restored.
        if (item >= 0) {
            Combo1->setCurrentIndex(item);
            Combo1_Click();
            // A copy, because chooseByName takes its argument by reference and itself assigns
            // CurDiseaseName.
            const QString name = c.CurDiseaseName;
            // Has to follow Combo1_Click, which empties Text8. It is set before the lookup so that
            // a name missing from the knowledge base can still be read in the box beside the
            // message.
            Text8->setText(name);
            List2->clear();
            if (!picker->chooseByName(name)) MsgBox(DiseaseNotFoundMessage(name), vbExclamation);
        }
    }
    // Zero stands for no disease number held, and the code box is then left alone.
    if (c.CurDiseaseNo != 0) Text2->setText(QString::number(c.CurDiseaseNo));
}

// Both rows are read before anything is written to CurrentCase, so a failure leaves the fields of
// the case held before untouched and merely locks the commands that would pass them on. The
// callers have by then already put the CaseID into Text6 and CaseLab.
void Sec_diag_Form::showCase(const QString& caseId, bool contactData) {
    auto& c = CurrentCase;
    const auto patient = DataHandles.CaseDb->patientBasics(caseId);
    const auto entry = DataHandles.CaseDb->caseEntry(caseId);
    if (!patient || !entry) {
        // Nothing of a case without a row can be handed on.
        enablePatientCommands(false);
        MsgBox(QStringLiteral("Can not find the record!"), vbExclamation);
        return;
    }
    if (contactData) {
        TakePatientData(c, *patient);
    } else {
        c.CurFirstName = patient->firstName;
        c.CurLastName = patient->lastName;
        c.CurRemark = patient->remark;
        // A patient without a birth date has none: the previous patient's never carries over.
        c.CurBirthDate = patient->birthDate.toString();
    }
    c.CurCaseId = patient->caseId;
    Text1->setPlainText(patient->remark);
    m_storedRemark = patient->remark;
    // Read back from the box, and therefore after setPlainText, since the box turns CR LF into a
    // single line break. takeRemark needs both forms to tell an edited remark from an untouched
    // one.
    m_shownRemark = Text1->toPlainText();
    Text6->setText(patient->caseId);
    Text3->setText(c.CurFirstName + QLatin1Char('.') + c.CurLastName);
    Text5->setText(ShowBirthDate(c.CurBirthDate));
    Text7->setText(entry->diseaseName);
    enablePatientCommands(true);
}

// With no item chosen the text is empty and nothing happens. Otherwise the CaseID is taken out of
// the item's text, and the row is loaded with the contact data.
void Sec_diag_Form::Combo1_Click() {
    if (Combo1->currentText().isEmpty()) return;
    const QString caseId = CaseIdOfItem(Combo1->currentText());
    // The disease of the visit is chosen anew for every patient.
    Text8->clear();
    Text6->setText(caseId);
    CaseLab->setText(caseId);
    showCase(caseId, true);
}

void Sec_diag_Form::Command1_Click(int Index) {
    auto& c = CurrentCase;
    switch (Index) {
    case 1:
        // Needs no preparation: the history window goes by CurCaseId, which showCase has already
        // set.
        HandOver(*this, QStringLiteral("Old_Form"));
        return;
    case 3: {
        // The case table was empty when the window loaded: nothing to hand on.
        if (!Combo1->isEnabled()) {
            Command1_Click(4);
            return;
        }
        if (Text8->text().isEmpty()) {
            MsgBox(kInputDiseaseName, vbInformation);
            return;
        }
        // The number and the points come from the name shown in Text8, not from CurDiseaseNo, so
        // the three agree whichever way the name got there. Up to this check nothing shared has
        // been changed, and a refused OK leaves the state as it was.
        const auto disease = DiseaseNamed(*DataHandles.KnowledgeDb, Text8->text());
        if (!disease) {
            MsgBox(DiseaseNotFoundMessage(Text8->text()), vbExclamation);
            return;
        }
        const DiseasePointLists points = DiseasePrescriptionLists(*DataHandles.KnowledgeDb, disease->number);
        auto& p = CurrentPrescription;
        p.CurBodyPoints = points.bodyPoints;
        p.CurEarPoints = points.earPoints;
        p.DiseaseEarPoints = points.earPoints;
        c.CurDiseaseNo = disease->number;
        takeRemark();
        c.CurCaseId = CaseLab->text();
        c.CurDiseaseName = Text8->text();
        c.CurDiagDate = m_visitDate.toString(Qt::ISODate);
        // Set before the hand-over so that the prescription window can find it while loading, and
        // taken back when that window does not open.
        c.IsFollowUpVisit = 1;
        // A prescription window that cannot be shown, or fails to load, keeps the visit here.
        if (!HandOver(*this, QStringLiteral("F_Pres_form"))) c.IsFollowUpVisit = 0;
        return;
    }
    case 4:
        // Drops the case and the disease, so that the next Form_Load finds nothing to restore.
        // formName() is called after Unload, which relies on this object outliving its own
        // unloading.
        ClearCaseState();
        Unload();
        EnableMainMenus(formName());
        return;
    default:
        return;
    }
}

// The flag and the remark as edited here are in CurrentCase before the patient window opens. If it
// does not open, the flag is reset, while the remark stays taken.
void Sec_diag_Form::Command2_Click() {
    CurrentCase.EditExistingPatient = 1;
    takeRemark();
    if (!HandOver(*this, QStringLiteral("frmPatientsBasic"))) CurrentCase.EditExistingPatient = 0;
}

// Takes over the last diagnosis and runs OK with its checks: a name that the knowledge base no
// longer holds gets the message, and the window stays. A case without a last diagnosis does
// nothing.
void Sec_diag_Form::Command3_Click() {
    if (Text7->text().isEmpty()) return;
    Text8->setText(Text7->text());
    CurrentCase.CurDiseaseName = Text7->text();
    Command1_Click(3);
}

// Writing 0 back through the reference drops the key. With 63000 characters in the box the next
// key still passes; with 63001 it is refused, while Backspace (8) always gets through.
void Sec_diag_Form::Text1_KeyPress(int& KeyAscii) {
    if (KeyAscii == 8) return;
    if (Text1->toPlainText().size() > kFollowUpRemarkLimit) {
        MsgBox(kRemarkTooLong, vbInformation);
        KeyAscii = 0;
    }
}

// Compares with the text as first shown, not with the stored text: a stored "a\r\nb" shows as
// "a\nb", so a direct comparison would take an untouched remark for an edited one and change its
// line breaks.
void Sec_diag_Form::takeRemark() {
    // The stored remark goes on as it is unless the user changed it.
    const QString now = Text1->toPlainText();
    CurrentCase.CurRemark = now == m_shownRemark ? m_storedRemark : now;
}
