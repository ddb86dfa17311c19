#pragma once
// Income Statistics: the practice's income per calendar month for up to five consecutive years
// side by side, from a start year chosen in the list, printed through the staging table Income
// with the layout income.rpt.
#include "platform/forms/form.h"

class QComboBox;
class QLabel;
class QTableWidget;
class chameleonButton;

class Incomest : public Form {
    Q_OBJECT
  public:
    Incomest();
    void Form_Load() override;
    void Form_Unload() override;
    void titleBarClose() override { Command2_Click(); }

    void Combo1_Click();
    void Command1_Click(); // Print
    void Command2_Click(); // Exit

    QLabel* Label1;
    QComboBox* Combo1;   // the years that have treatments
    QTableWidget* Grid1; // 14 rows: the years, January to December, the total
    chameleonButton* Command1;
    chameleonButton* Command2;

    // The last year that has a treatment; a start year shows columns up to it.
    QString LastDataYear;
};
