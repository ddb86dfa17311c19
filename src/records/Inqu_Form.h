#pragma once
// Case inquiry: finds cases by the patient's name, the CaseID, a disease or a treatment-effect
// mark, lists them in the grid and opens the chosen case's visit history. The main menus stay
// locked while the window is loaded.
#include "platform/forms/form.h"

#include <array>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;
class chameleonButton;
struct CaseEntry;

class Inqu_Form : public Form {
    Q_OBJECT
  public:
    Inqu_Form();
    void Form_Load() override;
    void Form_Unload() override;
    void titleBarClose() override { Command1_Click(1); }

    void SSOption_Click(int Index);
    void Combo1_Click();
    void Inqu_Grid_DblClick();
    void Command1_Click(int Index);

    QGroupBox* Frame1;
    QWidget* Picture1;
    std::array<QRadioButton*, 4> SSOption{}; // 0 name, 1 CaseID, 2 disease, 3 mark
    QLabel* Label1;
    QComboBox* Combo1;
    QGroupBox* Frame2;
    QTableWidget* Inqu_Grid;
    QLineEdit* Text1;                           // the CaseID bar (below the visible area)
    std::array<chameleonButton*, 2> Command1{}; // 0 Search (open), 1 Exit

  private:
    void nameSearch(const QString& item);
    void caseIdSearch(const QString& item);
    void diseaseSearch(const QString& item);
    void markSearch(const QString& item);
    void writeTitles();
    // Fills the grid's result rows in one pass: CaseID, the name (`name` where given, else the
    // case's own) and the birth date; a case without its Patients row shows only its CaseID.
    void listResults(const std::vector<const CaseEntry*>& rows, const QString& name = QString());
    void setOpenEnabled(bool enabled);
    void showHistory();
};
