/*
 * Asks for the password and hands it on through AppSettings without judging it; the comparison is
 * made elsewhere. OK and the Enter key share one handler, which stores the text and closes the
 * form, while Cancel ends the whole program.
 */
#include "shell/PASS.h"

#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/key_press.h"
#include "platform/forms/twips.h"
#include "shared/common.h"
#include "shared/program_state.h"
#include "shared/text_entry.h"
#include "shell/Acup.h"

#include <QLabel>
#include <QLineEdit>

PASS::PASS() : Form(QStringLiteral("PASS")) {
    setCaption(QString());
    setClientSizeTwips(4200, 1800);
    Label1 = new QLabel(QStringLiteral("Input  password"), this);
    Label1->setGeometry(twipsRect(360, 240, 3480, 300));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    ShowStars(Text1);
    Text1->setGeometry(twipsRect(360, 600, 3480, 330));
    Command1 = NewButton(this, QStringLiteral("Command1"), QStringLiteral("OK"), 720, 1200, 1215, 375);
    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("Cancel"), 2280, 1200, 1215, 375);
    onKeyPress(Text1, [this](int& k) { Text1_KeyPress(k); });
    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
    connect(Command2, &chameleonButton::Click, this, guard([this] { Command2_Click(); }));
}

void PASS::Form_Load() {
    CenterForm(*this);
}

void PASS::Text1_KeyPress(int& KeyAscii) {
    if (KeyAscii == 13) {
        // Character 13 is Enter. It is zeroed through the reference, so the caller sees the key as
        // used up.
        KeyAscii = 0;
        Command1_Click();
    }
}

void PASS::Command1_Click() {
    // The text is stored exactly as typed, an empty box included, before the form goes.
    AppSettings.EnteredPassword = Text1->text();
    Unload();
}

void PASS::Command2_Click() {
    // The form has to close first, since the next call never returns.
    Unload();
    Acup::instance().MDIForm_Unload();
}
