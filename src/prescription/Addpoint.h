#pragma once
// Add Points: one acupoint, one ear point, or one of each, inserted marked into the grid of the
// prescription window that opened it (the grid it lent, see GridOpener). Ear points are offered
// only while the opener's Auricular box is ticked. Modal; it closes after an insertion.
#include "platform/forms/form.h"
#include "prescription/point_grid.h"

class QComboBox;
class QLabel;
class chameleonButton;

class Addpoint : public Form {
    Q_OBJECT
  public:
    Addpoint();
    void Form_Load() override;

    void Combo1_Click();
    void Command1_Click(); // OK
    void Command2_Click(); // Cancel

    QLabel* Label1;
    QComboBox* Combo1; // body points
    QLabel* Label2;
    QComboBox* Combo2; // ear points
    chameleonButton* Command1;
    chameleonButton* Command2;

    // The location and function of the point last picked in Combo1.
    PointText ChosenPoint;
};

inline const QString kSelectPointOrEarPoint = QStringLiteral("You should select a point or earpoint!");
inline const QString kPointPresent = QStringLiteral("This point is already in the prescription!");
inline const QString kEarPointPresent = QStringLiteral("This earpoint is already in the prescription!");
