#pragma once
// Add herb to prescription: one herb of the herb table picked and added to the herbal
// prescription grid of Herb, or, when AddherbsForEditdis is 1, to the herb list of the
// prescription editor (editdis), which then counts as changed. The list names each herb in both
// languages, Latin first or Pin Yin first. A herb the target already holds, in any case of its
// letters, is refused. OK looks the herb up again, so a herb gone from the table meanwhile is
// reported and nothing is added. The window closes after adding one herb, and AddherbsForEditdis
// is 0 again once it has closed.
#include "platform/forms/form.h"
#include "stores/knowledge_base.h"

#include <optional>

class QComboBox;
class chameleonButton;

class Addherbs : public Form {
    Q_OBJECT
  public:
    Addherbs();
    void Form_Load() override;
    void Form_Unload() override;

    void Combo1_Click();   // a herb picked
    void Command3_Click(); // the other language first
    void Command1_Click(); // OK: add the herb and close
    void Command2_Click(); // Cancel

    QComboBox* Combo1; // sorted; choice only
    chameleonButton* Command3;
    chameleonButton* Command1;
    chameleonButton* Command2;

    // The herb last picked for the herbal prescription grid: Pin Yin name, function, range.
    QString ChosenHerbPinYin, ChosenHerbFunction, ChosenHerbRange;

    // Command3 names the order a click switches to.
    static inline const QString PinYinCaption = QStringLiteral("Pin Yin");
    static inline const QString LatinCaption = QStringLiteral("Latin");

  private:
    void fill(bool latinFirst);
    // The picked herb as the herb table holds it now; nothing when none is picked. A herb gone
    // from the table is reported, and the list is filled again without it.
    std::optional<KnowledgeBase::HerbRow> pickedHerb(bool& gone);
    void addToEditor(const KnowledgeBase::HerbRow& herb);
    void addToHerbGrid(const KnowledgeBase::HerbRow& herb);
};

inline const QString kHerbInPrescription = QStringLiteral("This herb is already in the prescription!");
