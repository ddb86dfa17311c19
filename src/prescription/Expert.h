#pragma once
// The expert diagnosis of the current disease: the practitioner enters the patient's symptoms
// from the disease's symptom tree or list, and OK runs the rule engine (ExpertDiag) over the
// disease's rules. One syndrome opens the expert result (L_Pres_form); several open the syndrome
// choice (basic_form); none asks for more symptoms. A disease with one syndrome passes straight
// to the result. The window stays loaded while hidden, so both can come back to its symptoms.
#include "platform/forms/form.h"

#include <map>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;
class chameleonButton;

class Expert : public Form {
    Q_OBJECT
  public:
    Expert();
    void Form_Load() override;
    // The title-bar close is Cancel, also when the buttons are disabled.
    void titleBarClose() override { Command1_Click(3); }

    // 0 Delete, 2 OK, 3 Cancel.
    void Command1_Click(int Index);
    // Enters the selected symptom of the list.
    void List1_DblClick();
    // A symptom node enters its symptom; a group node does nothing.
    void Outline2_NodeClick(QTreeWidgetItem* node);
    // The rule engine over the entered symptoms; hands on to the result or the syndrome choice.
    void ExpertDiag();

    // Item data of the tree: the tag of a group node.
    static constexpr int TagRole = Qt::UserRole;
    static inline const QString GroupTag = QStringLiteral("DSystem");

    QLineEdit* Text1;              // patient
    QLineEdit* Text2;              // disease
    QLabel* Label10;               // the visit's date
    std::map<int, QLabel*> Label;  // 2 telephone, 3 sex, 4 birth date, 5 address
    std::map<int, QLabel*> Label1; // 3 today's date
    QTreeWidget* Outline2;
    QGroupBox* Frame1;
    QListWidget* List1;
    QGroupBox* Frame2;
    QListWidget* List2;
    std::map<int, chameleonButton*> Command1;
    QLabel* Label16;

  private:
    void enter(const QString& text);
    void showResult();
};

inline const QString kExpertCannotDiagnose = QStringLiteral("The Exptert Can Not Diagnose!");
inline const QString kInputSymptoms = QStringLiteral("Please input the symptoms!");
inline const QString kInputMore =
    QStringLiteral("You shoud input more symptoms! If click No, the common disease's type will be shown.");
inline const QString kInputMoreTitle = QStringLiteral("Input  more");
// "Can not find the record (" & code & ")!"
QString MissingSymptomMessage(const QString& code);
