#pragma once
// The result of the expert diagnosis: the chosen syndrome's type, principle, point selection and
// method, the symptoms entered, and the syndrome's points in the grid l_Grid, where the
// practitioner ticks the points to use and may show the disease's ear points, insert points, look
// points up and build a herbal prescription. OK hands the ticked points on to the final
// prescription; Cancel goes back to the expert (or to the disease prescription when the expert
// was skipped). Print fills the staging table Expert and runs expert.rpt.
#include "platform/forms/form.h"
#include "prescription/point_grid.h"

#include <map>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class chameleonButton;

class L_Pres_form : public Form {
    Q_OBJECT
  public:
    L_Pres_form();
    void Form_Load() override;
    // The title-bar close is Cancel.
    void titleBarClose() override { Command1_Click(2); }

    void l_Grid_Click();
    void l_Grid_DblClick();
    // 0 "infor" (point help), 1 "Graph" (point viewer), 2 "Add Points".
    void command_Click(int Index);
    void Check1_Click();
    void Command3_Click();
    // 1 OK, 2 Cancel.
    void Command1_Click(int Index);
    void Command6_Click(); // Print
    void herb_but_Click();

    PrescriptionPointGrid& grid();
    // What the point viewer and the point adder get of this window.
    GridOpener opener();

    QLineEdit* Text1;      // patient
    QLineEdit* Text2;      // date
    QLineEdit* Text3;      // disease
    QGroupBox* Frame1;     // "Result"
    QLineEdit* Text4;      // type
    QPlainTextEdit* Text5; // principle
    QPlainTextEdit* Text6; // point selection
    QPlainTextEdit* Text7; // method
    QListWidget* List1;    // the entered symptoms
    QLabel* Label9;        // the hint over the grid
    PrescriptionGridView* l_Grid;
    QCheckBox* Check1;
    chameleonButton* Command3;
    std::map<int, chameleonButton*> command;
    std::map<int, chameleonButton*> Command1;
    chameleonButton* Command6;
    chameleonButton* herb_but;

  private:
    QString m_savedBodyPoints; // CurBodyPoints as it stood at loading, restored by Cancel
};

inline constexpr GridWidths kResultGridWidths{320, 530, 4300, 4900};
inline const QString kNoDiseaseData = QStringLiteral("No disease data!");
inline const QString kClickPointCode = QStringLiteral("Please click the point code!");
