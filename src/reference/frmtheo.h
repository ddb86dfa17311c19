#pragma once
// Bone-Length Measurement: three stored pictures b1.jpg to b3.jpg shown one at a time; "Next"
// steps through them in a ring, "Exit" closes the window. A picture that cannot be shown is named
// in a message and leaves the picture shown before; the window stays usable. The window writes
// nothing.
#include "platform/forms/form.h"

class QLabel;
class chameleonButton;

class frmtheo : public Form {
    Q_OBJECT
  public:
    frmtheo();
    void Form_Load() override;

    void Command1_Click(); // Next
    void Command2_Click(); // Exit

    QLabel* Picture1;
    chameleonButton* Command1;
    chameleonButton* Command2;

    // The number of the picture shown or asked for last, 1 to 3, and its name.
    qint16 BonePictureIndex = 0;
    QString BonePictureName;

    // The picture after `index` in the ring 1, 2, 3, 1.
    static qint16 NextBonePicture(qint16 index);

  private:
    // Shows the picture; a failure shows "Can not find the file <name>!".
    void showBonePicture(const QString& name);
};
