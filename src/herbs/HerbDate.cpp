/*
 * Adds herbs to the knowledge base through a form of four boxes, handled by index 1 to 4 so that
 * captions, limits and key handling share one numbering. The constructor builds the boxes and
 * connects their key presses and the two buttons. OK checks the entry in steps and reaches the
 * table only when each step passes; a refusal returns early and leaves the typed text in place.
 * After a save the same window is either emptied for the next herb or unloaded.
 */
#include "herbs/HerbDate.h"

#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/key_press.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "shared/common.h"
#include "shared/knowledge_names.h"
#include "shared/program_state.h"
#include "shared/text_compare.h"
#include "shared/text_entry.h"
#include "shared/window_parts.h"
#include "stores/knowledge_base.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {
// Rows of the frame, in twips from its top; labels at the left, boxes beside them.
constexpr int kLabelLeft = 240, kLabelWidth = 1440, kBoxLeft = 1800, kBoxWidth = 5040, kBoxHeight = 315;
// Indexed by box number; entry 0 only keeps the index equal to the digit in Text1 to Text4.
constexpr int kRowTops[] = {0, 420, 900, 1380, 1860};
} // namespace

HerbDate::HerbDate() : Form(QStringLiteral("HerbDate")) {
    setCaption(QStringLiteral("Add Herb to Database"));
    setClientSizeTwips(7560, 3360);

    Frame1 = new QGroupBox(QStringLiteral("Input all information of this herb"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twipsRect(120, 120, 7320, 2400));

    const QString captions[] = {{}, QStringLiteral("Latin Name"), QStringLiteral("Function"),
                                QStringLiteral("Dosage range"), QStringLiteral("Pin Yin Name")};
    const QString labelNames[] = {{}, QStringLiteral("Label5"), QStringLiteral("Label6"), QStringLiteral("Label1"),
                                  QStringLiteral("Label2")};
    QLabel* labels[5] = {};
    QLineEdit* boxes[5] = {};
    for (int i = 1; i <= 4; ++i) {
        const int top = kRowTops[i];
        labels[i] = NewLabel(Frame1, captions[i], twipsRect(kLabelLeft, top + 45, kLabelWidth, 285), labelNames[i]);
        boxes[i] = new QLineEdit(Frame1);
        boxes[i]->setObjectName(QStringLiteral("Text%1").arg(i));
        boxes[i]->setGeometry(twipsRect(kBoxLeft, top, kBoxWidth, kBoxHeight));
        labels[i]->setBuddy(boxes[i]);
    }
    // Label numbers do not follow box numbers: Text1 goes with Label5, Text3 with Label1. These
    // members must be set before the loop below, because box() reads them.
    Label5 = labels[1], Label6 = labels[2], Label1 = labels[3], Label2 = labels[4];
    Text1 = boxes[1], Text2 = boxes[2], Text3 = boxes[3], Text4 = boxes[4];

    Command1 = NewButton(this, QStringLiteral("Command1"), QStringLiteral("OK"), 2040, 2760, 1455, 375);
    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("Cancel"), 4065, 2760, 1455, 375);

    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, Text4);
    setTabOrder(Text4, Command1);
    setTabOrder(Command1, Command2);
    for (int i = 1; i <= 4; ++i) {
        // The index is captured by value, since the handler runs long after the loop has ended.
        onKeyPress(box(i), [this, i](int& k) { Text_KeyPress(i, k); });
        LimitLength(box(i), kLimits[size_t(i)]);
    }
    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
    connect(Command2, &chameleonButton::Click, this, guard([this] { Command2_Click(); }));
}

// Expects 1 to 4; any other index falls through to Text4 instead of failing.
QLineEdit* HerbDate::box(int Index) const {
    switch (Index) {
    case 1:
        return Text1;
    case 2:
        return Text2;
    case 3:
        return Text3;
    default:
        return Text4;
    }
}

void HerbDate::Form_Load() {
    CenterForm(*this);
    Text1->setFocus();
}

void HerbDate::Text_KeyPress(int Index, int& KeyAscii) {
    QLineEdit* b = box(Index);
    InputLengthLimit(KeyAscii, b, int(b->text().size()), kLimits[size_t(Index)]);
}

void HerbDate::Command1_Click() {
    // A box of blanks and tabs is an empty box; the names are stored without them at their ends.
    const QString latin = TrimmedName(Text1->text()), function = Text2->text(), range = Text3->text(),
                  pinYin = TrimmedName(Text4->text());
    // Function and range are trimmed only for this test: blanks alone are refused, but a text with
    // blanks at its ends is passed on as typed.
    if (latin.isEmpty() || TrimmedName(function).isEmpty() || TrimmedName(range).isEmpty() ||
        pinYin.isEmpty()) {
        MsgBox(HerbDateMessages::InputAll, vbInformation);
        return;
    }
    KnowledgeBase& kb = *DataHandles.KnowledgeDb;
    const auto herbs = kb.herbs();
    // Both lookups use the one list fetched above; the last argument selects the Latin name
    // (false) or the Pin Yin name (true).
    if (FindHerb(herbs, latin, false)) {
        MsgBox(HerbDateMessages::LatinTaken, vbInformation);
        return;
    }
    if (FindHerb(herbs, pinYin, true)) {
        MsgBox(HerbDateMessages::PinYinTaken, vbInformation);
        return;
    }
    kb.addHerb(latin, function, range, pinYin);
    // The herb is already added here, so the answer decides only whether the window stays open.
    if (MsgBox(HerbDateMessages::Another, vbQuestion | vbYesNo) == vbYes) {
        for (int i = 1; i <= 4; ++i)
            box(i)->clear();
        Text1->setFocus();
    } else {
        Unload();
    }
}

void HerbDate::Command2_Click() {
    Unload();
}
