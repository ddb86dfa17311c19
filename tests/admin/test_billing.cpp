// The plain rules of the invoice window (amounts, yes/no cells, what a visit owes, the disease line,
// the patient items) and the case-history queries behind it: the one visit order, the next invoice
// number, writing payments back and marking an invoice's visits, each all or nothing.
#include "admin/billing.h"
#include "invoice_fixture.h"
#include "stores/practice_db.h"

#include <QTest>

// Lets db::Value be a column type in the data tables below, since QTest::addColumn and QFETCH pass
// values through Qt's meta-type system. The macro has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(db::Value)

namespace {
// Renders each visit as "date|disease|fee" in the order given, so a comparison checks order and
// content at once. A Null fee leaves the last part empty, as in "2026-02-05|Bell's Palsy|";
// rowText marks Null with "-" instead.
QStringList visitTexts(const std::vector<InvoiceVisit>& visits) {
    QStringList out;
    for (const auto& v : visits)
        out << v.diagDate + "|" + v.diseaseName + "|" + v.totalFee.toString();
    return out;
}
} // namespace

// Qt Test runs each slot ending in _data first and then the slot of the same name once per row.
// The early tests call plain functions on values. From visitsInOneOrder on, each test opens its
// own folder through openInvoiceFolder, so changes to the tables do not carry over to the next
// test.
class TestBilling : public QObject {
    Q_OBJECT

  private slots:
    // Runs after every test and every data row, because openInvoiceFolder leaves its settings and
    // the open case store in the globals AppSettings and DataHandles.
    void cleanup() { resetProgram(); }

    void amountsAreExactToTheCent_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 40.0 << "40.00";
        QTest::newRow("a single-precision fee") << double(35.5f) << "35.50";
        // 40.1f widened to double is about 40.0999985, so cutting off after two decimals would
        // give 40.09; the amount has to be rounded to the cent.
        QTest::newRow("a single-precision tenth") << double(40.1f) << "40.10";
        // Six significant digits, the default of many number formatters, would turn this into
        // 1e+07.
        QTest::newRow("ten million, no exponent") << 1e7 << "10000000.00";
        QTest::newRow("negative part payment") << -5.25 << "-5.25";
        // Minus five cents has a whole part of zero, which carries no sign of its own, so the
        // minus must be written separately.
        QTest::newRow("less than a cent below zero") << -0.05 << "-0.05";
        QTest::newRow("zero") << 0.0 << "0.00";
        // 0.125 is exact in binary and so a true tie of 12.5 cents; rounding to the even cent
        // would give 0.12.
        QTest::newRow("half a cent rounds away from zero") << 0.125 << "0.13";
    }
    void amountsAreExactToTheCent() {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(MoneyText(Cents(amount)), text);
    }

    void sumsStayExactOverManyVisits() {
        // A thousand fees of 0.10 stored in single precision add up to exactly 100.00.
        qint64 total = 0;
        // Each fee is turned into 10 whole cents before it is added, so the sum is the integer
        // 10000 and no single-precision error builds up.
        for (int i = 0; i < 1000; ++i)
            total += CentsOf(db::Value(double(0.1f)));
        QCOMPARE(MoneyText(total), QString("100.00"));
        // 123456789.00 is already 12345678900 cents, more than 32 bits hold, so both the cents and
        // their text need 64-bit arithmetic.
        QCOMPARE(MoneyText(Cents(123456789.0) * 1000), QString("123456789000.00"));
    }

    void typedAmounts_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("number");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("whole") << "15" << true << qint64(1500);
        QTest::newRow("blanks around") << " 15.5 " << true << qint64(1550);
        QTest::newRow("three decimals round") << "15.555" << true << qint64(1556);
        QTest::newRow("negative") << "-3" << true << qint64(-300);
        QTest::newRow("letters") << "abc" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("infinity") << "inf" << false << qint64(0);
        // 1e13 parses as a finite number and its cents would still fit in 64 bits, so what refuses
        // it is an upper limit on amounts.
        QTest::newRow("beyond any bill") << "1e13" << false << qint64(0);
    }
    void typedAmounts() {
        QFETCH(QString, typed);
        QFETCH(bool, number);
        QFETCH(qint64, cents);
        const auto parsed = ParseMoney(typed);
        // A failed QCOMPARE leaves the function, so the dereference below is reached only with a
        // value present. For refused input the cents column is a mere filler and is not compared.
        QCOMPARE(parsed.has_value(), number);
        if (number) QCOMPARE(*parsed, cents);
    }

    // The answer has three states: a Null, empty or unknown cell must stay apart from a stored 0,
    // which is a definite no. Both 1 and -1 mean yes, as number or text, and words count in German
    // and English.
    void yesNoCellsReadTolerantly_data() {
        QTest::addColumn<db::Value>("cell");
        QTest::addColumn<int>("reads"); // 0 yes, 1 no, 2 neither
        QTest::newRow("-1") << db::Value(-1) << 0;
        QTest::newRow("1 as stored") << db::Value(1) << 0;
        QTest::newRow("text -1") << db::Value("-1") << 0;
        QTest::newRow("Ja") << db::Value("Ja") << 0;
        QTest::newRow("Yes as shown") << db::Value("Yes") << 0;
        QTest::newRow("0") << db::Value(0) << 1;
        QTest::newRow("text 0") << db::Value("0") << 1;
        QTest::newRow("Nein") << db::Value("Nein") << 1;
        QTest::newRow("Nei") << db::Value("Nei") << 1;
        QTest::newRow("No as shown") << db::Value("No") << 1;
        QTest::newRow("nein with blanks") << db::Value(" nein ") << 1;
        QTest::newRow("Null") << db::Value() << 2;
        QTest::newRow("empty") << db::Value("") << 2;
        QTest::newRow("other text") << db::Value("maybe") << 2;
    }
    void yesNoCellsReadTolerantly() {
        QFETCH(db::Value, cell);
        QFETCH(int, reads);
        // Compares the enumerator's number, so the order yes, no, neither in ReadYesNo's result
        // type is part of what is tested; reordering it breaks these rows.
        QCOMPARE(int(ReadYesNo(cell)), reads);
    }

    void whatAVisitOwes_data() {
        QTest::addColumn<db::Value>("fee");
        QTest::addColumn<db::Value>("fullPaid");
        QTest::addColumn<db::Value>("partPay");
        QTest::addColumn<QString>("paidAndDue");
        QTest::newRow("nothing paid") << db::Value(40.0) << db::Value(0) << db::Value() << "0.00 40.00";
        QTest::newRow("part paid") << db::Value(40.0) << db::Value(0) << db::Value(15.0) << "15.00 25.00";
        // FullPaid wins over the part payment: PartPay is 0 here, yet the whole fee of 40.00
        // counts as paid.
        QTest::newRow("fully paid") << db::Value(40.0) << db::Value(1) << db::Value(0.0) << "40.00 0.00";
        QTest::newRow("Null fee") << db::Value() << db::Value(0) << db::Value(0.0) << "0.00 0.00";
        // The due amount is fee minus paid without a cap at the fee: 40 - (-5) = 45.
        QTest::newRow("negative part payment")
            << db::Value(40.0) << db::Value(0) << db::Value(-5.0) << "-5.00 45.00";
    }
    void whatAVisitOwes() {
        QFETCH(db::Value, fee);
        QFETCH(db::Value, fullPaid);
        QFETCH(db::Value, partPay);
        QFETCH(QString, paidAndDue);
        const VisitMoney m = MoneyOf(fee, fullPaid, partPay);
        QCOMPARE(MoneyText(m.paid) + " " + MoneyText(m.due), paidAndDue);
        // Paid and due must split the fee without remainder in every row, including a Null fee,
        // which counts as 0.
        QCOMPARE(m.paid + m.due, m.fee);
    }

    // The staged names come newest first and the line lists them oldest first, each once. A, B, A
    // read from the end gives A, then B, then an A already listed, hence "A,B".
    void invoiceDiseaseLine_data() {
        QTest::addColumn<QStringList>("staged");
        QTest::addColumn<QString>("line");
        QTest::newRow("A, B, A newest first") << QStringList{"A", "B", "A"} << "A,B";
        // Duplicates must be found by comparing whole names. A search for "Cold" inside the text
        // "Common Cold" would wrongly drop the second disease.
        QTest::newRow("names kept whole") << QStringList{"Cold", "Common Cold"} << "Common Cold,Cold";
        QTest::newRow("case counts") << QStringList{"cold", "Cold"} << "Cold,cold";
        QTest::newRow("none") << QStringList{} << "";
    }
    void invoiceDiseaseLine() {
        QFETCH(QStringList, staged);
        QFETCH(QString, line);
        QCOMPARE(InvoiceDiseases(staged), line);
    }

    void patientItemsAndLetterhead() {
        // The first name itself contains a dot, so dots cannot separate the parts of an item; the
        // case number is what follows the blank, and the name is all before it.
        const QString item = InvoicePatientItem("Mary.Jane", "O'Brien", "100007");
        QCOMPARE(item, QString("Mary.Jane.O'Brien 100007"));
        QCOMPARE(CaseIdOfInvoiceItem(item), QString("100007"));
        QCOMPARE(NameOfInvoiceItem(item), QString("Mary.Jane.O'Brien"));
        // The flag works in reverse: empty or "0" prints the letterhead and any other text tested
        // here suppresses it, even a single blank, so the value must not be trimmed first.
        QVERIFY(PrintsLetterhead(""));
        QVERIFY(PrintsLetterhead("0"));
        QVERIFY(!PrintsLetterhead("1"));
        QVERIFY(!PrintsLetterhead(" "));
        QVERIFY(!PrintsLetterhead("x"));
    }

    void visitsInOneOrder() {
        auto folder = openInvoiceFolder();
        CaseHistory& cases = *DataHandles.CaseDb;
        // The case row first, then the earlier visits latest first; of the two on one date the one
        // saved later comes first.
        QCOMPARE(visitTexts(cases.invoiceVisits("100001")),
                 (QStringList{"2026-03-10|Headache|40", "2026-02-10|Cold|35.5", "2026-02-10|Headache|30",
                              "2025-11-20|Migraine|45"}));
        QCOMPARE(visitTexts(cases.invoiceVisits("100002")),
                 (QStringList{"2026-02-05|Bell's Palsy|", "2026-01-10|Bell's Palsy|60"}));
        // Earlier visits whose case row is gone still come, latest first.
        cases.db().execute("DELETE FROM Patients WHERE CaseID = '100001'");
        QCOMPARE(visitTexts(cases.invoiceVisits("100001")),
                 (QStringList{"2026-02-10|Cold|35.5", "2026-02-10|Headache|30", "2025-11-20|Migraine|45"}));
        // An unknown case yields an empty list, not an error.
        QVERIFY(cases.invoiceVisits("999999").empty());
    }

    // The next number is one more than the largest in either table, and 1 when neither holds one.
    void nextInvoiceNumberOverBothTables_data() {
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<qint64>("next");
        QTest::newRow("none yet") << "" << qint64(1);
        QTest::newRow("9 in Patients, none in SecRec") << "UPDATE Patients SET invoiceno = 9;" << qint64(10);
        // The numbers must be compared as numbers: as text, "99" sorts after "120" and the result
        // would be 100, a number below one already in use.
        QTest::newRow("99 in Patients, 120 in SecRec")
            << "UPDATE Patients SET invoiceno = 99; UPDATE SecRec SET invoiceno = 120;" << qint64(121);
        QTest::newRow("130 in Patients, 120 in SecRec")
            << "UPDATE Patients SET invoiceno = 130; UPDATE SecRec SET invoiceno = 120;" << qint64(131);
        QTest::newRow("only in SecRec") << "UPDATE SecRec SET invoiceno = 4;" << qint64(5);
    }
    void nextInvoiceNumberOverBothTables() {
        QFETCH(QString, numbers);
        QFETCH(qint64, next);
        // The row's UPDATE statements are appended after the inserts, so they find one visit in
        // each table to number.
        auto folder = openInvoiceFolder(
            "INSERT INTO Patients (CaseID, FirstName, LastName, Sex, DiseaseName, DiagDate, Pmark) VALUES "
            "('100001', 'Ann', 'Lee', 'Female', 'Cough', '2026-01-01', '1');"
            "INSERT INTO SecRec (CaseID, DiseaseName, DiagDate, Pmark) VALUES ('100001', 'Cough', "
            "'2025-01-01', '1');" +
            numbers);
        QCOMPARE(DataHandles.CaseDb->nextInvoiceNumber(), next);
    }

    void paymentsWrittenRowByRowInOneTransaction() {
        auto folder = openInvoiceFolder();
        CaseHistory& cases = *DataHandles.CaseDb;
        auto pay = [](const char* disease, const char* method, int invoiced, int paid, double fee,
                      double part, double balance) {
            return PaymentWrite{disease, method, invoiced, paid, fee, part, balance};
        };
        // Payments are matched to visits by position, in the order invoiceVisits returns: the case
        // row, then Cold, Headache and Migraine. The disease name is itself a written value and
        // does not select the row.
        cases.writePayments("100001",
                            {pay("Headache", "", 0, 0, 40, 15, 25), pay("Cold", "Moxa", 1, 0, 35.5, 0, 0),
                             pay("Headache", "Needles", 0, 1, 30, 0, 0),
                             pay("Migraine", "Cupping", 1, 1, 45, 0, 0)});
        db::Database& d = cases.db();
        const QString columns = "DiseaseName, OtherMethod, InvoiceOk, FullPaid, totalfee, PartPay, Balance";
        // The empty method is stored as empty text; a Null would show as "-" between the bars.
        QCOMPARE(rowText(d, "SELECT " + columns + " FROM Patients WHERE CaseID = '100001'"),
                 QString("Headache||0|0|40|15|25"));
        QCOMPARE(rowText(d, "SELECT " + columns + " FROM SecRec WHERE rowid = ?1", {kAnnCold}),
                 QString("Cold|Moxa|1|0|35.5|0|0"));
        QCOMPARE(rowText(d, "SELECT " + columns + " FROM SecRec WHERE rowid = ?1", {kAnnHeadache}),
                 QString("Headache|Needles|0|1|30|0|0"));
        // Another case is not touched.
        QCOMPARE(rowText(d, "SELECT PartPay, Balance FROM SecRec WHERE CaseID = '100002'"), QString("20|40"));

        // One payment short of the case's visits: nothing is written.
        try {
            // One payment against four visits. The changed name would land in the case row, the
            // first to be written, so the check of Patients below shows whether anything got
            // through.
            cases.writePayments("100001", {pay("Changed", "", 0, 0, 1, 1, 0)});
            QFAIL("a short write-back must be refused");
        } catch (const AppError& e) {
            // Checking the number makes sure the refusal itself was raised and not some other
            // AppError.
            QCOMPARE(e.number(), 3197L);
        }
        QCOMPARE(rowText(d, "SELECT DiseaseName FROM Patients WHERE CaseID = '100001'"), QString("Headache"));
    }

    void markingIsAllOrNothing() {
        auto folder = openInvoiceFolder();
        CaseHistory& cases = *DataHandles.CaseDb;
        db::Database& d = cases.db();
        // The third visit of the case refuses its update.
        d.execScript("CREATE TRIGGER refuse BEFORE UPDATE OF invoiceno ON SecRec WHEN old.rowid = 3 "
                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
        // The arguments are the case, the visit count the caller saw, positions in the
        // invoiceVisits order and the invoice number. Position 2 is the Headache visit with rowid
        // 3. RAISE(ABORT) undoes only the failing statement, so the marks set before it vanish
        // only if the whole transaction is rolled back.
        QVERIFY_THROWS_EXCEPTION(AppError, cases.markInvoiced("100001", 4, {0, 1, 2}, 13));
        // Sorted by rowid, not by visit order: the SecRec lines are Migraine, Headache, Cold.
        const QString marks = "SELECT invoiceno, InvoiceOk FROM %1 WHERE CaseID = '100001' ORDER BY rowid";
        QCOMPARE(rowText(d, marks.arg("Patients")), QString("-|0"));
        QCOMPARE(rowText(d, marks.arg("SecRec")), QString("3|1\n-|0\n-|0"));
        // The largest number in the fixture is 12, so 13 is still free after the failed attempt.
        QCOMPARE(cases.nextInvoiceNumber(), qint64(13));

        d.execScript("DROP TRIGGER refuse;");
        cases.markInvoiced("100001", 4, {0, 1, 2}, 13);
        QCOMPARE(rowText(d, marks.arg("Patients")), QString("13|1"));
        // Migraine, at position 3, was not in the list and keeps invoice 3.
        QCOMPARE(rowText(d, marks.arg("SecRec")), QString("3|1\n13|1\n13|1"));
        // A number in use is not given again, and a case whose visits changed is not marked.
        QVERIFY_THROWS_EXCEPTION(AppError, cases.markInvoiced("100001", 4, {0}, 13));
        // Here 14 is free, so only the count of 5 against four visits can cause the refusal; in
        // the call above the count is right and only the number 13 is taken.
        QVERIFY_THROWS_EXCEPTION(AppError, cases.markInvoiced("100001", 5, {0}, 14));
        QCOMPARE(rowText(d, marks.arg("Patients")), QString("13|1"));
    }

    void doctorRowAndPriceUnit() {
        auto folder = openInvoiceFolder();
        PracticeDb practice(folder->path());
        // The fixture gives no practice rows, so there is no doctor row yet and the result tests
        // as false.
        QVERIFY(!practice.doctorRow());
        // A unit saved with no row adds one holding only the unit.
        practice.savePriceUnit("CHF");
        QCOMPARE(rowText(practice.db(), "SELECT Title, Printfalg, PriceUnit FROM doctor"),
                 QString("-|-|CHF"));
        DoctorRow doctor;
        doctor.title = "Dr.";
        doctor.lastName = "O'Neill";
        doctor.printfalg = "1";
        // Saving the doctor fills the row that holds the unit, without adding a second one or
        // losing CHF. The first name left unset is stored as empty text, not Null.
        practice.saveDoctor(doctor);
        QCOMPARE(
            rowText(practice.db(), "SELECT Title, FirstName, LastName, Printfalg, PriceUnit FROM doctor"),
            QString("Dr.||O'Neill|1|CHF"));
        // A failure inside the unit's transaction keeps the old unit.
        QVERIFY_THROWS_EXCEPTION(AppError, practice.savePriceUnit("USD", [] {
            throw AppError(75, "Orvane", "Path/File access error");
        }));
        QCOMPARE(practice.doctorRow()->title, QString("Dr."));
        QCOMPARE(rowText(practice.db(), "SELECT PriceUnit FROM doctor"), QString("CHF"));
    }

    void stagingColumnsAddedToOlderFolders() {
        auto folder = openInvoiceFolder();
        {
            // A program folder made before the invoice prints staged what each visit paid.
            db::Database d;
            // This handle lives only in the inner block, so it is gone before PracticeDb works on
            // the same folder.
            d.open(folder->file("manainv.MDB"));
            d.execScript(
                "DROP TABLE invoice; CREATE TABLE invoice (PatientName TEXT, diagdata TEXT, "
                "Othermethod TEXT, totalprice REAL, caseid TEXT, Invoicenumber INTEGER, street TEXT, "
                "zipcode TEXT, city TEXT, totaldiagnosis1 TEXT) STRICT;");
        }
        PracticeDb practice(folder->path());
        practice.addMissingStagingColumns();
        // The second call meets columns that already exist and must leave them alone; SQLite
        // reports an error when a column is added twice.
        practice.addMissingStagingColumns();
        // DiseaseName, Paid and Due are absent from the table created above, so this write
        // succeeds only if the columns were really added.
        practice.replaceStagingRows("invoice", {"PatientName", "DiseaseName", "Paid", "Due"},
                                    {{"Ms Ann.Lee", "Cold", 1.5, 2.5}});
        QCOMPARE(rowText(practice.db(), "SELECT PatientName, DiseaseName, Paid, Due FROM invoice"),
                 QString("Ms Ann.Lee|Cold|1.5|2.5"));
    }
};

QTEST_MAIN(TestBilling)
#include "test_billing.moc"
