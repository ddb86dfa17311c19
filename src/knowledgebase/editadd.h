#pragma once
// Add points: one body point (EditAddMode 1) or one ear point (0) of the knowledge base appended to
// the prescription editor's point list or ear-point list, which then counts as changed. A point
// already in the list, in any case of its letters, is refused. The editor saves the list later.
#include "platform/forms/form.h"

class QComboBox;
class QLabel;
class QListWidget;
class chameleonButton;

class editadd : public Form {
    Q_OBJECT
  public:
    editadd();
    void Form_Load() override;

    void Command2_Click(); // OK: append
    void Command1_Click(); // Cancel

    QLabel* Label1;
    QComboBox* Combo1;
    chameleonButton* Command2;
    chameleonButton* Command1;

  private:
    int m_mode = 0;
};
