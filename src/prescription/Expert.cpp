/*
 * Lets symptoms be collected for the current disease and turns them into a syndrome diagnosis.
 * Form_Load fills the tree and List1 from the disease's symptom codes; a choice in either goes
 * through enter(), which keeps the entered texts in List2. OK runs ExpertDiag, which translates
 * those texts back into codes, passes them to Diagnose and leaves the outcome in ExpertState for
 * the window opened next. CurrentCase and DataHandles must be filled before the window loads.
 * PrescriptionSource is set to 1 when the path goes on to a result or a choice, and to 0 on
 * Cancel.
 */
#include "prescription/Expert.h"

#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "platform/system/system.h"
#include "prescription/L_Pres_form.h"
#include "prescription/basic_form.h"
#include "prescription/expert_rules.h"
#include "prescription/prescription_parts.h"
#include "records/birth_date_picker.h"
#include "shared/common.h"
#include "shared/main_menus.h"
#include "shared/program_state.h"
#include "shared/text_entry.h"
#include "shared/window_parts.h"
#include "stores/knowledge_base.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

QString MissingSymptomMessage(const QString& code) {
    return QStringLiteral("Can not find the record (") + code + QStringLiteral(")!");
}

namespace {
// The three groups of the symptom tree, by zzzc1 group number 1 to 3.
const QStringList& groupNames() {
    // Built once, on the first call. The list counts from 0, so group number g is found at g - 1:
    // group 2 is names[1], "tongue".
    static const QStringList names{QStringLiteral("symptoms"), QStringLiteral("tongue"),
                                   QStringLiteral("pulse")};
    return names;
}

// Starts empty; Form_Load puts the value in. The text can be selected with the mouse, so a
// telephone number or address can be copied although the field is not editable.
QLabel* shownLabel(QWidget* parent, const QString& name, const QRect& geometry) {
    QLabel* l = NewLabel(parent, QString(), geometry, name);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// Runs `action` when Enter or Delete (as named) is pressed in a list or tree.
class KeyAction : public QObject {
  public:
    // The box becomes the parent, so the filter is deleted together with it. That is why the
    // constructor of Expert can create these objects without keeping a pointer.
    KeyAction(QWidget* box, int key, std::function<void()> action)
        : QObject(box), m_key(key), m_action(std::move(action)) {
        box->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter, so a
        // filter made for Key_Return accepts both. Other keys must match exactly.
        const bool match =
            m_key == Qt::Key_Return ? (key == Qt::Key_Return || key == Qt::Key_Enter) : key == m_key;
        if (!match) return false;
        guarded(m_action);
        // True ends the event here, so the box does not also handle the key itself; the false
        // returns above let everything else through to it.
        return true;
    }

  private:
    int m_key;
    std::function<void()> m_action;
};
} // namespace

// Builds the controls and connections only; what depends on the patient or the disease is filled
// in by Form_Load. The keys of Label and Command1 are fixed numbers that Form_Load and
// Command1_Click rely on, and Command1 has no entry 1.
Expert::Expert() : Form(QStringLiteral("Expert"), Kind::MdiChild) {
    setCaption(QStringLiteral("Expert system from differentiation"));
    setClientSizeTwips(12000, 7440);

    NewLabel(this, QStringLiteral("Patient"), twipsRect(120, 150, 800, 270));
    Text1 = NewShownBox(this, QStringLiteral("Text1"), twipsRect(960, 120, 4200, 315));
    NewLabel(this, QStringLiteral("Sex"), twipsRect(5280, 150, 500, 270));
    Label[3] = shownLabel(this, QStringLiteral("Label"), twipsRect(5820, 120, 1100, 315));
    NewLabel(this, QStringLiteral("Birthdate"), twipsRect(7040, 150, 900, 270));
    Label[4] = shownLabel(this, QStringLiteral("Label"), twipsRect(7980, 120, 1500, 315));
    NewLabel(this, QStringLiteral("Date"), twipsRect(9600, 150, 560, 270));
    Label10 = shownLabel(this, QStringLiteral("Label10"), twipsRect(10200, 120, 1680, 315));

    NewLabel(this, QStringLiteral("Disease"), twipsRect(120, 570, 800, 270));
    Text2 = NewShownBox(this, QStringLiteral("Text2"), twipsRect(960, 540, 4200, 315));
    NewLabel(this, QStringLiteral("Tel"), twipsRect(5280, 570, 500, 270));
    Label[2] = shownLabel(this, QStringLiteral("Label"), twipsRect(5820, 540, 3660, 315));
    NewLabel(this, QStringLiteral("Address"), twipsRect(120, 990, 800, 270));
    Label[5] = shownLabel(this, QStringLiteral("Label"), twipsRect(960, 960, 10920, 315));

    Outline2 = new FoldedSearchView<QTreeWidget>(this);
    Outline2->setObjectName(QStringLiteral("Outline2"));
    Outline2->setHeaderHidden(true);
    Outline2->setColumnCount(1);
    // Long symptom texts scroll sideways rather than being cut.
    Outline2->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A stretched last section would override ResizeToContents, and with a single column the tree
    // would then never get wider than its frame or scroll sideways.
    Outline2->header()->setStretchLastSection(false);
    Outline2->setToolTip(QStringLiteral("Input symptom by double click symptom in the list"));
    Outline2->setGeometry(twipsRect(120, 1560, 3720, 4440));

    Frame1 = new QGroupBox(QStringLiteral("Select symptoms by double click"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twipsRect(3960, 1440, 3960, 4560));
    // A child of Frame1, so its rectangle is measured from the frame's corner, not the window's.
    // List2 stands in Frame2 in the same way.
    List1 = new FoldedSearchView<QListWidget>(Frame1);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(twipsRect(120, 300, 3720, 4140));

    Frame2 = new QGroupBox(QStringLiteral("Symptoms"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(twipsRect(8040, 1440, 3840, 4560));
    List2 = new FoldedSearchView<QListWidget>(Frame2);
    List2->setObjectName(QStringLiteral("List2"));
    List2->setGeometry(twipsRect(120, 300, 3600, 4140));

    Label16 =
        NewLabel(this,
                 QStringLiteral("Click a symptom in the tree, or double click it in the list, to enter it. "
                                "The list of symptoms are not all of manifestations of the disease but "
                                "signs to help system differentiation."),
                 twipsRect(120, 6120, 7800, 780), QStringLiteral("Label16"));
    Label16->setWordWrap(true);
    Label16->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Command1[0] =
        NewButton(this, QStringLiteral("Command1"), QStringLiteral("Delete"), 8040, 6120, 1200, 375);
    Command1[2] = NewButton(this, QStringLiteral("Command1"), QStringLiteral("OK"), 9360, 6120, 1200, 375);
    Command1[3] =
        NewButton(this, QStringLiteral("Command1"), QStringLiteral("Cancel"), 10680, 6120, 1200, 375);
    Label1[3] = NewLabel(this, QString(), twipsRect(8040, 6780, 3840, 270), QStringLiteral("Label1"));
    Label1[3]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    setTabOrder(Outline2, List1);
    setTabOrder(List1, List2);
    setTabOrder(List2, Command1[0]);
    setTabOrder(Command1[0], Command1[2]);
    setTabOrder(Command1[2], Command1[3]);

    for (auto [index, button] : Command1) {
        // A structured binding cannot be captured by a lambda before C++20, hence the plain copy.
        const int i = index;
        connect(button, &chameleonButton::Click, this, guard([this, i] { Command1_Click(i); }));
    }
    connect(List1, &QListWidget::itemDoubleClicked, this, guard([this] { List1_DblClick(); }));
    connect(Outline2, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* node) { guarded([&] { Outline2_NodeClick(node); }); });
    // From the keyboard: Enter enters the current symptom, Delete removes an entered one.
    new KeyAction(List1, Qt::Key_Return, [this] { List1_DblClick(); });
    // currentItem() is null when the tree has no current node; Outline2_NodeClick accepts that and
    // does nothing.
    new KeyAction(Outline2, Qt::Key_Return, [this] { Outline2_NodeClick(Outline2->currentItem()); });
    new KeyAction(List2, Qt::Key_Delete, [this] { Command1_Click(0); });
}

// The answer of diseaseSymptomCodes decides between three ways on: no value means the expert
// cannot work on this disease, a null value means there is one syndrome and the window gives way
// to the result, and anything else is the comma-separated list of symptom codes to offer.
void Expert::Form_Load() {
    auto& c = CurrentCase;
    auto& x = ExpertState;
    CenterForm(*this);
    // The prescription window is only hidden, so its grid and marks survive while the expert runs.
    // A result window from an earlier run is unloaded.
    if (Form* f = forms::findLoaded(QStringLiteral("F_Pres_form"))) f->Hide();
    forms::unload<L_Pres_form>();

    KnowledgeBase& kb = *DataHandles.KnowledgeDb;
    // The clock is read once, so the stored diagnosis date and both dates shown agree even when
    // the window loads around midnight.
    const QDate today = sys().now().date();
    c.CurDiagDate = today.toString(Qt::ISODate);
    ShowValue(Text1, c.CurFirstName + QLatin1Char('.') + c.CurLastName);
    ShowValue(Text2, c.CurDiseaseName);
    ShowValue(Label10, ShowDate(today));
    ShowValue(Label[2], c.CurTelephone);
    ShowValue(Label[3], c.CurSex);
    ShowValue(Label[4], ShowBirthDate(c.CurBirthDate));
    ShowValue(Label[5], c.CurAddress);
    Outline2->clear();
    List1->clear();

    const auto offered = kb.diseaseSymptomCodes(c.CurDiseaseNo);
    if (!offered) {
        MsgBox(kExpertCannotDiagnose, vbInformation);
        // Entry 1 does not exist, and Command1[1] would insert a null pointer into the map, so the
        // keys are listed one by one.
        for (int i : {0, 2, 3})
            Command1[i]->setEnabled(false);
        return;
    }
    if (offered->isNull()) {
        // One syndrome: nothing to diagnose. The window is not kept, as it holds no symptoms.
        x.CurrentDiagnosis = kb.firstSyndrome(c.CurDiseaseNo).value_or(QString());
        x.ExpertSkipped = 1;
        // From here on only global state and the forms functions are used, none of this window's
        // controls. CurrentDiagnosis and ExpertSkipped are already set when the result window is
        // shown.
        Unload();
        CurrentPrescription.PrescriptionSource = 1;
        forms::get<L_Pres_form>().Show(0);
        return;
    }
    x.DiseaseSymptomCodes = offered->toString();
    // Empty parts are kept, so "12,15" gives two codes and "12,,15" gives three, the middle one
    // blank.
    const QStringList codes = x.DiseaseSymptomCodes.split(QLatin1Char(','));

    // Runs parallel to codes: symptoms[i] is the row for codes[i]. A code without a row keeps its
    // place as an empty optional, so the message below can name the right code.
    std::vector<std::optional<SymptomRow>> symptoms;
    for (const QString& code : codes)
        symptoms.push_back(kb.symptomByCode(code));
    // Each group goes through all the symptoms again, which keeps them in the order of the
    // disease's code list. A symptom whose group is not 1 to 3 gets no tree node but still appears
    // in List1.
    for (int g = 1; g <= 3; ++g) {
        auto* group = new QTreeWidgetItem(Outline2, {groupNames()[g - 1]});
        // This tag is how Outline2_NodeClick tells a heading from a symptom; symptom nodes carry
        // none.
        group->setData(0, TagRole, GroupTag);
        for (size_t i = 0; i < symptoms.size(); ++i) {
            if (!symptoms[i]) {
                MsgBox(MissingSymptomMessage(codes[qsizetype(i)]), vbExclamation);
                continue;
            }
            if (symptoms[i]->group != g) continue;
            auto* node = new QTreeWidgetItem(group, {symptoms[i]->text});
            node->setToolTip(0, symptoms[i]->text);
        }
    }
    Outline2->expandAll();
    Label1[3]->setText(ShowDate(today));
    // Entering works by text, so two codes with the same text need only one line in List1. The
    // tree shows a node for each of them.
    QStringList texts;
    for (const auto& s : symptoms)
        if (s && !texts.contains(s->text)) texts << s->text;
    AddListItems(List1, texts);
    Outline2->setFocus();
}

// EnterSymptom works out the new list from the present one and the text. If nothing changes, List2
// is left alone and keeps its selection; otherwise it is rebuilt, which clears the selection.
void Expert::enter(const QString& text) {
    QStringList entered;
    for (int i = 0; i < List2->count(); ++i)
        entered << List2->item(i)->text();
    const QStringList now = EnterSymptom(entered, text);
    if (now == entered) return;
    List2->clear();
    AddListItems(List2, now);
}

void Expert::List1_DblClick() {
    if (QListWidgetItem* item = List1->currentItem()) enter(item->text());
}

void Expert::Outline2_NodeClick(QTreeWidgetItem* node) {
    // Null arrives here when Enter is pressed in a tree without a current node.
    if (!node || node->data(0, TagRole).toString() == GroupTag) return;
    enter(node->text(0));
}

void Expert::Command1_Click(int Index) {
    switch (Index) {
    case 0:
        // A row can be current without being selected, so both are checked and a row that merely
        // has the focus is not removed. takeItem hands the item over to the caller, who must
        // delete it.
        if (List2->count() > 0 && List2->currentRow() >= 0 && List2->currentItem()->isSelected())
            delete List2->takeItem(List2->currentRow());
        return;
    case 2:
        // Done before the diagnosis, so the Herb window is gone even if ExpertDiag then stops for
        // lack of symptoms.
        forms::unloadByName(QStringLiteral("Herb"));
        ExpertDiag();
        return;
    case 3:
        // Checked before Unload(), as otherwise this window would be gone with nothing to take its
        // place.
        if (!WindowAvailable(QStringLiteral("F_Pres_form"))) return;
        Unload();
        CurrentPrescription.PrescriptionSource = 0;
        OpenWindow(QStringLiteral("F_Pres_form"), 0);
        return;
    default:
        return;
    }
}

// Leaves its results in ExpertState, where the candidate slots are used from 1 to 10. List2 is not
// changed, so the diagnosis can be run again after adding or deleting symptoms.
void Expert::ExpertDiag() {
    auto& x = ExpertState;
    // Cleared before the check for entries, so a run that stops there leaves no symptom codes or
    // matches from the previous one.
    x.SymptomCodeList.clear();
    for (int i = 1; i <= 10; ++i)
        x.CandidateMatchedCodes[i].clear();
    if (List2->count() == 0 || List2->item(0)->text().isEmpty()) {
        MsgBox(kInputSymptoms, vbExclamation);
        return;
    }
    KnowledgeBase& kb = *DataHandles.KnowledgeDb;
    const auto rules = kb.syndromeRules(CurrentCase.CurDiseaseNo);
    // A text without a code adds an empty entry rather than being skipped. SymptomCodeList thus
    // stays as long as List2, and ListItemCount holds for both.
    for (int i = 0; i < List2->count(); ++i)
        x.SymptomCodeList << kb.symptomCodeByText(List2->item(i)->text()).value_or(QString());
    x.ListItemCount = qint16(List2->count());

    const ExpertOutcome outcome = Diagnose(x.SymptomCodeList, rules);
    x.SyndromeNameList = outcome.syndromeNames;
    // Moves from counting at 0 to counting at 1 and empties the unused slots. With three
    // candidates, slots 1 to 3 take candidates[0] to candidates[2], slots 4 to 10 become empty and
    // LastCandidateIndex is 3.
    for (int i = 1; i <= 10; ++i) {
        const bool listed = size_t(i) <= outcome.candidates.size();
        x.CandidateSyndromes[i] = listed ? outcome.candidates[size_t(i - 1)].syndrome : QString();
        x.CandidateMatchedCodes[i] = listed ? outcome.candidates[size_t(i - 1)].matchedCodes : QString();
    }
    x.LastCandidateIndex = qint16(outcome.candidates.size());

    switch (outcome.kind) {
    case ExpertOutcome::Kind::NoneFits:
        // Yes keeps the window open with its symptoms so that more can be added. No goes on as if
        // one syndrome had been found, showing the diagnosis that the outcome carries for this
        // case.
        if (MsgBox(kInputMore, vbYesNo, kInputMoreTitle) == vbYes) return;
        [[fallthrough]];
    case ExpertOutcome::Kind::OneSyndrome:
        x.CurrentDiagnosis = outcome.diagnosis;
        showResult();
        return;
    // CurrentDiagnosis is not written here, because the syndrome is still to be chosen.
    case ExpertOutcome::Kind::Candidates:
        CurrentPrescription.PrescriptionSource = 1;
        Hide();
        // A choice left from an earlier run is built again from this one.
        forms::unload<basic_form>();
        forms::get<basic_form>().Show(0);
        return;
    }
}

// Takes no argument: the diagnosis must already stand in ExpertState.CurrentDiagnosis. Hiding
// instead of unloading keeps List2 for a return to this window.
void Expert::showResult() {
    CurrentPrescription.PrescriptionSource = 1;
    Hide();
    forms::unload<L_Pres_form>();
    forms::get<L_Pres_form>().Show(0);
}
