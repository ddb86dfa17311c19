/*
 * Shows and collects one patient's basic data, with the shared CurrentCase as the store behind the
 * boxes. Loading fills the boxes from it and remembers the birth date, the remark and the whole
 * case as they were; OK and Print both go through takeBoxes, which checks the names and copies the
 * boxes back. For a new patient OK then hides the window and shows the disease choice, and Cancel
 * clears the case. In edit mode OK writes the patient's row and Cancel restores the patient, and
 * both then open the follow-up window.
 */
#include "records/frmPatientsBasic.h"

#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/key_press.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "platform/system/system.h"
#include "records/birth_date_picker.h"
#include "records/case_numbering.h"
#include "records/patient_data.h"
#include "records/patient_items.h"
#include "records/record.h"
#include "shared/common.h"
#include "shared/main_menus.h"
#include "shared/printing.h"
#include "shared/text_entry.h"
#include "shared/whole_texts.h"
#include "stores/case_history.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <limits>

QString PatientTexts::CaseNotFound(const QString& caseId) {
    return QStringLiteral("The case %1 is not in the case history. Nothing was saved.").arg(caseId);
}

namespace {
// Length limits in characters.
constexpr int kNameLimit = 45;
// Serves both Tel and Fax, as the insurance limit below serves both the company and the number.
constexpr int kPhoneLimit = 30;
constexpr int kAddressLimit = 100;
constexpr int kInsuranceLimit = 50;
constexpr int kZipcodeLimit = 20;
constexpr int kCityLimit = 50;
// Also the limit of the email box.
constexpr int kRemarkLimit = 63000;

// Layout in twips: two columns of a caption and a box.
constexpr int kLabelA = 240, kBoxA = 1560, kLabelB = 4440, kBoxB = 5700;
// A wide box spans both columns: 5700 + 2700 - 1560 = 6840 twips, so it ends at 8400 like the
// boxes of the second column.
constexpr int kLabelWidth = 1260, kBoxWidth = 2700, kWideBox = kBoxB + kBoxWidth - kBoxA;
constexpr int kBoxHeight = 315;
// The top of a row of boxes, counted from 0. Row 7, the remarks, starts at 1140 + 7 * 480 = 4500;
// with its height of 1320 it ends at 5820, above the buttons at 6060.
constexpr int rowTop(int row) {
    return 1140 + row * 480;
}

// Reads a box of either kind. A null pointer or another kind of widget gives an empty text.
QString boxText(const QWidget* box) {
    if (auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
    if (auto* multi = qobject_cast<const QPlainTextEdit*>(box)) return multi->toPlainText();
    return {};
}
} // namespace

frmPatientsBasic::frmPatientsBasic() : Form(QStringLiteral("frmPatientsBasic"), Kind::MdiChild) {
    setCaption(QStringLiteral("First Diagnosis"));
    setClientSizeTwips(8640, 6660);

    // Captions sit 30 twips lower than their boxes, so that both texts stand at about the same
    // height.
    auto caption = [this](const QString& text, int left, int top, int width = kLabelWidth) {
        auto* l = new QLabel(text, this);
        l->setGeometry(twipsRect(left, top + 30, width, 270));
        return l;
    };
    auto line = [this](const char* name, int left, int top, int width) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(twipsRect(left, top, width, kBoxHeight));
        return e;
    };

    Label7 = new QLabel(QStringLiteral("Enter Patient Basic Information"), this);
    Label7->setObjectName(QStringLiteral("Label7"));
    QFont header = Label7->font();
    header.setBold(true);
    header.setPointSize(header.pointSize() + 3);
    Label7->setFont(header);
    Label7->setGeometry(twipsRect(kLabelA, 150, 7000, 420));

    caption(QStringLiteral("CaseID"), kLabelA, 660);
    Text7 = line("Text7", kBoxA, 660, 1500);
    Text7->setReadOnly(true);
    // The CaseID is only displayed: the box takes neither typing nor focus, and takeBoxes does not
    // read it back.
    Text7->setFocusPolicy(Qt::NoFocus);
    caption(QStringLiteral("Date"), kLabelB, 660);
    auto* date = new QLabel(QStringLiteral("date"), this);
    date->setObjectName(QStringLiteral("Label1"));
    date->setGeometry(twipsRect(kBoxB, 690, kBoxWidth, 270));
    Label1[3] = date;

    // Created in the order the focus moves through them.
    caption(QStringLiteral("First Name"), kLabelA, rowTop(0));
    Firs_text = line("Firs_text", kBoxA, rowTop(0), kBoxWidth);
    caption(QStringLiteral("Last Name"), kLabelB, rowTop(0));
    last_text = line("last_text", kBoxB, rowTop(0), kBoxWidth);

    caption(QStringLiteral("Sex"), kLabelA, rowTop(1));
    sex_combo = new QComboBox(this);
    sex_combo->setObjectName(QStringLiteral("sex_combo"));
    // The order matters: fillContactBoxes selects Female by index 1 and Male by index 0, and for a
    // new patient takeBoxes stores the chosen text itself.
    sex_combo->addItems({QStringLiteral("Male"), QStringLiteral("Female")});
    sex_combo->setGeometry(twipsRect(kBoxA, rowTop(1), kBoxWidth, kBoxHeight));
    caption(QStringLiteral("Birthdate"), kLabelB, rowTop(1));
    DTPicker1 = new BirthDatePicker(this);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setGeometry(twipsRect(kBoxB, rowTop(1), kBoxWidth, kBoxHeight));

    caption(QStringLiteral("Tel"), kLabelA, rowTop(2));
    // Members 4, 5 and 6 share the object name "text", so they are told apart by their index in
    // this map and not by name.
    text[4] = line("text", kBoxA, rowTop(2), kBoxWidth);
    caption(QStringLiteral("Fax"), kLabelB, rowTop(2));
    Text1 = line("Text1", kBoxB, rowTop(2), kBoxWidth);

    caption(QStringLiteral("Address"), kLabelA, rowTop(3));
    text[5] = line("text", kBoxA, rowTop(3), kWideBox);

    caption(QStringLiteral("Email"), kLabelA, rowTop(4));
    Text2 = line("Text2", kBoxA, rowTop(4), kWideBox);
    // The email box holds as much as the remark box. Its limit is held by LimitLength below: the
    // line box's own maximum would cut a longer text to 32767 characters without a word.
    Text2->setMaxLength(std::numeric_limits<int>::max());

    caption(QStringLiteral("Insurance Company/Number"), kLabelA, rowTop(5), 2580);
    Text3 = line("Text3", 2880, rowTop(5), 2640);
    // Placed from the right edge: 5700 + 2700 - 2640 = 5760, which leaves a gap of 240 after the
    // company box and ends flush with the wide boxes.
    Text4 = line("Text4", kBoxB + kBoxWidth - 2640, rowTop(5), 2640);

    caption(QStringLiteral("Zipcode"), kLabelA, rowTop(6));
    Text5 = line("Text5", kBoxA, rowTop(6), kBoxWidth);
    caption(QStringLiteral("City"), kLabelB, rowTop(6));
    Text6 = line("Text6", kBoxB, rowTop(6), kBoxWidth);

    caption(QStringLiteral("Remarks"), kLabelA, rowTop(7));
    auto* remarks = new QPlainTextEdit(this);
    remarks->setObjectName(QStringLiteral("text"));
    remarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the remarks for the OK button instead of putting a tab character into the text.
    remarks->setTabChangesFocus(true);
    remarks->setGeometry(twipsRect(kBoxA, rowTop(7), kWideBox, 1320));
    text[6] = remarks;

    // The indexes are the cases of Command1_Click; there is no button 1.
    Command1[0] = NewButton(this, QStringLiteral("Command1"), QStringLiteral("OK"), 2040, 6060, 1455, 375);
    Command1[2] =
        NewButton(this, QStringLiteral("Command1"), QStringLiteral("Cancel"), 3840, 6060, 1455, 375);
    Command1[3] = NewButton(this, QStringLiteral("Command1"), QStringLiteral("Print"), 5640, 6060, 1455, 375);

    // The focus chain, linked pair by pair from first to last. A new box that takes the focus has
    // to be entered here at its place; the CaseID box is left out because it takes none.
    QWidget* order[] = {Firs_text, last_text,   sex_combo,   DTPicker1,  text[4], Text1,
                        text[5],   Text2,       Text3,       Text4,      Text5,   Text6,
                        text[6],   Command1[0], Command1[2], Command1[3]};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    for (auto [index, button] : Command1) {
        // A plain copy for the lambdas to capture, since C++17 does not let a lambda capture a
        // structured binding.
        const int i = index;
        connect(button, &chameleonButton::Click, this, guard([this, i] { Command1_Click(i); }));
        onKeyPress(button, [this, i](int& k) { Command1_KeyPress(i, k); });
    }
    onKeyPress(Firs_text, [this](int& k) { Firs_text_KeyPress(k); });
    onKeyPress(last_text, [this](int& k) { last_text_KeyPress(k); });
    onKeyPress(Text1, [this](int& k) { Text1_KeyPress(k); });
    onKeyPress(Text3, [this](int& k) { Text3_KeyPress(k); });
    onKeyPress(Text4, [this](int& k) { Text4_KeyPress(k); });
    onKeyPress(Text5, [this](int& k) { Text5_KeyPress(k); });
    onKeyPress(Text6, [this](int& k) { Text6_KeyPress(k); });
    for (int i : {4, 5, 6})
        onKeyPress(text[i], [this, i](int& k) { text_KeyPress(i, k); });
    onKeyPress(sex_combo, [this](int& k) { sex_combo_KeyPress(k); });
    // The key handlers keep the rules of typed keys and Enter; the limit holds against everything
    // else that puts text in (pasting, dropping).
    for (QLineEdit* box : {Firs_text, last_text, Text1, Text3, Text4, Text5, Text6})
        LimitLength(box, limitOf(box));
    // The cast holds for 4 and 5, which are line boxes; 6 is a QPlainTextEdit and gets its limit
    // separately below.
    for (int i : {4, 5})
        LimitLength(static_cast<QLineEdit*>(text[i]), limitOf(text[i]));
    LimitLength(remarks, kRemarkLimit);
    // Given directly, because limitOf has no entry for the email box and would return 0.
    LimitLength(Text2, kRemarkLimit);
    // Only the two name boxes need the filter: leaving them capitalises the name.
    Firs_text->installEventFilter(this);
    last_text->installEventFilter(this);
    // Long names and addresses are shown from their beginning, also after they were typed.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        if (!qobject_cast<DatePicker*>(box)) ShowFromStart(box);
}

// Looks the index up without adding it to the map; an unknown index gives an empty text.
QString frmPatientsBasic::textOf(int Index) const {
    auto it = text.find(Index);
    return it == text.end() ? QString() : boxText(it->second);
}

// The counterpart of textOf for both kinds of box. An unknown index is ignored.
void frmPatientsBasic::setTextOf(int Index, const QString& value) {
    auto it = text.find(Index);
    if (it == text.end()) return;
    if (auto* line = qobject_cast<QLineEdit*>(it->second)) line->setText(value);
    if (auto* multi = qobject_cast<QPlainTextEdit*>(it->second)) multi->setPlainText(value);
}

// Form_Load calls this after it has settled CurCaseId, which is shown here too.
void frmPatientsBasic::fillContactBoxes() {
    const auto& c = CurrentCase;
    setTextOf(4, c.CurTelephone);
    Text1->setText(c.CurFaxNumber);
    setTextOf(5, c.CurAddress);
    Text2->setText(c.CurEmail);
    Text3->setText(c.CurInsuranceCo);
    Text4->setText(c.CurInsuranceNo);
    Text5->setText(c.CurZipcode);
    Text6->setText(c.CurCity);
    Text7->setText(c.CurCaseId);
    // Sex is stored without regard to case ("female" is a woman too); anything else shows "Male".
    sex_combo->setCurrentIndex(c.CurSex.compare(QLatin1String("Female"), Qt::CaseInsensitive) == 0 ? 1 : 0);
    setTextOf(6, c.CurRemark);
    // The remark is kept twice, as stored and as read back from the box. A stored "a", CR LF, "b"
    // reads back with a single line feed, so comparing the box with the stored text would report a
    // change nobody made. The read-back must follow setTextOf.
    m_storedRemark = c.CurRemark;
    m_shownRemark = textOf(6);
}

void frmPatientsBasic::Form_Load() {
    auto& c = CurrentCase;
    // Taken before anything can be typed; later edits of the names do not change it.
    LoadedNameKey = c.CurFirstName + QLatin1Char('.') + c.CurLastName;
    CenterForm(*this);
    Firs_text->setText(c.CurFirstName);
    last_text->setText(c.CurLastName);
    // Only a new patient gets a proposed number, following the last one in the case history. In
    // edit mode CurCaseId must stay as it is, since it names the row that saveEdit updates.
    if (!editMode()) c.CurCaseId = NextCaseId(DataHandles.CaseDb->lastCaseId());
    // The clock is read once, so the stored date and the shown date cannot fall on different days
    // around midnight.
    const QDate today = sys().now().date();
    c.CurDiagDate = today.toString(Qt::ISODate);
    Label1[3]->setText(ShowDate(today));
    if (editMode()) {
        // A stored birth date the picker cannot show leaves it at "no date" and is kept as stored.
        m_loadedBirthDate = c.CurBirthDate;
        DTPicker1->showStored(c.CurBirthDate);
    }
    fillContactBoxes();
    // The sex of an existing patient is shown, not edited.
    sex_combo->setEnabled(!editMode());
    // A copy by value, so later changes to CurrentCase do not reach it. cancelEdit falls back on
    // it when the stored row cannot be read.
    m_heldCase = c;
}

// Copies the boxes into CurrentCase and stops at the first check that fails. The values are
// written as it goes, so after a false the names may already be the typed ones while the contact
// data are still the earlier ones. Callers must not go on to save or print then.
bool frmPatientsBasic::takeBoxes() {
    auto& c = CurrentCase;
    c.CurFirstName = Firs_text->text();
    if (c.CurFirstName.isEmpty()) {
        MsgBox(PatientTexts::FirstNameMissing, vbExclamation);
        return false;
    }
    c.CurLastName = last_text->text();
    if (c.CurLastName.isEmpty()) {
        MsgBox(PatientTexts::LastNameMissing, vbExclamation);
        return false;
    }
    // A birth date typed and not yet taken is taken now; one that names no date stops here.
    if (!DTPicker1->commitTyped()) return false;
    c.CurTelephone = textOf(4);
    c.CurFaxNumber = Text1->text();
    c.CurAddress = textOf(5);
    c.CurEmail = Text2->text();
    c.CurInsuranceCo = Text3->text();
    c.CurInsuranceNo = Text4->text();
    c.CurZipcode = Text5->text();
    c.CurCity = Text6->text();
    // An existing patient's sex is written back as stored (the combo only shows it).
    if (!editMode()) c.CurSex = sex_combo->currentText();
    // An edited patient keeps the stored birth date unless the user picked or cleared one.
    c.CurBirthDate = DTPicker1->userChanged() || !editMode() ? DTPicker1->isoText() : m_loadedBirthDate;
    // A remark is written back as stored unless the user changed it.
    c.CurRemark = textOf(6) == m_shownRemark ? m_storedRemark : textOf(6);
    return true;
}

// An index without a button does nothing.
void frmPatientsBasic::Command1_Click(int Index) {
    switch (Index) {
    case 0:
        if (!takeBoxes()) return;
        // Reached only when the boxes were accepted; a refused OK leaves the flag alone.
        CurrentCase.IsFollowUpVisit = 0;
        if (editMode()) {
            saveEdit();
            return;
        }
        // Hidden, not unloaded: the boxes keep their contents, so the window can be shown again if
        // opening the next one throws.
        Hide();
        try {
            forms::get<record>().Show(0);
        } catch (...) {
            // The visit goes on here when the disease choice cannot open.
            Show(0);
            // The error still goes on to the caller after this window is back.
            throw;
        }
        return;
    case 2:
        if (editMode()) {
            cancelEdit();
            return;
        }
        ClearCaseState();
        Unload();
        EnableMainMenus(formName());
        return;
    case 3:
        // The boxes are taken first because printCard reads CurrentCase. Nothing is written to the
        // patient's row here, and a later Cancel undoes what was taken.
        if (takeBoxes()) printCard();
        return;
    default:
        return;
    }
}

// Writes the patient held in CurrentCase, so takeBoxes must have succeeded before.
void frmPatientsBasic::saveEdit() {
    const auto& c = CurrentCase;
    const PatientBasicsRow row = PatientDataOf(c);
    // Without a row for this CaseID the window stays open with everything typed still in it.
    if (!DataHandles.CaseDb->updatePatientBasics(row)) {
        MsgBox(PatientTexts::CaseNotFound(c.CurCaseId), vbExclamation);
        return;
    }
    Unload();
    // The follow-up window is brought up to date only if it is already loaded; otherwise it is
    // just opened at the end.
    if (Form* followUp = forms::findLoaded(QStringLiteral("Sec_diag_Form"))) {
        // The same form as LoadedNameKey, such as "Ann.Lee".
        const QString name = c.CurFirstName + QLatin1Char('.') + c.CurLastName;
        if (auto* patient = followUp->findChild<QLineEdit*>(QStringLiteral("Text3"))) patient->setText(name);
        // The edited patient's item replaces the old one and is chosen, which loads the case again
        // as written.
        if (auto* select = followUp->findChild<QComboBox*>(QStringLiteral("Combo1"))) {
            // A negative result means there is no item to choose, and the case is then not loaded
            // again.
            const int item = ReplacePatientItem(
                select, c.CurCaseId,
                EditedPatientItem(c.CurFirstName, c.CurLastName, ShowBirthDate(c.CurBirthDate), c.CurCaseId));
            // Emitted by hand, because QComboBox sends activated only for a choice made by the
            // user, not for one made in code.
            if (item >= 0) emit select->activated(item);
        }
    }
    OpenWindow(QStringLiteral("Sec_diag_Form"), 0);
}

void frmPatientsBasic::cancelEdit() {
    // The patient as stored: nothing typed here reaches a later save.
    auto& c = CurrentCase;
    // The row is read afresh, so the patient comes back as the case history has it now. The copy
    // held since loading serves only when no row is found. This also takes back names that leaving
    // a name box, or Print, had already put into CurrentCase.
    if (const auto stored = DataHandles.CaseDb->patientBasics(c.CurCaseId))
        TakePatientData(c, *stored);
    else
        TakePatientData(c, m_heldCase);
    Unload();
    OpenWindow(QStringLiteral("Sec_diag_Form"), 0);
}

// Prints from CurrentCase, not from the boxes, as a single row in the staging table.
void frmPatientsBasic::printCard() {
    const auto& c = CurrentCase;
    StagingPrint print;
    print.table = QStringLiteral("Patient");
    // Columns and values are matched by position, twelve of each, so a column added here needs its
    // value at the same place in the row below.
    print.columns = {"PatientName", "CaseID",      "BirthDate",   "Telephone", "FaxNumber", "Address",
                     "Remark",      "InsuranceCo", "InsuranceNo", "Zipcode",   "City",      "Email"};
    // The card's name is the salutation followed by first and last name with a blank between them,
    // unlike the dotted form used in the follow-up window.
    print.rows = {{Salutation(c.CurSex) + c.CurFirstName + QLatin1Char(' ') + c.CurLastName, c.CurCaseId,
                   ShowBirthDate(c.CurBirthDate), c.CurTelephone, c.CurFaxNumber, c.CurAddress, c.CurRemark,
                   c.CurInsuranceCo, c.CurInsuranceNo, c.CurZipcode, c.CurCity, c.CurEmail}};
    print.layout = QStringLiteral("Patient.rpt");
    print.destination = 0;
    print.failure = PrintFailure::PrinterNotReady;
    PrintThroughStagingTable(print);
}

// An empty box is passed over, so CurrentCase keeps its earlier first name until takeBoxes asks
// for one.
void frmPatientsBasic::Firs_text_LostFocus() {
    if (Firs_text->text().isEmpty()) return;
    // The box is changed first and then read back, so the box and CurrentCase hold the same
    // spelling.
    Firs_text->setText(NameCapitalise(Firs_text->text()));
    CurrentCase.CurFirstName = Firs_text->text();
}

// Works as for the first name.
void frmPatientsBasic::last_text_LostFocus() {
    if (last_text->text().isEmpty()) return;
    last_text->setText(NameCapitalise(last_text->text()));
    CurrentCase.CurLastName = last_text->text();
}

bool frmPatientsBasic::eventFilter(QObject* watched, QEvent* event) {
    // The type test comes first: it is what makes the cast to QFocusEvent below valid.
    if (event->type() == QEvent::FocusOut && (watched == Firs_text || watched == last_text)) {
        // Another window taking the focus (a message box, another program) is no leaving of the box,
        // nor is the window closing or hiding around it: OK has taken the names already, and Cancel
        // has cleared or restored the case, which a late capital must not overwrite.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            static_cast<QWidget*>(watched)->isVisible())
            guarded([&] { watched == Firs_text ? Firs_text_LostFocus() : last_text_LostFocus(); });
    }
    // The event is passed on in either case, so the box still handles its own loss of focus.
    return Form::eventFilter(watched, event);
}

// The one place that assigns limits to boxes, used for typed keys and for LimitLength alike. 0
// means that the box has no limit here. The lookups with at() throw for a missing member, so the
// constructor may call this only after text 4, 5 and 6 have been created.
int frmPatientsBasic::limitOf(QWidget* box) const {
    if (box == Firs_text || box == last_text) return kNameLimit;
    if (box == Text1) return kPhoneLimit;
    if (box == Text3 || box == Text4) return kInsuranceLimit;
    if (box == Text5) return kZipcodeLimit;
    if (box == Text6) return kCityLimit;
    if (box == text.at(4)) return kPhoneLimit;
    if (box == text.at(5)) return kAddressLimit;
    if (box == text.at(6)) return kRemarkLimit;
    return 0;
}

// This handler and the five after it pass on the key, the present length of their box and its
// limit. KeyAscii is a reference, so a change made to it reaches the caller.
void frmPatientsBasic::Firs_text_KeyPress(int& KeyAscii) {
    InputLengthLimit(KeyAscii, Firs_text, int(Firs_text->text().size()), limitOf(Firs_text));
}
void frmPatientsBasic::last_text_KeyPress(int& KeyAscii) {
    InputLengthLimit(KeyAscii, last_text, int(last_text->text().size()), limitOf(last_text));
}
void frmPatientsBasic::Text1_KeyPress(int& KeyAscii) {
    InputLengthLimit(KeyAscii, Text1, int(Text1->text().size()), limitOf(Text1));
}
void frmPatientsBasic::Text3_KeyPress(int& KeyAscii) {
    InputLengthLimit(KeyAscii, Text3, int(Text3->text().size()), limitOf(Text3));
}
void frmPatientsBasic::Text4_KeyPress(int& KeyAscii) {
    InputLengthLimit(KeyAscii, Text4, int(Text4->text().size()), limitOf(Text4));
}
void frmPatientsBasic::Text5_KeyPress(int& KeyAscii) {
    InputLengthLimit(KeyAscii, Text5, int(Text5->text().size()), limitOf(Text5));
}
void frmPatientsBasic::Text6_KeyPress(int& KeyAscii) {
    InputLengthLimit(KeyAscii, Text6, int(Text6->text().size()), limitOf(Text6));
}

// An unknown index or a box without a limit lets the key through unchanged.
void frmPatientsBasic::text_KeyPress(int Index, int& KeyAscii) {
    const auto box = text.find(Index);
    const int limit = box == text.end() ? 0 : limitOf(box->second);
    if (!limit) return;
    // at() cannot throw here, because a limit other than 0 means the index was found. Tel, Address
    // and Remarks ask for RefuseAtLimit; the handlers of the single boxes leave that argument at
    // its default.
    InputLengthLimit(KeyAscii, text.at(Index), int(textOf(Index).size()), limit, EnterAtLimit::RefuseAtLimit);
}

// Index must be 0, 2 or 3; at() throws for any other.
void frmPatientsBasic::Command1_KeyPress(int Index, int& KeyAscii) {
    EnterToTab(KeyAscii, Command1.at(Index));
}

void frmPatientsBasic::sex_combo_KeyPress(int& KeyAscii) {
    EnterToTab(KeyAscii, sex_combo);
}
