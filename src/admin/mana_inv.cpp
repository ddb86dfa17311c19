/*
 * Loads one patient's visits from the case history into the grid's working table, where edits stay
 * until Command4_Click writes them back. Form_Load comes first: it opens that table and fetches
 * the next invoice number. Choosing a patient then fills the grid and CurrentCase, on which saving
 * and printing rely. Both prints reload the working table, pick rows by a yes/no cell, stage them
 * and sum their amounts in Totals. Visits are handed back by their position in the grid, so the
 * row order must stay the one in which they were read.
 */
#include "admin/mana_inv.h"

#include "admin/billing.h"
#include "admin/payment_grid.h"
#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "records/visit_lists.h"
#include "shared/common.h"
#include "shared/printing.h"
#include "shared/program_state.h"
#include "shared/text_entry.h"
#include "shared/whole_texts.h"
#include "shared/window_parts.h"
#include "stores/case_history.h"
#include "stores/practice_db.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <array>

namespace {
const QString kInvoiceTable = QStringLiteral("invoice");
const QString kUnpaidTable = QStringLiteral("list");
// The grid's column widths in twips, in column order.
constexpr std::array<int, 8> kColumnTwips{1500, 1920, 2160, 960, 1140, 900, 960, 960};

// An amount as the case history and the staging tables keep it: to the cent; Null stays Null.
db::Value money(const db::Value& amount) {
    return amount.isNull() ? db::Value() : db::Value(Amount(CentsOf(amount)));
}

// A yes/no cell as the case history keeps it; a cell that is neither stays Null.
db::Value storedYesNo(const db::Value& cell) {
    const YesNo v = ReadYesNo(cell);
    // Neither is caught first because YesNoValue knows two states only; without the test an
    // unreadable cell would be stored as no.
    return v == YesNo::Neither ? db::Value() : YesNoValue(v == YesNo::Yes);
}

struct Totals {
    qint64 fee = 0, paid = 0, due = 0;
    void add(const VisitMoney& m) {
        fee += m.fee;
        paid += m.paid;
        due += m.due;
    }
    // Values handed to the print beside the staged rows; Command2_Click adds its two layout
    // switches to the same map.
    QMap<QString, QString> values() const {
        return {{QStringLiteral("Currency"), AppSettings.CurrencyUnit},
                {QStringLiteral("TotalFee"), MoneyText(fee)},
                {QStringLiteral("TotalPaid"), MoneyText(paid)},
                {QStringLiteral("TotalDue"), MoneyText(due)}};
    }
};
} // namespace

const QStringList& InvoiceStagingColumns() {
    // Rows are matched to these names by position alone, so a change here needs the same change in
    // the row built in Command2_Click.
    static const QStringList c{"PatientName",   "diagdata", "Othermethod", "totalprice", "caseid",
                               "Invoicenumber", "street",   "zipcode",     "city",       "totaldiagnosis1",
                               "DiseaseName",   "Paid",     "Due"};
    return c;
}

const QStringList& UnpaidStagingColumns() {
    // The same rule of position holds for the row built in Command1_Click. The balance is the
    // grid's own cell, while Paid and Due are worked out by MoneyOf.
    static const QStringList c{"PatientName", "diagdate",  "DiseaseName", "balance",
                               "TotalPrice",  "PriceUnit", "Paid",        "Due"};
    return c;
}

// Builds the controls and wires them up without reading any data; that waits for Form_Load.
mana_inv::mana_inv() : Form(QStringLiteral("mana_inv")) {
    setCaption(QStringLiteral("Management Invoice"));
    setClientSizeTwips(11520, 7020);
    const QString tip = QStringLiteral("Choose certain patient from the following Combo list");
    Label2 = NewLabel(this, QStringLiteral("Select a patient"), twipsRect(240, 285, 1440, 255),
                      QStringLiteral("Label2"));
    Label2->setToolTip(tip);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setToolTip(tip);
    Combo1->setGeometry(twipsRect(1680, 240, 3720, 315));
    Combo1->setMaxVisibleItems(20);
    FoldedTypeAhead(Combo1);
    Label1 =
        NewLabel(this, QStringLiteral("Patient"), twipsRect(5760, 285, 780, 255), QStringLiteral("Label1"));
    Text3 = NewShownBox(this, QStringLiteral("Text3"), twipsRect(6540, 240, 4740, 315));

    Data1 = new PaymentGrid(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(Data1);
    m_delegate = new PaymentGridDelegate(DBGrid1);
    // The key code is passed by reference through to the grid model, which sets it to 0 to swallow
    // a key.
    m_delegate->keyPress = [this](int& KeyAscii) { DBGrid1_KeyPress(KeyAscii); };
    DBGrid1->setItemDelegate(m_delegate);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setTabKeyNavigation(true);
    DBGrid1->setWordWrap(false);
    DBGrid1->verticalHeader()->setDefaultSectionSize(21);
    DBGrid1->verticalHeader()->setFixedWidth(18);
    DBGrid1->setGeometry(twipsRect(240, 720, 11040, 5160));
    // The header has sections to size only once the model is set. PaymentGrid reports its eight
    // columns even without rows, so the widths can be given here.
    for (int column = 0; column < int(kColumnTwips.size()); ++column)
        DBGrid1->setColumnWidth(column, twipsToPx(kColumnTwips[size_t(column)]));

    Line1 = new QFrame(this);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    Line1->setGeometry(twipsRect(240, 6045, 11040, 30));
    Command1 =
        NewButton(this, QStringLiteral("Command1"), QStringLiteral("Print Unpaid"), 240, 6300, 1695, 435);
    Command2 =
        NewButton(this, QStringLiteral("Command2"), QStringLiteral("Print Invoice"), 2100, 6300, 1695, 435);
    Command5 =
        NewButton(this, QStringLiteral("Command5"), QStringLiteral("Next Patient"), 3960, 6300, 1695, 435);
    Command4 = NewButton(this, QStringLiteral("Command4"), QStringLiteral("OK"), 7800, 6300, 1695, 435);
    Command3 = NewButton(this, QStringLiteral("Command3"), QStringLiteral("Cancel"), 9585, 6300, 1695, 435);
    // The chain follows the buttons from left to right, not the numbers in their names.
    setTabOrder(Combo1, DBGrid1);
    setTabOrder(DBGrid1, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Command5);
    setTabOrder(Command5, Command4);
    setTabOrder(Command4, Command3);

    // A reload resets the model and a cell write reports a change, so both signals are needed to
    // keep the widths in step with the amounts.
    connect(Data1, &QAbstractItemModel::modelReset, this, [this] { fitAmountColumns(); });
    connect(Data1, &QAbstractItemModel::dataChanged, this, [this] { fitAmountColumns(); });
    RunOnChoice(Combo1, guard([this] { Combo1_Click(); }));
    connect(DBGrid1, &QTableView::doubleClicked, this, guard([this] { DBGrid1_DblClick(); }));
    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
    connect(Command2, &chameleonButton::Click, this, guard([this] { Command2_Click(); }));
    connect(Command3, &chameleonButton::Click, this, guard([this] { Command3_Click(); }));
    connect(Command4, &chameleonButton::Click, this, guard([this] { Command4_Click(); }));
    connect(Command5, &chameleonButton::Click, this, guard([this] { Command5_Click(); }));
}

int mana_inv::PaymentsChanged() const {
    return Data1->PaymentsChanged;
}

// Called through the model's signals alone; code that alters the grid need not call it.
void mana_inv::fitAmountColumns() {
    for (int column : {PaymentGrid::TotalFee, PaymentGrid::PartPay, PaymentGrid::Balance})
        FitColumnToWidest(DBGrid1, column, twipsToPx(kColumnTwips[size_t(column)]));
}

// Combo1 and Command3 are left out on purpose of use: without a patient one can still choose one
// or cancel.
void mana_inv::enableForPatient(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{Command1, Command2, Command4, Command5, DBGrid1})
        w->setEnabled(enabled);
}

void mana_inv::Form_Load() {
    CenterForm(*this);
    Data1->open(AppSettings.AppDir);
    enableForPatient(false);
    Text3->clear();
    CaseHistory& cases = *DataHandles.CaseDb;
    // Read once per opening; after each recorded invoice Command2_Click counts it on in memory.
    NextInvoiceNo = QString::number(cases.nextInvoiceNumber());
    QStringList items;
    for (const CaseEntry& e : cases.allPatients())
        items << InvoicePatientItem(e.firstName, e.lastName, e.caseId);
    Combo1->addItems(items);
    // Qt selects the first item when an empty box is filled. Taking that back leaves no patient
    // chosen while the grid is still empty.
    Combo1->setCurrentIndex(-1);
    Combo1->setFocus();
}

void mana_inv::Form_Unload() {
    // The working table is emptied on every way out; a failure there is reported, and the window
    // closes all the same.
    if (Data1->isOpen()) guarded([this] { Data1->clear(); });
    // Comes after clear(), which still needs the open database; close() drops both the database
    // and the rows.
    Data1->close();
    ClearCaseState();
}

// Settles the previous patient's edits first, while CurCaseId still names that patient, and only
// then empties the grid and loads the new one. Saving any later would write the old rows to the
// new case.
void mana_inv::Combo1_Click() {
    if (Combo1->currentIndex() < 0 || Combo1->currentText().isEmpty()) return;
    if (Data1->PaymentsChanged == 1) {
        if (MsgBox(QStringLiteral("Do you want to save the changes?"), vbQuestion | vbYesNo) == vbYes) {
            // Tells Command4_Click to write the edits but to keep the window open and the case
            // state in place.
            SaveBeforeSwitch = 1;
            try {
                Command4_Click();
            } catch (...) {
                // The edits stay in the grid, with the patient they belong to.
                SaveBeforeSwitch = 0;
                // Otherwise the list would name the newly chosen patient above the rows of the
                // previous one. Passing the error on then ends the switch before the grid is
                // cleared.
                Combo1->setCurrentIndex(m_shownItem);
                throw;
            }
            SaveBeforeSwitch = 0;
        } else {
            Data1->PaymentsChanged = 0;
        }
    }
    Data1->clear();
    // Stays -1 until the new rows are in, so a read that fails on the way leaves no patient marked
    // as shown.
    m_shownItem = -1;
    const QString item = Combo1->currentText();
    Text3->setText(NameOfInvoiceItem(item));
    // The case number is taken from the item's text, so InvoicePatientItem, which builds the
    // items, and this reading must agree on the form.
    CurrentCase.CurCaseId = CaseIdOfInvoiceItem(item);

    CaseHistory& cases = *DataHandles.CaseDb;
    if (const auto card = cases.patientCard(CurrentCase.CurCaseId)) {
        CurrentCase.CurSex = card->sex;
        CurrentCase.CurAddress = card->address;
        CurrentCase.CurFaxNumber = card->faxNumber;
        CurrentCase.CurZipcode = card->zipcode;
        CurrentCase.CurCity = card->city;
        CurrentCase.CurTelephone = card->telephone;
        CurrentCase.CurBirthDate = card->birthDate;
        ListPatientName = Salutation(card->sex) + card->lastName + QLatin1Char(' ') + card->firstName;
    }
    std::vector<InvoiceGridRow> rows;
    for (const InvoiceVisit& v : cases.invoiceVisits(CurrentCase.CurCaseId)) {
        // Each visit overwrites these two, so after the loop they describe the last visit read.
        CurrentCase.CurDiagDate = v.diagDate;
        CurrentCase.CurDiseaseName = v.diseaseName;
        // Cells go in the grid's column order. The total fee passes through money() and so stays
        // Null when never set, unlike the payment and the balance.
        InvoiceGridRow g;
        // A flag never set counts as no; a payment or balance never set as 0.
        g.cells = {v.diagDate,
                   v.diseaseName,
                   v.otherMethod,
                   money(v.totalFee),
                   YesNoValue(ReadYesNo(v.invoiceOk) == YesNo::Yes),
                   YesNoValue(ReadYesNo(v.fullPaid) == YesNo::Yes),
                   Amount(CentsOf(v.partPay)),
                   Amount(CentsOf(v.balance))};
        rows.push_back(g);
    }
    // Stores the rows and reads them back from the working table; later cell writes address a row
    // by its rowid, which is not set here.
    Data1->fill(rows);
    m_shownItem = Combo1->currentIndex();
    // Comes last, so that a failure while the first patient loads leaves the grid and the print
    // buttons disabled.
    enableForPatient(true);
}

// Moves on by one and wraps around: with three patients, index 0 leads to 1, and 2 or no choice
// leads to 0. With a single patient the same one is loaded again. A failed save can still return
// to the old item, since m_shownItem has not changed yet.
void mana_inv::Command5_Click() {
    const int count = Combo1->count();
    if (count == 0) return;
    const int current = Combo1->currentIndex();
    Combo1->setCurrentIndex(current < 0 || current == count - 1 ? 0 : current + 1);
    Combo1_Click();
}

// Drops the edits, which exist only in the working table that Form_Unload empties. Invoice marks
// recorded by a print are already in the case history and stay.
void mana_inv::Command3_Click() {
    Hide();
    Data1->PaymentsChanged = 0;
    ClearCaseState();
    Unload();
}

// Serves both as OK and as the saving step of a patient switch; SaveBeforeSwitch decides whether
// the window closes afterwards.
void mana_inv::Command4_Click() {
    if (Data1->PaymentsChanged == 1) {
        Data1->reload();
        const auto& rows = Data1->rows();
        std::vector<PaymentWrite> payments;
        payments.reserve(rows.size());
        // One entry per row, changed or not, in grid order. The entries carry no visit date, so
        // their position is what ties them to the visits.
        for (const InvoiceGridRow& g : rows) {
            const auto& c = g.cells;
            // The order differs from the grid's columns: both flags come before the total fee.
            payments.push_back({c[PaymentGrid::DiseaseName].toString(),
                                c[PaymentGrid::OtherMethod].toString(),
                                storedYesNo(c[PaymentGrid::InvoiceMark]),
                                storedYesNo(c[PaymentGrid::FullPaid]), money(c[PaymentGrid::TotalFee]),
                                money(c[PaymentGrid::PartPay]), money(c[PaymentGrid::Balance])});
        }
        // If this throws, the lines below are not reached: the edits still count as unsaved and
        // the window stays open.
        DataHandles.CaseDb->writePayments(CurrentCase.CurCaseId, payments);
        if (!payments.empty()) CurrentCase.CurDiseaseName = payments.back().diseaseName;
    }
    if (SaveBeforeSwitch == 0) {
        Data1->PaymentsChanged = 0;
        ClearCaseState();
        Unload();
    }
}

void mana_inv::Command1_Click() {
    if (!Data1->isOpen()) return;
    // Reads the working table, so edits not yet saved to the case history are printed too.
    Data1->reload();
    const auto& rows = Data1->rows();
    if (rows.empty()) return;
    std::vector<db::Params> listed;
    Totals totals;
    for (const InvoiceGridRow& g : rows) {
        const auto& c = g.cells;
        // Only a clear no is listed; a cell that reads as neither yes nor no is passed over.
        if (ReadYesNo(c[PaymentGrid::FullPaid]) != YesNo::No) continue;
        const VisitMoney m =
            MoneyOf(c[PaymentGrid::TotalFee], c[PaymentGrid::FullPaid], c[PaymentGrid::PartPay]);
        totals.add(m);
        listed.push_back({ListPatientName, StoredDateText(c[PaymentGrid::DiagData].toString()),
                          c[PaymentGrid::DiseaseName], c[PaymentGrid::Balance], c[PaymentGrid::TotalFee],
                          AppSettings.CurrencyUnit, Amount(m.paid), Amount(m.due)});
    }
    if (listed.empty()) {
        // Replaces the staged rows with none, so the table does not keep those of an earlier list.
        PracticeDb(AppSettings.AppDir).replaceStagingRows(kUnpaidTable, UnpaidStagingColumns(), {});
        MsgBox(QStringLiteral("No unpaid."), vbInformation);
        return;
    }
    PrintThroughStagingTable({kUnpaidTable, UnpaidStagingColumns(), listed, QStringLiteral("list.rpt"), 0,
                              PrintFailure::PrinterNotReady},
                             totals.values());
}

void mana_inv::Command2_Click() {
    if (!Data1->isOpen()) return;
    Data1->reload();
    // A copy, unlike the reference in Command1_Click, so it stays as read even when the model is
    // written to or reset.
    const std::vector<InvoiceGridRow> rows = Data1->rows();
    if (rows.empty()) return;
    CaseHistory& cases = *DataHandles.CaseDb;
    // The card is read afresh for the address on the invoice; without one the print stops before
    // anything is staged.
    const auto card = cases.patientCard(CurrentCase.CurCaseId);
    if (!card) throw AppError(kNoCurrentRecord, kErrorSource, QStringLiteral("No current record."));
    CurrentCase.CurAddress = card->address;
    CurrentCase.CurZipcode = card->zipcode;
    CurrentCase.CurCity = card->city;
    CurrentCase.CurSex = card->sex;
    const QString name = Salutation(card->sex) + card->firstName + QLatin1Char('.') + card->lastName;
    // One number for the whole run, shared by every row staged below.
    const qint64 number = NextInvoiceNo.toLongLong();

    std::vector<db::Params> staged;
    // Indexes among all the grid's rows, not among the staged ones. With marks Yes, No, No the
    // positions are 1 and 2, while the row count passed to markInvoiced is 3.
    std::vector<int> positions;
    QStringList diseases;
    Totals totals;
    for (int i = 0; i < int(rows.size()); ++i) {
        const auto& c = rows[size_t(i)].cells;
        if (ReadYesNo(c[PaymentGrid::InvoiceMark]) != YesNo::No) continue;
        const VisitMoney m =
            MoneyOf(c[PaymentGrid::TotalFee], c[PaymentGrid::FullPaid], c[PaymentGrid::PartPay]);
        totals.add(m);
        // The empty text holds the place of totaldiagnosis1, whose content is known only once the
        // loop has gathered every disease.
        staged.push_back({name, StoredDateText(c[PaymentGrid::DiagData].toString()),
                          c[PaymentGrid::OtherMethod], c[PaymentGrid::TotalFee], CurrentCase.CurCaseId,
                          number, CurrentCase.CurAddress, CurrentCase.CurZipcode, CurrentCase.CurCity,
                          QString(), c[PaymentGrid::DiseaseName], Amount(m.paid), Amount(m.due)});
        positions.push_back(i);
        diseases << c[PaymentGrid::DiseaseName].toString();
    }
    const QString diseaseLine = InvoiceDiseases(diseases);
    // Tested before the staging table is touched, so a refused invoice leaves no rows behind and
    // uses up no number.
    if (diseaseLine.size() > kInvoiceDiseasesLimit) {
        MsgBox(
            QStringLiteral("Diseases is too more. The maximum bytes is 63000 in database. Please split the "
                           "data and print twice or more."),
            vbInformation);
        return;
    }
    if (staged.empty()) {
        PracticeDb(AppSettings.AppDir).replaceStagingRows(kInvoiceTable, InvoiceStagingColumns(), {});
        MsgBox(QStringLiteral("No unprint invoice. If you want to print invoice, please change Yes to No in "
                              "InvoiceMark field."),
               vbInformation);
        return;
    }
    // Looked up by name, so the column may move within the list but must not leave it. Each row
    // gets the same line.
    const int diseaseColumn = int(InvoiceStagingColumns().indexOf(QStringLiteral("totaldiagnosis1")));
    for (db::Params& row : staged)
        row[size_t(diseaseColumn)] = diseaseLine;

    QMap<QString, QString> values = totals.values();
    // Read from the practice database; without a doctor row the letterhead is decided on an empty
    // text.
    const auto doctor = Data1->db().doctorRow();
    // The layout shows one of two sections: the letterhead, or room for the practice's own paper.
    const bool letterhead = PrintsLetterhead(doctor ? doctor->printfalg : QString());
    values.insert(QStringLiteral("Letterhead"), letterhead ? QStringLiteral("1") : QString());
    values.insert(QStringLiteral("PlainPaper"), letterhead ? QString() : QStringLiteral("1"));
    // When the print does not run, the visits keep their marks and the number remains free for the
    // next try.
    if (!PrintThroughStagingTable({kInvoiceTable, InvoiceStagingColumns(), staged,
                                   QStringLiteral("INVOICE.RPT"), 0,
                                   PrintFailure::PrinterNotReadyThenErrorReport},
                                  values))
        return;

    // The invoice ran: its visits take its number and are marked invoiced, all of them or none.
    try {
        cases.markInvoiced(CurrentCase.CurCaseId, int(rows.size()), positions, number);
    } catch (const AppError& e) {
        // NextInvoiceNo and the marks in the grid are left unchanged here, in line with a case
        // history that took none of them.
        MsgBox(kPrinterNotReady, vbInformation);
        ErrorReportBox(e);
        return;
    }
    // After invoice 57 the next one gets 58.
    NextInvoiceNo = QString::number(number + 1);
    // Brings the grid in line with the case history. PaymentsChanged is not set, because these
    // marks are already recorded there.
    for (int pos : positions)
        Data1->write(pos, {{PaymentGrid::InvoiceMark, YesNoValue(true)}});
}

// The model decides what a double-click does: it flips the two yes/no columns and ignores the
// others.
void mana_inv::DBGrid1_DblClick() {
    const QModelIndex at = DBGrid1->currentIndex();
    if (!at.isValid()) return;
    Data1->DblClick(at.row(), at.column());
}

// Measures the text in the open editor or, when none is open, the cell's own text, because the key
// may be the one that starts the edit.
void mana_inv::DBGrid1_KeyPress(int& KeyAscii) {
    const QModelIndex at = DBGrid1->currentIndex();
    if (!at.isValid()) return;
    const QLineEdit* editor = m_delegate->editor();
    const int length = int(editor ? editor->text().size() : Data1->cellText(at.row(), at.column()).size());
    Data1->KeyPress(at.column(), length, KeyAscii);
}
