#pragma once
// Doctor Information: the practitioner's letterhead and contact data in the one row of table
// doctor, and whether invoices carry them.
#include "platform/forms/form.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class chameleonButton;
struct DoctorRow;

class doc_data : public Form {
    Q_OBJECT
  public:
    doc_data();
    void Form_Load() override;
    void titleBarClose() override { Command1_Click(); }

    void Command1_Click(); // Cancel
    void Command2_Click(); // OK
    // Enter and the length limit of box Text<Index>, 1 to 12.
    void Text_KeyPress(int Index, int& KeyAscii);

    // The box of each column: Text1 Addition 1, Text2 Title, Text3 first name, Text4 last name,
    // Text5 Addition 2, Text6 Street, Text7 Phone, Text8 Zipcode, Text9 City, Text10 Fax,
    // Text11 Email, Text12 Web page; Text13 (A/C No.) is never shown.
    std::array<QLineEdit*, 14> Text{}; // 1 to 13
    QLabel* Label13;                   // "A/C No.", never shown
    QCheckBox* Check1;
    chameleonButton* Command1;
    chameleonButton* Command2;

    // The typing limit of box Text<Index> in characters.
    static int limitOf(int Index);
};
