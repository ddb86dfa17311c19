#pragma once
// Inquire Info of Herbs: a reference window beside the others. On "Select Herb" the practitioner
// finds a herb by its name, in Latin or Pin Yin, with a type-ahead search box over the sorted list,
// and reads both names, its function and its range of dosage. On "Functions" a function keyword of
// hfunc.txt lists the herbs whose function holds it; clicking one shows it on the first tab. It
// only reads. A keyword file that is missing, damaged or too long is reported, and what could be
// read is offered.
#include "platform/forms/form.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class chameleonButton;

class inquherb : public Form {
    Q_OBJECT
  public:
    inquherb();
    void Form_Load() override;

    void Text1_Change();
    void Text1_KeyPress(int& KeyAscii);
    void List1_DblClick();
    void Command2_Click(); // show the selected herb
    void Command3_Click(); // the other language
    void SSTab1_Click();
    void Combo1_Click();
    void List2_Click();
    void Command1_Click();         // Exit
    void chameleonButton1_Click(); // Abbrechen

    QTabWidget* SSTab1;
    // Tab 0, "Select Herb".
    QLineEdit* Text1;
    QListWidget* List1; // sorted names, in one language
    chameleonButton* Command3;
    QLabel *Label10, *Label11; // "Latin", the Latin name
    QLabel *Label12, *Label2;  // "Chinese Pin Yin", the Pin Yin name
    QLabel *Label1, *Label3;   // "Function", the function
    QLabel *Label5, *Label4;   // "Rang of Dosage", the range of dosage
    chameleonButton* Command1;
    // Tab 1, "Functions".
    QLabel* Label6;
    QComboBox* Combo1;  // sorted keywords
    QListWidget* List2; // herbs in table order
    chameleonButton* chameleonButton1;
    // Outside the tabs.
    chameleonButton* Command2;

    // hfunc.txt as read: slot 0 the header, slots 1 to HerbKeywordCount the keywords.
    std::array<QString, 51> HerbKeywords{};
    int HerbKeywordCount = 0;

    // Command3 names the language a click switches to.
    static inline const QString PinYinCaption = QStringLiteral("&Pin Yin");
    static inline const QString LatinCaption = QStringLiteral("&Latin");

  private:
    void fillNames(bool pinYin);
    void readKeywords();
    void clearShown();
    bool listShowsPinYin() const;
};

// The reports of the two failures the window traps itself: showing a herb, and the type-ahead.
QString ShowHerbErrorText(long number, const QString& source, const QString& description);
QString TypeAheadErrorText(long number, const QString& source, const QString& description);
