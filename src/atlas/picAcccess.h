#pragma once
// The point picture: the stored picture of the body point named by CurrentPointCode, from the
// point-picture store, opened modally by the point viewer's "Infor". A point without a picture
// gets a message and the window keeps its placeholder until "Exit".
#include "platform/forms/form.h"

class QFrame;
class QLabel;
class chameleonButton;

class picAcccess : public Form {
    Q_OBJECT
  public:
    picAcccess();
    void Form_Load() override;
    void titleBarClose() override { Command1_Click(); }
    void Command1_Click();

    QFrame* Picture1;
    QLabel* Image1;
    chameleonButton* Command1;
};

// The placeholder of the window's design (625 x 713 pixels).
QPixmap PointPicturePlaceholder();

inline const QString kNoPointPicture =
    QStringLiteral("Sorry! Dranvel 1.0 do not include the informations of the herb.");
