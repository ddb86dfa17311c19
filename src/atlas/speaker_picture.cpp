#include "atlas/speaker_picture.h"

#include "shared/stored_picture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

SpeakerPicture::SpeakerPicture(QWidget* parent, const QString& name) : QLabel(parent) {
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void SpeakerPicture::setFace(const QString& fileName) {
    m_face = fileName;
    QPixmap picture;
    try {
        picture = ProgramFolderPicture(fileName);
    } catch (const AppError&) {
        const int side = std::min(width(), height()) - 4;
        picture = style()->standardIcon(QStyle::SP_MediaVolume).pixmap(std::max(side, 16));
    }
    setPixmap(picture);
}

void SpeakerPicture::showPressedFace() {
    setFace(QStringLiteral("wav1.bmp"));
}

void SpeakerPicture::showNormalFace() {
    setFace(QStringLiteral("wav.bmp"));
}

void SpeakerPicture::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) emit MouseDown();
}

void SpeakerPicture::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    emit MouseUp();
    if (rect().contains(e->position().toPoint())) emit Click();
}

void SpeakerPicture::keyPressEvent(QKeyEvent* e) {
    const bool press = e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (!press) return QLabel::keyPressEvent(e);
    if (!e->isAutoRepeat() && !m_keyDown) {
        m_keyDown = true;
        emit MouseDown();
    }
}

void SpeakerPicture::keyReleaseEvent(QKeyEvent* e) {
    const bool press = e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (!press || e->isAutoRepeat() || !m_keyDown) return QLabel::keyReleaseEvent(e);
    m_keyDown = false;
    emit MouseUp();
    emit Click();
}

void SpeakerPicture::paintEvent(QPaintEvent* e) {
    QLabel::paintEvent(e);
    if (!hasFocus()) return;
    QPainter p(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(1, 1, -1, -1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
}
