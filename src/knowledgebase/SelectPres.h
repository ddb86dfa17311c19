#pragma once
// The prescription picker of the add-disease window: every point, herb or ear point of the knowledge
// base (SelectPresMode 0, 1, 2) in one list in which several rows are chosen. OK writes the chosen
// values, joined by ",", into the add-disease window's list box of that kind, replacing what it
// held, and closes; a list past its limits is refused with a message and the choice stays.
#include "platform/forms/form.h"

class QListWidget;
class chameleonButton;

class SelectPres : public Form {
    Q_OBJECT
  public:
    SelectPres();
    void Form_Load() override;

    void Command1_Click(); // OK
    void Command2_Click(); // herbs: Latin first or Pin Yin first

    QListWidget* List1;
    chameleonButton* Command1;
    chameleonButton* Command2;

    // The herb button names the order a click switches to.
    static inline const QString PinYinCaption = QStringLiteral("Pin Yin");
    static inline const QString LatinCaption = QStringLiteral("Latin");

  private:
    void fillHerbs(bool latinFirst);
    int m_mode = 0;
};
