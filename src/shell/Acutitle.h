#pragma once
// The about box: product title and build, a picture, the home page and the support mail.
#include "platform/forms/form.h"

#include <QIcon>

class QLabel;
class chameleonButton;

class Acutitle : public Form {
    Q_OBJECT
  public:
    Acutitle();
    void Form_Load() override;
    void titleBarClose() override { Command1_Click(); }

    void Command1_Click();
    void Label3_Click();
    void Label7_Click();
    void Label3_MouseMove();
    void Label7_MouseMove();
    void Form_MouseMove();
    void Label_MouseDown();
    void Label_MouseUp();

    // The colour of a link label's text.
    QColor linkColour(QLabel* label) const;

    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label8;
    QLabel* Label3;
    QLabel* Label7;
    chameleonButton* Command1;

  protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setLinkColour(QLabel* label, const QColor& colour);
};

// The picture of the about box, drawn by the program (320 x 240).
QPixmap AboutPicture();
// The program's own icon, drawn the same way, from 16 to 256 pixels; set once for the application.
QIcon ProgramIcon();
