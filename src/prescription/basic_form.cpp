/*
 * Turns the candidate syndromes left in ExpertState into a list of symptom texts and carries the
 * user's pick on to the result window. Each list entry stores its candidate number, which leads
 * back to the syndrome when the entry is chosen. OK copies that syndrome to CurrentDiagnosis
 * before it loads the result window, which looks up its treatment by it.
 */
#include "prescription/basic_form.h"

#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "prescription/Expert.h"
#include "prescription/L_Pres_form.h"
#include "prescription/expert_rules.h"
#include "shared/common.h"
#include "shared/main_menus.h"
#include "shared/program_state.h"
#include "shared/text_entry.h"
#include "shared/window_parts.h"
#include "stores/knowledge_base.h"

#include <QComboBox>
#include <QLabel>

basic_form::basic_form() : Form(QStringLiteral("basic_form"), Kind::MdiChild) {
    setCaption(QStringLiteral("More Information"));
    setClientSizeTwips(9000, 1860);
    Label1 = NewLabel(this, QStringLiteral("What is  more important?"), twipsRect(240, 180, 8520, 270),
                      QStringLiteral("Label1"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    Combo1->setGeometry(twipsRect(240, 540, 8520, 345));
    FoldedTypeAhead(Combo1);
    // A long entry shows whole in the open list.
    Combo1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Command1 = NewButton(this, QStringLiteral("Command1"), QStringLiteral("OK"), 2880, 1200, 1215, 375);
    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("Cancel"), 4905, 1200, 1215, 375);
    setTabOrder(Combo1, Command1);
    setTabOrder(Command1, Command2);

    connect(Combo1, &QComboBox::currentIndexChanged, this, guard([this] { Combo1_Click(); }));
    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
    connect(Command2, &chameleonButton::Click, this, guard([this] { Command2_Click(); }));
}

void basic_form::Form_Load() {
    const auto& x = ExpertState;
    CenterForm(*this);
    KnowledgeBase& kb = *DataHandles.KnowledgeDb;
    const auto textOf = [&kb](const QString& code) {
        const auto s = kb.symptomByCode(code);
        return s ? s->text : QString();
    };
    // Slot 0 is unused, so at most 10 candidates are offered. With none, the list stays empty and
    // OK can only show its message.
    const int count = std::min<int>(x.LastCandidateIndex, int(entries.size()) - 1);
    // Adding the first item to an empty combo box makes it current and would signal a choice. The
    // blocker holds until the method ends, so it also covers the reset to -1.
    const QSignalBlocker quiet(Combo1);
    for (int i = 1; i <= count; ++i) {
        entries[size_t(i)] =
            CandidateEntry({x.CandidateSyndromes[size_t(i)], x.CandidateMatchedCodes[size_t(i)]}, textOf);
        // Skipped candidates make row and candidate number differ: if candidate 1 has no text,
        // candidate 2 sits in row 0 but still carries the number 2.
        if (entries[size_t(i)].isEmpty()) continue;
        Combo1->addItem(entries[size_t(i)], i);
        // Entries longer than the box read whole in its tip.
        Combo1->setItemData(Combo1->count() - 1, entries[size_t(i)], Qt::ToolTipRole);
    }
    // Nothing is chosen until the practitioner chooses.
    Combo1->setCurrentIndex(-1);
}

void basic_form::Combo1_Click() {
    // With nothing selected the data is empty and converts to 0, which fails the range check and
    // leaves ChosenSyndrome as it was.
    const int i = Combo1->currentData(CandidateRole).toInt();
    if (i >= 1 && i <= 10) ExpertState.ChosenSyndrome = ExpertState.CandidateSyndromes[size_t(i)];
}

void basic_form::Command1_Click() {
    auto& x = ExpertState;
    if (Combo1->currentIndex() < 0 || Combo1->currentText().isEmpty()) {
        MsgBox(kDetermineSymptoms, vbInformation);
        return;
    }
    // The candidate of the entry shown, by its position, whatever its text.
    Combo1_Click();
    x.CurrentDiagnosis = x.ChosenSyndrome;
    // Zero makes the result window list the entered symptoms and sends its Cancel back to the
    // expert.
    x.ExpertSkipped = 0;
    Unload();
    CurrentPrescription.PrescriptionSource = 1;
    // A result window still loaded from an earlier diagnosis would keep its old contents, so it is
    // dropped and loaded anew.
    forms::unload<L_Pres_form>();
    forms::get<L_Pres_form>().Show(0);
}

void basic_form::Command2_Click() {
    // CurrentDiagnosis is left alone here, though picking an entry may already have changed
    // ChosenSyndrome.
    Unload();
    forms::get<Expert>().Show(0);
}
