#pragma once
// A thumbnail of the atlases: a small picture that acts as a button. It raises MouseDown and
// MouseUp for the left button only, and Click when that button is let go over it; the other
// buttons do nothing. Space or Enter, with the focus on it, presses it as well. It carries the
// normal thumbnail face until the window gives it a face file.
#include "controls/pressable_picture.h"
#include "platform/forms/handler.h"

class Thumbnail : public PressablePicture {
    Q_OBJECT
  public:
    // `number` is the control's number in its window (Image7 has 7).
    Thumbnail(QWidget* parent, int number, const QRect& geometry);
    int number() const { return m_number; }

    // Shows a face file of the program folder (tongue.bmp, tongue1.bmp). A face that cannot be
    // read leaves the face shown: the thumbnail still works.
    void setFace(const QString& fileName);
    // The face file shown last; empty while the thumbnail shows the face it was made with.
    const QString& face() const { return m_face; }
    // The pressed face (tongue1.bmp) and the normal face (tongue.bmp) of the program folder.
    void showPressedFace();
    void showNormalFace();

  private:
    int m_number;
    QString m_face;
};

// The faces a thumbnail shows while pressed and after it is let go (`ButtonFacePress`).
inline const QString kPressedFace = QStringLiteral("tongue1.bmp");
inline const QString kNormalFace = QStringLiteral("tongue.bmp");

// Connects a thumbnail to its window's handlers Image_MouseDown, Image_MouseUp and Image_Click,
// which take the thumbnail's number.
template <class Window> void ConnectThumbnail(Thumbnail* thumbnail, Window* window) {
    const int n = thumbnail->number();
    QObject::connect(thumbnail, &Thumbnail::MouseDown, window,
                     guard([window, n] { window->Image_MouseDown(n); }));
    QObject::connect(thumbnail, &Thumbnail::MouseUp, window,
                     guard([window, n] { window->Image_MouseUp(n); }));
    QObject::connect(thumbnail, &Thumbnail::Click, window, guard([window, n] { window->Image_Click(n); }));
}
