#pragma once
// The prescription chart: the body points of a prescription on the body chart cft.bmp, or its ear
// points on the ear chart earp.bmp, each a small circle that blinks once a second. Resting the
// pointer on a circle names the point; double-clicking a body point opens the point viewer on it,
// an ear point its help topic. "OK" closes the chart.
//
// It reads ChartMode and the prescription's point slots and counts; openers fill them with
// ShowPrescriptionChart.
#include "atlas/chart_picture.h"
#include "platform/forms/form.h"

#include <QStringList>
#include <array>

class QLabel;
class QTimer;
class chameleonButton;

class PrescriptionPic : public Form {
    Q_OBJECT
  public:
    PrescriptionPic();
    void Form_Load() override;
    void Form_Unload() override;
    // The title-bar close is OK.
    void titleBarClose() override { Command1_Click(); }

    void Form_Paint();
    void Timer1_Timer();
    void Picture1_MouseMove(int x, int y); // twips
    void Picture1_DblClick();
    void Command1_Click();

    ChartPicture* Picture1;
    QLabel* Label1;
    chameleonButton* Command1;
    QTimer* Timer1;

    // Marker centres in twips; slot i belongs to point i of the chart, slot 0 is not used.
    std::array<int, 101> MarkX{};
    std::array<int, 101> MarkY{};
    int MarkCount = 0;
    bool BlinkOn = false;
    int PointerX = 0, PointerY = 0;

  private:
    // The code of point i of the chart shown.
    QString pointCode(int i) const;
    QList<QPoint> markerCentres() const;
    void drawMarkers(const QColor& fill);
    int m_chart = 0; // 1 body chart, 2 ear chart, 0 none
};

// Shows the chart modally: `chartMode` 1 with the body points `codes`, 2 with the ear points,
// each list from slot 1 of its prescription slots, as many as the slots hold.
void ShowPrescriptionChart(int chartMode, const QStringList& codes);
// Shows the chart modally over the points already in the prescription slots: `chartMode` 1 the
// first `count` body points, 2 the first `count` ear points. The chart's OK sets the counts to 0,
// so a window that shows its points again (the final prescription) passes the count it kept.
void OpenPrescriptionChart(int chartMode, int count);

// A point without a position is drawn here (twips).
inline constexpr int kFallbackMarkX = 4380, kFallbackMarkY = 5880;
inline const QString kChartHint = QStringLiteral("Move cursor to point, and double click for information");
