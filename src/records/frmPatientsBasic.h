#pragma once
// First Diagnosis, first step: the new patient's basic data and the proposed CaseID, handed on to
// the disease choice (record). Opened from the follow-up visit with EditExistingPatient = 1, the
// same window edits the data of an existing case and writes them into its Patients row. In both
// modes it prints the patient card.
#include "platform/forms/form.h"
#include "shared/program_state.h"

#include <map>

class BirthDatePicker;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class chameleonButton;

class frmPatientsBasic : public Form {
    Q_OBJECT
  public:
    frmPatientsBasic();
    void Form_Load() override;
    // The title-bar close is Cancel.
    void titleBarClose() override { Command1_Click(2); }

    // 0 OK, 2 Cancel, 3 Print.
    void Command1_Click(int Index);
    void Firs_text_LostFocus();
    void last_text_LostFocus();
    void Firs_text_KeyPress(int& KeyAscii);
    void last_text_KeyPress(int& KeyAscii);
    void Text1_KeyPress(int& KeyAscii);
    void Text3_KeyPress(int& KeyAscii);
    void Text4_KeyPress(int& KeyAscii);
    void Text5_KeyPress(int& KeyAscii);
    void Text6_KeyPress(int& KeyAscii);
    void text_KeyPress(int Index, int& KeyAscii);
    void Command1_KeyPress(int Index, int& KeyAscii);
    void sex_combo_KeyPress(int& KeyAscii);

    // The text of a member of the box array `text`.
    QString textOf(int Index) const;
    void setTextOf(int Index, const QString& value);

    QLabel* Label7; // header
    QLineEdit* Firs_text;
    QLineEdit* last_text;
    QComboBox* sex_combo;
    BirthDatePicker* DTPicker1;
    // The box array `text`: 4 Tel and 5 Address (QLineEdit), 6 Remarks (QPlainTextEdit).
    std::map<int, QWidget*> text;
    QLineEdit* Text1;              // Fax
    QLineEdit* Text2;              // Email
    QLineEdit* Text3;              // Insurance company
    QLineEdit* Text4;              // Insurance number
    QLineEdit* Text5;              // Zipcode
    QLineEdit* Text6;              // City
    QLineEdit* Text7;              // CaseID, read-only
    std::map<int, QLabel*> Label1; // 3: the date of the visit
    std::map<int, chameleonButton*> Command1;

    // First name "." last name when the window loaded: in edit mode, the patient as stored.
    QString LoadedNameKey;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool editMode() const { return CurrentCase.EditExistingPatient != 0; }
    void fillContactBoxes();
    // OK and Print: the names are required; then every box goes into CurrentCase.
    bool takeBoxes();
    void printCard();
    void saveEdit();
    void cancelEdit();
    int limitOf(QWidget* box) const;

    // The patient data as the window found them (edit mode), to put back when the edit is cancelled.
    CurrentCaseRec m_heldCase;
    QString m_loadedBirthDate;
    // The remark as stored and as the box shows it (a line break stored as CR LF shows as one).
    QString m_storedRemark, m_shownRemark;
};

// Messages of the patient window.
namespace PatientTexts {
inline const QString FirstNameMissing = QStringLiteral("You should input First Name!");
inline const QString LastNameMissing = QStringLiteral("You should input Last Name!");
// The case being edited has no row in the case history any more.
QString CaseNotFound(const QString& caseId);
} // namespace PatientTexts
