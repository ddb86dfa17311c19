// The invoice window: loading a patient's visits into the payment grid, the grid's double-click,
// store and key rules, its amount columns as wide as their widest amount, OK writing the grid back
// visit by visit, changing patients, closing, the invoice print with its numbering and marking
// (all or nothing), the list of unpaid visits, and large amounts printed whole.
#include "admin/mana_inv.h"
#include "admin/payment_grid.h"
#include "controls/chameleonButton.h"
#include "invoice_fixture.h"
#include "platform/forms/handler.h"
#include "platform/report/report_control.h"
#include "shared/common.h"
#include "shared/printing.h"
#include "shared/text_entry.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {
// Expected dates go through the program's own ShowDate, so the tests compare equal whatever form
// that function gives a date. The argument must be an ISO date such as 2026-03-10; other text
// makes QDate::fromString return an invalid date.
QString day(const char* iso) {
    return ShowDate(QDate::fromString(QString::fromLatin1(iso), Qt::ISODate));
}

// Reads the model's display text instead of the widget, so no painting is needed. The positions
// after a split at '|' are the column numbers: 0 date, 1 disease, 2 treatment, 3 fee, 4 invoice
// mark, 5 fully paid, 6 part payment, 7 balance. A Null cell comes out as an empty field, as in
// "|Bell's Palsy|||No".
QStringList gridText(const mana_inv& f) {
    QStringList out;
    for (int r = 0; r < f.Data1->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 8; ++c)
            cells << f.Data1->data(f.Data1->index(r, c), Qt::DisplayRole).toString();
        out << cells.join('|');
    }
    return out;
}

// The %1 stands for Printfalg and has to be filled with arg() before the text is run as SQL. In
// these tests "0" prints the letterhead and "1" leaves it out.
const QString kDoctor = "INSERT INTO doctor (Title, FirstName, LastName, Addition1, Street, Zipcode, City, "
                        "Phone, Bank, BLZ, Printfalg, PriceUnit) VALUES ('Dr. med.', 'Li', 'Wang', "
                        "'Acupuncture and Herbs', 'Lindenstrasse 12', '10117', 'Berlin', '030 1234567', "
                        "'praxis@example.org', 'www.example.org', '%1', 'EUR');";

// A case whose amounts run to eight, nine and ten digits before the point, beside long texts, none
// of its visits invoiced or fully paid. Its totals: fee 1456790112.21, paid 246913569.02, due 1209876543.19.
const QString kLargeAmounts =
    "INSERT INTO Patients (CaseID, FirstName, LastName, Sex, DiseaseName, DiagDate, Pmark, totalfee, "
    "InvoiceOk, FullPaid, PartPay, Balance, OtherMethod) VALUES ('100005', 'Ida', 'Berg', 'Female', "
    "'Lumbar disc herniation with sciatica', '2026-03-10', '2', 1234567890.12, 0, 0, 234567890.12, "
    "1000000000, 'Electro-acupuncture, cupping and moxibustion on the lower back');"
    "INSERT INTO SecRec (CaseID, DiseaseName, DiagDate, Pmark, totalfee, InvoiceOk, FullPaid, PartPay, "
    "Balance) VALUES ('100005', 'Sciatica', '2026-02-10', '2', 123456789.99, 0, 0, 12345678.9, "
    "111111111.09), ('100005', 'Sciatica', '2026-01-10', '2', 98765432.1, 0, 0, NULL, NULL);";
// The page margin of every print, in points (15 mm), less half a point.
constexpr qreal kPrintMargin = 42.0;

// The %1 takes the table, Patients or SecRec. Ordering by rowid gives the order of insertion,
// which for case 100001 runs from the oldest visit to the newest, the reverse of the grid. In the
// compared text a Null is written "-", so "-|0" is a visit without a number and without a mark.
const QString kMarks = "SELECT invoiceno, InvoiceOk FROM %1 WHERE CaseID = '100001' ORDER BY rowid";
// Takes the table and the condition through one two-argument arg() call. The result has a line per
// visit in rowid order, with a Null shown as "-" and an empty text as nothing between the bars, so
// the two can be told apart.
const QString kPayments = "SELECT DiseaseName, OtherMethod, InvoiceOk, FullPaid, totalfee, PartPay, Balance, "
                          "DiagDate FROM %1 WHERE %2 ORDER BY rowid";
} // namespace

// Tests call open, openOn or reopen for a window and drive it through choose, type and the
// window's own handlers. They then compare the grid, the recorded messages, both databases and the
// printed PDF. Since open builds everything anew, a test may change the data freely without
// affecting the next one.
class TestInvoiceWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> folder;
    // Records the message boxes and supplies the queued answers. An answer has to be queued before
    // the action that asks, because the question comes up inside that action.
    std::unique_ptr<FakeUi> ui;
    // Optional so that open can build a fresh capture for each window and cleanup can end it at a
    // chosen moment, ahead of the folder.
    std::optional<ReportCapture> reports;

    // A fresh program folder and the window opened on it.
    mana_inv& open(const QString& cases = kInvoiceCases, const QString& practiceSql = kDoctor.arg("0")) {
        // A test may call open twice, as doubleClickTwiceAndOnEmptyCells does, so the earlier
        // window and folder are taken down first. The reference returned by the earlier call is
        // not used after that.
        cleanup();
        // The folder must exist before the layouts are copied into it and before reopen shows the
        // window, which loads its patient list from the databases there.
        folder = openInvoiceFolder(cases, practiceSql);
        copyLayouts(*folder);
        ui = std::make_unique<FakeUi>();
        reports.emplace();
        return reopen();
    }
    // The window opened again on the same folder.
    static mana_inv& reopen() {
        // Keeps the folder and its data, so after an OK the window shows what was really saved.
        // Used on its own, it expects that open has already run in the same test.
        mana_inv& f = forms::get<mana_inv>();
        f.Show(0);
        return f;
    }
    // Always starts from a new folder with the standard cases and doctor. Tests that need other
    // data call open and then choose.
    mana_inv& openOn(const QString& caseId) {
        mana_inv& f = open();
        choose(f, caseId);
        return f;
    }
    // List items end in the case number, as in "Ann.Lee 100001", so the number finds the item
    // whatever the name is. If no item matched, the current index would stay and the handler would
    // run for that one.
    static void choose(mana_inv& f, const QString& caseId) {
        for (int i = 0; i < f.Combo1->count(); ++i)
            if (f.Combo1->itemText(i).endsWith(caseId)) f.Combo1->setCurrentIndex(i);
        // The handler is called after the index is set because it is what loads the visits and
        // asks about unsaved edits.
        f.Combo1_Click();
    }
    // Stores a value through setData with the edit role, the way a cell editor hands over its
    // text, so the column's checks and messages apply. The result tells whether the model took the
    // value; most callers look at the grid instead.
    static bool type(mana_inv& f, int row, int column, const QString& text) {
        return f.Data1->setData(f.Data1->index(row, column), text, Qt::EditRole);
    }
    // The editor of the first row's cell in `column`, opened as a user opens it.
    static QLineEdit* editCell(mana_inv& f, int column) {
        // The window is made active first so that the editor can take the keyboard focus, which
        // typed keys depend on.
        QApplication::setActiveWindow(&f);
        const QModelIndex at = f.Data1->index(0, column);
        f.DBGrid1->setCurrentIndex(at);
        f.DBGrid1->edit(at);
        // findChild returns null when no editor was opened, so callers check the pointer before
        // using it.
        return f.DBGrid1->findChild<QLineEdit*>();
    }
    // The program's own open case database, not a second connection. Changes a test makes here are
    // what the window meets at its next read or write.
    db::Database& cases() { return DataHandles.CaseDb->db(); }
    QString practice(const QString& sql) {
        // Opens the practice database by its path for each query, apart from the window's
        // connection, so the result shows what has reached the file and not what the window merely
        // holds.
        db::Database d;
        d.open(folder->file("manainv.MDB"));
        return rowText(d, sql);
    }
    QString pdf() {
        const QString text = pdfText(reports->pdf());
        // Runs of blanks and line breaks become single blanks, so the cells of a printed table row
        // can be matched as one text, such as "Total (EUR) 105.50 0.00 105.50".
        return text.simplified();
    }

  private slots:
    // Qt Test calls this after each test function and data row, and open calls it as well, so it
    // must cope with members that are still empty; reset() on those does nothing. The order
    // matters: the program is reset while the fake user interface still exists, and the folder
    // goes last because the window and the reports work on files in it.
    void cleanup() {
        reports.reset();
        resetProgram();
        ui.reset();
        folder.reset();
    }

    void loadsThePatientsVisits_data() {
        QTest::addColumn<QString>("caseId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("listName");
        QTest::addColumn<QStringList>("rows");
        // The first row comes from Patients, which holds the latest visit, and the rest from
        // SecRec, newest first. Of two visits on one date the one with the later rowid comes
        // first: SecRec holds Headache before Cold, while the grid shows Cold above Headache.
        QTest::newRow("the latest visit, then two on one date, then an invoiced one")
            << "100001"
            << "Ann.Lee"
            << "Ms Lee Ann"
            << QStringList{day("2026-03-10") + "|Headache||40.00|No|No|0.00|0.00",
                           day("2026-02-10") + "|Cold|Moxibustion|35.50|No|No|0.00|0.00",
                           day("2026-02-10") + "|Headache||30.00|No|No|0.00|0.00",
                           day("2025-11-20") + "|Migraine|Cupping|45.00|Yes|Yes|0.00|0.00"};
        // A Null fee stays an empty cell and does not turn into 0.00, so it can be told from a
        // visit that costs nothing. The apostrophes in the name and the disease would break SQL
        // text put together without quoting.
        QTest::newRow("a Null fee, a partly paid visit")
            << "100002"
            << "Sean.O'Brien"
            << "Mr O'Brien Sean"
            << QStringList{day("2026-02-05") + "|Bell's Palsy|||No|No|0.00|0.00",
                           day("2026-01-10") + "|Bell's Palsy||60.00|Yes|No|20.00|40.00"};
        // This visit is both invoiced and fully paid, so later tests use the same case where there
        // is nothing to invoice and nothing unpaid.
        QTest::newRow("one visit") << "100003"
                                   << "Zoe.Adams"
                                   << "Ms Adams Zoe"
                                   << QStringList{day("2026-04-01") + "|Cough||25.00|Yes|Yes|0.00|0.00"};
    }
    void loadsThePatientsVisits() {
        QFETCH(QString, caseId);
        QFETCH(QString, name);
        QFETCH(QString, listName);
        QFETCH(QStringList, rows);
        mana_inv& f = open();
        QCOMPARE(f.caption(), QString("Management Invoice"));
        QCOMPARE(itemTexts(f.Combo1), (QStringList{"Ann.Lee 100001", "Sean.O'Brien 100002",
                                                   "Zoe.Adams 100003", "Max.Bauer 100004"}));
        // No patient is chosen on opening, so the buttons that work on a patient have nothing to
        // act on yet.
        QCOMPARE(f.Combo1->currentText(), QString());
        // The next number is known before a patient is chosen: 13 with these cases, and 1 where no
        // visit has a number yet, as in invoiceDiseaseLineTooLong.
        QCOMPARE(f.NextInvoiceNo, QString("13"));
        for (QWidget* w :
             std::initializer_list<QWidget*>{f.Command1, f.Command2, f.Command4, f.Command5, f.DBGrid1})
            QVERIFY(!w->isEnabled());
        // Cancel has to work without a patient, or the window could not be left by its own button.
        QVERIFY(f.Command3->isEnabled());
        QStringList captions;
        for (int c = 0; c < 8; ++c)
            captions << f.Data1->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(captions, (QStringList{"DiagData", "Diagnose", "TreatMethod", "TotalFee", "InvoiceMark",
                                        "FullPaid", "PartPaid", "Balance"}));

        choose(f, caseId);
        QCOMPARE(f.Text3->text(), name);
        QCOMPARE(CurrentCase.CurCaseId, caseId);
        // The unpaid list uses a different form of the name from the text box: title by sex, then
        // last name, then first name.
        QCOMPARE(f.ListPatientName, listName);
        QCOMPARE(gridText(f), rows);
        // The visits are also copied into the working table ManaInvo, one row per visit. The grid
        // reads from it on reload, and closing the window empties it.
        QCOMPARE(practice("SELECT count(*) FROM ManaInvo"), QString::number(rows.size()));
        for (QWidget* w :
             std::initializer_list<QWidget*>{f.Command1, f.Command2, f.Command4, f.Command5, f.DBGrid1})
            QVERIFY(w->isEnabled());
        // Filling the grid must not count as an edit, or the question about saving would appear at
        // the next change of patient although nothing was typed.
        QCOMPARE(f.PaymentsChanged(), 0);
        QVERIFY(ui->messages.empty());
    }

    // Letters typed into the closed patient list choose the first patient whose item begins so
    // regardless of case, and load the patient's visits.
    void typingIntoThePatientList_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("caseId");
        QTest::addColumn<QString>("name");
        // "JÜRGEN.GROSS" fits both Jürgen.Grosse and Jürgen.Großmann once ß is folded to ss; the
        // final M decides for the second. A comparison that only changed the case of single
        // letters would not match ß with SS at all.
        QTest::newRow("ß typed as SS") << "JÜRGEN.GROSSM"
                                       << "100006"
                                       << "Jürgen.Großmann";
        QTest::newRow("accented capitals") << "ÉLODIE"
                                           << "100007"
                                           << "Élodie.Martin";
        // The name ends in the final form of sigma, ς, while the typed capital Σ has no such form.
        // Case folding brings both to σ, so the whole first name matches.
        QTest::newRow("Greek") << "ΣΊΣΥΦΟΣ"
                               << "100008"
                               << "Σίσυφος.Πέτρου";
        QTest::newRow("plain letters") << "ZOE"
                                       << "100003"
                                       << "Zoe.Adams";
    }
    void typingIntoThePatientList() {
        QFETCH(QString, typed);
        QFETCH(QString, caseId);
        QFETCH(QString, name);
        mana_inv& f =
            open(kInvoiceCases +
                 "INSERT INTO Patients (CaseID, FirstName, LastName, Sex, DiseaseName, DiagDate, Pmark, "
                 "totalfee, InvoiceOk, FullPaid) VALUES "
                 "('100005', 'Jürgen', 'Grosse', 'Male', 'Gout', '2026-04-03', '2', 20, 0, 0),"
                 "('100006', 'Jürgen', 'Großmann', 'Male', 'Gout', '2026-04-04', '2', 20, 0, 0),"
                 "('100007', 'Élodie', 'Martin', 'Female', 'Gout', '2026-04-05', '2', 20, 0, 0),"
                 "('100008', 'Σίσυφος', 'Πέτρου', 'Male', 'Gout', '2026-04-06', '2', 20, 0, 0);");
        // A patient is loaded and given an unsaved payment first, so that moving through the list
        // has something it could wrongly discard or save.
        choose(f, "100001");
        type(f, 0, PaymentGrid::PartPay, "15");
        // The letters only move to the patient: the one shown and its unsaved payment stay, and
        // the question whether to save it waits for the choice.
        typeText(f.Combo1, typed);
        QCOMPARE(ShownText(f.Combo1), name + " " + caseId);
        QCOMPARE(f.Text3->text(), QString("Ann.Lee"));
        QCOMPARE(CurrentCase.CurCaseId, QString("100001"));
        QVERIFY(ui->messages.empty());
        // The answer is queued before Return is pressed because the question is asked while that
        // key is being handled.
        ui->answers.push_back(vbNo);
        QTest::keyClick(f.Combo1, Qt::Key_Return);
        QCOMPARE(ui->texts(), QStringList{"Do you want to save the changes?"});
        QCOMPARE(f.Text3->text(), name);
        // Return is what carries out the choice: the same letters that had left case 100001 loaded
        // now lead to the new patient.
        QCOMPARE(CurrentCase.CurCaseId, caseId);
        QVERIFY(f.DBGrid1->isEnabled());
    }

    void doubleClickToggles_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("after"); // InvoiceMark|FullPaid|PartPaid|Balance
        QTest::addColumn<int>("changed");
        // Row 3 is the one visit of this case that is invoiced and fully paid, so it serves for
        // the two toggles from Yes to No.
        QTest::newRow("fully paid becomes unpaid") << 3 << 5 << "Yes|No|0.00|0.00" << 1;
        // Becoming fully paid clears the part payment and the balance, here 15.00 and 25.00, since
        // nothing is left to split.
        QTest::newRow("unpaid becomes fully paid") << 0 << 5 << "No|Yes|0.00|0.00" << 1;
        // The invoice mark has no bearing on payments, so both amounts stay.
        QTest::newRow("not invoiced becomes invoiced") << 0 << 4 << "Yes|No|15.00|25.00" << 1;
        QTest::newRow("invoiced becomes not invoiced") << 3 << 4 << "No|Yes|0.00|0.00" << 1;
        // Double-clicking a column that is not a yes/no column must leave the values and the
        // change flag alone.
        for (int c : {0, 1, 2, 3, 6, 7})
            QTest::addRow("column %d does nothing", c) << 0 << c << "No|No|15.00|25.00" << 0;
    }
    void doubleClickToggles() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, after);
        QFETCH(int, changed);
        mana_inv& f = openOn("100001");
        // A part payment stands in the first row, stored but not yet counted as a change.
        f.Data1->write(0, {{PaymentGrid::PartPay, 15.0}, {PaymentGrid::Balance, 25.0}});
        // DBGrid1_DblClick takes no cell as an argument; it works on the current one, so that is
        // set first.
        f.DBGrid1->setCurrentIndex(f.Data1->index(row, column));
        f.DBGrid1_DblClick();
        // mid(4) drops date, disease, treatment and fee, leaving the four fields a toggle can
        // touch.
        QCOMPARE(gridText(f)[row].split('|').mid(4).join('|'), after);
        QCOMPARE(f.PaymentsChanged(), changed);
        // What the grid shows is what the working table holds.
        f.Data1->reload();
        QCOMPARE(gridText(f)[row].split('|').mid(4).join('|'), after);
    }

    // Toggling twice is not an undo. The first double-click sets FullPaid to Yes and clears 15.00
    // and 25.00; the second sets it back to No but has no amounts to bring back.
    void doubleClickTwiceAndOnEmptyCells() {
        mana_inv& f = openOn("100001");
        f.Data1->write(0, {{PaymentGrid::PartPay, 15.0}, {PaymentGrid::Balance, 25.0}});
        f.DBGrid1->setCurrentIndex(f.Data1->index(0, PaymentGrid::FullPaid));
        f.DBGrid1_DblClick();
        f.DBGrid1_DblClick();
        QCOMPARE(gridText(f)[0].split('|').mid(5).join('|'), QString("No|0.00|0.00"));
        // An empty yes/no cell is neither yes nor no: nothing changes.
        mana_inv& g = openOn("100002");
        // write() stores the values directly, without the checks and the change flag that typing
        // brings. A default db::Value is Null, which the grid shows as an empty cell.
        g.Data1->write(0, {{PaymentGrid::InvoiceMark, db::Value()}, {PaymentGrid::FullPaid, db::Value()}});
        for (int c : {4, 5}) {
            g.DBGrid1->setCurrentIndex(g.Data1->index(0, c));
            g.DBGrid1_DblClick();
        }
        QCOMPARE(gridText(g)[0], day("2026-02-05") + "|Bell's Palsy|||||0.00|0.00");
        // Neither the direct write nor the two double-clicks without effect may leave a pending
        // change.
        QCOMPARE(g.PaymentsChanged(), 0);
        // The yes/no cells are not typed into.
        QVERIFY(!(g.Data1->flags(g.Data1->index(0, 4)) & Qt::ItemIsEditable));
        QVERIFY(!(g.Data1->flags(g.Data1->index(0, 5)) & Qt::ItemIsEditable));
        // The part payment is the contrast: it is typed in, while the yes/no columns change by
        // double-click.
        QVERIFY(g.Data1->flags(g.Data1->index(0, 6)) & Qt::ItemIsEditable);
    }

    // A part payment may not exceed the fee, and the balance becomes the fee minus the payment. A
    // refused value leaves the payment, the balance and the change flag as they were.
    void partPaymentRules_data() {
        QTest::addColumn<QString>("caseId");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("partAndBalance");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("changed");
        const QStringList invalid{"Invild input!"}, notANumber{"Invild input! Type a number such as 12.50."};
        // The fully paid visit does not take a part payment, and this refusal, unlike the others,
        // shows no message.
        QTest::newRow("fully paid: refused without a message") << "100001" << 3 << "15"
                                                               << "0.00|0.00" << QStringList{} << 0;
        // The balance is worked out at once: 40.00 - 15.00 = 25.00.
        QTest::newRow("15 of 40") << "100001" << 0 << "15"
                                  << "15.00|25.00" << QStringList{} << 1;
        // The limit is inclusive: 40 of 40 is accepted and leaves 0.00. FullPaid is not part of
        // this comparison.
        QTest::newRow("the whole fee") << "100001" << 0 << "40"
                                       << "40.00|0.00" << QStringList{} << 1;
        QTest::newRow("more than the fee") << "100001" << 0 << "40.5"
                                           << "0.00|0.00" << invalid << 0;
        QTest::newRow("letters") << "100001" << 0 << "abc"
                                 << "0.00|0.00" << notANumber << 0;
        // Zero is a valid payment. The shown payment stays 0.00, yet the balance goes from 0.00 to
        // 40.00, so it counts as a change.
        QTest::newRow("zero") << "100001" << 0 << "0"
                              << "0.00|40.00" << QStringList{} << 1;
        // There is no lower limit, and the same subtraction applies: 40.00 - (-5.00) = 45.00.
        QTest::newRow("negative") << "100001" << 0 << "-5"
                                  << "-5.00|45.00" << QStringList{} << 1;
        // The fee of row 1 is 35.50, so one cent remains. A binary rounding error in the
        // subtraction must not show here.
        QTest::newRow("to the cent") << "100001" << 1 << "35.49"
                                     << "35.49|0.01" << QStringList{} << 1;
        // The empty fee is taken as 0 for the comparison, so 10 is already more than the fee.
        QTest::newRow("Null fee counts as 0") << "100002" << 0 << "10"
                                              << "0.00|0.00" << invalid << 0;
        // The typed amount replaces the earlier 20.00 and is not added to it: 60.00 - 45.00 =
        // 15.00. Added up, 65.00 would have exceeded the fee.
        QTest::newRow("partly paid visit, more paid") << "100002" << 1 << "45"
                                                      << "45.00|15.00" << QStringList{} << 1;
    }
    void partPaymentRules() {
        QFETCH(QString, caseId);
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, partAndBalance);
        QFETCH(QStringList, messages);
        QFETCH(int, changed);
        // Both the reading of typed numbers and the example number in the message depend on the
        // locale, so it is fixed before the window opens.
        LocaleScope scope("en_US");
        mana_inv& f = openOn(caseId);
        type(f, row, PaymentGrid::PartPay, typed);
        QCOMPARE(gridText(f)[row].split('|').mid(6).join('|'), partAndBalance);
        QCOMPARE(ui->texts(), messages);
        for (const auto& m : ui->messages)
            QCOMPARE(m.style, 64);
        QCOMPARE(f.PaymentsChanged(), changed);
        // After the reload the grid shows the working table, which proves that an accepted value
        // was stored and a refused one was not just hidden.
        f.Data1->reload();
        QCOMPARE(gridText(f)[row].split('|').mid(6).join('|'), partAndBalance);
    }

    void otherTypedCells() {
        LocaleScope scope("en_US");
        mana_inv& f = openOn("100001");
        // A fee must be a number; the balance is not recomputed when the fee changes.
        type(f, 0, PaymentGrid::PartPay, "15");
        type(f, 0, PaymentGrid::TotalFee, "abc");
        QCOMPARE(ui->texts(), QStringList{"Invild input! Type a number such as 12.50."});
        // The balance stays at 25.00 although 50.00 - 15.00 would be 35.00. Typing a part payment
        // is what works out a new balance.
        type(f, 0, PaymentGrid::TotalFee, "50");
        QCOMPARE(gridText(f)[0], day("2026-03-10") + "|Headache||50.00|No|No|15.00|25.00");
        // The apostrophe checks that typed text reaches the database as a value and does not end
        // an SQL string early.
        type(f, 1, PaymentGrid::OtherMethod, "Needles, O'Brien's method");
        type(f, 1, PaymentGrid::DiagData, "2026-02-11");
        // The row keeps its place after its date is changed; the grid is not sorted again while it
        // is being edited.
        QCOMPARE(gridText(f)[1], day("2026-02-11") + "|Cold|Needles, O'Brien's method|35.50|No|No|0.00|0.00");
        // PaymentsChanged is a flag, not a count: four accepted edits still leave it at 1.
        QCOMPARE(f.PaymentsChanged(), 1);
        QCOMPARE(ui->messages.size(), size_t(1));
    }

    // Amounts as the practitioner's locale writes them. Where it writes a decimal comma, the comma
    // is the decimal separator as well as the point the grid shows; group separators, and there a
    // point before three digits ("1.500" reads as fifteen hundred), are refused with the form the
    // cell takes. The visit of 100001 has a fee of 40.00.
    void amountsAsTheLocaleWritesThem_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("amounts"); // TotalFee, PartPaid and Balance afterwards
        QTest::addColumn<QString>("message");
        const int part = PaymentGrid::PartPay, fee = PaymentGrid::TotalFee;
        const QString comma = "Invild input! Type a number such as 12,50.";
        const QString point = "Invild input! Type a number such as 12.50.";
        // The comma is read as a decimal separator and the result shown with a point: 40.00 -
        // 15.50 = 24.50.
        QTest::newRow("de_DE: decimal comma") << "de_DE" << part << "15,5"
                                              << "40.00|15.50|24.50"
                                              << "";
        // The grid shows amounts with a point in every locale, so an amount copied from it has to
        // be accepted here too.
        QTest::newRow("de_DE: the point as the grid shows it") << "de_DE" << part << "15.50"
                                                               << "40.00|15.50|24.50"
                                                               << "";
        QTest::newRow("de_DE: negative, decimal comma") << "de_DE" << part << "-5,5"
                                                        << "40.00|-5.50|45.50"
                                                        << "";
        // This text could mean 1.5 or 1500, so it is refused instead of stored as one of them.
        QTest::newRow("de_DE: a point before three digits") << "de_DE" << part << "1.500"
                                                            << "40.00|0.00|0.00" << comma;
        QTest::newRow("de_DE: group and decimal separators") << "de_DE" << part << "1.234,50"
                                                             << "40.00|0.00|0.00" << comma;
        // A new fee leaves the payment and the balance as they are, here both 0.00.
        QTest::newRow("de_DE: a fee with a decimal comma") << "de_DE" << fee << "50,25"
                                                           << "50.25|0.00|0.00"
                                                           << "";
        QTest::newRow("fr_FR: decimal comma") << "fr_FR" << part << "15,5"
                                              << "40.00|15.50|24.50"
                                              << "";
        // The blank is a group separator and is refused like the German point, so a fee of a
        // thousand or more has to be typed without grouping.
        QTest::newRow("fr_FR: a blank between the thousands") << "fr_FR" << fee << "1 234,50"
                                                              << "40.00|0.00|0.00" << comma;
        QTest::newRow("en_US: decimal point") << "en_US" << part << "15.5"
                                              << "40.00|15.50|24.50"
                                              << "";
        // Here the comma would be a group separator. Dropping it would turn 15,5 into 155, so the
        // text is refused.
        QTest::newRow("en_US: a comma is no decimal separator") << "en_US" << part << "15,5"
                                                                << "40.00|0.00|0.00" << point;
        QTest::newRow("en_GB: a comma is no decimal separator") << "en_GB" << fee << "50,25"
                                                                << "40.00|0.00|0.00" << point;
    }
    void amountsAsTheLocaleWritesThem() {
        QFETCH(QString, locale);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, amounts);
        QFETCH(QString, message);
        LocaleScope scope(locale);
        mana_inv& f = openOn("100001");
        type(f, 0, column, typed);
        QCOMPARE(ui->texts(), message.isEmpty() ? QStringList() : QStringList{message});
        f.Data1->reload();
        const QStringList cells = gridText(f)[0].split('|');
        // Joins the fee, the part payment and the balance, the three amounts the expected text
        // lists.
        QCOMPARE(QStringList({cells[3], cells[6], cells[7]}).join('|'), amounts);
    }

    // Each limited column has its own greatest length: 98 for TreatMethod, 50 for PartPaid and 100
    // for Diagnose. The rows try one below and at the limit, and keys that add no character.
    void typingLimits_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("message");
        const QString at98 = "Input text too long. The maximum bytes is 98.";
        const QString at50 = "Input text too long. The maximum bytes is 50.";
        const QString at100 = "Input text too long. The maximum bytes is 100.";
        // With 97 characters in the cell, one more brings it to the limit of 98, which is still
        // allowed.
        QTest::newRow("TreatMethod below its limit") << 2 << 97 << int(Qt::Key_X) << "";
        QTest::newRow("TreatMethod at its limit") << 2 << 98 << int(Qt::Key_X) << at98;
        // In TreatMethod the length is checked for Enter as well, so at 98 characters it gives the
        // message. In Diagnose, Enter at the limit goes through.
        QTest::newRow("TreatMethod: Enter at the limit") << 2 << 98 << int(Qt::Key_Return) << at98;
        // Backspace has to work at the limit, or a full cell could not be shortened.
        QTest::newRow("TreatMethod: Backspace at the limit") << 2 << 98 << int(Qt::Key_Backspace) << "";
        QTest::newRow("PartPaid at its limit") << 6 << 50 << int(Qt::Key_5) << at50;
        // The digits are not judged as an amount here, because the key does not end the editing;
        // only the length counts.
        QTest::newRow("PartPaid below its limit") << 6 << 49 << int(Qt::Key_5) << "";
        QTest::newRow("Diagnose below its limit") << 1 << 99 << int(Qt::Key_X) << "";
        QTest::newRow("Diagnose at its limit") << 1 << 100 << int(Qt::Key_X) << at100;
        QTest::newRow("Diagnose: Enter at its limit") << 1 << 100 << int(Qt::Key_Return) << "";
    }
    void typingLimits() {
        QFETCH(int, column);
        QFETCH(int, length);
        QFETCH(int, key);
        QFETCH(QString, message);
        mana_inv& f = openOn("100001");
        QLineEdit* editor = editCell(f, column);
        QVERIFY(editor);
        // Digits fit both the text columns and the amount column, so one filling serves every row.
        const QString before(length, '1');
        // Placed with setText, so that the single key pressed next is the one that meets the
        // limit.
        editor->setText(before);
        QTest::keyClick(editor, Qt::Key(key));
        QCoreApplication::processEvents(); // a refused input's message follows the refusal
        if (message.isEmpty()) {
            QVERIFY(ui->messages.empty());
        } else {
            QCOMPARE(ui->texts(), QStringList{message});
            QCOMPARE(ui->messages.back().style, 64);
            // A refused key must leave the text as it was, with nothing added and nothing cut off.
            QCOMPARE(editor->text(), before);
        }
    }

    // Text pasted into a limited cell keeps to the limit typed keys keep to.
    void pastingLimits_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("pasted");
        QTest::addColumn<QString>("message");
        // Pasting exactly 98 characters is allowed, the length at which a further typed key is
        // refused.
        QTest::newRow("TreatMethod: up to its limit") << 2 << 98 << "";
        QTest::newRow("TreatMethod: beyond its limit")
            << 2 << 99 << "Input text too long. The maximum bytes is 98.";
        QTest::newRow("PartPaid: beyond its limit")
            << 6 << 51 << "Input text too long. The maximum bytes is 50.";
        QTest::newRow("Diagnose: up to its limit") << 1 << 100 << "";
        // The size of the pasted text makes no difference; it is refused by the same limit of 100
        // and with one message.
        QTest::newRow("Diagnose: a text of 63,001 characters")
            << 1 << 63001 << "Input text too long. The maximum bytes is 100.";
    }
    void pastingLimits() {
        QFETCH(int, column);
        QFETCH(int, pasted);
        QFETCH(QString, message);
        mana_inv& f = openOn("100001");
        QLineEdit* editor = editCell(f, column);
        QVERIFY(editor);
        // The cell already holds text, which would count towards the length and shift the limit
        // being tested.
        editor->clear();
        QApplication::clipboard()->setText(QString(pasted, '1'));
        editor->paste();
        QCoreApplication::processEvents(); // the message follows the refusal
        QCOMPARE(ui->texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // Text that is too long is refused as a whole. The editor stays empty instead of keeping
        // the first 98, 50 or 100 characters.
        QCOMPARE(editor->text().size(), message.isEmpty() ? pasted : 0);
    }

    // The amount columns widen to their widest amount, on loading and when a typed amount is wider,
    // and narrow again for the next patient.
    void amountColumnsShowEveryAmountWhole() {
        mana_inv& f = open(kInvoiceCases + kLargeAmounts);
        // Lists the cells of the three amount columns whose text does not fit, so an empty list
        // means that each amount can be read in full. A number cut off at the edge could be
        // mistaken for a smaller one.
        auto cut = [&] {
            return cutCells(f.DBGrid1, {PaymentGrid::TotalFee, PaymentGrid::PartPay, PaymentGrid::Balance});
        };
        // Taken before a patient is loaded, this is the width the column has to return to when the
        // amounts are short again.
        const int feeWidth = f.DBGrid1->columnWidth(PaymentGrid::TotalFee);
        choose(f, "100005");
        QCOMPARE(gridText(f)[0].split('|').mid(3),
                 (QStringList{"1234567890.12", "No", "No", "234567890.12", "1000000000.00"}));
        QCOMPARE(cut(), QStringList());
        choose(f, "100001");
        // Without the return to this width, one patient with large amounts would leave the columns
        // wide for the rest of the session.
        QCOMPARE(f.DBGrid1->columnWidth(PaymentGrid::TotalFee), feeWidth);
        // The fee has to be raised first. Against the old fee of 40.00 the payment of 99999.99
        // would be refused; against 100000.00 it leaves a balance of 0.01.
        type(f, 0, PaymentGrid::TotalFee, "100000");
        type(f, 0, PaymentGrid::PartPay, "99999.99");
        QCOMPARE(gridText(f)[0].split('|').mid(3),
                 (QStringList{"100000.00", "No", "No", "99999.99", "0.01"}));
        QCOMPARE(cut(), QStringList());
    }

    // A Diagnose cell takes a disease name of at most 100 characters, without the blanks around it,
    // typed or put into its editor; anything else is refused whole and OK writes back the name the
    // visit had.
    void diagnoseCell_data() {
        QTest::addColumn<QString>("text");
        // Text set into the editor does not pass the check on typed keys, so this variant shows
        // that the length is checked again when the cell is stored.
        QTest::addColumn<bool>("intoTheEditor");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        const QString tooLong = "Input text too long. The maximum bytes is 100.";
        QTest::newRow("a new name") << "Tension Headache" << false << "Tension Headache"
                                    << "";
        // The blanks and the tab are removed before the name is stored, so the same disease does
        // not end up under two spellings.
        QTest::newRow("blanks around the name") << "  Migraine \t" << false << "Migraine"
                                                << "";
        QTest::newRow("100 characters") << QString(100, 'A') << false << QString(100, 'A') << "";
        // A visit needs a disease name, so an empty cell is refused and the old name stays. Text
        // of blanks alone is empty once they are removed and is treated the same way.
        QTest::newRow("empty") << "" << false << "Headache"
                               << "Invild input!";
        QTest::newRow("blanks only") << " \t  " << false << "Headache"
                                     << "Invild input!";
        // One character over the limit refuses the whole name; it is not shortened to 100.
        QTest::newRow("101 characters") << QString(101, 'A') << false << "Headache" << tooLong;
        QTest::newRow("63,001 characters") << QString(63001, 'A') << false << "Headache" << tooLong;
        QTest::newRow("63,001 characters set into the editor")
            << QString(63001, 'A') << true << "Headache" << tooLong;
    }
    void diagnoseCell() {
        QFETCH(QString, text);
        QFETCH(bool, intoTheEditor);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        mana_inv& f = openOn("100001");
        type(f, 0, PaymentGrid::PartPay, "15"); // OK then writes every visit back
        if (intoTheEditor) {
            QLineEdit* editor = editCell(f, PaymentGrid::DiseaseName);
            QVERIFY(editor);
            editor->setText(text);
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents(); // Enter stores the cell once the key is handled
        } else {
            type(f, 0, PaymentGrid::DiseaseName, text);
        }
        QCOMPARE(ui->texts(), message.isEmpty() ? QStringList() : QStringList{message});
        for (const auto& m : ui->messages)
            QCOMPARE(m.style, 64);
        QCOMPARE(gridText(f)[0].split('|')[PaymentGrid::DiseaseName], stored);
        // The accepted part payment makes OK write the row back, so a refused name that had stayed
        // in the working table would reach the patient's record here.
        f.Command4_Click();
        QVERIFY(!forms::isLoaded<mana_inv>());
        // The payment of 15 is saved even where the name was refused: one refused cell does not
        // block the other edits of its visit.
        QCOMPARE(rowText(cases(), "SELECT DiseaseName, PartPay FROM Patients WHERE CaseID = '100001'"),
                 stored + "|15");
    }

    // A blanked amount is no number: refused like any other text that is no number, the cell
    // keeps its amount, and OK writes back the amount the visit had.
    void blankedAmountsAreRefused_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::newRow("TotalFee emptied") << int(PaymentGrid::TotalFee) << ""
                                          << "40.00";
        QTest::newRow("TotalFee blanks") << int(PaymentGrid::TotalFee) << "   "
                                         << "40.00";
        QTest::newRow("Balance emptied") << int(PaymentGrid::Balance) << ""
                                         << "0.00";
    }
    void blankedAmountsAreRefused() {
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, kept);
        mana_inv& f = openOn("100001");
        // The model reports the refusal through its result. It must not take blank text as 0,
        // which would wipe out a fee of 40.00.
        QVERIFY(!type(f, 0, column, text));
        QCOMPARE(ui->texts(), QStringList{"Invild input! Type a number such as 12.50."});
        QCOMPARE(ui->messages.back().style, 64);
        QCOMPARE(gridText(f)[0].split('|')[column], kept);
        QCOMPARE(f.PaymentsChanged(), 0);
        // OK writes nothing without an edit, so an accepted change in another column is needed to
        // see which amounts it writes.
        type(f, 0, PaymentGrid::OtherMethod, "Needles");
        f.Command4_Click();
        QCOMPARE(rowText(cases(), "SELECT totalfee, Balance FROM Patients WHERE CaseID = '100001'"),
                 QString("40|0"));
    }

    // Gives each grid row a different edit. Row 0 belongs to the Patients record and rows 1 to 3
    // to SecRec, which lists them in the opposite order, so a payment written to the wrong visit
    // would show.
    void okWritesTheGridBackVisitByVisit() {
        mana_inv& f = openOn("100001");
        type(f, 0, PaymentGrid::PartPay, "15");
        f.DBGrid1->setCurrentIndex(f.Data1->index(1, PaymentGrid::FullPaid));
        f.DBGrid1_DblClick();
        f.DBGrid1->setCurrentIndex(f.Data1->index(2, PaymentGrid::InvoiceMark));
        f.DBGrid1_DblClick();
        type(f, 2, PaymentGrid::OtherMethod, "Needles");
        type(f, 3, PaymentGrid::DiagData, "2025-11-21");
        type(f, 3, PaymentGrid::TotalFee, "50");
        f.Command4_Click();
        QVERIFY(!forms::isLoaded<mana_inv>());
        // 40 less the part payment of 15 leaves 25. The visit is neither invoiced nor fully paid,
        // because those edits were made in other rows.
        QCOMPARE(rowText(cases(), kPayments.arg("Patients", "CaseID = '100001'")),
                 QString("Headache||0|0|40|15|25|2026-03-10"));
        // The two visits of one date keep their own payments.
        QCOMPARE(rowText(cases(), kPayments.arg("SecRec", "CaseID = '100001'")),
                 QString("Migraine|Cupping|1|1|50|0|0|2025-11-20\n"
                         "Headache|Needles|1|0|30|0|0|2026-02-10\n"
                         "Cold|Moxibustion|0|1|35.5|0|0|2026-02-10"));
        // Another patient's visit stays exactly as it was, down to the Null in OtherMethod.
        QCOMPARE(rowText(cases(), kPayments.arg("SecRec", "CaseID = '100002'")),
                 QString("Bell's Palsy|-|1|0|60|20|40|2026-01-10"));
        // Closing empties the working table, so the next patient does not start with leftover
        // rows.
        QCOMPARE(practice("SELECT count(*) FROM ManaInvo"), QString("0"));
        QCOMPARE(CurrentCase.CurCaseId, QString());

        // Loaded again, the grid shows what was saved.
        mana_inv& g = reopen();
        // The window was closed by OK, so these rows come from the case database and not from the
        // grid edited above.
        choose(g, "100001");
        QCOMPARE(gridText(g)[2], day("2026-02-10") + "|Headache|Needles|30.00|Yes|No|0.00|0.00");
    }

    void okKeepsANullFeeAndWritesNothingWithoutEdits() {
        mana_inv& f = openOn("100002");
        type(f, 1, PaymentGrid::PartPay, "30");
        f.Command4_Click();
        // The untouched visit is written back too, and its fee stays Null, though the check on
        // part payments counts a Null fee as 0.
        QCOMPARE(rowText(cases(), kPayments.arg("Patients", "CaseID = '100002'")),
                 QString("Bell's Palsy||0|0|-|0|0|2026-02-05"));
        // The Null in OtherMethod comes back from the grid as empty text, hence nothing between
        // the bars where okWritesTheGridBackVisitByVisit sees "-" for this visit.
        QCOMPARE(rowText(cases(), kPayments.arg("SecRec", "CaseID = '100002'")),
                 QString("Bell's Palsy||1|0|60|30|30|2026-01-10"));

        // Without an edit OK only closes.
        mana_inv& g = openOn("100001");
        // The 7 is put in behind the window as a marker. If OK wrote the grid back without an
        // edit, the grid's 0.00 would replace it.
        cases().execute("UPDATE Patients SET PartPay = 7 WHERE CaseID = '100001'");
        g.Command4_Click();
        QVERIFY(!forms::isLoaded<mana_inv>());
        QCOMPARE(cases().scalar("SELECT PartPay FROM Patients WHERE CaseID = '100001'").toInt(), qint64(7));
    }

    void okRefusedWhenTheVisitsChangedBehindTheWindow() {
        mana_inv& f = openOn("100001");
        type(f, 0, PaymentGrid::PartPay, "15");
        // An added visit means the grid's rows no longer match the records one to one. Writing
        // them back in order could put a payment on the wrong visit, so the save is refused.
        cases().execute(
            "INSERT INTO SecRec (CaseID, DiseaseName, DiagDate, Pmark) VALUES ('100001', 'Cough', "
            "'2026-03-01', '1')");
        guarded([&] { f.Command4_Click(); });
        QCOMPARE(ui->messages.size(), size_t(1));
        QVERIFY2(ui->lastText().startsWith("Error #  3197 was generated by SQLite\r"),
                 qPrintable(ui->lastText()));
        // The window stays open with the edit still pending, and the payment in the database is
        // still Null, so nothing typed is lost and nothing is half written.
        QVERIFY(forms::isLoaded<mana_inv>());
        QCOMPARE(cases().scalar("SELECT PartPay FROM Patients WHERE CaseID = '100001'").isNull(), true);
        QCOMPARE(f.PaymentsChanged(), 1);
    }

    void changingPatientAsksAboutEdits_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("annPartPay");
        QTest::newRow("Yes saves the previous patient's edits") << int(vbYes) << "15";
        QTest::newRow("No discards them") << int(vbNo) << "-";
    }
    void changingPatientAsksAboutEdits() {
        QFETCH(int, answer);
        QFETCH(QString, annPartPay);
        mana_inv& f = openOn("100001");
        type(f, 0, PaymentGrid::PartPay, "15");
        // The answer must be waiting before the patient is changed, since the question is asked
        // before the new visits are loaded.
        ui->answers.push_back(answer);
        choose(f, "100003");
        QCOMPARE(ui->texts(), QStringList{"Do you want to save the changes?"});
        QCOMPARE(ui->messages.back().style, 36);
        // A "-" is Null: after No the record is as it was before the window opened. After Yes it
        // holds 15, saved before the grid was refilled.
        QCOMPARE(rowText(cases(), "SELECT PartPay FROM Patients WHERE CaseID = '100001'"), annPartPay);
        QCOMPARE(CurrentCase.CurCaseId, QString("100003"));
        QCOMPARE(gridText(f), QStringList{day("2026-04-01") + "|Cough||25.00|Yes|Yes|0.00|0.00"});
        QVERIFY(forms::isLoaded<mana_inv>());
        // The flag is back at 0 once the change is complete, so a later OK or change of patient
        // starts afresh.
        QCOMPARE(f.SaveBeforeSwitch, 0);
        // After Yes the question comes again at the next change, edits or not.
        choose(f, "100002");
        QCOMPARE(ui->messages.size(), size_t(answer == vbYes ? 2 : 1));
    }

    void failedSaveKeepsThePatientAndItsEdits() {
        mana_inv& f = openOn("100001");
        type(f, 0, PaymentGrid::PartPay, "15");
        cases().execute(
            "INSERT INTO SecRec (CaseID, DiseaseName, DiagDate, Pmark) VALUES ('100001', 'Cough', "
            "'2026-03-01', '1')");
        ui->answers.push_back(vbYes);
        // Index 2 is Zoe.Adams. The list already shows her when the handler runs, so after a
        // failed save it has to be set back.
        f.Combo1->setCurrentIndex(2);
        guarded([&] { f.Combo1_Click(); });
        // The first message is the question, the second the failed save. The error must not be
        // followed by loading the new patient, which would overwrite the unsaved payment.
        QCOMPARE(ui->messages.size(), size_t(2));
        QVERIFY(ui->lastText().startsWith("Error #  3197 was generated by SQLite\r"));
        // The grid still holds the first patient with the unsaved payment, under its own item.
        QCOMPARE(f.Combo1->currentText(), QString("Ann.Lee 100001"));
        QCOMPARE(CurrentCase.CurCaseId, QString("100001"));
        QCOMPARE(gridText(f)[0].split('|').mid(6).join('|'), QString("15.00|25.00"));
        // The edit is still pending, so the user can try again or give it up by answering No.
        QCOMPARE(f.PaymentsChanged(), 1);
        QCOMPARE(f.SaveBeforeSwitch, 0);
        QVERIFY(cases().scalar("SELECT PartPay FROM Patients WHERE CaseID = '100001'").isNull());
    }

    void nextPatient_data() {
        QTest::addColumn<QString>("cases");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        const QString one = "INSERT INTO Patients (CaseID, FirstName, LastName, Sex, DiseaseName, DiagDate, "
                            "Pmark, totalfee, InvoiceOk, FullPaid) VALUES ('100001', 'Ann', 'Lee', 'Female', "
                            "'Cough', '2026-01-01', '1', 20, 0, 0);";
        // With no choice the index is -1, and one step on gives 0, the first patient.
        QTest::newRow("none chosen: the first") << kInvoiceCases << -1 << 0;
        QTest::newRow("the next") << kInvoiceCases << 1 << 2;
        // The standard cases have four patients, so the step from index 3 goes back to 0 and not
        // past the end.
        QTest::newRow("the last wraps to the first") << kInvoiceCases << 3 << 0;
        // With a single patient the next one is the same; the visits are still loaded, as the row
        // count shows.
        QTest::newRow("one patient: again") << one << 0 << 0;
    }
    void nextPatient() {
        QFETCH(QString, cases);
        QFETCH(int, from);
        QFETCH(int, to);
        mana_inv& f = open(cases);
        // The index is set without the list's handler, so no patient is loaded yet. Command5 is
        // still disabled then, which is why its handler is called directly.
        f.Combo1->setCurrentIndex(from);
        f.Command5_Click();
        QCOMPARE(f.Combo1->currentIndex(), to);
        // Case numbers in these data have six characters and end the item, so right(6) cuts out
        // the number.
        QCOMPARE(CurrentCase.CurCaseId, f.Combo1->itemText(to).right(6));
        QCOMPARE(f.Data1->rowCount() > 0, true);
    }

    void cancelAndCloseDiscardEdits_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Cancel") << false;
        QTest::newRow("the close box") << true;
    }
    void cancelAndCloseDiscardEdits() {
        QFETCH(bool, closeBox);
        mana_inv& f = openOn("100001");
        type(f, 0, PaymentGrid::PartPay, "15");
        // The close box and the Cancel button take different ways into the window's code but must
        // leave the same state behind.
        if (closeBox)
            f.close();
        else
            f.Command3_Click();
        QVERIFY(!forms::isLoaded<mana_inv>());
        // Cancelling gives up the edits without a question, unlike a change of patient.
        QVERIFY(ui->messages.empty());
        QCOMPARE(rowText(cases(), "SELECT PartPay FROM Patients WHERE CaseID = '100001'"), QString("-"));
        QCOMPARE(practice("SELECT count(*) FROM ManaInvo"), QString("0"));
        QCOMPARE(CurrentCase.CurCaseId, QString());
    }

    void invoiceNumbersAndMarksItsVisits_data() {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("letterhead");
        // The flag works the other way round from what one might expect: 0 prints the letterhead
        // and 1 leaves it out, for paper that already carries one.
        QTest::newRow("with the letterhead") << "0" << true;
        QTest::newRow("without the letterhead") << "1" << false;
    }
    void invoiceNumbersAndMarksItsVisits() {
        QFETCH(QString, flag);
        QFETCH(bool, letterhead);
        mana_inv& f = open(kInvoiceCases, kDoctor.arg(flag));
        choose(f, "100001");
        f.Command2_Click();
        QVERIFY(ui->messages.empty());
        QCOMPARE(ReportControl::lastRun().layout, folder->file("INVOICE.RPT"));
        QCOMPARE(ReportControl::lastRun().destination, 0);
        // The three visits not yet invoiced, the newest first, with the disease line of them all.
        QCOMPARE(
            practice("SELECT PatientName, diagdata, Othermethod, totalprice, caseid, Invoicenumber, street, "
                     "zipcode, city, totaldiagnosis1, DiseaseName, Paid, Due FROM invoice ORDER BY rowid"),
            QString(
                "Ms Ann.Lee|%1|-|40|100001|13|Main St 1|10115|Berlin|Headache,Cold|Headache|0|40\n"
                "Ms Ann.Lee|%2|Moxibustion|35.5|100001|13|Main St 1|10115|Berlin|Headache,Cold|Cold|0|35.5\n"
                "Ms Ann.Lee|%2|-|30|100001|13|Main St 1|10115|Berlin|Headache,Cold|Headache|0|30")
                .arg(day("2026-03-10"), day("2026-02-10")));
        // The number and the mark are written to the case database by the print itself, without
        // OK.
        QCOMPARE(rowText(cases(), kMarks.arg("Patients")), QString("13|1"));
        // The visit invoiced earlier keeps its number 3; the other two take 13 along with the
        // Patients record.
        QCOMPARE(rowText(cases(), kMarks.arg("SecRec")), QString("3|1\n13|1\n13|1"));
        for (const QString& row : gridText(f))
            QCOMPARE(row.split('|')[4], QString("Yes"));
        QCOMPARE(f.NextInvoiceNo, QString("14"));
        // The marks are already stored, so they are not a pending edit and bring no question about
        // saving.
        QCOMPARE(f.PaymentsChanged(), 0);

        const QString text = pdf();
        keepPdf(reports->pdf(), letterhead ? "invoice-with-letterhead" : "invoice-without-letterhead");
        // The total is the sum of the three fees: 40.00 + 35.50 + 30.00 = 105.50, with nothing
        // paid.
        for (const char* part : {"Invoice No. 13", "Ms Ann.Lee", "Main St 1", "10115 Berlin",
                                 "Case No. 100001", "Diagnosis: Headache,Cold", "Moxibustion", "35.50",
                                 "Total (EUR) 105.50 0.00 105.50", "Amount due: 105.50 EUR"})
            QVERIFY2(text.contains(QString::fromUtf8(part)), part);
        // Without the letterhead neither the doctor's name nor the street may appear in the text,
        // so the sender line above the address has to be gone as well.
        QCOMPARE(text.contains("Dr. med. Li Wang"), letterhead);
        QCOMPARE(text.contains("Lindenstrasse 12"), letterhead);
        QVERIFY(!text.contains("Migraine"));

        // The next invoice takes the next number; a visit keeps the number it was invoiced under.
        f.DBGrid1->setCurrentIndex(f.Data1->index(1, PaymentGrid::InvoiceMark));
        // Setting the mark back to No is how a visit is invoiced again; the print takes the visits
        // whose mark is No.
        f.DBGrid1_DblClick();
        f.Command2_Click();
        QCOMPARE(rowText(cases(), kMarks.arg("Patients")), QString("13|1"));
        // Grid row 1, the Cold visit, is the last SecRec row of this case, so its 13 becomes 14.
        // The other visits printed under 13 are still marked Yes and are left out.
        QCOMPARE(rowText(cases(), kMarks.arg("SecRec")), QString("3|1\n13|1\n14|1"));
        QCOMPARE(f.NextInvoiceNo, QString("15"));
        QVERIFY(pdf().contains("Invoice No. 14"));
    }

    // The sender line over the patient's address holds what the practitioner has filled in, with no
    // separator for what is missing; with nothing filled in there is no line.
    void senderLineHoldsWhatIsFilledIn_data() {
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<QString>("sender");
        QTest::newRow("nothing entered yet") << "INSERT INTO doctor (PriceUnit) VALUES ('EUR');"
                                             << "";
        // Fields holding blanks count as missing, like empty or Null ones, so they leave no stray
        // commas.
        QTest::newRow("blanks only")
            << "INSERT INTO doctor (LastName, Street, Zipcode, City, PriceUnit) VALUES "
               "(' ', '', ' ', '', 'EUR');"
            << "";
        QTest::newRow("city alone") << "INSERT INTO doctor (City, PriceUnit) VALUES ('Berlin', 'EUR');"
                                    << "Berlin";
        // The line has three parts joined by commas: name, street, and zip code with city. A
        // missing part takes its comma with it, and a missing city leaves no blank behind the zip
        // code.
        QTest::newRow("name and zip code")
            << "INSERT INTO doctor (LastName, Zipcode, PriceUnit) VALUES ('Wang', '10117', 'EUR');"
            << "Wang, 10117";
        QTest::newRow("street without name")
            << "INSERT INTO doctor (Street, Zipcode, City, PriceUnit) VALUES "
               "('Lindenstrasse 12', '10117', 'Berlin', 'EUR');"
            << "Lindenstrasse 12, 10117 Berlin";
        QTest::newRow("all") << kDoctor.arg("0") << "Dr. med. Li Wang, Lindenstrasse 12, 10117 Berlin";
    }
    void senderLineHoldsWhatIsFilledIn() {
        QFETCH(QString, doctor);
        QFETCH(QString, sender);
        mana_inv& f = open(kInvoiceCases, doctor);
        choose(f, "100001");
        f.Command2_Click();
        QVERIFY(ui->messages.empty());
        const QString text = pdf();
        keepPdf(reports->pdf(), QStringLiteral("invoice-sender-%1").arg(QTest::currentDataTag()));
        // What stands above the patient's address and the invoice number: the letterhead, then the
        // sender line.
        const QString top = text.left(text.indexOf("Invoice No. 13")).trimmed();
        QVERIFY2(sender.isEmpty() ? !top.endsWith(',') : top.endsWith(sender), qPrintable(top));
        // Looks for two commas with nothing between them and for a comma at the start or the end,
        // the traces a missing part would leave.
        QVERIFY2(!top.contains(QRegularExpression(",\\s*,|^,|,$")), qPrintable(top));
    }

    void invoiceOfPaymentsAndANullFee() {
        mana_inv& f = openOn("100002");
        // The fee has to come first: as long as it is Null it counts as 0, and the payment of
        // 12.50 would be refused.
        type(f, 0, PaymentGrid::TotalFee, "80");
        type(f, 0, PaymentGrid::PartPay, "12.5");
        f.Command2_Click();
        const QString text = pdf();
        keepPdf(reports->pdf(), "invoice-part-paid");
        // The invoice is built from the grid, so edits not yet saved with OK are printed: 80.00 -
        // 12.50 = 67.50.
        QVERIFY2(text.contains("Total (EUR) 80.00 12.50 67.50"), qPrintable(text));
        QVERIFY(text.contains("Mr Sean.O'Brien"));
        QCOMPARE(rowText(cases(), "SELECT invoiceno FROM Patients WHERE CaseID = '100002'"), QString("13"));
        // The number is the grid's: a visit invoiced before keeps its own.
        QCOMPARE(rowText(cases(), "SELECT invoiceno FROM SecRec WHERE CaseID = '100002'"), QString("9"));
    }

    void invoiceWithNothingToPrint() {
        mana_inv& f = openOn("100003");
        f.Command2_Click();
        QCOMPARE(ui->texts(),
                 QStringList{"No unprint invoice. If you want to print invoice, please change Yes to "
                             "No in InvoiceMark field."});
        QCOMPARE(ui->messages.back().style, 64);
        // With nothing to invoice, no report is started, no row is staged and the next number is
        // not used up.
        QVERIFY(!QFile::exists(reports->pdf()));
        QCOMPARE(practice("SELECT count(*) FROM invoice"), QString("0"));
        QCOMPARE(f.NextInvoiceNo, QString("13"));
    }

    void invoiceMarkingFailsAsAWhole() {
        mana_inv& f = openOn("100001");
        // The third visit of the invoice refuses to be marked.
        cases().execScript("CREATE TRIGGER refuse BEFORE UPDATE OF invoiceno ON SecRec WHEN old.rowid = 3 "
                           "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END;");
        f.Command2_Click();
        QCOMPARE(ui->messages.size(), size_t(2));
        QCOMPARE(ui->messages[0].text, QString("The printer is not ready!"));
        QVERIFY(ui->messages[1].text.startsWith("Error # "));
        QVERIFY(ui->messages[1].text.contains("disk I/O error"));
        // The Patients record is not touched by the trigger, yet it stays unmarked too, which
        // shows that the marks of one invoice are written together or not at all.
        QCOMPARE(rowText(cases(), kMarks.arg("Patients")), QString("-|0"));
        QCOMPARE(rowText(cases(), kMarks.arg("SecRec")), QString("3|1\n-|0\n-|0"));
        QCOMPARE(f.NextInvoiceNo, QString("13"));
        // The grid follows the database: a Yes here would keep the visit out of the next attempt.
        QCOMPARE(gridText(f)[0].split('|')[4], QString("No"));

        // Once the fault is gone the same number serves, once.
        cases().execScript("DROP TRIGGER refuse;");
        f.Command2_Click();
        QCOMPARE(rowText(cases(), kMarks.arg("SecRec")), QString("3|1\n13|1\n13|1"));
        // The failed attempt did not use up the number, so the invoices are numbered without a
        // gap.
        QCOMPARE(f.NextInvoiceNo, QString("14"));
    }

    void invoiceNotRunNotMarked_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("the layout is missing") << "layout";
        QTest::newRow("the case row is gone") << "case";
    }
    void invoiceNotRunNotMarked() {
        QFETCH(QString, fault);
        mana_inv& f = openOn("100001");
        if (fault == "layout") {
            // Removed after the window has opened, so the fault comes up when the report is run
            // and not on loading.
            QVERIFY(QFile::remove(folder->file("INVOICE.RPT")));
            f.Command2_Click();
            QCOMPARE(ui->messages.size(), size_t(2));
            QCOMPARE(ui->messages[0].text, QString("The printer is not ready!"));
            QVERIFY(ui->messages[1].text.startsWith("Error #  20504 was generated by Report\r"));
        } else {
            // The invoice needs the patient's name and address from this row. Without it the error
            // comes before the report is started, hence a single message and not the printer
            // message as well.
            cases().execute("DELETE FROM Patients WHERE CaseID = '100001'");
            guarded([&] { f.Command2_Click(); });
            QCOMPARE(ui->texts(), QStringList{"Error #  3021 was generated by Orvane\rNo current record."});
        }
        // Just SecRec is compared, because in the second case the Patients row no longer exists.
        QCOMPARE(rowText(cases(), kMarks.arg("SecRec")), QString("3|1\n-|0\n-|0"));
        QCOMPARE(f.NextInvoiceNo, QString("13"));
    }

    void invoiceDiseaseLineTooLong() {
        // Three distinct diseases of 21,000 characters each: 63,002 with the commas.
        const QString name = "substr(replace(hex(zeroblob(21000)), '0', '%1'), 1, 21000)";
        // The names are put straight into the database, since a cell takes at most 100 characters.
        // hex(zeroblob(21000)) gives 42,000 zeros, which replace turns into the letter and substr
        // cuts to 21,000. The three names must differ, because a repeated name would appear once
        // in the line and stay below the limit.
        mana_inv& f = open(
            "INSERT INTO Patients (CaseID, FirstName, LastName, Sex, DiseaseName, DiagDate, Pmark, totalfee, "
            "InvoiceOk, FullPaid) VALUES ('100001', 'Ann', 'Lee', 'Female', " +
            name.arg("A") +
            ", '2026-03-01', '1', 20, 0, 0);"
            "INSERT INTO SecRec (CaseID, DiseaseName, DiagDate, Pmark, totalfee, InvoiceOk, FullPaid) VALUES "
            "('100001', " +
            name.arg("B") + ", '2026-02-01', '1', 20, 0, 0), ('100001', " + name.arg("C") +
            ", '2026-01-01', '1', 20, 0, 0);");
        choose(f, "100001");
        f.Command2_Click();
        QCOMPARE(ui->texts(),
                 QStringList{"Diseases is too more. The maximum bytes is 63000 in database. Please split "
                             "the data and print twice or more."});
        // The length is checked before the report is run, so no PDF exists and no visit has a
        // number.
        QVERIFY(!QFile::exists(reports->pdf()));
        QCOMPARE(rowText(cases(), "SELECT count(*) FROM SecRec WHERE invoiceno IS NOT NULL"), QString("0"));
        QCOMPARE(f.NextInvoiceNo, QString("1"));
    }

    void unpaidList_data() {
        QTest::addColumn<QString>("caseId");
        QTest::addColumn<QString>("staged");
        QTest::addColumn<QString>("totals");
        // The balance column holds what the grid shows, 0 without a part payment, while Due is
        // then the whole fee. The unpaid total is therefore taken from Due: 40 + 35.5 + 30 =
        // 105.50.
        QTest::newRow("three unpaid visits") << "100001"
                                             << QString("Ms Lee Ann|%1|Headache|0|40|EUR|0|40\n"
                                                        "Ms Lee Ann|%2|Cold|0|35.5|EUR|0|35.5\n"
                                                        "Ms Lee Ann|%2|Headache|0|30|EUR|0|30")
                                                    .arg(day("2026-03-10"), day("2026-02-10"))
                                             << "Total (EUR) 105.50 0.00 105.50";
        // The visit with the Null fee is listed but owes 0. The partly paid one is listed although
        // it is already invoiced, since the list goes by FullPaid and not by the invoice mark:
        // 60.00 - 20.00 = 40.00.
        QTest::newRow("a Null fee and a partly paid visit")
            << "100002"
            << QString("Mr O'Brien Sean|%1|Bell's Palsy|0|-|EUR|0|0\n"
                       "Mr O'Brien Sean|%2|Bell's Palsy|40|60|EUR|20|40")
                   .arg(day("2026-02-05"), day("2026-01-10"))
            << "Total (EUR) 60.00 20.00 40.00";
    }
    void unpaidList() {
        QFETCH(QString, caseId);
        QFETCH(QString, staged);
        QFETCH(QString, totals);
        mana_inv& f = openOn(caseId);
        f.Command1_Click();
        QVERIFY(ui->messages.empty());
        QCOMPARE(ReportControl::lastRun().layout, folder->file("list.rpt"));
        QCOMPARE(
            practice("SELECT PatientName, diagdate, DiseaseName, balance, TotalPrice, PriceUnit, Paid, Due "
                     "FROM list ORDER BY rowid"),
            staged);
        const QString text = pdf();
        keepPdf(reports->pdf(), "unpaid-" + caseId);
        QVERIFY2(text.contains(totals), qPrintable(text));
        QVERIFY(text.contains("Unpaid Visits"));
        QVERIFY(!text.contains("Migraine"));
        // Printing the list changes nothing in the visits, so no edit may be left pending.
        QCOMPARE(f.PaymentsChanged(), 0);
    }

    // Amounts of eight, nine and ten digits and their totals print whole, each on one line.
    void largeAmountsPrintWhole_data() {
        QTest::addColumn<bool>("invoice");
        QTest::newRow("invoice") << true;
        QTest::newRow("unpaid list") << false;
    }
    void largeAmountsPrintWhole() {
        QFETCH(bool, invoice);
        mana_inv& f = open(kInvoiceCases + kLargeAmounts);
        choose(f, "100005");
        if (invoice)
            f.Command2_Click();
        else
            f.Command1_Click();
        QVERIFY2(ui->messages.empty(), qPrintable(ui->lastText()));
        keepPdf(reports->pdf(), invoice ? "invoice-large-amounts" : "unpaid-large-amounts");
        // Besides the amounts of the visits, the list holds the three totals. The oldest visit has
        // no payment, so its whole fee counts as due: 1000000000.00 + 111111111.09 + 98765432.10 =
        // 1209876543.19.
        const QStringList faults = notPrintedWhole(
            reports->pdf(),
            {"1234567890.12", "123456789.99", "98765432.10", "234567890.12", "12345678.90", "1000000000.00",
             "111111111.09", "1456790112.21", "246913569.02", "1209876543.19"},
            kPrintMargin);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // The list is made from the grid as it stands, with edits that OK has not yet saved.
    void unpaidListFollowsTheGrid() {
        mana_inv& f = openOn("100001");
        type(f, 0, PaymentGrid::PartPay, "15");
        f.DBGrid1->setCurrentIndex(f.Data1->index(1, PaymentGrid::FullPaid));
        f.DBGrid1_DblClick();
        f.Command1_Click();
        // The Cold visit, now marked fully paid, drops out although the case database still has it
        // as unpaid. The rest adds up to 40 + 30 = 70 in fees, 15 paid and 25 + 30 = 55 due.
        QCOMPARE(practice("SELECT DiseaseName, balance, Paid, Due FROM list ORDER BY rowid"),
                 QString("Headache|25|15|25\nHeadache|0|0|30"));
        QVERIFY(pdf().contains("Total (EUR) 70.00 15.00 55.00"));

        // Everything paid: nothing to list.
        mana_inv& g = openOn("100003");
        g.Command1_Click();
        QCOMPARE(ui->texts(), QStringList{"No unpaid."});
        QCOMPARE(ui->messages.back().style, 64);
        // The message comes instead of an empty report, and no row is staged.
        QCOMPARE(practice("SELECT count(*) FROM list"), QString("0"));
    }
};

// Creates the QApplication that the widgets, the clipboard and the key events need, then runs the
// private slots. The moc file is included below because the class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_MAIN(TestInvoiceWindow)
#include "test_invoice_window.moc"
