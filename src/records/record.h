#pragma once
// First Diagnosis, second step: the disease of the first visit, chosen with the disease picker.
// OK loads the disease's standard point lists and hands the visit on to the prescription for a
// disease (F_Pres_form); Cancel goes back to the patient's data; "&Add Disease" lets the visit wait
// while a disease is added to the knowledge base. Writes nothing to a database.
#include "platform/forms/form.h"

#include <array>
#include <map>

class DiseasePicker;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class chameleonButton;

class record : public Form {
    Q_OBJECT
  public:
    record();
    void Form_Load() override;
    void Form_Unload() override;
    // The title-bar close is Cancel.
    void titleBarClose() override { Command1_Click(2); }

    // 1 OK, 2 Cancel.
    void Command1_Click(int Index);
    void Add_Com_Click();

    QLabel* Label1;
    QLineEdit* Text1; // patient
    QLabel* Label3;
    QLineEdit* Text3; // birth date
    QLabel* Label7;
    QLineEdit* Text4; // the chosen disease
    QLabel* Label15;
    QLabel* Label10;
    DiseasePicker* picker;
    // The picker's controls under their names in this window.
    QGroupBox* Frame1;
    QTreeWidget* Outline2;
    QListWidget* List1;
    QLineEdit* Text2;
    QListWidget* List2;
    std::map<int, chameleonButton*> Command1;
    QPushButton* Add_Com;

    // The similar diseases handed on with the disease (slots 0 to 9).
    std::array<QString, 10> similarSlots{};
};

inline const QString kSelectDisease = QStringLiteral("You should select a disease name!");
