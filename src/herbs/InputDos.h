#pragma once
// The dosage entry of the herbal prescription: a small modal window that takes the dosage in
// grams of each marked herb of Herb's grid in turn, from the top, writes it into the grid's dosage
// column as typed and closes after the last one. Closed by its title bar, it keeps the dosages
// entered so far.
#include "platform/forms/form.h"

class HerbPrescriptionGrid;
class QLabel;
class QLineEdit;
class chameleonButton;

class InputDos : public Form {
    Q_OBJECT
  public:
    InputDos();
    void Form_Load() override;

    void Text1_KeyPress(int& KeyAscii);
    void Command1_Click(); // Next Herb

    QLabel* Label1;   // "Input dosage of "
    QLabel* HerbName; // the herb being dosed
    QLabel* Label2;   // "(" & its range of dosage & ")"
    QLineEdit* Text1; // the dosage, at most 5 characters
    chameleonButton* Command1;

    // The row of Herb's grid whose dosage is being entered; 0 while none is.
    int DosageRow = 0;

  private:
    HerbPrescriptionGrid* herbGrid() const;
    void showHerb(int row);
};
