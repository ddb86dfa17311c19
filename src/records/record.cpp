#include "records/record.h"

#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "records/birth_date_picker.h"
#include "records/disease_picker.h"
#include "records/frmPatientsBasic.h"
#include "shared/common.h"
#include "shared/knowledge_names.h"
#include "shared/main_menus.h"
#include "shared/program_state.h"
#include "shared/window_parts.h"
#include "stores/knowledge_base.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

record::record() : Form(QStringLiteral("record"), Kind::MdiChild) {
    setCaption(QStringLiteral("First Diagnosis"));
    // Wide enough for the tree to show a disease name such as "Headache with Dizziness" whole and
    // for the disease box to show most names whole.
    setClientSizeTwips(12480, 6360);

    Label1 =
        NewLabel(this, QStringLiteral("Patient"), twipsRect(240, 270, 900, 270), QStringLiteral("Label1"));
    Text1 = NewShownBox(this, QStringLiteral("Text1"), twipsRect(1200, 240, 4680, 315));
    Label3 = NewLabel(this, QStringLiteral("Birthdate"), twipsRect(6060, 270, 1020, 270),
                      QStringLiteral("Label3"));
    Text3 = NewShownBox(this, QStringLiteral("Text3"), twipsRect(7140, 240, 1500, 315));

    Label15 = NewLabel(this, QStringLiteral("Input disease code"), twipsRect(8880, 780, 3360, 270),
                       QStringLiteral("Label15"));
    Label7 =
        NewLabel(this, QStringLiteral("Diag"), twipsRect(8880, 1500, 3360, 270), QStringLiteral("Label7"));
    Text4 = NewShownBox(this, QStringLiteral("Text4"), twipsRect(8880, 1800, 3360, 315));
    Label10 = NewLabel(this, QStringLiteral("Similar Diseases"), twipsRect(8880, 2280, 3360, 270),
                       QStringLiteral("Label10"));

    picker = new DiseasePicker(this, DiseasePicker::FirstVisitWidth, Text4, [this] { Command1_Click(1); });
    Frame1 = picker->Frame1;
    Outline2 = picker->Outline2;
    List1 = picker->List1;
    Text2 = picker->Text2;
    List2 = picker->List2;
    Frame1->setGeometry(twipsRect(240, 720, 8400, 4800));
    Outline2->setGeometry(twipsRect(120, 300, 3840, 4380));
    List1->setGeometry(twipsRect(4080, 300, 4200, 4380));
    Text2->setGeometry(twipsRect(8880, 1080, 3360, 315));
    List2->setGeometry(twipsRect(8880, 2580, 3360, 2940));

    Command1[1] = NewButton(this, QStringLiteral("Command1"), QStringLiteral("OK"), 2760, 5760, 1455, 375);
    Command1[2] =
        NewButton(this, QStringLiteral("Command1"), QStringLiteral("Cancel"), 4680, 5760, 1455, 375);
    Add_Com = new QPushButton(QStringLiteral("&Add Disease"), this);
    Add_Com->setObjectName(QStringLiteral("Add_Com"));
    Add_Com->setGeometry(twipsRect(8880, 5760, 3360, 375));

    setTabOrder(Text2, Outline2);
    setTabOrder(Outline2, List1);
    setTabOrder(List1, List2);
    setTabOrder(List2, Command1[1]);
    setTabOrder(Command1[1], Command1[2]);
    setTabOrder(Command1[2], Add_Com);

    for (auto [index, button] : Command1) {
        const int i = index;
        connect(button, &chameleonButton::Click, this, guard([this, i] { Command1_Click(i); }));
    }
    connect(Add_Com, &QPushButton::clicked, this, guard([this] { Add_Com_Click(); }));
}

void record::Form_Load() {
    auto& c = CurrentCase;
    CenterForm(*this);
    for (const QString& slot : similarSlots) {
        if (slot.isEmpty()) break;
        List2->addItem(slot);
    }
    Text1->setText(c.CurFirstName + QLatin1Char('.') + c.CurLastName);
    Text3->setText(ShowBirthDate(c.CurBirthDate));
    if (!c.CurDiseaseName.isEmpty()) {
        // Loaded again for a disease still held: choose it again.
        Text4->setText(c.CurDiseaseName);
        if (!picker->chooseByName(c.CurDiseaseName)) {
            List2->clear();
            Text4->clear();
        }
    }
    if (c.CurDiseaseNo != 0) Text2->setText(QString::number(c.CurDiseaseNo));
    picker->FillDiseasePicker();
    unsetCursor();
    // Ready for a typed disease code.
    Text2->setFocus();
}

void record::Form_Unload() {
    similarSlots.fill(QString());
}

void record::Command1_Click(int Index) {
    auto& c = CurrentCase;
    if (Index == 1) {
        if (Text4->text().isEmpty()) {
            MsgBox(kSelectDisease, vbOKOnly);
            return;
        }
        c.CurDiseaseName = Text4->text();
        if (const auto d = DiseaseNamed(*DataHandles.KnowledgeDb, c.CurDiseaseName))
            c.CurDiseaseNo = d->number;
        picker->LoadDiseasePrescription();
        for (int i = 0; i < int(similarSlots.size()); ++i)
            similarSlots[size_t(i)] = i < List2->count() ? List2->item(i)->text() : QString();
        Hide();
        // A prescription window that cannot be shown keeps the visit here.
        if (!OpenWindow(QStringLiteral("F_Pres_form"), 0)) Show(0);
        return;
    }
    if (Index == 2) {
        Unload();
        c.CurDiseaseName.clear();
        c.CurDiseaseNo = 0;
        forms::get<frmPatientsBasic>().Show(0);
    }
}

void record::Add_Com_Click() {
    // The visit waits, hidden, while a disease is added. It comes back when the add-disease window
    // closes, however it closes, with the disease list read again so that a disease just added
    // can be chosen at once.
    Hide();
    try {
        OpenWindow(QStringLiteral("Add_Form"), 1);
    } catch (...) {
        Show(0);
        throw;
    }
    picker->FillDiseasePicker();
    // A disease chosen before keeps its choice; it may have been stored again under a new number.
    if (!Text4->text().isEmpty() && !picker->chooseByName(Text4->text())) {
        List2->clear();
        Text4->clear();
    }
    Show(0);
}
