#pragma once
// Management Invoice: one patient's visits with their fees, payments and invoice marks in the
// payment grid (the working table ManaInvo); OK writes them back to the case history; the window
// prints an invoice for the visits not yet invoiced, numbering and marking them, and a list of the
// visits not fully paid.
#include "platform/forms/form.h"
#include "platform/sqlite/database.h"

#include <QStringList>
#include <vector>

class PaymentGrid;
class PaymentGridDelegate;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTableView;
class chameleonButton;
struct InvoiceGridRow;

// The columns the two prints stage, in the order their rows fill them.
const QStringList& InvoiceStagingColumns();
const QStringList& UnpaidStagingColumns();

class mana_inv : public Form {
    Q_OBJECT
  public:
    mana_inv();
    void Form_Load() override;
    void Form_Unload() override;
    void titleBarClose() override { Command3_Click(); }

    void Combo1_Click();
    void Command1_Click(); // Print Unpaid
    void Command2_Click(); // Print Invoice
    void Command3_Click(); // Cancel
    void Command4_Click(); // OK
    void Command5_Click(); // Next Patient
    void DBGrid1_DblClick();
    void DBGrid1_KeyPress(int& KeyAscii);

    QLabel* Label2;
    QComboBox* Combo1;
    QLabel* Label1;
    QLineEdit* Text3;
    QTableView* DBGrid1;
    PaymentGrid* Data1; // the grid's rows: table ManaInvo
    QFrame* Line1;
    chameleonButton* Command1;
    chameleonButton* Command2;
    chameleonButton* Command4;
    chameleonButton* Command3;
    chameleonButton* Command5;

    // 1 while the grid holds edits not yet written back.
    int PaymentsChanged() const;
    // 1 only while choosing another patient saves the edits of the previous one.
    int SaveBeforeSwitch = 0;
    // The number the next printed invoice gets, as decimal text.
    QString NextInvoiceNo;
    // The chosen patient as the unpaid list names him: salutation, last name, first name.
    QString ListPatientName;

  private:
    void enableForPatient(bool enabled);
    // Each amount column as wide as its widest amount, so that every amount shows whole.
    void fitAmountColumns();
    PaymentGridDelegate* m_delegate = nullptr;
    int m_shownItem = -1; // the item whose visits the grid holds
};
