#include "reference/thumbnail.h"

#include "controls/thumbnail_face.h"
#include "shared/stored_picture.h"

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

Thumbnail::Thumbnail(QWidget* parent, int number, const QRect& geometry) : QLabel(parent), m_number(number) {
    setObjectName(QStringLiteral("Image%1").arg(number));
    setGeometry(geometry);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setPixmap(QPixmap::fromImage(ThumbnailFace(false)));
}

void Thumbnail::setFace(const QString& fileName) {
    try {
        setPixmap(ProgramFolderPicture(fileName));
        m_face = fileName;
    } catch (const AppError&) {
    }
}

void Thumbnail::showPressedFace() {
    setFace(kPressedFace);
}

void Thumbnail::showNormalFace() {
    setFace(kNormalFace);
}

void Thumbnail::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    m_pressed = true;
    emit MouseDown();
}

void Thumbnail::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !m_pressed) return;
    m_pressed = false;
    emit MouseUp();
    if (rect().contains(e->position().toPoint())) emit Click();
}

void Thumbnail::keyPressEvent(QKeyEvent* e) {
    if (!isPressKey(e)) return QLabel::keyPressEvent(e);
    if (!e->isAutoRepeat() && !m_pressed) {
        m_pressed = true;
        emit MouseDown();
    }
}

void Thumbnail::keyReleaseEvent(QKeyEvent* e) {
    if (!isPressKey(e) || e->isAutoRepeat() || !m_pressed) return QLabel::keyReleaseEvent(e);
    m_pressed = false;
    emit MouseUp();
    emit Click();
}

void Thumbnail::paintEvent(QPaintEvent* e) {
    QLabel::paintEvent(e);
    if (!hasFocus()) return;
    QPainter p(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect();
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
}
