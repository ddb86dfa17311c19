#pragma once
// Changing the password, first step: the old password and the new one.
#include "platform/forms/form.h"

class QLabel;
class QLineEdit;
class chameleonButton;

class newp_Form : public Form {
    Q_OBJECT
  public:
    newp_Form();
    void Form_Load() override;
    void titleBarClose() override { cancel_Command_Click(); }

    void oldp_Text_KeyPress(int& KeyAscii);
    void newp_Text_KeyPress(int& KeyAscii);
    void ok_Command_Click();
    void cancel_Command_Click();

    QLabel* old_Label;
    QLabel* new_Label;
    QLineEdit* oldp_Text;
    QLineEdit* newp_Text;
    chameleonButton* ok_Command;
    chameleonButton* cancel_Command;
};
