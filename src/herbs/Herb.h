#pragma once
// Make Herb Prescription: the herbal part of a treatment. Lists the herbs of a syndrome of the
// current disease (or of the disease itself) in Grid1, with an earlier treatment's herbs marked
// again with their dosages; the practitioner marks herbs, adds herbs, types the dosages, prints
// the list and accepts or abandons it. OK stores the marked herbs in the current prescription and
// only hides the window: the final prescription reads the names and dosages from Grid1. Cancel
// unloads it. Both return to the window that opened it.
#include "platform/forms/form.h"

class HerbGridView;
class HerbPrescriptionGrid;
struct HerbListInput;
class QComboBox;
class QLabel;
class chameleonButton;

class Herb : public Form {
    Q_OBJECT
  public:
    Herb();
    void Form_Load() override;
    // The title-bar close is Cancel.
    void titleBarClose() override { Command4_Click(); }

    void Combo1_Click();
    void Grid1_Click();
    void Command1_Click(); // OK
    void Command2_Click(); // Dosage
    void Command3_Click(); // Add Herb
    void Command4_Click(); // Cancel
    void Command5_Click(); // Print

    HerbPrescriptionGrid& grid();

    QLabel* Label1;    // "Choose the type of this disease."
    QComboBox* Combo1; // the syndromes of the disease, by title
    QLabel* Label2;    // "Herbal Prescription for Mr/Ms " and the patient's name
    HerbGridView* Grid1;
    QLabel* Label3; // how to choose herbs and dosages
    chameleonButton* Command1;
    chameleonButton* Command2;
    chameleonButton* Command3;
    chameleonButton* Command4;
    chameleonButton* Command5;

  private:
    // Fills the grid; `reportUnknown` says each herb the herb table lacks first.
    void fillGrid(const HerbListInput& input, bool reportUnknown);
    // The herbs of the syndrome titled `title`; sets `syndrome` to its name when it has a list.
    QString syndromeHerbsByTitle(const QString& title, QString* syndrome = nullptr);
    void returnToOpener();
};

inline const QString kHerbCaption = QStringLiteral("Make Herb Prescription");
inline const QString kChooseSyndrome = QStringLiteral("Choose the type of this disease.");
inline const QString kHerbGridHint =
    QStringLiteral("Clik first column for selecting herbs into the prescription, and then click Dosage(g) "
                   "column for inputing dosage of the herb.");
// "Herbal Prescription for Mr " or "... Ms " and the patient's names.
QString HerbTitle(const QString& sex, const QString& firstName, const QString& lastName);
