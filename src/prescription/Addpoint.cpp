/*
 * Offers the knowledge base's body point codes, and its ear point codes when the opener allows
 * them, in two lists and passes the chosen codes to the grid the opener lent. Picking a body point
 * looks up its texts at once and keeps them in ChosenPoint, so OK can insert code and texts
 * together. The grid decides whether a code is already there; a refusal leaves the window open for
 * another choice, an insertion closes it.
 */
#include "prescription/Addpoint.h"

#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "records/patient_items.h"
#include "shared/common.h"
#include "shared/program_state.h"
#include "shared/text_entry.h"
#include "shared/window_parts.h"
#include "stores/knowledge_base.h"

#include <QComboBox>
#include <QLabel>

Addpoint::Addpoint() : Form(QStringLiteral("Addpoint")) {
    setCaption(QStringLiteral("Add Points"));
    setClientSizeTwips(4560, 2520);
    Label1 = NewLabel(this, QStringLiteral("Choose the point"), twipsRect(360, 240, 2400, 255),
                      QStringLiteral("Label1"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(twipsRect(360, 510, 2400, 330));
    Label2 = NewLabel(this, QStringLiteral("Choose the ear point"), twipsRect(360, 1020, 2400, 255),
                      QStringLiteral("Label2"));
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setGeometry(twipsRect(360, 1290, 2400, 330));
    for (QComboBox* list : {Combo1, Combo2}) {
        list->setMaxVisibleItems(20);
        FoldedTypeAhead(list);
    }
    Command1 = NewButton(this, QStringLiteral("Command1"), QStringLiteral("OK"), 3000, 510, 1215, 375);
    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("Cancel"), 3000, 1260, 1215, 375);
    setTabOrder(Combo1, Combo2);
    setTabOrder(Combo2, Command1);
    setTabOrder(Command1, Command2);

    // Connected to the index change, not to a mouse pick, so choosing by keyboard and index
    // changes made by code run the handler too.
    connect(Combo1, &QComboBox::currentIndexChanged, this, guard([this] { Combo1_Click(); }));
    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
    connect(Command2, &chameleonButton::Click, this, guard([this] { Command2_Click(); }));
}

void Addpoint::Form_Load() {
    CenterForm(*this);
    // A failure to read the lists ends the load: the opener reports it and nothing opens.
    for (const QString& code : DataHandles.KnowledgeDb->pointCodes())
        AddSortedItem(Combo1, code);
    const GridOpener* opener = CurrentGridOpener();
    if (opener && opener->auricular) {
        for (const QString& code : DataHandles.KnowledgeDb->earPointCodes())
            AddSortedItem(Combo2, code);
    } else {
        // Without the ear points shown only a body point can be added.
        Combo2->setEnabled(false);
    }
    // A QComboBox that gets its first entries may make one current by itself; with -1 neither list
    // has a choice until the user makes one.
    Combo1->setCurrentIndex(-1);
    Combo2->setCurrentIndex(-1);
    // Cleared after the lists are filled, since filling them can already have run Combo1_Click.
    ChosenPoint = {};
    Combo1->setFocus();
}

void Addpoint::Combo1_Click() {
    if (Combo1->currentIndex() == -1) return;
    // A code without a stored text gives empty texts, so those of the point picked before are not
    // inserted with it.
    ChosenPoint = DataHandles.KnowledgeDb->pointText(Combo1->currentText()).value_or(PointText{});
}

void Addpoint::Command1_Click() {
    const QString point = Combo1->currentText();
    // A disabled Combo2 stays at index -1, so its text is empty and only the body point counts.
    const QString earPoint = Combo2->currentText();
    if (point.isEmpty() && earPoint.isEmpty()) {
        MsgBox(kSelectPointOrEarPoint, vbInformation);
        return;
    }
    const GridOpener* opener = CurrentGridOpener();
    if (!opener || !opener->grid) return;
    PrescriptionPointGrid& grid = *opener->grid;
    switch (grid.insertChosen(point, ChosenPoint, earPoint)) {
    case Insertion::PointPresent:
        MsgBox(kPointPresent, vbInformation);
        return;
    case Insertion::EarPointPresent:
        MsgBox(kEarPointPresent, vbInformation);
        return;
    case Insertion::NothingChosen:
        return;
    case Insertion::Inserted:
        break;
    }
    if (!point.isEmpty() && opener->enablePointInfo) opener->enablePointInfo();
    // Counted from the grid after the insertion, so the shared count follows the rows really
    // there.
    CurrentPrescription.PrescriptionEarPointCount = qint16(grid.earRowCount());
    Unload();
}

void Addpoint::Command2_Click() {
    Unload();
}
