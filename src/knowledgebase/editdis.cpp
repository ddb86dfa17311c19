/*
 * Loads the prescription of a disease into three lists, lets them be edited and writes the changed
 * ones back. Combo1_Click settles unsaved edits and then calls loadDisease, which fills the point
 * lists and passes on to Combo2_Click for the herbs of the first syndrome. The lists hold the
 * edits, while the flags in WindowSelectors tell which of them differ from the store. CurrentCase
 * and CurrentPrescription keep the disease and the codes last loaded, so a save has to run before
 * a load overwrites them.
 */
#include "knowledgebase/editdis.h"

#include "controls/chameleonButton.h"
#include "knowledgebase/editadd.h"
#include "knowledgebase/prescription_lists.h"
#include "platform/forms/handler.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "shared/common.h"
#include "shared/knowledge_names.h"
#include "shared/main_menus.h"
#include "shared/program_state.h"
#include "shared/text_compare.h"
#include "shared/text_entry.h"
#include "shared/window_parts.h"
#include "stores/knowledge_base.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
QStringList itemsOf(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The controls become children of the page here, which then owns them; they are stacked from top
// to bottom in the order given.
QWidget* newTabPage(QTabWidget* tabs, const QString& caption, std::initializer_list<QWidget*> controls) {
    auto* page = new QWidget(tabs);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    for (QWidget* c : controls) {
        c->setParent(page);
        layout->addWidget(c);
    }
    tabs->addTab(page, caption);
    return page;
}
} // namespace

editdis::editdis() : Form(QStringLiteral("editdis")) {
    setCaption(QStringLiteral("Edit Prescription in Database"));
    setClientSizeTwips(6840, 6360);

    Label1 =
        NewLabel(this, QStringLiteral("Disease"), twipsRect(240, 300, 900, 285), QStringLiteral("Label1"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(twipsRect(1200, 240, 5400, 315));
    FoldedTypeAhead(Combo1);

    SSTab2 = new QTabWidget(this);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    SSTab2->setGeometry(twipsRect(240, 780, 6360, 4800));
    auto newList = [](const QString& name) {
        auto* l = new FoldedSearchView<QListWidget>;
        l->setObjectName(name);
        return l;
    };
    List1 = newList(QStringLiteral("List1"));
    List2 = newList(QStringLiteral("List2"));
    List3 = newList(QStringLiteral("List3"));
    Combo2 = new QComboBox;
    Combo2->setObjectName(QStringLiteral("Combo2"));
    FoldedTypeAhead(Combo2);
    newTabPage(SSTab2, QStringLiteral("Points"), {List1});
    newTabPage(SSTab2, QStringLiteral("Ear Points"), {List2});
    newTabPage(SSTab2, QStringLiteral("Herbs"), {Combo2, List3});

    Command1 = NewButton(this, QStringLiteral("Command1"), QStringLiteral("Add"), 240, 5820, 1455, 375);
    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("Delete"), 1875, 5820, 1455, 375);
    Command3 = NewButton(this, QStringLiteral("Command3"), QStringLiteral("Cancel"), 3510, 5820, 1455, 375);
    Command4 = NewButton(this, QStringLiteral("Command4"), QStringLiteral("Save"), 5145, 5820, 1455, 375);

    setTabOrder(Combo1, SSTab2);
    setTabOrder(SSTab2, List1);
    setTabOrder(List1, List2);
    setTabOrder(List2, Combo2);
    setTabOrder(Combo2, List3);
    setTabOrder(List3, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, Command4);

    // A choice, also of the disease or syndrome already shown, which is then loaded again.
    RunOnChoice(Combo1, guard([this] { Combo1_Click(); }));
    RunOnChoice(Combo2, guard([this] { Combo2_Click(); }));
    connect(SSTab2, &QTabWidget::currentChanged, this, guard([this] { SSTab2_Click(0); }));
    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
    connect(Command2, &chameleonButton::Click, this, guard([this] { Command2_Click(); }));
    connect(Command3, &chameleonButton::Click, this, guard([this] { Command3_Click(); }));
    connect(Command4, &chameleonButton::Click, this, guard([this] { Command4_Click(); }));
}

// The signals of the box and the tabs are blocked while they are filled and set, so no
// half-prepared state is loaded. The first disease is then loaded by one direct call of
// Combo1_Click; with no diseases the lists stay as they are.
void editdis::Form_Load() {
    CenterForm(*this);
    QStringList names;
    for (const auto& d : DataHandles.KnowledgeDb->diseases())
        names << d.name;
    names = SortedTexts(names);
    {
        const QSignalBlocker quiet(Combo1);
        Combo1->clear();
        Combo1->addItems(names);
        Combo1->setCurrentIndex(-1);
    }
    {
        const QSignalBlocker quiet(SSTab2);
        SSTab2->setCurrentIndex(0);
    }
    if (Combo1->count() == 0) return;
    {
        const QSignalBlocker quiet(Combo1);
        Combo1->setCurrentIndex(0);
    }
    Combo1_Click();
}

// Clearing the flags drops unsaved edits without a question. It also keeps the next opening of the
// window from asking about changes that belonged to this one.
void editdis::Form_Unload() {
    ClearCaseState();
    auto& s = WindowSelectors;
    s.HerbsChanged = 0;
    s.EditAddMode = 0;
    s.AddherbsForEditdis = 0;
    s.PointsChanged = 0;
    s.EarPointsChanged = 0;
}

// Puts the box back on a name by an exact, case-sensitive match of the whole text. The signals are
// blocked because a normal choice would load the disease again and lose the edits that are to be
// kept. A name that is not found leaves the box without a choice.
void editdis::showDiseaseChoice(const QString& name) {
    const QSignalBlocker quiet(Combo1);
    Combo1->setCurrentIndex(Combo1->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive));
}

void editdis::showSyndromeChoice(const QString& title) {
    const QSignalBlocker quiet(Combo2);
    Combo2->setCurrentIndex(Combo2->findText(title, Qt::MatchFixedString | Qt::MatchCaseSensitive));
}

// When this runs the box already shows the new disease, but CurrentCase and the lists still belong
// to the old one. The old name is therefore read first, to be put back if the save does not go
// through. Answering no clears the three flags, so the edits are dropped by the load that follows.
void editdis::Combo1_Click() {
    auto& s = WindowSelectors;
    const QString shown = CurrentCase.CurDiseaseName;
    if (s.PointsChanged == 1 || s.EarPointsChanged == 1 || s.HerbsChanged == 1) {
        if (MsgBox(KbMessages::SaveChanges, kSaveQuestionStyle) == vbYes) {
            // The save still sees the lists and the syndrome of the disease shown until now. When
            // it refuses a list or fails, that disease stays on screen with its edits.
            SaveForDiseaseChange = 1;
            SaveEnd end = SaveEnd::Refused;
            try {
                end = Command4_Click();
            } catch (...) {
                SaveForDiseaseChange = 0;
                showDiseaseChoice(shown);
                throw;
            }
            SaveForDiseaseChange = 0;
            // Only a refusal stops the change of disease. Both Completed and Quiet go on to the
            // load, since by then the save has cleared the flags of the changed lists.
            if (end == SaveEnd::Refused) {
                showDiseaseChoice(shown);
                return;
            }
        } else {
            s.PointsChanged = 0;
            s.EarPointsChanged = 0;
            s.HerbsChanged = 0;
        }
    }
    loadDisease(Combo1->currentText());
}

// Everything of the previous disease is emptied before the first lookup, so a disease without
// stored lists shows empty tabs and not the old rows. Callers must have settled the change flags
// beforehand, because nothing here asks about edits.
void editdis::loadDisease(const QString& name) {
    if (name.isEmpty()) return;
    KnowledgeBase& kb = *DataHandles.KnowledgeDb;
    auto& c = CurrentCase;
    auto& p = CurrentPrescription;
    c.CurDiseaseName = name;
    fillSlots(p.PrescriptionPoints, {});
    fillSlots(p.PrescriptionEarPoints, {}, 20);
    List1->clear();
    List2->clear();
    List3->clear();
    {
        const QSignalBlocker quiet(Combo2);
        Combo2->clear();
    }
    PreviousSyndromeTitle.clear();

    const auto disease = DiseaseNamed(kb, name);
    // A name without a disease gives number 0, and the lookups below then run with that number.
    c.CurDiseaseNo = disease ? disease->number : qint16(0);
    const auto lists = kb.diseasePoints(c.CurDiseaseNo);
    p.CurBodyPoints = lists ? lists->bodyPoints.toString() : QString();
    p.CurEarPoints = lists ? lists->earPoints.toString() : QString();

    // The stored text is split at its commas and goes both to the shared slots and to the visible
    // list; a save later reads the visible list.
    const QStringList points = SplitCodes(p.CurBodyPoints);
    fillSlots(p.PrescriptionPoints, points);
    List1->addItems(points);
    const QStringList ears = SplitCodes(p.CurEarPoints);
    fillSlots(p.PrescriptionEarPoints, ears);
    List2->addItems(ears);

    fillSlots(p.DiseaseSyndromes, {});
    const auto diseaseHerbs = kb.diseaseHerbList(c.CurDiseaseNo);
    if (!diseaseHerbs) {
        // No herbal prescription: the herb tab stays empty and refuses to open.
        p.CurHerbs.clear();
        Combo2->setEnabled(false);
        return;
    }
    // Names and titles are collected in the same order, so a position in one matches that position
    // in the other. The names go to the shared slots, the titles to the box.
    const auto syndromes = kb.syndromeTitles(c.CurDiseaseNo);
    QStringList names, titles;
    for (const auto& syndrome : syndromes)
        names << syndrome.name, titles << syndrome.title;
    fillSlots(p.DiseaseSyndromes, names);
    // The count is capped at 10, although the box below receives every title: 12 syndromes give a
    // count of 10 and 12 rows in the box.
    ExpertState.ListItemCount = qint16(std::min<qsizetype>(names.size(), 10));
    Combo2->setEnabled(!syndromes.empty());
    if (!syndromes.empty()) {
        {
            const QSignalBlocker quiet(Combo2);
            Combo2->addItems(titles);
            Combo2->setCurrentIndex(0);
        }
        // The box was filled with its signals blocked, so the first syndrome is loaded by this
        // call. The herb flag is already 0 when Combo1_Click leads here, so no save question comes
        // up.
        Combo2_Click();
        return;
    }
    // Without syndromes the herbs come straight from the disease's own list, and the syndrome box
    // stays empty and disabled.
    p.CurHerbs = *diseaseHerbs;
    showHerbs(p.CurHerbs);
}

// Each code is turned into an item such as "Latin(Pin Yin)" from the herb table. The shared slots
// and List3 receive the same items in the same order, so a skipped code leaves no gap in either.
void editdis::showHerbs(const QString& codes) {
    auto& p = CurrentPrescription;
    List3->clear();
    QStringList items;
    for (const QString& code : SplitCodes(codes)) {
        const auto herb = DataHandles.KnowledgeDb->herbByCode(code);
        if (!herb) {
            MsgBox(HerbNotFoundMessage(code), vbExclamation);
            continue;
        }
        items << HerbItem(herb->latin, herb->pinYin);
    }
    fillSlots(p.PrescriptionHerbs, items);
    List3->addItems(items);
}

// The same pattern as for a disease: the box already shows the new title while List3 still holds
// the herbs of PreviousSyndromeTitle. Only the herb flag matters here, since the point lists do
// not change with the syndrome. An empty title, as in a box without syndromes, does nothing.
void editdis::Combo2_Click() {
    auto& p = CurrentPrescription;
    const QString title = Combo2->currentText();
    if (title.isEmpty()) return;
    if (WindowSelectors.HerbsChanged == 1) {
        if (MsgBox(KbMessages::SaveChanges, kSaveQuestionStyle) == vbYes) {
            // A refused or failed save keeps the syndrome whose herbs the list still holds.
            bool saved = false;
            try {
                saved = saveHerbsForSyndromeChange();
            } catch (...) {
                showSyndromeChoice(PreviousSyndromeTitle);
                throw;
            }
            if (!saved) {
                showSyndromeChoice(PreviousSyndromeTitle);
                return;
            }
        } else {
            WindowSelectors.HerbsChanged = 0;
        }
    }
    fillSlots(p.PrescriptionHerbs, {});
    p.CurHerbs.clear();
    // The title is remembered only after the save above, which needs the old one to find where the
    // edited herbs belong. The herbs are cleared before the lookup, so a title or syndrome without
    // stored herbs shows an empty list.
    PreviousSyndromeTitle = title;
    // The syndrome of this title of the disease shown, never another disease's of the same title.
    KnowledgeBase& kb = *DataHandles.KnowledgeDb;
    if (const auto name = kb.syndromeNameByTitle(CurrentCase.CurDiseaseNo, title))
        p.CurHerbs = kb.syndromeHerbs(CurrentCase.CurDiseaseNo, *name).value_or(QString());
    showHerbs(p.CurHerbs);
}

// The test looks at the code text kept in CurrentPrescription, not at the rows of the lists. A tab
// whose text is empty gives its message and the view returns to the body points, which are not
// tested.
void editdis::SSTab2_Click(int) {
    const int tab = SSTab2->currentIndex();
    const auto& p = CurrentPrescription;
    QString refusal;
    if (tab == 1 && p.CurEarPoints.isEmpty()) refusal = KbMessages::NoEarPrescription;
    if (tab == 2 && p.CurHerbs.isEmpty()) refusal = KbMessages::NoHerbalPrescription;
    if (refusal.isEmpty()) return;
    MsgBox(refusal, vbInformation);
    // Blocked so that going back to the first tab does not call this handler again.
    const QSignalBlocker quiet(SSTab2);
    SSTab2->setCurrentIndex(0);
}

QListWidget* editdis::tabList() const {
    switch (SSTab2->currentIndex()) {
    case 1:
        return List2;
    case 2:
        return List3;
    default:
        return List1;
    }
}

// Both selectors are reset first, so nothing is left over from an earlier Add. The ear-point case
// relies on this: it opens editadd with mode 0 without setting it, while the body-point case sets
// 1.
void editdis::Command1_Click() {
    auto& s = WindowSelectors;
    s.EditAddMode = 0;
    s.AddherbsForEditdis = 0;
    // An empty list cannot be started here, only extended.
    if (tabList()->count() == 0) return;
    switch (SSTab2->currentIndex()) {
    case 0:
        s.EditAddMode = 1;
        forms::get<editadd>().Show(1);
        break;
    case 1:
        forms::get<editadd>().Show(1);
        break;
    case 2:
        s.AddherbsForEditdis = 1;
        // The picker sets the flag back when it closes; a picker that could not open has not.
        if (!OpenWindow(QStringLiteral("Addherbs"), 1)) s.AddherbsForEditdis = 0;
        break;
    default:
        break;
    }
}

void editdis::Command2_Click() {
    QListWidget* list = tabList();
    if (list->count() == 0 || list->selectedItems().isEmpty()) return;
    // The last row cannot be deleted, so Delete by itself does not empty a list.
    if (list->count() == 1) {
        MsgBox(KbMessages::CannotDeleteAll, vbInformation);
        return;
    }
    // takeItem removes the row from the widget and hands it to the caller, who must delete it.
    delete list->takeItem(list->row(list->selectedItems().front()));
    auto& s = WindowSelectors;
    if (list == List1) s.PointsChanged = 1;
    if (list == List2) s.EarPointsChanged = 1;
    if (list == List3) s.HerbsChanged = 1;
}

void editdis::Command3_Click() {
    Unload();
}

// Runs in three steps: test and collect the changed lists, write what was collected in one call,
// then clear flags and report. If points and herbs are changed and the herbs are refused, the
// points are written and PointsChanged becomes 0, HerbsChanged stays 1, the message appears and
// Refused is returned. The next save then deals with the herbs alone.
editdis::SaveEnd editdis::Command4_Click() {
    auto& s = WindowSelectors;
    auto& p = CurrentPrescription;
    KnowledgeBase& kb = *DataHandles.KnowledgeDb;
    p.PrescriptionPointCount = 0;
    p.PrescriptionEarPointCount = 0;
    p.PrescriptionHerbCount = 0;

    // The lists are tested in order; those before a refused one are written, all in one
    // transaction, and only their flags are cleared.
    KnowledgeBase::PrescriptionEdit edit;
    QString refusal;
    int refusalStyle = vbInformation;
    bool pointsDone = false, earsDone = false, herbsDone = false, herbsEmpty = false;
    // A changed point list: its count kept, tested, and set to be written unless it is empty.
    const auto pointList = [&](QListWidget* list, const ListLimit& limit, qint16& count,
                               std::optional<QString>& written) {
        const QStringList codes = itemsOf(list);
        const QString joined = JoinCodes(codes);
        // The count is stored before the test, so it also holds the size of a list that is then
        // refused.
        count = qint16(codes.size());
        refusal = LimitRefusal(limit, int(codes.size()), joined, LimitOrder::CountFirst);
        if (!refusal.isEmpty()) return false;
        if (!joined.isEmpty()) written = joined;
        return true;
    };
    if (s.PointsChanged == 1)
        pointsDone = pointList(List1, EditorPointLimit(), p.PrescriptionPointCount, edit.bodyPoints);
    if (refusal.isEmpty() && s.EarPointsChanged == 1)
        earsDone = pointList(List2, EditorEarPointLimit(), p.PrescriptionEarPointCount, edit.earPoints);
    if (refusal.isEmpty() && s.HerbsChanged == 1) {
        const HerbConversion herbs = convertHerbs();
        refusal = herbs.refusal;
        refusalStyle = herbs.style;
        if (refusal.isEmpty()) {
            herbsDone = true;
            // An empty herb list counts as done but is not put into the edit, so the stored herbs
            // are not touched by this save.
            herbsEmpty = herbs.codes.isEmpty();
            if (!herbsEmpty) {
                edit.herbCodes = herbs.codes;
                // The shown syndrome of this disease; without one, the disease's own row.
                edit.syndrome = kb.syndromeNameByTitle(CurrentCase.CurDiseaseNo, Combo2->currentText());
            }
        }
    }
    // The write comes before the flags are cleared. If it throws, all of them stay set and the
    // edits still count as unsaved.
    if (edit.bodyPoints || edit.earPoints || edit.herbCodes)
        kb.saveEditedPrescription(CurrentCase.CurDiseaseNo, edit);
    if (pointsDone) s.PointsChanged = 0;
    if (earsDone) s.EarPointsChanged = 0;
    if (herbsDone) s.HerbsChanged = 0;
    if (!refusal.isEmpty()) {
        MsgBox(refusal, refusalStyle);
        return SaveEnd::Refused;
    }
    // A herb list without codes ends the save quietly; the window stays open.
    if (herbsEmpty) return SaveEnd::Quiet;
    // During a change of disease the window must stay, because Combo1_Click goes on to fill it
    // with the new one.
    if (SaveForDiseaseChange != 1) Unload();
    return SaveEnd::Completed;
}

// An empty refusal means success, and the codes may still be empty then. The number of herbs is
// tested before any lookup, the length only afterwards, because it is the joined codes that are
// stored and not the names on screen.
editdis::HerbConversion editdis::convertHerbs() {
    auto& p = CurrentPrescription;
    const QStringList items = itemsOf(List3);
    p.PrescriptionHerbCount = qint16(items.size());
    fillSlots(p.PrescriptionHerbs, {});
    if (items.size() > kMaxHerbs) return {QString(), EditorHerbLimit().tooMany, vbInformation};
    QStringList latin;
    for (const QString& item : items)
        latin << TextBeforeBracket(item);
    fillSlots(p.PrescriptionHerbs, latin);
    // A herb the herb table no longer holds is refused rather than stored under its name.
    // An item is found whole first, so that a Latin name holding brackets is found too.
    const auto herbs = DataHandles.KnowledgeDb->herbs();
    // For an item "Abc (d)(Ef)" the whole text matches a herb with Latin name "Abc (d)" and Pin
    // Yin "Ef", while the cut at the first bracket would look for "Abc ". The cut is tried only
    // when the whole text finds nothing.
    const HerbCodes codes = HerbItemCodes(items, [&herbs](const QString& item) -> std::optional<QString> {
        if (const auto* h = FindNamed(herbs, item, [](const auto& h) { return HerbItem(h.latin, h.pinYin); }))
            return h->code;
        if (const auto h = FindHerb(herbs, TextBeforeBracket(item), false)) return h->code;
        return std::nullopt;
    });
    if (codes.unknown) return {QString(), HerbNotFoundMessage(*codes.unknown), vbExclamation};
    // The shared text takes the new codes before the length test, so it holds them even when the
    // list is refused as too long.
    p.CurHerbs = codes.codes;
    if (codes.codes.size() > kMaxListLength) return {QString(), EditorHerbLimit().tooLong, vbInformation};
    return {codes.codes, QString(), vbInformation};
}

// Writes herbs only; changed point lists keep their flags and wait for a full save. False means
// that the user has seen the refusal and the caller must stay on the old syndrome.
bool editdis::saveHerbsForSyndromeChange() {
    const HerbConversion herbs = convertHerbs();
    if (!herbs.refusal.isEmpty()) {
        MsgBox(herbs.refusal, herbs.style);
        return false;
    }
    KnowledgeBase& kb = *DataHandles.KnowledgeDb;
    // The old title is used because Combo2 already shows the new one; its current text would store
    // these herbs under the wrong syndrome.
    if (const auto name = kb.syndromeNameByTitle(CurrentCase.CurDiseaseNo, PreviousSyndromeTitle)) {
        KnowledgeBase::PrescriptionEdit edit;
        edit.herbCodes = herbs.codes;
        edit.syndrome = *name;
        kb.saveEditedPrescription(CurrentCase.CurDiseaseNo, edit);
    }
    WindowSelectors.HerbsChanged = 0;
    return true;
}
