#pragma once
// Add Disease to Database: a disease's name, class and standard point, herbal and ear-point
// prescriptions, each list chosen in the prescription picker (">>"). OK stores the disease under a
// new number, or, after a question, replaces the disease of the same name (in any letter case),
// which keeps its number and so its syndromes, their rules and their herbs; nothing is written
// until every test has passed, and then all at once. Every close enables the main window's
// toolbar again (unless a visit still holds it).
#include "platform/forms/form.h"

#include <map>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class chameleonButton;

class Add_Form : public Form {
    Q_OBJECT
  public:
    Add_Form();
    void Form_Load() override;
    void Form_Unload() override;
    // The title-bar close is Cancel.
    void titleBarClose() override { Command2_Click(); }

    // 0 points, 1 herbs, 2 ear points: opens the picker for that list.
    void Command3_Click(int Index);
    void Text1_KeyPress(int& KeyAscii);
    // Enter in a list box saves; every other key is dropped.
    void ListBox_KeyPress(int& KeyAscii);
    void Command1_Click(); // OK: the save
    void Command2_Click(); // Cancel

    // The list box the picker writes for SelectPresMode `mode`.
    QPlainTextEdit* listBox(int mode) const;
    static QString listText(const QPlainTextEdit* box);

    QLabel* Label5; // the heading
    QLabel* Label1;
    QComboBox* Combo1; // class
    QLabel* Label2;
    QLineEdit* Text1; // disease name
    QLabel* Label3;
    QPlainTextEdit* Text2; // point codes
    QLabel* Label4;
    QPlainTextEdit* Text3; // herb names
    QLabel* Label6;
    QPlainTextEdit* Text4; // ear-point codes
    std::map<int, chameleonButton*> Command3;
    chameleonButton* Command1;
    chameleonButton* Command2;
};
