#pragma once
// The scalp pictures: the seven stored pictures "head1.jpg" to "head7.jpg", one at a time; "Next"
// goes round from the seventh to the first. A picture that is missing from the store is reported
// and leaves the picture area empty; "Next" goes on to the following one.
#include "platform/forms/form.h"

class QLabel;
class chameleonButton;

class Scalp : public Form {
    Q_OBJECT
  public:
    Scalp();
    void Form_Load() override;
    void Form_Unload() override;

    void Command1_Click(); // "Next"
    void Command2_Click(); // "Exit"

    QLabel* Image1;
    chameleonButton* Command1;
    chameleonButton* Command2;

    int ScalpPictureNumber() const { return m_number; }
    const QString& ScalpPictureName() const { return m_name; }

    // The stored name of scalp picture n (1 to 7).
    static QString pictureName(int n);

  private:
    void showPicture(const QString& name);

    int m_number = 0;
    QString m_name;
};
