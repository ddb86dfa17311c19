#pragma once
// The small speaker picture that plays a point's sound: it shows its pressed face while the mouse
// button is down on it and its normal face otherwise, and raises Click when the button is let go
// over it. Space or Enter, with the focus on it, presses it as well.
#include "controls/pressable_picture.h"

class SpeakerPicture : public PressablePicture {
    Q_OBJECT
  public:
    SpeakerPicture(QWidget* parent, const QString& name);

    // Shows a picture file of the program folder ("wav.bmp", "wav1.bmp"); when it cannot be
    // shown, a speaker symbol of the desktop in its place, so the sound stays within reach.
    void setFace(const QString& fileName);
    const QString& face() const { return m_face; }
    // The faces of the program folder: "wav1.bmp" while pressed, "wav.bmp" otherwise.
    void showPressedFace();
    void showNormalFace();

  private:
    QString m_face;
};
