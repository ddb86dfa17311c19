#pragma once
// The meridian chart: one of the fourteen meridians (CurrentMeridianIndex, 0 to 13) with its
// stored picture, a marker on each point, the numbered list of its points, the point under the
// pointer or chosen in the list highlighted and named, the step-through that draws the points one
// after another at the chosen speed, the point's sound, the help topic of the meridian's course,
// and the point viewer for the current point. The last and next meridian go round all fourteen.
#include "atlas/point_chart_form.h"

#include <QPointer>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QTimer;
class SpeakerPicture;
class chameleonButton;

class Circ : public PointChartForm {
    Q_OBJECT
  public:
    Circ();
    void Form_Load() override;
    void Form_Unload() override;
    void titleBarClose() override { Command1_Click(4); }

    // 0 last meridian, 1 point viewer ("graph"), 2 step-through ("Circulate"), 3 next meridian,
    // 4 "Exit".
    void Command1_Click(int Index);
    void Command2_Click(); // "Course Info"
    void HScroll1_Change();
    void Image1_MouseDown(int x, int y) override;
    void Image1_MouseMove(int x, int y) override;
    void Image2_Click();
    void Image2_MouseDown();
    void Image2_MouseUp();
    void List1_Click() override;
    void List1_DblClick() override;
    void Timer1_Timer();
    // One point of a step-through, then the wait before the next.
    void StepTimer_Timer();

    std::array<QGroupBox*, 2> Frame3d1{}; // 0 the speed, 1 the chart with the meridian's title
    QLabel* Label1;                       // the hover label
    QLabel* Label2;
    QLineEdit* currentpoint;
    SpeakerPicture* Image2;
    QScrollBar* HScroll1;
    QLabel* Label4;
    QLabel* Label5;
    QTimer* Timer1;
    QTimer* StepTimer; // the wait between two points of a step-through
    std::array<chameleonButton*, 5> Command1{};
    chameleonButton* Command2;

    int MeridianNumber() const { return m_meridianNumber; }
    int StepSpeed() const { return m_stepSpeed; }
    bool stepping() const { return m_stepping; }
    // The wait after each point of a step-through, in milliseconds.
    static int stepDelayMs(int stepSpeed);

  protected:
    void showCurrentPoint(const QString& entry) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The current meridian's picture and chart files; what is missing or refused, one description
    // each (the chart then shows what could be read).
    QStringList readMeridian();
    void changeMeridian(int step);
    void setButtonsEnabled(bool enabled);
    void startStepping();
    void stopStepping();
    void openViewer();
    QString currentCode() const;

    int m_meridianNumber = 0;
    int m_stepSpeed = 50;
    bool m_stepping = false;
    int m_step = 0;                    // the last point drawn by the step-through
    QPointer<QWidget> m_focusedButton; // the button that had the focus when the drawing began
};
