#pragma once
// Mark Statistics: for each disease treated in a date range, how the treatment-effect marks 1 to 6
// are shared out, over the patients or over the treatments; printed through the staging table Mark
// with the layout mark2.rpt (by patients) or mark1.rpt (by treatments). While the window is open
// the main window's menus stay disabled.
#include "platform/forms/form.h"

#include <QStringList>

class QDateEdit;
class QFrame;
class QGroupBox;
class QRadioButton;
class QTableWidget;
class chameleonButton;

// The columns of Mark that a print fills, by treatments or by patients.
QStringList MarkStagingColumns(bool byTreatments);

class MarkSearch : public Form {
    Q_OBJECT
  public:
    MarkSearch();
    void Form_Load() override;
    void Form_Unload() override;
    void titleBarClose() override { Command3_Click(); }

    void SSOption1_Click();
    void SSOption3_Click();
    void Command1_Click(); // Statistics
    void Command2_Click(); // Print
    void Command3_Click(); // Exit

    QGroupBox* Frame1; // Select date range
    QDateEdit* DTPicker1;
    QFrame* Line1;
    QDateEdit* DTPicker2;
    QGroupBox* Frame2;       // Statistics Method
    QRadioButton* SSOption1; // based on total patients
    QRadioButton* SSOption3; // based on total times of treatment
    QTableWidget* Mark_grid;
    chameleonButton* Command1;
    chameleonButton* Command2;
    chameleonButton* Command3;

    // The dates of the last run as the user reads them; the print uses them.
    QString ShownFromDate, ShownToDate;

  private:
    void clearResult();
};
