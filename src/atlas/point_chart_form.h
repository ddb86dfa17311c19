#pragma once
// What the meridian chart and the ear chart share: a chart picture with a round marker on every
// point, a numbered list of the points, and the point under the pointer or chosen in the list
// drawn in the highlight colours and named. Markers are drawn over the picture as on paper: a
// marker drawn where one stands replaces it, and clearing the drawing leaves the picture.
#include "atlas/chart_picture.h"
#include "atlas/chart_points.h"
#include "platform/forms/form.h"

#include <QColor>
#include <functional>

class QListWidget;

// The sixteen colours numbered 0 to 15 of the classic palette (12 light red, 14 yellow, ...).
QColor QBColor(int number);

// The chart picture; a mouse button pressed on it is reported in twips. Its mouse moves stay its
// own: the window behind it sees none of them.
class ChartImage : public ChartPicture {
    Q_OBJECT
  public:
    using ChartPicture::ChartPicture;
  signals:
    void MouseDown(int x, int y);

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
};

struct MarkerLook {
    QColor fill;
    QColor outline;
};

class PointChartForm : public Form {
    Q_OBJECT
  public:
    const ChartPoints& chartPoints() const { return m_points; }
    // The point whose marker was last drawn in the highlight colours (0 none).
    int marked() const { return m_marked; }
    bool hoverActive() const { return m_hoverActive; }

    QWidget* Picture1;  // the chart area
    ChartImage* Image1; // the picture, at the chart area's top-left corner
    QListWidget* List1;

    // The pointer moved or a mouse button pressed on the chart, in twips.
    virtual void Image1_MouseMove(int x, int y) = 0;
    virtual void Image1_MouseDown(int x, int y) = 0;
    // A point chosen in the list (a click or the arrow keys); opened (a double click or Enter).
    virtual void List1_Click() = 0;
    virtual void List1_DblClick() = 0;

  protected:
    PointChartForm(const QString& formName, int markerRadius, MarkerLook normal, MarkerLook highlighted);

    // The chart area and its picture inside `parent`, and the list of the points; bounds in twips.
    void buildChartArea(QWidget* parent, int left, int top, int width, int height);
    void buildPointList(int left, int top, int width, int height);
    // Shows the chart's picture (`picture` gives it) at its natural size and reads its files, whose
    // entries hold `codes`; the points of an earlier chart are gone first. Returns what is missing
    // or refused, one description each (none when the whole chart was read): the chart then shows
    // what could be read (no picture, or no points).
    QStringList readChart(const std::function<QPixmap()>& picture, const QString& coordinateFile,
                          const QString& pointListFile, ChartFiles::PointCodes codes);
    // Every point drawn and listed, the first one current.
    void showWholeChart();
    // Opens the window on its chart: centred, the drawing cleared, the chart read by `read` (which
    // is readChart) and shown whole, both under the hourglass; missing data is said once, after
    // the hourglass.
    void loadChart(const std::function<QStringList()>& read);
    // Says that the chart's data is missing, and what of it.
    static void showMissingData(const QStringList& faults);
    // The point (1 to count) of the list's current row; 0 when no row or a row beyond the points
    // is current.
    int listedPoint() const;
    void setMarked(int i) { m_marked = i >= 1 && i <= m_points.count() ? i : 0; }

    // Clears the markers; the picture stays.
    void clearDrawing();
    void drawMarker(const QPoint& at, bool highlighted);
    // The normal marker of every point, and every point listed.
    void drawAllMarkers();
    void listAllPoints();

    // The marker drawn last in the highlight colours goes back to normal.
    void redrawMarkedNormal();
    // The hover (on a point) and the list choice: the marker drawn last in the highlight colours
    // goes back to normal, point i is named and highlighted.
    void choosePoint(int i, bool byHover);
    // The pointer on no point: the hover ends.
    void hoverOff();
    // Names the point the user is on ("currentpoint"); the hover also puts it in the tool tip.
    virtual void showCurrentPoint(const QString& entry) = 0;

    ChartPoints m_points;

  private:
    int m_radius;
    MarkerLook m_normal, m_highlighted;
    int m_marked = 0;
    bool m_hoverActive = false;
};
