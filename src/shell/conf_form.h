#pragma once
// Changing the password, second step: the new password again; writes acup.ini.
#include "platform/forms/form.h"

class QLabel;
class QLineEdit;
class chameleonButton;

class conf_form : public Form {
    Q_OBJECT
  public:
    conf_form();
    void Form_Load() override;
    void titleBarClose() override { Command1_Click(); }

    void conf_text_KeyPress(int& KeyAscii);
    void ok_Command_Click();
    void Command1_Click();

    QLabel* Label1;
    QLineEdit* conf_text;
    chameleonButton* ok_Command;
    chameleonButton* Command1;
};
