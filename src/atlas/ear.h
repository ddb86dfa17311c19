#pragma once
// The ear chart: the ear picture earp.bmp of the program folder with a marker on each ear point
// of ear.Dat and ear.PNT, the numbered list of the points, the point under the pointer or chosen
// in the list highlighted and named, and on a click or a double click in the list the point's
// topic ("MA" & its number) in the point help file h.hlp.
#include "atlas/point_chart_form.h"

class QFrame;
class QLabel;
class chameleonButton;

class ear : public PointChartForm {
    Q_OBJECT
  public:
    ear();
    void Form_Load() override;

    // The pointer on the window outside the chart.
    void Form_MouseMove();
    void Image1_MouseMove(int x, int y) override;
    void Image1_MouseDown(int x, int y) override;
    void List1_Click() override;
    void List1_DblClick() override;
    void chameleonButton1_Click();

    QLabel* currentpoint;
    QLabel* Label2;
    QFrame* Line1;
    chameleonButton* chameleonButton1;

    // The help keyword of ear point i.
    static QString helpKeyword(int i);

  protected:
    void showCurrentPoint(const QString& entry) override;
    void mouseMoveEvent(QMouseEvent* e) override;

  private:
    void showHelp(int i);
};
