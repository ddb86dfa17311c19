/*
 * Declares a form with one text field and two buttons, in which closing the window from its title
 * bar runs the second button's handler.
 */
#pragma once
// The login password prompt of the start-up.
#include "platform/forms/form.h"

class QLabel;
class QLineEdit;
class chameleonButton;

class PASS : public Form {
    Q_OBJECT
  public:
    PASS();
    void Form_Load() override;
    void titleBarClose() override { Command2_Click(); }

    void Text1_KeyPress(int& KeyAscii);
    void Command1_Click();
    void Command2_Click();

    QLabel* Label1;
    QLineEdit* Text1;
    chameleonButton* Command1;
    chameleonButton* Command2;
};
