/*
 * Draws a picture with circles over it and reports the pointer in twips. setMarkers compares the
 * new list with the shown one and invalidates just the areas the circles leave or enter;
 * paintEvent then draws the background, the picture and the circles in that order. Marker centres
 * are measured on the widget, not on the picture, so stretching the widget stretches the picture
 * and leaves the circles where they were.
 */
#include "atlas/chart_picture.h"

#include "platform/forms/twips.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

ChartPicture::ChartPicture(QWidget* parent, const QString& name) : QWidget(parent) {
    setObjectName(name);
    setMouseTracking(true);
    // Qt no longer clears the background with this attribute set, so paintEvent has to fill the
    // exposed area itself before drawing.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartPicture::setPicture(const QPixmap& picture) {
    m_picture = picture;
    resize(picture.deviceIndependentSize().toSize());
    // A resize to the size the widget already has causes no repaint, so a new picture of equal
    // size needs this call.
    update();
}

QSize ChartPicture::naturalSizeTwips() const {
    const QSize px = m_picture.deviceIndependentSize().toSize();
    return {pxToTwips(px.width()), pxToTwips(px.height())};
}

void ChartPicture::setBoundsTwips(int left, int top, int width, int height) {
    setGeometry(twipsRect(left, top, width, height));
}

QRect ChartPicture::boundsTwips() const {
    const QRect g = geometry();
    return {pxToTwips(g.x()), pxToTwips(g.y()), pxToTwips(g.width()), pxToTwips(g.height())};
}

QRect ChartPicture::markerRect(const ChartMarker& m) const {
    // The circle and its one-pixel outline, with a pixel to spare for antialiasing.
    const double cx = double(m.centre.x()) / kTwipsPerPixel, cy = double(m.centre.y()) / kTwipsPerPixel;
    // A radius of 38 twips is 2.53 pixels and becomes 4.53 here; around x = 100 the aligned
    // rectangle runs from 95 to 105.
    const double r = double(m.radius) / kTwipsPerPixel + 2.0;
    return QRectF(cx - r, cy - r, 2 * r, 2 * r).toAlignedRect();
}

void ChartPicture::setMarkers(const QList<ChartMarker>& markers) {
    if (markers == m_markers) return;
    // The old circles' areas are collected before the list is replaced; without them a moved or
    // removed circle would stay on screen.
    QRegion dirty;
    for (const ChartMarker& m : m_markers)
        dirty += markerRect(m);
    m_markers = markers;
    for (const ChartMarker& m : m_markers)
        dirty += markerRect(m);
    update(dirty);
}

void ChartPicture::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.fillRect(e->rect(), palette().window());
    if (!m_picture.isNull()) p.drawPixmap(rect(), m_picture);
    p.setRenderHint(QPainter::Antialiasing);
    for (const ChartMarker& m : m_markers) {
        p.setPen(QPen(m.outline, 1.0));
        p.setBrush(m.fill);
        const double r = double(m.radius) / kTwipsPerPixel;
        p.drawEllipse(QPointF(double(m.centre.x()) / kTwipsPerPixel, double(m.centre.y()) / kTwipsPerPixel),
                      r, r);
    }
}

void ChartPicture::mouseMoveEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    emit MouseMove(pxToTwips(at.x()), pxToTwips(at.y()));
    QWidget::mouseMoveEvent(e);
}

void ChartPicture::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit DblClick();
    QWidget::mouseDoubleClickEvent(e);
}
