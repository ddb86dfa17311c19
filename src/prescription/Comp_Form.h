#pragma once
// Final Prescription: the last window of a treatment. Collects the ticked points and ear points of
// the prescription window that opened it (r_Grid of F_Pres_form or l_Grid of L_Pres_form) and the
// marked herbs with their dosages of an accepted herbal prescription (Grid1 of Herb), shows them
// and takes the doses, the fee and the treatment-effect mark. OK saves the treatment into the case
// history and ends it: every treatment window closes and the main window's menus work again.
// Cancel goes back to the prescription window. The chart buttons show the points on the body or
// ear chart; Print prints the prescription for the patient to take home.
#include "platform/forms/form.h"

#include <map>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class HerbPrescriptionGrid;
class ShownTextBox;
class chameleonButton;

class Comp_Form : public Form {
    Q_OBJECT
  public:
    Comp_Form();
    void Form_Load() override;
    // The title-bar close is Cancel.
    void titleBarClose() override { command_Click(2); }

    // 1 OK (save the treatment), 2 Cancel (back to the prescription window).
    void command_Click(int Index);
    void Command1_Click(); // body chart
    void Command2_Click(); // ear chart
    void Command3_Click(); // Print
    void Text6_KeyPress(int& KeyAscii);
    void Text7_KeyPress(int& KeyAscii);

    QGroupBox* Frame2; // "Result"
    QLabel* Label4;    // "Diagnosis"
    QLineEdit* Dise_Label;
    QLabel* Label5; // "Points"
    ShownTextBox* Text1;
    QLabel* Label6; // "Ear"
    ShownTextBox* Text2;
    QLabel* Label8; // "Herb"
    QTableWidget* R_Grid;
    QLabel* HerbsLable; // the herb codes joined by ","
    QLabel* DosagesLab; // the dosages joined by ","; the save stores this caption
    QLabel* Label9;     // "Input Herb Prescription Doses"
    QLineEdit* Text6;
    QLabel* Label13; // "Enter Treatment Fee This Time"
    QLineEdit* Text7;
    QLabel* Label12; // "Select Treatment Effect Mark"
    QComboBox* Combo1;
    chameleonButton* Command1;
    chameleonButton* Command2;
    chameleonButton* Command3;
    std::map<int, chameleonButton*> command;

    // The body points and ear points read at load, for the charts.
    int LoadedPointCount = 0;
    int LoadedEarPointCount = 0;

  private:
    void takePoints();
    void takeHerbs(const HerbPrescriptionGrid& herbGrid);
    void save();
    void back();
};

// The effect marks, in Combo1's order.
const QStringList& EffectMarkItems();
