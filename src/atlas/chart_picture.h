#pragma once
// A chart picture with point markers on it: the picture fills the widget (at its natural size, or
// stretched when the widget is larger), and each marker is a filled circle with an outline,
// placed and sized in twips. Changing the markers repaints only the circles, so a blinking marker
// costs one small repaint per blink. The pointer's moves and double-clicks are reported in twips.
#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QWidget>

struct ChartMarker {
    QPoint centre;  // twips
    int radius = 0; // twips
    QColor fill;
    QColor outline;
    bool operator==(const ChartMarker&) const = default;
};

class ChartPicture : public QWidget {
    Q_OBJECT
  public:
    explicit ChartPicture(QWidget* parent, const QString& name);

    // The picture, shown at its natural size until the widget is resized.
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return m_picture; }
    bool hasPicture() const { return !m_picture.isNull(); }
    // The picture's natural size in twips (0 x 0 without a picture).
    QSize naturalSizeTwips() const;
    // Position and size of the widget inside its parent, in twips.
    void setBoundsTwips(int left, int top, int width, int height);
    QRect boundsTwips() const;

    void setMarkers(const QList<ChartMarker>& markers);
    const QList<ChartMarker>& markers() const { return m_markers; }

  signals:
    void MouseMove(int x, int y); // twips
    void DblClick();

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

  private:
    QRect markerRect(const ChartMarker& m) const;
    QPixmap m_picture;
    QList<ChartMarker> m_markers;
};
