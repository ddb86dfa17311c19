/*
 * Looks up one patient's contact data from a searchable list of patients. Loading the window fills
 * the list; typing in the search box moves the list's selection, and the display button turns the
 * selected item into its CaseID, reads that card from the case history and spreads it over the
 * read-only boxes. A double click passes through the search box first, puts the clicked item back
 * as the choice and then ends in the same handler as the button. Stored data are only read here,
 * but leaving the window changes the shared current case.
 */
#include "records/inqutel.h"

#include "controls/chameleonButton.h"
#include "platform/app_error.h"
#include "platform/forms/handler.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "records/flex_grid.h"
#include "records/patient_list.h"
#include "records/visit_lists.h"
#include "shared/common.h"
#include "shared/main_menus.h"
#include "shared/program_state.h"
#include "shared/text_entry.h"
#include "shared/whole_texts.h"
#include "stores/case_history.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

inqutel::inqutel() : Form(QStringLiteral("inqutel")) {
    setCaption(QStringLiteral("Patient Information"));
    setClientSizeTwips(8520, 6360);
    Frame1 = new QGroupBox(QStringLiteral("Select patient"), this);
    Frame1->setGeometry(twipsRect(120, 120, 8280, 6120));
    Text1 = new QLineEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipsRect(120, 360, 3135, 315));
    SetPaleGreen(Text1);
    List1 = new QListWidget(Frame1);
    List1->setObjectName(QStringLiteral("List1"));
    ShowWholeTextTips(List1);
    List1->setToolTip(QStringLiteral("Double Click Patient Name"));
    List1->setGeometry(twipsRect(120, 840, 3135, 5130));
    SetPaleGreen(List1);

    // Builds one row of the card: a read-only box at the given place and, unless the caption is
    // empty, a label 45 twips lower at a fixed left edge. The city box has no caption because it
    // shares the zipcode's row: the zipcode ends at 4800 + 975 = 5775, the city starts at 5880 and
    // ends at 5880 + 2175 = 8055, the same right edge as the full-width boxes (4800 + 3255).
    auto line = [this](const QString& caption, const QString& name, double top, double left = 4800,
                       double width = 3255) {
        if (!caption.isEmpty()) {
            auto* l = new QLabel(caption, Frame1);
            l->setGeometry(twipsRect(3480, top + 45, 1260, 255));
        }
        auto* box = new QLineEdit(Frame1);
        box->setObjectName(name);
        box->setReadOnly(true);
        ShowFromStart(box);
        box->setGeometry(twipsRect(left, top, width, 315));
        SetPaleGreen(box);
        return box;
    };
    Text2 = line(QStringLiteral("Birthdate"), QStringLiteral("Text2"), 840);
    Text3 = line(QStringLiteral("Street"), QStringLiteral("Text3"), 1320);
    Text4 = line(QStringLiteral("Zipcode/City"), QStringLiteral("Text4"), 1800, 4800, 975);
    Text5 = line(QString(), QStringLiteral("Text5"), 1800, 5880, 2175);
    Text6 = line(QStringLiteral("Phone"), QStringLiteral("Text6"), 2280);
    Text7 = line(QStringLiteral("Fax"), QStringLiteral("Text7"), 2760);
    Text8 = line(QStringLiteral("Email"), QStringLiteral("Text8"), 3240);
    Text9 = line(QStringLiteral("Insurance Co"), QStringLiteral("Text9"), 3720);
    Text10 = line(QStringLiteral("Insurance No"), QStringLiteral("Text10"), 4200);
    Command2 = new QPushButton(QStringLiteral("&Dispaly"), Frame1);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twipsRect(4800, 4800, 1575, 375));
    Command1 = NewButton(Frame1, QStringLiteral("Command1"), QStringLiteral("Exit"), 6480, 4800, 1575, 375);

    connect(Text1, &QLineEdit::textChanged, this, [this] {
        // A failing search just ends: the selection stays.
        try {
            Text1_Change();
        } catch (...) {
        }
    });
    connect(List1, &QListWidget::itemDoubleClicked, this, guard([this] { List1_DblClick(); }));
    connect(Command2, &QPushButton::clicked, this, guard([this] { Command2_Click(); }));
    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
}

void inqutel::Form_Load() {
    CenterOverMainWindow(*this);
    FillPatientList(List1);
}

void inqutel::Form_Unload() {
    EnableMainMenus(formName());
}

void inqutel::Text1_Change() {
    TypeAheadSearch(List1, Text1->text());
}

void inqutel::List1_DblClick() {
    // The search selects the first item with the copied text; the item double-clicked, namesake
    // or not, is the one whose card is shown.
    QListWidgetItem* chosen = List1->currentItem();
    if (!chosen) return;
    // A changed text emits textChanged at once, so Text1_Change has already run its search when
    // the next line restores the clicked item. In the reverse order the search would have the last
    // word, and Command2_Click would show the card of the item it selected.
    Text1->setText(chosen->text());
    List1->setCurrentItem(chosen);
    Command2_Click();
}

void inqutel::Command2_Click() {
    if (List1->count() == 0) return;
    QListWidgetItem* chosen = List1->currentItem();
    // Qt keeps the current item apart from the selection: a row can be current without being
    // selected, so both are checked before a card is shown.
    if (!chosen || !chosen->isSelected()) {
        MsgBox(QStringLiteral("You should click patient's name"), vbInformation);
        return;
    }
    // Emptied before the read, so that a card that cannot be read leaves blank boxes and not the
    // previous patient's data under the new selection.
    for (QLineEdit* box : {Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10})
        box->clear();
    const auto card = DataHandles.CaseDb->patientCard(CaseIdOf(chosen));
    // A case deleted since the list was built has no row to read: the error report.
    if (!card) throw AppError(kNoCurrentRecord, kErrorSource, QStringLiteral("No current record."));
    Text3->setText(card->address);
    Text4->setText(card->zipcode);
    Text5->setText(card->city);
    Text6->setText(card->telephone);
    Text7->setText(card->faxNumber);
    Text8->setText(card->email);
    Text9->setText(card->insuranceCo);
    Text10->setText(card->insuranceNo);
    Text2->setText(StoredDateText(card->birthDate));
}

void inqutel::Command1_Click() {
    // The title-bar close comes here as well, so both ways out leave the shared names empty.
    Unload();
    // Of the shared case the card empties the names, and nothing else.
    CurrentCase.CurFirstName.clear();
    CurrentCase.CurLastName.clear();
}
