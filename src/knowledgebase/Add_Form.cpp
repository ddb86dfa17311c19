/*
 * Collects a new disease with its class and three prescription lists, tests the input and stores
 * it in the knowledge base. Each ">>" button sets the shared SelectPresMode and opens SelectPres,
 * which writes its choice back into the box that listBox names for that mode. Command1_Click makes
 * every test before its single write, so a refusal leaves the window open and the knowledge base
 * unchanged. Closing runs Form_Unload, which clears the shared ear points unless a treatment is
 * open for this window, and enables the toolbar.
 */
#include "knowledgebase/Add_Form.h"

#include "controls/chameleonButton.h"
#include "knowledgebase/SelectPres.h"
#include "knowledgebase/prescription_lists.h"
#include "platform/forms/handler.h"
#include "platform/forms/key_press.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "shared/common.h"
#include "shared/knowledge_names.h"
#include "shared/main_menus.h"
#include "shared/program_state.h"
#include "shared/text_compare.h"
#include "shared/text_entry.h"
#include "shared/window_parts.h"
#include "stores/case_history.h"
#include "stores/knowledge_base.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
// A list box that only the picker fills: it wraps the codes over its lines, is reached by Tab,
// and takes no typing.
QPlainTextEdit* newListBox(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setTabChangesFocus(true);
    box->setFocusPolicy(Qt::StrongFocus);
    box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box->setGeometry(geometry);
    box->setToolTip(KbMessages::ListTip);
    return box;
}
} // namespace

Add_Form::Add_Form() : Form(QStringLiteral("Add_Form")) {
    setCaption(QStringLiteral("Add Disease to Database"));
    setClientSizeTwips(7920, 5760);

    Label5 = NewLabel(this, QStringLiteral("Add New Disease to Database"), twipsRect(240, 180, 7440, 360),
                      QStringLiteral("Label5"));
    QFont heading = Label5->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.25);
    Label5->setFont(heading);
    Label5->setAlignment(Qt::AlignCenter);

    Label1 =
        NewLabel(this, QStringLiteral("Class"), twipsRect(240, 780, 1920, 285), QStringLiteral("Label1"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(twipsRect(2160, 720, 3240, 315));
    Combo1->setToolTip(QStringLiteral("Choose the class of the disease you input"));
    FoldedTypeAhead(Combo1);

    Label2 =
        NewLabel(this, QStringLiteral("Disease"), twipsRect(240, 1260, 1920, 285), QStringLiteral("Label2"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipsRect(2160, 1200, 5520, 315));
    Text1->setToolTip(QStringLiteral("Input disease name"));
    LimitLength(Text1, kDiseaseNameLimit);

    const QString labels[] = {QStringLiteral("Point Prescription"), QStringLiteral("Herb Prescription"),
                              QStringLiteral("Ear Prescription")};
    const QString labelNames[] = {QStringLiteral("Label3"), QStringLiteral("Label4"),
                                  QStringLiteral("Label6")};
    const QString boxNames[] = {QStringLiteral("Text2"), QStringLiteral("Text3"), QStringLiteral("Text4")};
    QPlainTextEdit* boxes[3];
    QLabel* boxLabels[3];
    for (int i = 0; i < 3; ++i) {
        // The rows start at 1740, 2880 and 4020 twips; a box is 960 high, which leaves 180 between
        // boxes and ends the last at 4980, above the buttons at 5220.
        const int top = 1740 + i * 1140;
        boxLabels[i] = NewLabel(this, labels[i], twipsRect(240, top + 60, 1920, 285), labelNames[i]);
        boxes[i] = newListBox(this, boxNames[i], twipsRect(2160, top, 4920, 960));
        // The key is the picker mode of the row's list: 0 points, 1 herbs, 2 ear points. The order
        // of the label and box arrays above has to follow it.
        Command3[i] = NewButton(this, QStringLiteral("Command3"), QStringLiteral(">>"), 7200, top, 480, 375);
        Command3[i]->setToolTip(KbMessages::ListTip);
    }
    Label3 = boxLabels[0], Label4 = boxLabels[1], Label6 = boxLabels[2];
    Text2 = boxes[0], Text3 = boxes[1], Text4 = boxes[2];

    Command1 = NewButton(this, QStringLiteral("Command1"), QStringLiteral("OK"), 2160, 5220, 1455, 375);
    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("Cancel"), 4320, 5220, 1455, 375);

    // The chain follows the window from top to bottom, each list box directly before its own
    // picker button.
    setTabOrder(Combo1, Text1);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Command3[0]);
    setTabOrder(Command3[0], Text3);
    setTabOrder(Text3, Command3[1]);
    setTabOrder(Command3[1], Text4);
    setTabOrder(Text4, Command3[2]);
    setTabOrder(Command3[2], Command1);
    setTabOrder(Command1, Command2);

    onKeyPress(Text1, [this](int& k) { Text1_KeyPress(k); });
    for (QPlainTextEdit* box : {Text2, Text3, Text4})
        onKeyPress(box, [this](int& k) { ListBox_KeyPress(k); });
    for (auto [index, button] : Command3) {
        // Copied into a plain variable and captured by value: the lambda runs long after the loop
        // has ended, and lambdas could not capture structured bindings before C++20.
        const int i = index;
        connect(button, &chameleonButton::Click, this, guard([this, i] { Command3_Click(i); }));
    }
    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
    connect(Command2, &chameleonButton::Click, this, guard([this] { Command2_Click(); }));
}

void Add_Form::Form_Load() {
    CenterForm(*this);
    for (const DiseaseClass& c : DiseaseClasses())
        Combo1->addItem(c.name);
    // Adding the first class selects it. Resetting the index forces a deliberate choice, which
    // Command1_Click tests by the empty text.
    Combo1->setCurrentIndex(-1);
}

void Add_Form::Form_Unload() {
    // A first visit that waits for this window keeps its prescription.
    if (!TreatmentOpen(formName())) {
        auto& ears = CurrentPrescription.PrescriptionEarPoints;
        // The ear points are counted from 1, so slot 0 is left alone.
        for (size_t i = 1; i <= 40; ++i)
            ears[i].clear();
    }
    // Stands outside the condition, so it is called on every unload, with or without an open
    // treatment.
    EnableToolbar(formName());
}

// Any mode other than 1 and 2 means the point list, just as the default case in
// SelectPres::Form_Load does; the two must agree, or a choice would land in the wrong box.
QPlainTextEdit* Add_Form::listBox(int mode) const {
    return mode == 1 ? Text3 : mode == 2 ? Text4 : Text2;
}

QString Add_Form::listText(const QPlainTextEdit* box) {
    return box->toPlainText();
}

void Add_Form::Command3_Click(int Index) {
    // Set before the picker is shown, because its Form_Load copies the mode and builds its list
    // from it.
    WindowSelectors.SelectPresMode = qint16(Index);
    forms::get<SelectPres>().Show(1);
}

void Add_Form::Text1_KeyPress(int& KeyAscii) {
    InputLengthLimit(KeyAscii, Text1, int(Text1->text().size()), kDiseaseNameLimit,
                     EnterAtLimit::RefuseAtLimit);
}

void Add_Form::ListBox_KeyPress(int& KeyAscii) {
    // Enter has to be noted before the key is zeroed; the zeroing applies to Enter as well.
    const bool enter = KeyAscii == 13;
    KeyAscii = 0;
    if (enter) Command1_Click();
}

void Add_Form::Command1_Click() {
    KnowledgeBase& kb = *DataHandles.KnowledgeDb;
    // The trimmed name serves for the empty test, the search for an existing disease and the
    // stored record, so a name of blanks alone counts as missing.
    const QString name = TrimmedName(Text1->text());
    const QString points = listText(Text2), herbs = listText(Text3), ears = listText(Text4);
    if (Combo1->currentText().isEmpty()) {
        MsgBox(KbMessages::SelectClass, vbInformation);
        return;
    }
    if (name.isEmpty()) {
        MsgBox(KbMessages::InputName, vbInformation);
        return;
    }
    // Catches only the case of three empty lists. A disease with herbs but no points passes here
    // and is stopped by the test for points further down, so herbs and ear points are optional and
    // points are not.
    if (points.isEmpty() && herbs.isEmpty() && ears.isEmpty()) {
        MsgBox(KbMessages::InputOnePrescription, vbInformation);
        return;
    }
    // Kept until the write, where its number decides between replacing and adding.
    const auto existing = DiseaseNamed(kb, name);
    // Any answer but Yes goes back to the window with all entries kept, so that another name can
    // be typed.
    if (existing && MsgBox(KbMessages::NameExists, vbQuestion | vbYesNo) != vbYes) {
        MsgBox(KbMessages::InputNameAgain, vbInformation);
        return;
    }
    if (points.isEmpty()) {
        MsgBox(KbMessages::InputPoints, vbInformation);
        return;
    }
    KnowledgeBase::NewDisease d;
    d.name = name;
    d.diseaseClass = qint16(DiseaseClassCode(Combo1->currentText()));
    d.bodyPoints = points;
    d.earPoints = ears;
    if (!herbs.isEmpty()) {
        // A name the herb table does not hold would be stored as no herb or as another herb.
        const bool pinYin = PinYinHerbNames();
        // Read once, so that all the names of the list are searched in the same copy of the table.
        const auto table = kb.herbs();
        const HerbCodes codes = ReversedHerbCodes(herbs, [&](const QString& herb) -> std::optional<QString> {
            if (const auto h = FindHerb(table, herb, pinYin)) return h->code;
            return std::nullopt;
        });
        // One name without a code refuses the whole save; nothing has been written at this point.
        if (codes.unknown) {
            MsgBox(HerbNotFoundMessage(*codes.unknown), vbExclamation);
            return;
        }
        d.herbCodes = codes.codes;
    }
    // A replaced disease keeps its number: its syndromes, rules and their herbs stay with it.
    kb.addDisease(d, existing ? std::optional(existing->number) : std::nullopt);
    Unload();
}

void Add_Form::Command2_Click() {
    Hide();
    Unload();
}
