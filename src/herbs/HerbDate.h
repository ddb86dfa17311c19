#pragma once
// Add Herb to Database: one herb at a time into the herb table, with its Latin name, function,
// range of dosage and Pin Yin name. An entry with an empty box, or with a name (in either language)
// that a stored herb has in any case of its letters, is refused and stays for correction. A saved
// herb gets the next free "#" code; the window then offers to take another one.
#include "platform/forms/form.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class chameleonButton;

class HerbDate : public Form {
    Q_OBJECT
  public:
    HerbDate();
    void Form_Load() override;
    // The title-bar close is Cancel.
    void titleBarClose() override { Command2_Click(); }

    // Index 1 to 4: Text1 to Text4.
    void Text_KeyPress(int Index, int& KeyAscii);
    void Command1_Click(); // OK: save the herb
    void Command2_Click(); // Cancel

    QGroupBox* Frame1;
    QLabel* Label5; // "Latin Name"
    QLabel* Label6; // "Function"
    QLabel* Label1; // "Dosage range"
    QLabel* Label2; // "Pin Yin Name"
    QLineEdit* Text1; // Latin name, zymc "2"
    QLineEdit* Text2; // function, "3"
    QLineEdit* Text3; // range of dosage, "4"
    QLineEdit* Text4; // Pin Yin name, "5"
    chameleonButton* Command1;
    chameleonButton* Command2;

    // The limit in characters of Text1 to Text4 (index 1 to 4).
    static constexpr std::array<int, 5> kLimits{0, 100, 200, 20, 50};

  private:
    QLineEdit* box(int Index) const;
};

namespace HerbDateMessages {
inline const QString InputAll = QStringLiteral("You should input all!");
inline const QString LatinTaken =
    QStringLiteral("This herb Latin Name is alreadly in datebase! Please change.");
inline const QString PinYinTaken =
    QStringLiteral("This herb Pin Yin Name is alreadly in datebase! Please change.");
inline const QString Another = QStringLiteral("Would you like to input another herb?");
} // namespace HerbDateMessages
