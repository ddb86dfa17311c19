/*
 * Offers the herbs, ear points or body points of the knowledge base for choosing and hands the
 * joined choice to Add_Form. Form_Load takes the mode from the shared SelectPresMode, which must
 * be set before the window is shown, and fills List1 to match. For herbs, Command2 swaps the order
 * of the two names, and its caption is the only record of the current order. Command1_Click reads
 * the selected rows, checks the limit and writes the text into the box of the same mode.
 */
#include "knowledgebase/SelectPres.h"

#include "controls/chameleonButton.h"
#include "knowledgebase/Add_Form.h"
#include "knowledgebase/prescription_lists.h"
#include "platform/forms/handler.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "shared/common.h"
#include "shared/program_state.h"
#include "shared/text_entry.h"
#include "stores/knowledge_base.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <algorithm>

namespace {
// Window and list widths in twips: the herb items are longer.
constexpr int kWidth = 3600, kListWidth = 3450;
constexpr int kHerbWidth = 4430, kHerbListWidth = 4275;
constexpr int kHeight = 5760;

// A list of many rows to choose from: typing the beginning of an item moves to it without choosing
// it or leaving any choice; Space and a click choose and leave a row.
class ChoiceList : public FoldedSearchView<QListWidget> {
  public:
    using FoldedSearchView::FoldedSearchView;
    void keyboardSearch(const QString& search) override {
        setSelectionMode(QAbstractItemView::NoSelection);
        FoldedSearchView::keyboardSearch(search);
        // Without this the list would stay at NoSelection after the first typed letter, and no row
        // could be chosen any more.
        setSelectionMode(QAbstractItemView::MultiSelection);
    }
};
} // namespace

SelectPres::SelectPres() : Form(QStringLiteral("SelectPres")) {
    setClientSizeTwips(kWidth, kHeight);
    List1 = new ChoiceList(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSelectionMode(QAbstractItemView::MultiSelection);
    List1->setGeometry(twipsRect(75, 120, kListWidth, 4920));
    Command1 = NewButton(this, QStringLiteral("Command1"), QStringLiteral("OK"), 240, 5220, 1335, 375);
    Command2 = NewButton(this, QStringLiteral("Command2"), PinYinCaption, 1800, 5220, 1335, 375);
    setTabOrder(List1, Command1);
    setTabOrder(Command1, Command2);
    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
    connect(Command2, &chameleonButton::Click, this, guard([this] { Command2_Click(); }));
}

void SelectPres::Form_Load() {
    // Copied once, so that OK works with the mode the list was filled for even if the shared value
    // changes meanwhile.
    m_mode = WindowSelectors.SelectPresMode;
    List1->clear();
    Command2->setEnabled(false);
    // Only herbs have two names to swap; the herb case shows the button again.
    Command2->hide();
    KnowledgeBase& kb = *DataHandles.KnowledgeDb;
    QStringList items;
    switch (m_mode) {
    case 1: {
        setCaption(QStringLiteral("Set Herb Prescription"));
        Command2->setEnabled(true);
        Command2->show();
        // Latin first matches the caption Command2 was built with, which Command1_Click later
        // reads to tell the order.
        fillHerbs(true);
        // Wide enough for the longest pair of names, in either order.
        const int needed = List1->sizeHintForColumn(0) + List1->verticalScrollBar()->sizeHint().width() +
                           2 * List1->frameWidth() + 8;
        // The list grows beyond its planned width when a name pair needs it, but never shrinks
        // below it.
        const int listWidth = std::max(twipsToPx(kHerbListWidth), needed);
        List1->resize(listWidth, List1->height());
        // The window follows the list with a fixed surplus of 155 twips (4430 less 4275) for the
        // margins.
        setFixedSize(listWidth + twipsToPx(kHerbWidth - kHerbListWidth), height());
        break;
    }
    case 2:
        setCaption(QStringLiteral("Set Ear Prescription"));
        for (const QString& code : kb.earPointCodes())
            if (!code.isEmpty()) items << code;
        break;
    default:
        setCaption(QStringLiteral("Set Point Prescription"));
        for (const auto& p : kb.atlasPoints())
            if (!p.code.isEmpty()) items << p.code + QLatin1Char('(') + p.name + QLatin1Char(')');
        break;
    }
    // In mode 1 fillHerbs has already filled the list, and items is empty.
    if (m_mode != 1) List1->addItems(items);
    // Placed once its width is known.
    CenterForm(*this);
    List1->setFocus();
}

// Builds new items from the herb table each time, so choices made before a refill are gone.
void SelectPres::fillHerbs(bool latinFirst) {
    List1->clear();
    const bool pinYin = PinYinHerbNames();
    QStringList items;
    for (const auto& h : DataHandles.KnowledgeDb->herbs()) {
        // A herb without a name in the language the prescriptions are written in cannot be chosen.
        if ((pinYin ? h.pinYin : h.latin).isEmpty()) continue;
        items << (latinFirst ? HerbItem(h.latin, h.pinYin) : HerbItem(h.pinYin, h.latin));
    }
    List1->addItems(items);
}

void SelectPres::Command2_Click() {
    // "&Pin Yin" on the button means that Latin comes first now, so the click puts Pin Yin first.
    const bool toPinYin = Command2->Caption() == PinYinCaption;
    fillHerbs(!toPinYin);
    Command2->setCaption(toPinYin ? LatinCaption : PinYinCaption);
}

void SelectPres::Command1_Click() {
    const bool latinFirst = Command2->Caption() == PinYinCaption;
    QStringList chosen;
    // The rows are gathered from top to bottom, whatever the order in which they were clicked.
    for (int row = 0; row < List1->count(); ++row) {
        QListWidgetItem* item = List1->item(row);
        // An item holds both herb names, so the order shown and the language wanted are both
        // needed to pick one.
        if (item->isSelected()) chosen << PickerValue(m_mode, item->text(), latinFirst, PinYinHerbNames());
    }
    const QString text = JoinBottomUp(chosen);
    const QString refusal =
        LimitRefusal(PickerLimit(m_mode), int(chosen.size()), text, LimitOrder::LengthFirst);
    // A refusal returns before the box is written and leaves the window open with its choices, so
    // some can be taken back.
    if (!refusal.isEmpty()) {
        MsgBox(refusal, vbInformation);
        return;
    }
    // Searched for, not created: if no Add_Form is found, the choice is dropped. The text replaces
    // what the box held and is not added to it.
    if (Add_Form* target = forms::find<Add_Form>()) target->listBox(m_mode)->setPlainText(text);
    Unload();
}
