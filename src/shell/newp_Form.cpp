/*
 * Checks the old password and the characters of the new one, then hands over to conf_form, which
 * compares and writes; nothing is written here. The handover goes through the live form: conf_form
 * fetches newp_Form and reads newp_Text from it, so this form is hidden during the second step and
 * unloaded only after it. Each refusal shows a message and returns with the form still up.
 */
#include "shell/newp_Form.h"

#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/key_press.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "shared/common.h"
#include "shared/settings_files.h"
#include "shared/text_entry.h"
#include "shell/conf_form.h"

#include <QLabel>
#include <QLineEdit>

// Shown when passwordStorable refuses a text that valueStorable has already accepted.
const QString kPasswordNotStorable =
    QStringLiteral("A password can not contain \" or @. Please input again!");
const QString kPasswordNotText = QStringLiteral(
    "A password can not contain control characters, such as those pasted along with text. Please input "
    "again!");

newp_Form::newp_Form() : Form(QStringLiteral("newp_Form")) {
    setCaption(QStringLiteral("Change  password"));
    setClientSizeTwips(4800, 2280);
    old_Label = new QLabel(QStringLiteral("Old password"), this);
    old_Label->setGeometry(twipsRect(240, 300, 1500, 300));
    new_Label = new QLabel(QStringLiteral("New password"), this);
    new_Label->setObjectName(QStringLiteral("new_Label"));
    new_Label->setGeometry(twipsRect(240, 840, 1500, 300));
    oldp_Text = new QLineEdit(this);
    oldp_Text->setObjectName(QStringLiteral("oldp_Text"));
    ShowStars(oldp_Text);
    oldp_Text->setGeometry(twipsRect(1800, 270, 2700, 330));
    newp_Text = new QLineEdit(this);
    newp_Text->setObjectName(QStringLiteral("newp_Text"));
    ShowStars(newp_Text);
    newp_Text->setGeometry(twipsRect(1800, 810, 2700, 330));
    ok_Command = NewButton(this, QStringLiteral("ok_Command"), QStringLiteral("OK"), 960, 1560, 1215, 375);
    cancel_Command =
        NewButton(this, QStringLiteral("cancel_Command"), QStringLiteral("Cancel"), 2640, 1560, 1215, 375);
    onKeyPress(oldp_Text, [this](int& k) { oldp_Text_KeyPress(k); });
    onKeyPress(newp_Text, [this](int& k) { newp_Text_KeyPress(k); });
    connect(ok_Command, &chameleonButton::Click, this, guard([this] { ok_Command_Click(); }));
    connect(cancel_Command, &chameleonButton::Click, this, guard([this] { cancel_Command_Click(); }));
}

void newp_Form::Form_Load() {
    CenterForm(*this);
}

void newp_Form::oldp_Text_KeyPress(int& KeyAscii) {
    EnterToTab(KeyAscii, oldp_Text);
}

void newp_Form::newp_Text_KeyPress(int& KeyAscii) {
    EnterToTab(KeyAscii, newp_Text);
}

void newp_Form::ok_Command_Click() {
    // A password file that cannot be read holds no password: the change writes a sound one.
    if (SettingsFiles::passwordInForce() != oldp_Text->text()) {
        // The window stays up with both boxes as typed.
        MsgBox(QStringLiteral("Password Error! Input Again!"), vbInformation);
        return;
    }
    // A control character would leave acup.ini unreadable, and the password lost at the next start.
    if (!SettingsFiles::valueStorable(newp_Text->text())) {
        MsgBox(kPasswordNotText, vbExclamation);
        return;
    }
    // Tested after the control characters, so a text that breaks both rules, such as a pasted tab
    // beside an @, gets the message about control characters.
    if (!SettingsFiles::passwordStorable(newp_Text->text())) {
        MsgBox(kPasswordNotStorable, vbExclamation);
        return;
    }
    // Hidden, not unloaded, because newp_Text still has to supply the new password to conf_form.
    Hide();
    // The unload below relies on this call returning only once the second step is over; an earlier
    // unload would take away the box that conf_form reads.
    forms::get<conf_form>().Show(1);
    // Runs after a cancelled second step as well as a completed one, so cancelling there ends the
    // whole change.
    forms::unload<newp_Form>();
}

void newp_Form::cancel_Command_Click() {
    Unload();
}
