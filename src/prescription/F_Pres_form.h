#pragma once
// Make Prescription: the fourth step of a treatment. Shows the chosen disease's points in the
// prescription point grid r_Grid, its ear points on request, and the case's earlier treatments of
// the disease ("Treatment times:"), each with its points marked. From here the practitioner goes
// on to the point viewer, point insertion, the expert diagnosis, the herbal prescription and the
// final prescription, prints the point list, or goes back to the disease choice. Opened by the
// disease choice of a first visit (record) or of a follow-up visit (Sec_diag_Form); hidden, not
// unloaded, while a window it handed on to is open.
#include "platform/forms/form.h"
#include "prescription/treatment_history.h"

#include <map>

class PrescriptionGridView;
class PrescriptionPointGrid;
struct GridOpener;
class QCheckBox;
class QComboBox;
class QLabel;
class chameleonButton;

class F_Pres_form : public Form {
    Q_OBJECT
  public:
    F_Pres_form();
    void Form_Load() override;
    // The title-bar close is Cancel.
    void titleBarClose() override { command_Click(5); }

    void r_Grid_Click();
    void r_Grid_DblClick();
    void Combo1_Click();
    void Check1_Click();
    void Command3_Click();
    // 1 point information, 2 point insertion, 3 expert, 4 OK, 5 Cancel.
    void command_Click(int Index);
    void Command1_Click(); // Herb
    void Command2_Click(); // Print

    PrescriptionPointGrid& grid();

    PrescriptionGridView* r_Grid;
    QLabel* Label2; // the patient
    QLabel* Label3; // how to choose points
    QLabel* Label1; // "Treatment times:"
    QComboBox* Combo1;
    QCheckBox* Check1;
    std::map<int, chameleonButton*> command;
    chameleonButton* Command1;
    chameleonButton* Command2;
    chameleonButton* Command3;
    QLabel* countsLab; // hidden: the number of the disease's syndromes

    // The history of the case for this disease and the treatment in view.
    TreatmentHistory history;
    QString OldPoints;
    QString OldEarPoints;

  private:
    GridOpener opener();
    // True while an earlier treatment (not the new one) is chosen in a shown list.
    bool historyView() const;
    const EarlierTreatment* treatmentInView() const;
    void expert();
    void accept();
    void cancel();
    // Hides this window for the window `name`; when it is not part of the program, says so and
    // stays. True when the window was shown.
    bool handOver(const QString& name);
};

inline const QString kNoEarPrescription = QStringLiteral("This disease you added has no ear prescription!");
inline const QString kExpertNotForDisease =
    QStringLiteral("The expert can not be run for this disease you added!");
inline const QString kNoHerbalPrescription =
    QStringLiteral("This disease you added has no herbal prescription!");
