// Doctor Information and Setup Currency Unit: loading and saving the doctor row, the print flag,
// the typing limits, the unit kept in all three places or in none, and the main window's items
// opening these windows and the invoice window.
#include "admin/Price.h"
#include "admin/doc_data.h"
#include "admin/mana_inv.h"
#include "invoice_fixture.h"
#include "platform/forms/handler.h"
#include "shared/printing.h"
#include "shared/text_entry.h"
#include "shell/Acup.h"
#include "shell/windows_registry.h"
#include "stores/practice_db.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {
// The first twelve columns stand in the order of the boxes Text[1] to Text[12], then come the
// print flag and the unit. The expected strings in the tests rely on this order. Printfalg is the
// column's real spelling.
const QString kDoctorColumns = "Addition1, Title, FirstName, LastName, Addition2, Street, Phone, Zipcode, "
                               "City, Fax, Bank, BLZ, Printfalg, "
                               "PriceUnit";

// Opens the file with a connection of its own, so it sees what was really saved and not what a
// window still holds. Cells are joined by a bar and rows by a line break; NULL reads as "-" and
// empty text as nothing, which lets the tests tell the two apart.
QString doctorRows(const TempProgramFolder& folder) {
    db::Database d;
    d.open(folder.file("manainv.MDB"));
    return rowText(d, "SELECT " + kDoctorColumns + " FROM doctor ORDER BY rowid");
}

// The order is needed: a box can take the keyboard focus only in a window that is shown and
// active.
void focus(Form& f, QWidget* box) {
    f.Show(0);
    QApplication::setActiveWindow(&f);
    box->setFocus();
}
} // namespace

// Most tests call start() with the rows the doctor table shall hold, get a window from forms, fill
// it and call its button handlers directly. They then compare the places a value is kept in: the
// table, AppSettings and acudemo.ini. The tests of the main window build their folder themselves
// and go through Acup, as does startAgain(), which shows what a later start reads back.
class TestPractitioner : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> folder;
    // Records the messages and answers modal windows. It is replaced whenever the program is
    // started again, so counts of messages begin anew there.
    std::unique_ptr<FakeUi> ui;

    // Makes no main window. Without practiceSql the doctor table has no row, which is a case of
    // its own for saving: a row must then be added.
    void start(const QString& practiceSql = {}) {
        folder = openInvoiceFolder(kInvoiceCases, practiceSql);
        ui = std::make_unique<FakeUi>();
    }

    // The program started again on the same folder, its messages recorded afresh.
    void startAgain() {
        resetProgram();
        Acup::destroyInstance();
        // The old object has to go first: the assignment alone would build the new FakeUi while
        // the old one still exists, and the old one's end would come after the new one's
        // beginning.
        ui.reset();
        ui = std::make_unique<FakeUi>();
        // The start-up shows this window modally; the handler closes it so that loading can go on.
        ui->onModal("Acutitle", [](Form& a) { a.Unload(); });
        Acup::instance().MDIForm_Load(folder->path());
    }

  private slots:
    // Windows and the main window are taken down while the message recorder and the folder still
    // exist, the folder last.
    void cleanup() {
        resetProgram();
        Acup::destroyInstance();
        ui.reset();
        folder.reset();
    }

    // The flag works the other way round from what one expects: 0, empty, NULL or no row at all
    // tick the box, and any other text leaves it unticked.
    void doctorWindowShowsTheFirstRow_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("no row") << ""
                                << "" << true;
        QTest::newRow("only the unit the start-up gave it")
            << "INSERT INTO doctor (PriceUnit) VALUES ('EUR');"
            << "" << true;
        QTest::newRow("flag 0") << "INSERT INTO doctor (Title, Printfalg) VALUES ('Dr.', '0');"
                                << "Dr." << true;
        QTest::newRow("flag empty") << "INSERT INTO doctor (Title, Printfalg) VALUES ('Dr.', '');"
                                    << "Dr." << true;
        QTest::newRow("flag 1") << "INSERT INTO doctor (Title, Printfalg) VALUES ('Dr.', '1');"
                                << "Dr." << false;
        // A blank is not trimmed to an empty text, so it counts as other text and leaves the box
        // unticked.
        QTest::newRow("flag blank") << "INSERT INTO doctor (Title, Printfalg) VALUES ('Dr.', ' ');"
                                    << "Dr." << false;
        QTest::newRow("flag other text") << "INSERT INTO doctor (Title, Printfalg) VALUES ('Dr.', 'no');"
                                         << "Dr." << false;
        // The two rows differ in title and flag, so reading either value from the second row would
        // show.
        QTest::newRow("two rows: the first")
            << "INSERT INTO doctor (Title, Printfalg) VALUES ('Prof.', '1'), ('Dr.', '0');"
            << "Prof." << false;
    }
    void doctorWindowShowsTheFirstRow() {
        QFETCH(QString, rows);
        QFETCH(QString, title);
        QFETCH(bool, ticked);
        start(rows);
        doc_data& f = forms::get<doc_data>();
        QCOMPARE(f.caption(), QString("Doctor Information"));
        QCOMPARE(f.Text[2]->text(), title);
        QCOMPARE(f.Check1->isChecked(), ticked);
        QCOMPARE(f.Check1->text(), QString("  Print invoice with doctor's information"));
        QVERIFY(f.Text[13]->isHidden());
        // Box 2 is missing here because it holds the title checked above. NULL columns must come
        // out as empty boxes.
        for (int i : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})
            QCOMPARE(f.Text[size_t(i)]->text(), QString());
    }

    void doctorWindowSaves_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("saved");
        // Ends with a bar so that each case can add its own flag and unit.
        const QString typed = "Acupuncture|Dr.|Li|O'Neill|TCM|Lindenstr. 12|030 1|10117|Berlin|030 2|"
                              "li@example.org|www.example.org|";
        QTest::newRow("the start-up's row keeps its unit")
            << "INSERT INTO doctor (PriceUnit) VALUES ('EUR');" << true << typed + "0|EUR";
        // The unit of an added row stays NULL: this window does not write PriceUnit, neither here
        // nor in a row that has one.
        QTest::newRow("no row: one added without a unit") << "" << false << typed + "1|-";
        // The second row must keep its NULLs, which a save without a row condition would
        // overwrite.
        QTest::newRow("two rows: only the first changes")
            << "INSERT INTO doctor (Title, PriceUnit) VALUES ('A', 'EUR'), ('B', 'USD');" << true
            << typed + "0|EUR\n-|B|-|-|-|-|-|-|-|-|-|-|-|USD";
    }
    void doctorWindowSaves() {
        QFETCH(QString, rows);
        QFETCH(bool, ticked);
        QFETCH(QString, saved);
        start(rows);
        doc_data& f = forms::get<doc_data>();
        // The list counts from 0 and the boxes from 1, hence texts[i - 1] below. The apostrophe in
        // one name would end the text early in an SQL statement put together without quoting it.
        const QStringList texts{"Acupuncture",
                                "Dr.",
                                "Li",
                                "O'Neill",
                                "TCM",
                                "Lindenstr. 12",
                                "030 1",
                                "10117",
                                "Berlin",
                                "030 2",
                                "li@example.org",
                                "www.example.org"};
        for (int i = 1; i <= 12; ++i)
            f.Text[size_t(i)]->setText(texts[i - 1]);
        f.Check1->setChecked(ticked);
        f.Command2_Click();
        QVERIFY(!forms::isLoaded<doc_data>());
        QCOMPARE(doctorRows(*folder), saved);
        QVERIFY(ui->messages.empty());
    }

    void doctorWindowEmptyOkAndCancel() {
        start("INSERT INTO doctor (PriceUnit) VALUES ('EUR');");
        forms::get<doc_data>().Command2_Click();
        // Untouched boxes are saved as empty text where the columns were NULL before. The flag
        // becomes 0 because a NULL flag had ticked the box.
        QCOMPARE(doctorRows(*folder), QString("||||||||||||0|EUR"));
        doc_data& f = forms::get<doc_data>();
        f.Text[2]->setText("Prof.");
        f.Check1->setChecked(false);
        f.Command1_Click();
        QVERIFY(!forms::isLoaded<doc_data>());
        // Cancel drops both changes, the title and the flag: the row is the one the first OK left.
        QCOMPARE(doctorRows(*folder), QString("||||||||||||0|EUR"));
    }

    // The box number is the index in Text. These rows also serve the test of stored texts that are
    // too long.
    void doctorWindowLengthLimits_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("limit");
        QTest::newRow("Addition 1") << 1 << 255;
        QTest::newRow("Title") << 2 << 50;
        QTest::newRow("Street") << 6 << 100;
        QTest::newRow("Phone") << 7 << 30;
        QTest::newRow("Zipcode") << 8 << 20;
        QTest::newRow("Email") << 11 << 200;
        QTest::newRow("Web page") << 12 << 50;
    }
    void doctorWindowLengthLimits() {
        QFETCH(int, box);
        QFETCH(int, limit);
        start();
        doc_data& f = forms::get<doc_data>();
        QLineEdit* e = f.Text[size_t(box)];
        focus(f, e);
        const QString message = QString("Input text too long. The maximum bytes is %1.").arg(limit);
        // Starts one below the limit, so the next key reaches it exactly: for the zip code 19
        // characters and one more make 20, still without a message.
        e->setText(QString(limit - 1, 'a'));
        QTest::keyClick(e, Qt::Key_B);
        QCOMPARE(e->text().size(), limit);
        QVERIFY(ui->messages.empty());
        // At the limit a further character is refused; Backspace still works.
        QTest::keyClick(e, Qt::Key_C);
        QCOMPARE(e->text().size(), limit);
        QCOMPARE(ui->texts(), QStringList{message});
        QCOMPARE(ui->messages.back().style, 64);
        QTest::keyClick(e, Qt::Key_Backspace);
        QCOMPARE(e->text().size(), limit - 1);
        // Enter moves on while the text is within the limit...
        e->setText(QString(limit, 'a'));
        QTest::keyClick(e, Qt::Key_Return);
        QVERIFY(!e->hasFocus());
        // Still the one message from the refused key: Enter at exactly the limit adds none.
        QCOMPARE(ui->messages.size(), size_t(1));
    }

    // A stored text longer than the box's limit, as the window shows it from the table, is kept
    // whole: Enter keeps the focus with the message, and OK saves the text in full.
    void doctorWindowKeepsAStoredTextLongerThanItsLimit_data() { doctorWindowLengthLimits_data(); }
    void doctorWindowKeepsAStoredTextLongerThanItsLimit() {
        QFETCH(int, box);
        QFETCH(int, limit);
        start();
        doc_data& f = forms::get<doc_data>();
        QLineEdit* e = f.Text[size_t(box)];
        focus(f, e);
        // Setting the text from code passes by the check of typed keys, as loading from the table
        // does. For the zip code this makes 25 characters against a limit of 20.
        e->setText(QString(limit + 5, 'p'));
        QTest::keyClick(e, Qt::Key_Return);
        QVERIFY(e->hasFocus());
        QCOMPARE(ui->texts(), QStringList{TooLongMessage(limit)});
        f.Command2_Click();
        db::Database d;
        d.open(folder->file("manainv.MDB"));
        // Indexed by box number, with gaps for the boxes the data rows don't use. The e-mail
        // address is kept in Bank and the web page in BLZ, so these two names don't tell what the
        // columns hold.
        const QString columns[] = {"",      "Addition1", "Title", "", "",     "",   "Street",
                                   "Phone", "Zipcode",   "",      "", "Bank", "BLZ"};
        // The table was empty, so the row read here is the one OK has just added.
        QCOMPARE(d.scalar("SELECT length(" + columns[box] + ") FROM doctor").toInt(), qint64(limit + 5));
    }

    void doctorWindowEnterFromTheLastBoxReachesTheCheckBox() {
        start();
        doc_data& f = forms::get<doc_data>();
        focus(f, f.Text[12]);
        // Text[12] is the last box the user sees; Text[13] is hidden, so Enter must pass it by.
        QTest::keyClick(f.Text[12], Qt::Key_Return);
        QVERIFY(f.Check1->hasFocus());
    }

    // The unit is the third field of the settings line. A field is put in quotes only where it
    // needs them, and the two fields before it must come through unchanged.
    void currencyUnitSavedEverywhere_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("the start-up's row") << "INSERT INTO doctor (Title, PriceUnit) VALUES ('Dr.', 'EUR');"
                                            << "CHF"
                                            << "Dr.|CHF" << QByteArray("1,0,CHF\r\n");
        QTest::newRow("no row: one added") << ""
                                           << "CHF"
                                           << "-|CHF" << QByteArray("1,0,CHF\r\n");
        QTest::newRow("two rows: the first") << "INSERT INTO doctor (Title, PriceUnit) VALUES ('A', 'EUR'), "
                                                "('B', 'USD');"
                                             << "GBP"
                                             << "A|GBP\nB|USD" << QByteArray("1,0,GBP\r\n");
        // Whatever the box takes is kept as it is, and the file reads it back so.
        const QString row = "INSERT INTO doctor (PriceUnit) VALUES ('EUR');";
        // The blanks at both ends count towards the limit of ten and must survive, so the field is
        // quoted; a reader may trim an unquoted one.
        QTest::newRow("ten characters, blanks kept")
            << row << " Swiss Fr "
            << "-| Swiss Fr " << QByteArray("1,0,\" Swiss Fr \"\r\n");
        QTest::newRow("blanks only") << row << "   "
                                     << "-|   " << QByteArray("1,0,\"   \"\r\n");
        QTest::newRow("a tab") << row << "\t"
                               << "-|\t" << QByteArray("1,0,\"\t\"\r\n");
        // Only the comma separates fields, so a semicolon needs no quotes.
        QTest::newRow("semicolon") << row << ";"
                                   << "-|;" << QByteArray("1,0,;\r\n");
        QTest::newRow("comma") << row << "EUR,-"
                               << "-|EUR,-" << QByteArray("1,0,\"EUR,-\"\r\n");
        // The quote inside is doubled and the whole field quoted: "EUR with its one leading quote
        // becomes three quotes, EUR and a closing quote.
        QTest::newRow("quote") << row << "\"EUR"
                               << "-|\"EUR" << QByteArray("1,0,\"\"\"EUR\"\r\n");
        // Characters beyond ASCII are written as UTF-8 and need no quotes.
        QTest::newRow("accented") << row << "Fr. ü €"
                                  << "-|Fr. ü €" << QString("1,0,Fr. ü €\r\n").toUtf8();
    }
    void currencyUnitSavedEverywhere() {
        QFETCH(QString, rows);
        QFETCH(QString, unit);
        QFETCH(QString, doctor);
        QFETCH(QByteArray, file);
        start(rows);
        Price& f = forms::get<Price>();
        QCOMPARE(f.caption(), QString("Setup Currency Unit"));
        // Holds for the case without a doctor row too, so the unit shown doesn't depend on there
        // being one.
        QCOMPARE(f.Text4->text(), QString("EUR"));
        f.Text4->setText(unit);
        f.Command1_Click();
        QVERIFY(!forms::isLoaded<Price>());
        QVERIFY(ui->messages.empty());
        QCOMPARE(AppSettings.CurrencyUnit, unit);
        db::Database d;
        d.open(folder->file("manainv.MDB"));
        QCOMPARE(rowText(d, "SELECT Title, PriceUnit FROM doctor ORDER BY rowid"), doctor);
        // Compares the bytes, so the CR LF at the end of the line and the quoting are checked
        // along with the unit.
        QCOMPARE(folder->readFile("acudemo.ini"), file);

        // The next start reads the unit back exactly as it was written.
        startAgain();
        QVERIFY(ui->messages.empty());
        QCOMPARE(AppSettings.CurrencyUnit, unit);
    }

    // Nothing the box takes makes the settings file unreadable: a unit holding a control character
    // is refused, save a tab or a line break, which are written so that they read back.
    void currencyUnitWithAControlCharacter_data() {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("refused");
        QList<char16_t> controls;
        // Covers U+0000 to U+001F. The second loop begins at U+007F, so it takes in DEL as well as
        // U+0080 to U+009F; together they give 65 rows.
        for (char16_t c = 0; c < 0x20; ++c)
            controls << c;
        for (char16_t c = 0x7f; c < 0xa0; ++c)
            controls << c;
        // The character stands between two letters, so trimming the ends can't make it vanish. The
        // row is named by its code, such as U+001F.
        for (char16_t c : controls)
            QTest::newRow(qPrintable(QString("U+%1").arg(int(c), 4, 16, QChar('0')).toUpper()))
                << "a" + QString(QChar(c)) + "b" << (c != u'\t' && c != u'\r' && c != u'\n');
        QTest::newRow("CR LF") << "a\r\nb" << false;
        QTest::newRow("escape at the end") << "EUR\x1b" << true;
        QTest::newRow("line break at the end") << "EUR\n" << false;
    }
    void currencyUnitWithAControlCharacter() {
        QFETCH(QString, unit);
        QFETCH(bool, refused);
        start("INSERT INTO doctor (PriceUnit) VALUES ('EUR');");
        // Kept from before the attempt, to show that a refused unit leaves the file's bytes as
        // they were.
        const QByteArray file = folder->readFile("acudemo.ini");
        Price& f = forms::get<Price>();
        f.Text4->setText(unit);
        // Makes sure the box itself has not dropped or replaced the character; otherwise the
        // checks below would test a different text.
        QCOMPARE(f.Text4->text(), unit);
        f.Command1_Click();
        if (refused) {
            QCOMPARE(ui->texts(), QStringList{"The currency unit can not contain control characters, such "
                                              "as those pasted along with text. Please input again!"});
            QCOMPARE(ui->messages.back().style, vbExclamation);
            // A refusal must come before anything is written: the window stays open for a new try,
            // and setting, table and file all keep the old unit.
            QVERIFY(forms::isLoaded<Price>());
            QCOMPARE(AppSettings.CurrencyUnit, QString("EUR"));
            QCOMPARE(doctorRows(*folder), QString("-|-|-|-|-|-|-|-|-|-|-|-|-|EUR"));
            QCOMPARE(folder->readFile("acudemo.ini"), file);
            return;
        }
        QVERIFY(ui->messages.empty());
        QVERIFY(!forms::isLoaded<Price>());
        // An accepted tab or line break proves itself only when a new start reads it back, since a
        // line break could also end the settings line too early.
        startAgain();
        QVERIFY(ui->messages.empty());
        QCOMPARE(AppSettings.CurrencyUnit, unit);
    }

    void currencyUnitRefused() {
        start("INSERT INTO doctor (PriceUnit) VALUES ('EUR');");
        Price& f = forms::get<Price>();
        // Only a text of no length is refused here; a unit of blanks alone is accepted, as the
        // cases above show.
        f.Text4->setText("");
        f.Command1_Click();
        QCOMPARE(ui->texts(), QStringList{"You should input the Currency Unit"});
        QCOMPARE(ui->messages.back().style, 48);
        QVERIFY(forms::isLoaded<Price>());
        QCOMPARE(AppSettings.CurrencyUnit, QString("EUR"));
        QCOMPARE(doctorRows(*folder), QString("-|-|-|-|-|-|-|-|-|-|-|-|-|EUR"));
        QCOMPARE(folder->readFile("acudemo.ini"), QByteArray("1,0,EUR\r\n"));
    }

    void currencyUnitKeys() {
        start("INSERT INTO doctor (PriceUnit) VALUES ('EUR');");
        Price& f = forms::get<Price>();
        focus(f, f.Text4);
        const QString message = "Input text too long. The maximum bytes is 10.";
        // Nine characters, so the next key makes the ten that are allowed and the one after it is
        // refused.
        f.Text4->setText("123456789");
        QTest::keyClick(f.Text4, Qt::Key_0);
        QCOMPARE(f.Text4->text(), QString("1234567890"));
        QTest::keyClick(f.Text4, Qt::Key_1);
        QCOMPARE(f.Text4->text(), QString("1234567890"));
        QCOMPARE(ui->texts(), QStringList{message});
        // A stored unit longer than the limit, shown from code, is refused by Enter, but OK saves
        // it in full.
        f.Text4->setText("Swiss Francs");
        QTest::keyClick(f.Text4, Qt::Key_Return);
        QCOMPARE(ui->texts(), (QStringList{message, message}));
        QVERIFY(forms::isLoaded<Price>());
        // OK does not check the length, so all twelve characters are saved although Enter has just
        // refused them.
        f.Command1_Click();
        QCOMPARE(AppSettings.CurrencyUnit, QString("Swiss Francs"));
        // Enter within the limit is OK.
        Price& again = forms::get<Price>();
        focus(again, again.Text4);
        again.Text4->setText("CHF");
        QTest::keyClick(again.Text4, Qt::Key_Return);
        QVERIFY(!forms::isLoaded<Price>());
        QCOMPARE(folder->readFile("acudemo.ini"), QByteArray("1,0,CHF\r\n"));
    }

    void currencyUnitExitAndFailedFile() {
        start("INSERT INTO doctor (PriceUnit) VALUES ('EUR');");
        Price& f = forms::get<Price>();
        f.Text4->setText("CHF");
        // Exit keeps the typed unit out of the setting and the table alike.
        f.Command2_Click();
        QVERIFY(!forms::isLoaded<Price>());
        QCOMPARE(AppSettings.CurrencyUnit, QString("EUR"));
        QCOMPARE(doctorRows(*folder), QString("-|-|-|-|-|-|-|-|-|-|-|-|-|EUR"));

        // A settings file that cannot be read is written anew with a first start's other settings.
        QVERIFY(QFile::remove(folder->file("acudemo.ini")));
        Price& g = forms::get<Price>();
        g.Text4->setText("CHF");
        g.Command1_Click();
        QVERIFY(ui->messages.empty());
        QVERIFY(!forms::isLoaded<Price>());
        QCOMPARE(AppSettings.CurrencyUnit, QString("CHF"));
        QCOMPARE(folder->readFile("acudemo.ini"), QByteArray("1,0,CHF\r\n"));

        // A read-only file: the report says so and names the setting; the unit in force stays in
        // all three places, and the window stays open.
        QVERIFY(QFile::setPermissions(folder->file("acudemo.ini"), QFile::ReadOwner | QFile::ReadGroup));
        Price& h = forms::get<Price>();
        h.Text4->setText("GBP");
        // The error raised by the click is caught by guarded and lands in the recorded messages,
        // so the test can go on and look at the state it left.
        guarded([&] { h.Command1_Click(); });
        QCOMPARE(ui->texts(), QStringList{"Error #  75 was generated by Orvane\rPath/File access error: " +
                                          folder->file("acudemo.ini") +
                                          "\racudemo.ini is read-only, so the currency unit could not be "
                                          "saved. Make the file writable and try again."});
        QVERIFY(forms::isLoaded<Price>());
        QCOMPARE(AppSettings.CurrencyUnit, QString("CHF"));
        // The table must not run ahead of the file: a failed write to acudemo.ini leaves no GBP in
        // the doctor row either.
        QCOMPARE(doctorRows(*folder), QString("-|-|-|-|-|-|-|-|-|-|-|-|-|CHF"));
        QCOMPARE(folder->readFile("acudemo.ini"), QByteArray("1,0,CHF\r\n"));
    }

    void managementItemsOpenTheWindows() {
        folder = openInvoiceFolder();
        ResetProgramState();
        ui = std::make_unique<FakeUi>();
        // Has to come before the menu clicks: the main window opens the other windows through this
        // registry.
        RegisterAllWindows();
        Acup& a = Acup::instance();
        a.MDIForm_Load(folder->path());
        // Each handler adds what it sees while its window is open, and the list is compared after
        // all three clicks. A window that doesn't open, or opens out of turn, therefore shows as a
        // missing or misplaced entry.
        QStringList seen;
        ui->onModal("mana_inv", [&](Form& f) {
            auto* inv = dynamic_cast<mana_inv*>(&f);
            // Inside the handler a failed QVERIFY leaves only the lambda, not the test; the
            // failure is recorded all the same.
            QVERIFY(inv);
            seen << f.caption() << QString::number(inv->Combo1->count()) << inv->NextInvoiceNo;
        });
        ui->onModal("doc_data", [&](Form& f) {
            QVERIFY(dynamic_cast<doc_data*>(&f));
            seen << f.caption();
        });
        ui->onModal("Price", [&](Form& f) {
            auto* p = dynamic_cast<Price*>(&f);
            QVERIFY(p);
            seen << f.caption() << p->Text4->text();
        });
        a.inv_Click();
        a.doc_Click();
        a.se_Click();
        // Three entries come from the invoice window, one from Doctor Information and two from the
        // currency window.
        QCOMPARE(seen, (QStringList{"Management Invoice", "4", "13", "Doctor Information",
                                    "Setup Currency Unit", "EUR"}));
        QVERIFY(ui->messages.empty());
    }

    // What needs the settings and print store says, when used, that the store cannot be used (a
    // damaged one, left alone since the start-up) or is read-only (when it must write there).
    void practiceStoreThatCannotBeUsedIsNamedByEachUse_data() {
        // The numbers in the reports are SQLite's own result codes, 26 for a file that is not a
        // database and 8 for a write to a read-only one. Each kind has one text that all four uses
        // below must repeat.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("report");
        QTest::newRow("not a database")
            << "not a database"
            << "Error #  26 was generated by SQLite\rmanainv.MDB is not a database: the file is damaged or "
               "is "
               "another kind of file. Printing, invoices, Doctor Information and Set Currency Unit need this "
               "file: repair or replace it, then start Orvane again.";
        QTest::newRow("read-only") << "read-only"
                                   << "Error #  8 was generated by SQLite\rmanainv.MDB is read-only, so "
                                      "nothing can be saved in it. Make the file writable and try again.";
    }
    void practiceStoreThatCannotBeUsedIsNamedByEachUse() {
        QFETCH(QString, kind);
        QFETCH(QString, report);
        folder = openInvoiceFolder();
        const QString practice = folder->file("manainv.MDB");
        if (kind == "read-only")
            QVERIFY(QFile::setPermissions(practice, QFile::ReadOwner | QFile::ReadGroup));
        else
            folder->writeFile("manainv.MDB", QByteArray(3000, '\x11'));
        // Compared again at the end: none of the uses may change the store, and a damaged file
        // must not be replaced by a new one.
        const QByteArray before = folder->readFile("manainv.MDB");
        ResetProgramState();
        ui = std::make_unique<FakeUi>();
        RegisterAllWindows();
        ui->onModal("Acutitle", [](Form& f) { f.Unload(); });
        Acup& a = Acup::instance();
        a.MDIForm_Load(folder->path());
        // The start-up gets through with either kind of store; only the later uses fail.
        QVERIFY(a.isVisible());
        // Drops what the start-up reported, so the counts below hold just one report for each use.
        ui->messages.clear();

        // Doctor Information: a damaged store does not open the window, a read-only one refuses OK.
        ui->onModal("doc_data",
                    [](Form& f) { guarded([&] { static_cast<doc_data&>(f).Command2_Click(); }); });
        guarded([&] { a.doc_Click(); });
        QCOMPARE(ui->texts(), QStringList{report});
        QCOMPARE(forms::isLoaded<doc_data>(), kind == "read-only");
        // With the read-only store the window is still loaded after its failed OK, so it is taken
        // away before the next use.
        forms::unload<doc_data>();
        // Set Currency Unit: the window stays open and the unit in force is kept.
        Price& p = forms::get<Price>();
        p.Text4->setText("CHF");
        guarded([&] { p.Command1_Click(); });
        QCOMPARE(ui->texts(), (QStringList{report, report}));
        QVERIFY(forms::isLoaded<Price>());
        QCOMPARE(AppSettings.CurrencyUnit, QString("EUR"));
        // The settings file is writable here, yet it must keep EUR: when the table can't take the
        // unit, the file may not get it either.
        QCOMPARE(folder->readFile("acudemo.ini"), QByteArray("1,0,EUR\r\n"));
        p.Unload();
        // The invoice window does not open.
        guarded([&] { a.inv_Click(); });
        QCOMPARE(ui->texts(), (QStringList{report, report, report}));
        // Holds for the read-only store as well: the invoice window needs to write before it is
        // shown, or it would have opened there.
        QVERIFY(!ui->modalShown.contains("mana_inv"));
        // A print through its staging table.
        guarded([&] { PrintThroughStagingTable({"result", {"PatientName"}, {{"Ann Lee"}}, "Result.rpt"}); });
        // The fourth report is in full like the first: an error already reported is not held back
        // on later uses.
        QCOMPARE(ui->texts(), (QStringList{report, report, report, report}));
        QCOMPARE(folder->readFile("manainv.MDB"), before);
    }
};

QTEST_MAIN(TestPractitioner)
#include "test_practitioner.moc"
