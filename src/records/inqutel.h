#pragma once
// The patient contact card: every patient by name, with a type-ahead search box above the list;
// the card shows the birth date, address, phone, fax, e-mail and insurance of the patient picked.
#include "platform/forms/form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class chameleonButton;

class inqutel : public Form {
    Q_OBJECT
  public:
    inqutel();
    void Form_Load() override;
    void Form_Unload() override;
    void titleBarClose() override { Command1_Click(); }

    void Text1_Change();
    void List1_DblClick();
    void Command2_Click();
    void Command1_Click();

    QGroupBox* Frame1;
    QLineEdit* Text1; // the search box
    QListWidget* List1;
    QPushButton* Command2;     // "&Dispaly"
    QLineEdit* Text2;          // Birthdate
    QLineEdit* Text3;          // Street
    QLineEdit* Text4;          // Zipcode
    QLineEdit* Text5;          // City
    QLineEdit* Text6;          // Phone
    QLineEdit* Text7;          // Fax
    QLineEdit* Text8;          // Email
    QLineEdit* Text9;          // Insurance Co
    QLineEdit* Text10;         // Insurance No
    chameleonButton* Command1; // Exit
};
