/*
 * Draws a numbered picture button that starts with a built-in face and swaps it for face files on
 * request.
 */
#include "reference/thumbnail.h"

#include "controls/thumbnail_face.h"
#include "shared/stored_picture.h"

Thumbnail::Thumbnail(QWidget* parent, int number, const QRect& geometry)
    : PressablePicture(parent), m_number(number) {
    setObjectName(QStringLiteral("Image%1").arg(number));
    setGeometry(geometry);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setPixmap(QPixmap::fromImage(ThumbnailFace(false)));
}

void Thumbnail::setFace(const QString& fileName) {
    try {
        setPixmap(ProgramFolderPicture(fileName));
        // Reached after the file has been read and shown; an AppError leaves both the picture and
        // m_face as they were.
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
