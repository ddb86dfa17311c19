#pragma once
// Pulse Diagnosis: tab "Methods" shows a stored picture beside three instructions on taking the
// pulse; tab "Pulse" lists twelve pulse types, each with a thumbnail that shows the type's stored
// picture in the tab's display image. Switching tabs changes no picture. The window writes nothing.
#include "platform/forms/form.h"

#include <QMap>

class QGroupBox;
class QLabel;
class QTabWidget;
class Thumbnail;
class chameleonButton;

class Pulsenew : public Form {
    Q_OBJECT
  public:
    Pulsenew();
    void Form_Load() override;

    // Thumbnails Image3 to Image14, by their number.
    void Image_Click(int number);
    void Image_MouseDown(int number);
    void Image_MouseUp(int number);
    void Command1_Click(); // Exit on "Methods"
    void Command3_Click(); // Exit on "Pulse"

    QTabWidget* SSTab1;
    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QLabel* Image1; // the "Methods" picture
    QLabel* Image2; // the picture of the pulse type clicked last
    chameleonButton* Command1;
    chameleonButton* Command3;
    QMap<int, Thumbnail*> Thumbnails; // by number
    QMap<QString, QLabel*> Labels;    // the frames' texts by name

    // The stored picture a thumbnail shows (Image3 shows p2.gif, up to Image14 with p13.gif).
    static QString ThumbnailPicture(int number);
};
