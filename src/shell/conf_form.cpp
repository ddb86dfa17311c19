/*
 * Compares the retyped password with the one still held in newp_Form's hidden box, and stores it
 * only when the two match. newp_Form must therefore stay loaded while this form is up. A mismatch
 * closes this form and shows newp_Form again; Cancel and the title bar's close button close it
 * without writing.
 */
#include "shell/conf_form.h"

#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/key_press.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "shared/common.h"
#include "shared/settings_files.h"
#include "shared/text_entry.h"
#include "shell/newp_Form.h"

#include <QLabel>
#include <QLineEdit>

conf_form::conf_form() : Form(QStringLiteral("conf_form")) {
    setCaption(QStringLiteral("Confirm password"));
    setClientSizeTwips(4800, 1800);
    Label1 = new QLabel(QStringLiteral("Confirm it"), this);
    Label1->setGeometry(twipsRect(240, 360, 1500, 300));
    conf_text = new QLineEdit(this);
    conf_text->setObjectName(QStringLiteral("conf_text"));
    ShowStars(conf_text);
    conf_text->setGeometry(twipsRect(1800, 330, 2700, 330));
    // Left, top, width and height are in twips, 1440 to the inch: OK covers 960 to 2175 and Cancel
    // 2640 to 3855 of the 4800 across.
    ok_Command = NewButton(this, QStringLiteral("ok_Command"), QStringLiteral("OK"), 960, 1080, 1215, 375);
    Command1 = NewButton(this, QStringLiteral("Command1"), QStringLiteral("Cancel"), 2640, 1080, 1215, 375);
    onKeyPress(conf_text, [this](int& k) { conf_text_KeyPress(k); });
    connect(ok_Command, &chameleonButton::Click, this, guard([this] { ok_Command_Click(); }));
    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
}

void conf_form::Form_Load() {
    CenterForm(*this);
}

void conf_form::conf_text_KeyPress(int& KeyAscii) {
    EnterToTab(KeyAscii, conf_text);
}

void conf_form::ok_Command_Click() {
    newp_Form& first = forms::get<newp_Form>();
    // The comparison is exact, so a difference in letter case alone counts as a mismatch.
    if (conf_text->text() != first.newp_Text->text()) {
        Unload();
        MsgBox(QStringLiteral("New password Error!"), vbInformation);
        first.Show(1);
        return;
    }
    // A failed write leaves the old record and is reported; this window stays up.
    SettingsFiles::writePassword(first.newp_Text->text());
    // Skipped when writePassword throws, which is what keeps the window open.
    Unload();
}

void conf_form::Command1_Click() {
    Unload();
}
