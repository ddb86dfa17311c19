/*
 * Offers the herb table in a combo box and adds the picked herb to one of two targets. Each item
 * carries its Latin name as data, and that name, not the visible text, is the key for looking the
 * herb up in either language order. OK runs from Command1_Click through pickedHerb to addToEditor
 * or addToHerbGrid. The choice between them rests on AddherbsForEditdis, which is read anew at
 * each use and so has to keep its value while the window is open.
 */
#include "herbs/Addherbs.h"

#include "controls/chameleonButton.h"
#include "herbs/Herb.h"
#include "herbs/herb_data.h"
#include "herbs/herb_grid.h"
#include "knowledgebase/editdis.h"
#include "knowledgebase/prescription_lists.h"
#include "platform/forms/handler.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "shared/common.h"
#include "shared/knowledge_names.h"
#include "shared/program_state.h"
#include "shared/text_compare.h"
#include "shared/text_entry.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QSignalBlocker>
#include <algorithm>

namespace {
constexpr int kWidth = 5400, kComboWidth = 4920, kMargin = 240;

bool forEditor() {
    return WindowSelectors.AddherbsForEditdis == 1;
}
} // namespace

Addherbs::Addherbs() : Form(QStringLiteral("Addherbs")) {
    setCaption(QStringLiteral("Add herb to prescription"));
    setClientSizeTwips(kWidth, 1500);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(twipsRect(kMargin, 240, kComboWidth, 315));
    Combo1->setMaxVisibleItems(20);
    FoldedTypeAhead(Combo1);
    Command3 = NewButton(this, QStringLiteral("Command3"), PinYinCaption, 240, 840, 1455, 375);
    Command1 = NewButton(this, QStringLiteral("Command1"), QStringLiteral("OK"), 1972, 840, 1455, 375);
    // Cancel ends at 3705 + 1455 = 5160, the right edge of the box (240 + 4920); Form_Load keeps
    // them flush when the box grows.
    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("Cancel"), 3705, 840, 1455, 375);
    setTabOrder(Combo1, Command3);
    setTabOrder(Command3, Command1);
    setTabOrder(Command1, Command2);
    // This signal also comes from changes made in code, which is why fill and Command3_Click block
    // it.
    connect(Combo1, &QComboBox::currentIndexChanged, this, guard([this] { Combo1_Click(); }));
    connect(Command3, &chameleonButton::Click, this, guard([this] { Command3_Click(); }));
    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
    connect(Command2, &chameleonButton::Click, this, guard([this] { Command2_Click(); }));
}

void Addherbs::Form_Load() {
    try {
        fill(true);
    } catch (...) {
        // A window that fails to load is not unloaded; the flag must not outlive it.
        WindowSelectors.AddherbsForEditdis = 0;
        throw;
    }
    // Wide enough for the longest pair of names, as far as the screen allows; the drop-down list
    // shows every item whole.
    const int margin = twipsToPx(kMargin);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int room = (screen ? screen->availableGeometry().width() : 1024) - 2 * margin - 40;
    // With this policy sizeHint() measures the items, so the list must already be filled.
    Combo1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // std::clamp needs its upper bound to be no less than its lower one, hence the inner max. If
    // the design width were 328 pixels and the room only 300, the box would stay at 328.
    const int needed = std::clamp(Combo1->sizeHint().width(), twipsToPx(kComboWidth), std::max(room, twipsToPx(kComboWidth)));
    Combo1->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    Combo1->resize(needed, Combo1->height());
    Combo1->view()->setMinimumWidth(needed);
    setFixedSize(std::max(needed + 2 * margin, twipsToPx(kWidth)), height());
    // OK and Cancel keep to the right end of the box, the language button to its left end.
    if (needed > twipsToPx(kComboWidth)) {
        // The gap is read before either button moves. Cancel moves first, because OK is placed
        // from its new position. QRect::right() is one less than x + width, hence the + 1.
        const int gap = Command2->x() - Command1->x() - Command1->width();
        Command2->move(Combo1->geometry().right() + 1 - Command2->width(), Command2->y());
        Command1->move(Command2->x() - gap - Command1->width(), Command1->y());
    }
    CenterForm(*this);
    Combo1->setFocus();
}

void Addherbs::Form_Unload() {
    // Left at 1, the flag would send the next herb to the editor even when the window was opened
    // for the grid.
    WindowSelectors.AddherbsForEditdis = 0;
}

void Addherbs::fill(bool latinFirst) {
    // Qt selects the first item added to an empty box; without the blocker that would run
    // Combo1_Click for a herb nobody picked. The index of -1 at the end undoes that selection.
    const QSignalBlocker quiet(Combo1);
    Combo1->clear();
    for (const HerbChoice& c : HerbChoices(DataHandles.KnowledgeDb->herbs(), latinFirst))
        Combo1->addItem(c.item, c.latinName);
    Combo1->setCurrentIndex(-1);
}

void Addherbs::Command3_Click() {
    // The caption doubles as the state of the list: while it reads "Pin Yin", Latin stands first.
    const bool toPinYin = Command3->Caption() == PinYinCaption;
    fill(!toPinYin);
    Command3->setCaption(toPinYin ? LatinCaption : PinYinCaption);
    // The first herb counts as picked.
    if (Combo1->count() > 0) {
        {
            // Blocked so that Combo1_Click runs once, through the direct call below.
            const QSignalBlocker quiet(Combo1);
            Combo1->setCurrentIndex(0);
        }
        Combo1_Click();
    }
}

void Addherbs::Combo1_Click() {
    // The Chosen fields serve the grid alone, so nothing is stored for the editor. A herb no
    // longer found leaves the earlier values in place.
    if (Combo1->currentIndex() < 0 || forEditor()) return;
    const auto herb = HerbNamed(*DataHandles.KnowledgeDb, Combo1->currentData().toString(), false);
    if (!herb) return;
    ChosenHerbPinYin = herb->pinYin;
    ChosenHerbRange = herb->range;
    ChosenHerbFunction = herb->function;
}

// An empty result has two meanings, told apart by `gone`: false when nothing was picked, which
// makes OK close the window, and true when the herb has vanished, which keeps it open.
std::optional<KnowledgeBase::HerbRow> Addherbs::pickedHerb(bool& gone) {
    gone = false;
    if (Combo1->currentIndex() < 0) return std::nullopt;
    const QString latin = Combo1->currentData().toString();
    auto herb = HerbNamed(*DataHandles.KnowledgeDb, latin, false);
    if (herb) return herb;
    gone = true;
    MsgBox(HerbNotFoundMessage(latin), vbExclamation);
    // Keeps the current language order. The refilled list has no selection, so pressing OK again
    // without a new pick closes the window.
    fill(Command3->Caption() == PinYinCaption);
    return std::nullopt;
}

void Addherbs::Command1_Click() {
    bool gone = false;
    const auto herb = pickedHerb(gone);
    if (gone) return;
    if (!herb) {
        Unload();
        return;
    }
    if (forEditor())
        addToEditor(*herb);
    else
        addToHerbGrid(*herb);
}

void Addherbs::addToEditor(const KnowledgeBase::HerbRow& herb) {
    editdis* editor = forms::find<editdis>();
    if (!editor) {
        Unload();
        return;
    }
    // The editor's items always stand Latin name first.
    const QString entry = HerbItem(herb.latin, herb.pinYin);
    QListWidget* list = editor->List3;
    for (int i = 0; i < list->count(); ++i) {
        if (SameName(list->item(i)->text(), entry)) {
            MsgBox(kHerbInPrescription, vbInformation);
            // A refused herb leaves the window open for another choice.
            return;
        }
    }
    list->addItem(entry);
    WindowSelectors.HerbsChanged = 1;
    Unload();
}

void Addherbs::addToHerbGrid(const KnowledgeBase::HerbRow& herb) {
    // What the grid row shows is the herb as the table holds it at OK.
    ChosenHerbPinYin = herb.pinYin;
    ChosenHerbFunction = herb.function;
    ChosenHerbRange = herb.range;
    Herb* target = forms::find<Herb>();
    if (!target) {
        Unload();
        return;
    }
    HerbPrescriptionGrid& grid = target->grid();
    for (int row = 1; row < grid.Rows(); ++row) {
        if (SameName(grid.TextMatrix(row, HerbPrescriptionGrid::LatinColumn), herb.latin)) {
            MsgBox(kHerbInPrescription, vbInformation);
            return;
        }
    }
    // Marked, without a dosage yet, before the empty last row.
    grid.addHerb({HerbPrescriptionGrid::kMark, herb.latin, ChosenHerbPinYin, ChosenHerbFunction, ChosenHerbRange,
                  QString()});
    // The new row is marked and has no dosage, so Herb's Dosage button must be usable.
    target->Command2->setEnabled(true);
    Unload();
}

void Addherbs::Command2_Click() {
    Unload();
}
