#pragma once
// General Statistics: the patients and treatments of a date range, and for one disease treated in
// it the patients by sex, their ages and their numbers of treatments; printed through the staging
// table GeneralS with the layout generals.rpt.
#include "platform/forms/form.h"

#include <QStringList>
#include <array>
#include <memory>

class QComboBox;
class DatePicker;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class chameleonButton;
class GeneralFigures;

// The columns of GeneralS in the order the print fills them.
const QStringList& GeneralStagingColumns();

class Sear_Form : public Form {
    Q_OBJECT
  public:
    Sear_Form();
    ~Sear_Form() override;
    void Form_Load() override;
    void Form_Unload() override;
    void titleBarClose() override { Command2_Click(); }

    void Command1_Click(); // Search
    void Combo1_Click();
    void Command3_Click(); // Print
    void Command2_Click(); // Exit

    QGroupBox* Frame1; // Select date range
    DatePicker* DTPicker1;
    QFrame* Line1;
    DatePicker* DTPicker2;
    chameleonButton* Command1;
    QLineEdit* Text1;  // Total Patients
    QLineEdit* Text2;  // Total Treatment
    QGroupBox* Frame2; // Choose disease name
    QComboBox* Combo1;
    // Text[3] to Text[11]: Patients, Male, Female, Mean age, Max age, Min age, Mean, Max and Min
    // times of treatment.
    std::array<QLineEdit*, 12> Text{};
    chameleonButton* Command3; // Print
    chameleonButton* Command2; // Exit

    // The dates of the last search, shown and printed as the user reads them.
    QString ShownFromDate, ShownToDate;

  private:
    void clearFigures();
    std::unique_ptr<GeneralFigures> m_figures; // the figures of the last search
};
