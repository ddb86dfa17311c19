/*
 * Lets the user change the currency unit, which is stored in the practice database and the
 * settings file and then put in force in AppSettings. Enter in the box and the OK button both lead
 * to Command1_Click, which checks the text, saves it and closes the window. Exit closes without
 * saving.
 */
#include "admin/Price.h"

#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/key_press.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "shared/common.h"
#include "shared/program_state.h"
#include "shared/settings_files.h"
#include "shared/text_entry.h"
#include "stores/practice_db.h"

#include <QLabel>
#include <QLineEdit>

namespace {
// The longest unit that can be typed.
constexpr int kUnitLimit = 10;
// Shown when SettingsFiles::valueStorable refuses the text in Command1_Click.
const QString kUnitNotStorable = QStringLiteral(
    "The currency unit can not contain control characters, such as those pasted along with text. "
    "Please input again!");
} // namespace

Price::Price() : Form(QStringLiteral("Price")) {
    setCaption(QStringLiteral("Setup Currency Unit"));
    setClientSizeTwips(4080, 1620);
    Label1 = new QLabel(QStringLiteral("Input Currency"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twipsRect(360, 345, 1335, 255));
    Text4 = new QLineEdit(this);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text4->setGeometry(twipsRect(1800, 300, 1815, 315));
    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("Exit"), 480, 960, 1335, 375);
    Command1 = NewButton(this, QStringLiteral("Command1"), QStringLiteral("OK"), 2280, 960, 1335, 375);
    setTabOrder(Text4, Command2);
    setTabOrder(Command2, Command1);
    onKeyPress(Text4, [this](int& k) { Text4_KeyPress(k); });
    LimitLength(Text4, kUnitLimit);
    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
    connect(Command2, &chameleonButton::Click, this, guard([this] { Command2_Click(); }));
}

void Price::Form_Load() {
    CenterForm(*this);
    Text4->setText(AppSettings.CurrencyUnit);
    Text4->setFocus();
}

// Handles Enter (13) as OK and holds typing to kUnitLimit characters. The key comes by reference,
// and 0 is handed back in its place when it is used up or refused.
void Price::Text4_KeyPress(int& KeyAscii) {
    const int length = int(Text4->text().size());
    if (KeyAscii == 13) {
        // Exactly ten characters are still accepted here; only a longer text is refused.
        if (length > kUnitLimit) {
            MsgBox(TooLongMessage(kUnitLimit), vbInformation);
        } else {
            Command1_Click();
        }
        KeyAscii = 0;
        return;
    }
    // Backspace (8) has to pass before the length check, or a full box could not be shortened with
    // it.
    if (KeyAscii == 8) return;
    // The length is taken before the key is added: with nine characters the tenth goes in, with
    // ten the next is refused.
    if (length >= kUnitLimit) {
        MsgBox(TooLongMessage(kUnitLimit), vbInformation);
        KeyAscii = 0;
    }
}

void Price::Command1_Click() {
    const QString unit = Text4->text();
    // Both checks come before the database object is made, so a refused text changes nothing and
    // the window stays open to correct it.
    if (unit.isEmpty()) {
        MsgBox(QStringLiteral("You should input the Currency Unit"), vbExclamation);
        return;
    }
    if (!SettingsFiles::valueStorable(unit)) {
        MsgBox(kUnitNotStorable, vbExclamation);
        return;
    }
    // The settings file is rewritten inside the doctor row's transaction: when either fails, the
    // unit in force stays the old one everywhere. Whatever else the box holds is written so that
    // it reads back as it is; an unreadable file is written anew with the settings in force.
    PracticeDb practice(AppSettings.AppDir);
    practice.savePriceUnit(unit, [&] {
        // Starts from the settings as a whole and replaces only the unit, because writeDemo is
        // given the full set.
        SettingsFiles::DemoSettings demo = SettingsFiles::demoToRewrite();
        demo.currencyUnit = unit;
        SettingsFiles::writeDemo(demo, QStringLiteral("the currency unit"));
    });
    // Comes after savePriceUnit has returned, so the running program takes the new unit only once
    // it is stored.
    AppSettings.CurrencyUnit = unit;
    Unload();
}

void Price::Command2_Click() {
    Unload();
}
