/*
 * Loads the speaker's face from the program folder and falls back to a desktop icon when the load
 * throws an AppError; the pressed and normal faces both go through setFace.
 */
#include "atlas/speaker_picture.h"

#include "shared/stored_picture.h"

#include <QStyle>

#include <algorithm>

SpeakerPicture::SpeakerPicture(QWidget* parent, const QString& name) : PressablePicture(parent, 1) {
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
}

void SpeakerPicture::setFace(const QString& fileName) {
    m_face = fileName;
    QPixmap picture;
    try {
        picture = ProgramFolderPicture(fileName);
    } catch (const AppError&) {
        // At least 16 pixels, so a control with hardly any size still gets a symbol.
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
