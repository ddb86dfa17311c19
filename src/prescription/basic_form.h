#pragma once
// The syndrome choice: when the expert diagnosis leaves several candidate syndromes, each is
// offered by the texts of the entered symptoms that matched its main rule, and the practitioner
// picks the group that matters more. OK opens the expert result with the candidate's syndrome;
// Cancel goes back to the expert with its symptoms.
#include "platform/forms/form.h"

#include <array>

class QComboBox;
class QLabel;
class chameleonButton;

class basic_form : public Form {
    Q_OBJECT
  public:
    basic_form();
    void Form_Load() override;
    // The title-bar close is Cancel.
    void titleBarClose() override { Command2_Click(); }

    void Combo1_Click();
    void Command1_Click(); // OK
    void Command2_Click(); // Cancel

    // The candidate (from 1) an entry of Combo1 stands for.
    static constexpr int CandidateRole = Qt::UserRole;

    QLabel* Label1;
    QComboBox* Combo1;
    chameleonButton* Command1;
    chameleonButton* Command2;

    // The entry of each candidate, slots 1 to 10, in candidate order.
    std::array<QString, 11> entries{};
};

inline const QString kDetermineSymptoms =
    QStringLiteral("You should determine which symptoms are more important!");
