#pragma once
// The printed record of a patient's visits: the patient picked from the list (type-ahead search
// above it) and every visit between the first and the last day of the period, both included,
// printed through the staging table PatientRecords with the layout record.rpt.
#include "platform/forms/form.h"
#include "platform/sqlite/database.h"

#include <QStringList>
#include <vector>

class DatePicker;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class chameleonButton;
struct PatientCard;
struct VisitRecord;

// The columns of PatientRecords in the order each staging row fills them.
const QStringList& PatientRecordColumns();
// One staging row per visit, each repeating the period and the patient's data; herb lines in
// the language of HerbNameMode.
std::vector<db::Params> PatientRecordRows(const PatientCard& patient, const std::vector<VisitRecord>& visits,
                                          const QString& fromText, const QString& toText);

class last_diag_Form : public Form {
    Q_OBJECT
  public:
    last_diag_Form();
    void Form_Load() override;
    void Form_Unload() override;
    void titleBarClose() override { Command2_Click(); }

    void Text1_Change();
    void List1_DblClick();
    void Command1_Click();
    void Command2_Click();

    QGroupBox* Frame1;
    QLineEdit* Text1; // the search box
    QListWidget* List1;
    QLabel* Label2;
    DatePicker* DTPicker1; // first day of the period
    QFrame* Line1;
    DatePicker* DTPicker2;     // last day of the period
    chameleonButton* Command1; // Print
    chameleonButton* Command2; // Exit
};
