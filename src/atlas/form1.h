#pragma once
// Information of Points: all points of the fourteen meridians ("mpoint.pnt") and the extra points
// ("extrap.pnt"), each opened in the point viewer; the first point stands in the search box when
// the window opens, and the speaker plays the sound of the point in the search box.
#include "atlas/point_list_form.h"

class SpeakerPicture;

class form1 : public PointListForm {
    Q_OBJECT
  public:
    form1();
    void Form_Load() override;

    void List1_Click();
    void Image1_Click();
    void Image1_MouseDown();
    void Image1_MouseUp();

    QListWidget* List1;
    QListWidget* List2;
    QLineEdit* Text1;
    QLineEdit* Text2;
    SpeakerPicture* Image1;
};
