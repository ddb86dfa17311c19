#pragma once
// Point selection by time: shows the date, the time and the stems and branches of year, day and
// double hour, and the points that the chosen calendar method (TimeSelectionMode 1 to 6) selects
// for the present moment; everything is refreshed once a second from the system clock. Mode 3
// takes a meridian and a syndrome; mode 4 lists the chart file of the meridian of the double hour.
// The window writes nothing and hands nothing to other windows.
#include "atlas/stem_branch_clock.h"
#include "platform/forms/form.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;
class ShownTextBox;
class chameleonButton;

class Method : public Form {
    Q_OBJECT
  public:
    Method();
    void Form_Load() override;
    void Form_Unload() override;
    void titleBarClose() override { OKCommand_Click(); }

    void Timer1_Timer();
    void OKCommand_Click();
    // The meridian and syndrome of mode 3 are read when the result is shown again.
    void Combo1_Change();
    void Option_Click();

    // Sets the window up for the present TimeSelectionMode and shows its result, as a load does;
    // the main window calls it when another method is chosen while the window is open.
    void SetUpMode();

    QLabel* date;
    QLabel* Label1;
    QLineEdit* Text2; // date "mm-dd-yyyy"
    QLineEdit* Text3; // time "hh:mm:ss"
    QLabel* Label2;
    ShownTextBox* Text5; // the stems and branches of year, day and double hour
    QFrame* Picture1;
    QLabel* Label6; // the method's caption
    QFrame* Line1;
    QLabel* Label5;
    ShownTextBox* Text1; // the selected point or points
    QComboBox* Combo1;   // the meridian of mode 3
    QGroupBox* Frame1;   // the syndrome of mode 3
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QTimer* Timer1;
    chameleonButton* OKCommand;

    // The clock values of the last refresh.
    const StemBranchTime& stemBranchTime() const { return m_time; }

  private:
    bool runClock();
    void showSelection();
    void showMotherSonControls(bool shown);

    int m_mode = 0; // the TimeSelectionMode the window is set up for
    StemBranchTime m_time;
    bool m_clockRan = false;
    bool m_clockFailureReported = false;
    QString m_missingChartFile; // mode 4's chart file whose absence has been reported
};
