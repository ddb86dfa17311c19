#pragma once
// Setup Currency Unit: the unit printed beside amounts. OK stores it in the three places that hold
// it (the shared setting, the doctor row and acudemo.ini) all together or not at all.
#include "platform/forms/form.h"

class QLabel;
class QLineEdit;
class chameleonButton;

class Price : public Form {
    Q_OBJECT
  public:
    Price();
    void Form_Load() override;
    void titleBarClose() override { Command2_Click(); }

    void Text4_KeyPress(int& KeyAscii);
    void Command1_Click(); // OK
    void Command2_Click(); // Exit

    QLabel* Label1;
    QLineEdit* Text4;
    chameleonButton* Command2;
    chameleonButton* Command1;
};
