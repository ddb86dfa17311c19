#pragma once
// Edit Prescription in Database: the stored prescriptions of one disease on three tabs, its body
// points and ear points (bdcf) and the herbs of each of its syndromes, or of the disease itself
// when it has none (zycf). Add opens the point adder (editadd) or the herb picker (Addherbs), which
// append to List1, List2 or List3 and raise the list's change flag; Delete removes the selected
// item. Save writes every changed list. Before another disease or syndrome is loaded over unsaved
// changes the user is asked to save them; a save that is refused keeps the disease or syndrome on
// screen with its edits.
#include "platform/forms/form.h"

class QComboBox;
class QLabel;
class QListWidget;
class QTabWidget;
class chameleonButton;

class editdis : public Form {
    Q_OBJECT
  public:
    editdis();
    void Form_Load() override;
    void Form_Unload() override;
    // The title-bar close is Cancel.
    void titleBarClose() override { Command3_Click(); }

    void Combo1_Click(); // a disease chosen
    void Combo2_Click(); // a syndrome chosen
    void SSTab2_Click(int PreviousTab);
    void Command1_Click(); // Add
    void Command2_Click(); // Delete
    void Command3_Click(); // Cancel
    // Save: writes the changed lists, in order, up to one that is refused with its message; the
    // flags of the lists not written stay set. A completed save closes the window, unless it runs
    // for the question before another disease. A herb list without codes ends it quietly.
    enum class SaveEnd { Completed, Refused, Quiet };
    SaveEnd Command4_Click();

    QLabel* Label1;
    QComboBox* Combo1; // diseases, sorted
    QTabWidget* SSTab2;
    QListWidget* List1; // body-point codes
    QListWidget* List2; // ear-point codes
    QComboBox* Combo2;  // syndrome titles
    QListWidget* List3; // herbs: Latin name "(" Pin Yin name ")"
    chameleonButton* Command1;
    chameleonButton* Command2;
    chameleonButton* Command3;
    chameleonButton* Command4;

    // The title of the syndrome whose herbs List3 holds.
    QString PreviousSyndromeTitle;
    // 1 while the question before another disease runs the save.
    qint16 SaveForDiseaseChange = 0;

  private:
    // Loads the disease of this name into the lists.
    void loadDisease(const QString& name);
    // The herbs of a code list into List3; a code the herb table lacks is reported and skipped.
    void showHerbs(const QString& codes);
    // List3 as a code list, or the message that refuses it (with its style).
    struct HerbConversion {
        QString codes;
        QString refusal;
        int style;
    };
    HerbConversion convertHerbs();
    // The herb save before another syndrome is loaded: the herbs go to the syndrome shown until now.
    bool saveHerbsForSyndromeChange();
    // Shows a disease or a syndrome in its box again without loading it.
    void showDiseaseChoice(const QString& name);
    void showSyndromeChoice(const QString& title);
    QListWidget* tabList() const;
};
