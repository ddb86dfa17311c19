/*
 * Appends points of the knowledge base, one at a time, to a list of the open editdis window.
 * Form_Load takes the mode from WindowSelectors and fills the box with the codes of that kind;
 * Command2_Click then finds the editor, compares the choice with the rows of its list and adds it.
 * The new row and the change flag are what the editor's save later works from, and the limits on
 * count and length are tested there, not here.
 */
#include "knowledgebase/editadd.h"

#include "controls/chameleonButton.h"
#include "knowledgebase/editdis.h"
#include "knowledgebase/prescription_lists.h"
#include "platform/forms/handler.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "shared/common.h"
#include "shared/program_state.h"
#include "shared/text_compare.h"
#include "shared/text_entry.h"
#include "shared/window_parts.h"
#include "stores/knowledge_base.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>

editadd::editadd() : Form(QStringLiteral("editadd")) {
    setCaption(QStringLiteral("Add points"));
    setClientSizeTwips(4200, 1800);
    Label1 = NewLabel(this, QStringLiteral("Select point"), twipsRect(240, 300, 1320, 285),
                      QStringLiteral("Label1"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(twipsRect(1560, 240, 2400, 315));
    FoldedTypeAhead(Combo1);
    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("OK"), 480, 1080, 1335, 375);
    Command1 = NewButton(this, QStringLiteral("Command1"), QStringLiteral("Cancel"), 2400, 1080, 1335, 375);
    setTabOrder(Combo1, Command2);
    setTabOrder(Command2, Command1);
    connect(Command2, &chameleonButton::Click, this, guard([this] { Command2_Click(); }));
    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
}

void editadd::Form_Load() {
    CenterForm(*this);
    // The mode is copied once, so OK extends the list for which the box was filled, whatever
    // happens to the shared selector afterwards.
    m_mode = WindowSelectors.EditAddMode;
    KnowledgeBase& kb = *DataHandles.KnowledgeDb;
    for (const QString& code : m_mode == 1 ? kb.pointCodes() : kb.earPointCodes())
        if (!code.isEmpty()) Combo1->addItem(code);
    Combo1->setCurrentIndex(-1);
    Combo1->setFocus();
}

void editadd::Command2_Click() {
    const QString choice = Combo1->currentText();
    if (choice.isEmpty()) {
        MsgBox(KbMessages::SelectPoint, vbInformation);
        return;
    }
    editdis* editor = forms::find<editdis>();
    if (!editor) return;
    QListWidget* list = m_mode == 1 ? editor->List1 : editor->List2;
    // The whole list is compared before anything is added, so a refused point leaves both the list
    // and its change flag as they were.
    for (int i = 0; i < list->count(); ++i) {
        if (CompareTexts(list->item(i)->text(), choice) == 0) {
            MsgBox(KbMessages::PointThere, vbInformation);
            return;
        }
    }
    list->addItem(choice);
    (m_mode == 1 ? WindowSelectors.PointsChanged : WindowSelectors.EarPointsChanged) = 1;
    // Yes keeps the window open with no point chosen, ready for the next one.
    if (MsgBox(KbMessages::AddOther, vbQuestion | vbYesNo) == vbYes)
        Combo1->setCurrentIndex(-1);
    else
        Unload();
}

void editadd::Command1_Click() {
    Unload();
}
