#pragma once
// Second Diagnosis: the start of every follow-up visit. The user picks the patient from the select
// bar, may look at the earlier visits or correct the patient's data, chooses the disease of this
// visit (or takes over the last diagnosis), and the visit goes on to the prescription for a
// disease, marked as a follow-up visit. Writes nothing to a database.
#include "platform/forms/form.h"

#include <QDate>
#include <map>

class DiseasePicker;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTreeWidget;
class chameleonButton;

class Sec_diag_Form : public Form {
    Q_OBJECT
  public:
    Sec_diag_Form();
    void Form_Load() override;
    // The title-bar close is Cancel.
    void titleBarClose() override { Command1_Click(4); }

    // The patient chosen in the select bar (by the user or by code).
    void Combo1_Click();
    // 1 Old Record, 3 OK, 4 Cancel.
    void Command1_Click(int Index);
    // Edit Case Info.
    void Command2_Click();
    // Last Diagnosis.
    void Command3_Click();
    void Text1_KeyPress(int& KeyAscii);

    QGroupBox* Frame2; // "Select patient from Select Bar"
    QComboBox* Combo1;
    QLineEdit* Text3;      // patient
    QLineEdit* Text5;      // birth date
    QLineEdit* Text6;      // CaseID
    QLabel* CaseLab;       // holds the CaseID that OK hands on
    QLineEdit* Text7;      // last diagnosis
    QPlainTextEdit* Text1; // remark
    QLineEdit* Text4;      // date of this visit
    QLineEdit* Text8;      // disease of this visit
    DiseasePicker* picker;
    QGroupBox* Frame1;
    QTreeWidget* Outline2;
    QListWidget* List1;
    QLineEdit* Text2;
    QListWidget* List2;
    std::map<int, chameleonButton*> Command1;
    chameleonButton* Command2;
    chameleonButton* Command3;

  private:
    void enablePatientCommands(bool enabled);
    // Fills the patient's boxes and the case of the shared state from the case's row, with the
    // sex and contact data when `contactData`. A case without a row gets a message and disables
    // everything that would hand it on.
    void showCase(const QString& caseId, bool contactData);
    // CurRemark from the remark box.
    void takeRemark();

    QDate m_visitDate;
    // The remark as stored and as the box shows it (a line break stored as CR LF shows as one).
    QString m_storedRemark, m_shownRemark;
};

// A remark takes 63000 characters and one more; then every key but Backspace is refused.
constexpr int kFollowUpRemarkLimit = 63000;
inline const QString kRemarkTooLong = QStringLiteral("Your input is too long,please input again!");
inline const QString kNoRecord = QStringLiteral("There is no record!");
inline const QString kCodeBoxTip = QStringLiteral(
    "Input disease code, then click Enter key to next. Other way is that double click disease name");
inline const QString kInputDiseaseName = QStringLiteral("You should input the disease name!");
// A disease name that the knowledge base does not hold (any more).
QString DiseaseNotFoundMessage(const QString& name);
