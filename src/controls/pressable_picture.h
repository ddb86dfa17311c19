#pragma once
// A picture that acts as a button: MouseDown and MouseUp for the left button only, and Click when
// that button is let go over it; the other buttons do nothing. Space or Enter, with the focus on
// it, presses it as well. It shows a focus frame while it has the focus.
#include <QLabel>

class PressablePicture : public QLabel {
    Q_OBJECT
  public:
    // `focusInset` pixels lie between the picture's edge and its focus frame.
    explicit PressablePicture(QWidget* parent, int focusInset = 0);

  signals:
    void MouseDown();
    void MouseUp();
    void Click();

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    int m_focusInset;
    bool m_pressed = false;
};
