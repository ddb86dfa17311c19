/*
 * Walks through the marked rows of the Herb window's grid and collects a dosage for each.
 * Form_Load shows the first marked row, and each accepted entry is written to the grid before the
 * next marked row is looked up. DosageRow links the steps: showHerb sets it and Command1_Click
 * writes to that row. The grid stays with Herb and is looked up again whenever it is needed.
 */
#include "herbs/InputDos.h"

#include "controls/chameleonButton.h"
#include "herbs/Herb.h"
#include "herbs/herb_grid.h"
#include "platform/forms/handler.h"
#include "platform/forms/key_press.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "shared/common.h"
#include "shared/program_state.h"
#include "shared/text_entry.h"
#include "shared/typed_number.h"
#include "shared/window_parts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <algorithm>

InputDos::InputDos() : Form(QStringLiteral("InputDos")) {
    setCaption(QStringLiteral(" "));
    setClientSizeTwips(5520, 1740);

    Label1 = NewLabel(this, QStringLiteral("Input dosage of "), twipsRect(240, 240, 1560, 285),
                      QStringLiteral("Label1"));
    HerbName = NewLabel(this, QString(), twipsRect(1800, 240, 3480, 285), QStringLiteral("HerbName"));
    QFont bold = HerbName->font();
    bold.setBold(true);
    HerbName->setFont(bold);
    Label2 = NewLabel(this, QString(), twipsRect(1800, 540, 3480, 285), QStringLiteral("Label2"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipsRect(240, 1080, 1380, 330));
    // The example goes through DecimalForTyping so that it shows the decimal separator the user is
    // expected to type.
    Text1->setToolTip(QStringLiteral("Dosage in grams, for example 10 or %1").arg(DecimalForTyping("7.5")));
    Command1 =
        NewButton(this, QStringLiteral("Command1"), QStringLiteral("Next Herb"), 3825, 1050, 1455, 375);

    setTabOrder(Text1, Command1);
    onKeyPress(Text1, [this](int& KeyAscii) { Text1_KeyPress(KeyAscii); });
    // Pasted or dropped text is held to the same five characters.
    LimitLength(Text1, kDosageLength);
    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
}

// Null when no Herb window is found; Form_Load and Command1_Click test for that, while showHerb
// relies on its caller having done so.
HerbPrescriptionGrid* InputDos::herbGrid() const {
    Herb* herb = forms::find<Herb>();
    return herb ? &herb->grid() : nullptr;
}

void InputDos::Form_Load() {
    CenterForm(*this);
    // Herb opens this window only while a herb is marked.
    if (HerbPrescriptionGrid* g = herbGrid())
        if (const int row = g->nextMarkedRow(0)) showHerb(row);
    Text1->setFocus();
}

// Needs an existing grid and a marked row. DosageRow is set here, so the text shown and the row
// written to stay in step.
void InputDos::showHerb(int row) {
    const HerbPrescriptionGrid& g = *herbGrid();
    HerbName->setText(g.herbName(row, PinYinHerbNames()));
    // A long name is shown whole: the label and the window grow to it, as far as the screen allows.
    const int needed = HerbName->fontMetrics().horizontalAdvance(HerbName->text()) + 4;
    // Label and window only grow: after a long name, a shorter one keeps the wider size.
    if (needed > HerbName->width()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const int room = (screen ? screen->availableGeometry().width() : 1024) - HerbName->x() - 40;
        HerbName->resize(std::min(needed, room), HerbName->height());
        const int right = HerbName->geometry().right() + twipsToPx(240);
        if (right > width()) setFixedSize(right, height());
    }
    // The grid keeps a decimal point, so the text is converted for typing. A dosage entered
    // earlier appears selected: typing replaces it, Next Herb keeps it.
    Text1->setText(DecimalForTyping(g.TextMatrix(row, HerbPrescriptionGrid::DosageColumn)));
    Text1->selectAll();
    Label2->setText(QLatin1Char('(') + g.TextMatrix(row, HerbPrescriptionGrid::RangeColumn) +
                    QLatin1Char(')'));
    DosageRow = row;
}

void InputDos::Text1_KeyPress(int& KeyAscii) {
    // Enter (13) acts as Next Herb. The length is tested first so that an overlong text gets its
    // own message instead of the one about number form.
    if (KeyAscii == 13) {
        if (Text1->text().size() > kDosageLength)
            MsgBox(TooLongMessage(kDosageLength), vbInformation);
        else
            Command1_Click();
        KeyAscii = 0;
        return;
    }
    // A key typed over selected text replaces it, so the selection does not count.
    const int length = int(Text1->text().size() - Text1->selectedText().size());
    InputLengthLimit(KeyAscii, Text1, length, kDosageLength);
}

void InputDos::Command1_Click() {
    HerbPrescriptionGrid* g = herbGrid();
    // Row 0 means that no herb was shown, so there is nothing to store and the window just closes.
    if (!g || DosageRow == 0) {
        Unload();
        return;
    }
    const std::optional<QString> dosage = TypedDosage(Text1->text());
    if (!dosage) {
        MsgBox(kInputNumberMessage + NumberFormHint(), vbInformation);
        // DosageRow is unchanged, so the same herb is asked for again.
        Text1->clear();
        activateWindow();
        Text1->setFocus();
        return;
    }
    g->setTextMatrix(DosageRow, HerbPrescriptionGrid::DosageColumn, *dosage);
    // The search starts below the row just filled, so each marked row comes up once and the walk
    // ends when 0 comes back.
    if (const int next = g->nextMarkedRow(DosageRow)) {
        showHerb(next);
        Text1->setFocus();
        return;
    }
    Unload();
}
