#pragma once
// Specific Points: the six groups of specific points ("Five Shu", "Yuan", "Luo", "Xi", "Jiao" and
// "He"), each opened in the point viewer.
#include "atlas/point_list_form.h"

class sspoint : public PointListForm {
    Q_OBJECT
  public:
    sspoint();

    QListWidget *List1, *List2, *List3, *List4, *List5, *List6;
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6;
};
