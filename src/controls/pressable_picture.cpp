/*
 * Turns mouse and key events on a label into MouseDown, MouseUp and Click. Both input paths share
 * m_pressed: a press sets it, and a release counts only while it is set, so a release whose press
 * began elsewhere emits nothing.
 */
#include "controls/pressable_picture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {
bool isPressKey(const QKeyEvent* e) {
    return e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}
} // namespace

PressablePicture::PressablePicture(QWidget* parent, int focusInset)
    : QLabel(parent), m_focusInset(focusInset) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void PressablePicture::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    m_pressed = true;
    emit MouseDown();
}

void PressablePicture::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !m_pressed) return;
    m_pressed = false;
    emit MouseUp();
    // Dragging off the picture before letting go ends in MouseUp without Click.
    if (rect().contains(e->position().toPoint())) emit Click();
}

void PressablePicture::keyPressEvent(QKeyEvent* e) {
    if (!isPressKey(e)) return QLabel::keyPressEvent(e);
    // Repeats of a held key are swallowed here, so one hold gives one MouseDown.
    if (!e->isAutoRepeat() && !m_pressed) {
        m_pressed = true;
        emit MouseDown();
    }
}

void PressablePicture::keyReleaseEvent(QKeyEvent* e) {
    if (!isPressKey(e) || e->isAutoRepeat() || !m_pressed) return QLabel::keyReleaseEvent(e);
    m_pressed = false;
    emit MouseUp();
    emit Click();
}

void PressablePicture::paintEvent(QPaintEvent* e) {
    QLabel::paintEvent(e);
    if (!hasFocus()) return;
    QPainter p(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // An inset of 2 on a 17 x 15 picture gives a 13 x 11 frame.
    focus.rect = rect().adjusted(m_focusInset, m_focusInset, -m_focusInset, -m_focusInset);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
}
