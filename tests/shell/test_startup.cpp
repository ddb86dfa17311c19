// The start-up, the login, the password change and the settings toggles of the main window.
#include "controls/chameleonButton.h"
#include "platform/sqlite/database.h"
#include "shared/program_state.h"
#include "shell/Acup.h"
#include "shell/Acutitle.h"
#include "shell/PASS.h"
#include "shell/conf_form.h"
#include "shell/newp_Form.h"
#include "stores/case_history.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {
// Starts the program on a folder; false when the start-up ended the program.
bool start(const QString& dir) {
    try {
        Acup::instance().MDIForm_Load(dir);
        return true;
    } catch (const ProgramExit&) {
        return false;
    }
}

void click(chameleonButton* b) {
    emit b->Click();
}

// The user types a password into the prompt and presses OK.
std::function<void(Form&)> typePassword(const QString& text) {
    return [text](Form& f) {
        auto& p = static_cast<PASS&>(f);
        p.Text1->setText(text);
        click(p.Command1);
    };
}

// The user fills in the change-password window and presses OK.
std::function<void(Form&)> changeTo(const QString& oldPassword, const QString& newPassword) {
    return [oldPassword, newPassword](Form& f) {
        auto& n = static_cast<newp_Form&>(f);
        n.oldp_Text->setText(oldPassword);
        n.newp_Text->setText(newPassword);
        click(n.ok_Command);
    };
}

// The user types the confirmation and presses OK.
std::function<void(Form&)> confirmWith(const QString& text) {
    return [text](Form& f) {
        auto& c = static_cast<conf_form&>(f);
        c.conf_text->setText(text);
        click(c.ok_Command);
    };
}

const QString kPatientRow =
    QStringLiteral("INSERT INTO Patients (CaseID, FirstName, LastName, Sex, DiagDate, DiseaseName, Pmark) "
                   "VALUES ('100001', 'Ann', 'Lee', 'Female', '2026-01-05', 'Headache', '3');");

QString doctorUnits(const TempProgramFolder& folder) {
    db::Database d;
    d.open(folder.file("manainv.MDB"));
    QStringList units;
    for (const auto& r : d.rows("SELECT PriceUnit FROM doctor ORDER BY rowid"))
        units << r[0].toString();
    return units.join(',');
}
} // namespace

class TestStartup : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() {
        resetProgram();
        Acup::destroyInstance();
    }

    void passwordPromptComesBeforeTheMainWindowAndTheSplashAfter() {
        TempProgramFolder folder({.demo = "1,0,EUR", .password = "lotus"});
        FakeUi ui;
        bool mainVisibleAtPrompt = true, mainVisibleAtSplash = false;
        ui.onModal("PASS", [&](Form& f) {
            mainVisibleAtPrompt = Acup::instance().isVisible();
            auto& p = static_cast<PASS&>(f);
            p.Text1->setText("lot");
            QCOMPARE(p.Text1->displayText(), QStringLiteral("***")); // every character shows as "*"
            typePassword("lotus")(f);
        });
        ui.onModal("Acutitle", [&](Form& f) {
            mainVisibleAtSplash = Acup::instance().isVisible();
            click(static_cast<Acutitle&>(f).Command1);
        });
        QVERIFY(start(folder.path()));
        QCOMPARE(ui.modalShown, (QStringList{"PASS", "Acutitle"}));
        QVERIFY(!mainVisibleAtPrompt);
        QVERIFY(mainVisibleAtSplash);
        QVERIFY(!Acup::instance().Np->isChecked());
        QCOMPARE(AppSettings.EnteredPassword, QStringLiteral("lotus"));
        QVERIFY(!forms::isLoaded<PASS>() && !forms::isLoaded<Acutitle>());
        QVERIFY(ui.messages.empty());
        QCOMPARE(SelectionClock.UsePresentTime, qint16(-1));
        QCOMPARE(AppSettings.AppDir, QDir::cleanPath(folder.path()));
    }

    void promptDecision_data() {
        QTest::addColumn<QString>("demo");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("prompt");
        QTest::addColumn<bool>("npChecked");
        QTest::newRow("field 2 is 1") << "0,1,EUR"
                                      << "lotus" << false << true;
        QTest::newRow("field 2 is any other text") << "0,yes,EUR"
                                                   << "lotus" << false << true;
        QTest::newRow("field 2 is 0, empty password") << "0,0,EUR"
                                                      << "" << false << false;
        QTest::newRow("field 2 is 0, password set") << "0,0,EUR"
                                                    << "lotus" << true << false;
    }
    void promptDecision() {
        QFETCH(QString, demo);
        QFETCH(QString, password);
        QFETCH(bool, prompt);
        QFETCH(bool, npChecked);
        TempProgramFolder folder({.demo = demo, .password = password});
        FakeUi ui;
        ui.onModal("PASS", typePassword(password));
        QVERIFY(start(folder.path()));
        QCOMPARE(ui.modalShown.contains("PASS"), prompt);
        QCOMPARE(Acup::instance().Np->isChecked(), npChecked);
    }

    void herbNameCaption_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("mode");
        QTest::newRow("0") << "0"
                           << "Set Latin Herb in Reports"
                           << "0";
        QTest::newRow("1") << "1"
                           << "Set Pin &Yin Herb in Reports"
                           << "1";
        QTest::newRow("2") << "2"
                           << "Set Pin &Yin Herb in Reports"
                           << "1";
    }
    void herbNameCaption() {
        QFETCH(QString, file);
        QFETCH(QString, caption);
        QFETCH(QString, mode);
        TempProgramFolder folder({.herbName = file});
        FakeUi ui;
        QVERIFY(start(folder.path()));
        QCOMPARE(Acup::instance().Ph->text(), caption);
        QCOMPARE(AppSettings.HerbNameMode, mode);
    }

    void doctorSeededOnlyWhenEmpty() {
        {
            TempProgramFolder folder({.demo = "0,1,EUR"});
            FakeUi ui;
            QVERIFY(start(folder.path()));
            QCOMPARE(doctorUnits(folder), QStringLiteral("EUR"));
            QCOMPARE(AppSettings.CurrencyUnit, QStringLiteral("EUR"));
            cleanup();
        }
        TempProgramFolder folder(
            {.demo = "0,1,EUR",
             .fixtureSql = {{"manainv.MDB", "INSERT INTO doctor (PriceUnit) VALUES ('USD');"}}});
        FakeUi ui;
        QVERIFY(start(folder.path()));
        QCOMPARE(doctorUnits(folder), QStringLiteral("USD"));
        QCOMPARE(AppSettings.CurrencyUnit, QStringLiteral("EUR"));
    }

    void caseTableEmptyFlag() {
        {
            TempProgramFolder folder;
            FakeUi ui;
            QVERIFY(start(folder.path()));
            QCOMPARE(AppSettings.CaseTableEmpty, qint16(1));
            cleanup();
        }
        TempProgramFolder folder({.fixtureSql = {{"his_case.MDB", kPatientRow}}});
        FakeUi ui;
        QVERIFY(start(folder.path()));
        QCOMPARE(AppSettings.CaseTableEmpty, qint16(0));
        QVERIFY(DataHandles.CaseDb && DataHandles.KnowledgeDb);
        QVERIFY(ImageStores.ImageStoreConnection && ImageStores.PictureStoreConnection);
    }

    void secondInstanceEndsAtOnce() {
        TempProgramFolder folder;
        FakeUi ui;
        ui.system.otherInstanceRunning = true;
        QVERIFY(!start(folder.path()));
        QCOMPARE(ui.texts(), QStringList{"Orvane already run!"});
        QCOMPARE(ui.messages[0].style, 64);
        QVERIFY(!DataHandles.KnowledgeDb);
        QCOMPARE(ui.system.exits.size(), 1);
    }

    // Only a lock held by a running copy says "already run"; a folder where the lock cannot be
    // made is named with the reason, and the start-up ends before anything is opened.
    void programFolderThatCannotBeWritten() {
        TempProgramFolder folder;
        FakeUi ui;
        ui.system.lockFailure = "Permission denied";
        QVERIFY(!start(folder.path()));
        QCOMPARE(ui.texts(), QStringList{"Orvane can not use its program folder " +
                                         QDir::toNativeSeparators(QDir::cleanPath(folder.path())) +
                                         ": Permission denied."});
        QCOMPARE(ui.messages[0].style, vbCritical);
        QVERIFY(!DataHandles.KnowledgeDb);
        QCOMPARE(ui.system.exits.size(), 1);
    }

    // What an interrupted backup or restore left: the join file and an unfinished snapshot go, a
    // finished safety copy is kept under its date and the user is told once where; the database's
    // own journal is SQLite's and stays.
    void leftoversOfAnInterruptedBackupOrRestore_data() {
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QStringList>("after"); // besides the program's own files
        QTest::addColumn<bool>("told");
        QTest::newRow("nothing") << QStringList() << QStringList() << false;
        QTest::newRow("a finished safety copy")
            << QStringList{"his_case.bak"} << QStringList{"his_case 2026-12-11 09.30.00.bak"} << true;
        QTest::newRow("a safety copy and a partial join file")
            << QStringList{"his_case.bak", "his_case.tep"} << QStringList{"his_case 2026-12-11 09.30.00.bak"}
            << true;
        QTest::newRow("an unfinished snapshot")
            << QStringList{"his_case.bak", "his_case.bak-journal"} << QStringList() << false;
        QTest::newRow("a partial join file") << QStringList{"his_case.tep"} << QStringList() << false;
        QTest::newRow("a copy kept before under the same date")
            << QStringList{"his_case.bak", "his_case 2026-12-11 09.30.00.bak"}
            << QStringList{"his_case 2026-12-11 09.30.00 (2).bak", "his_case 2026-12-11 09.30.00.bak"}
            << true;
        // A journal whose header a killed write never finished: SQLite ignores it, the open removes it.
        QTest::newRow("the database's journal")
            << QStringList{"his_case.MDB-journal"} << QStringList{} << false;
    }
    void leftoversOfAnInterruptedBackupOrRestore() {
        QFETCH(QStringList, left);
        QFETCH(QStringList, after);
        QFETCH(bool, told);
        TempProgramFolder folder({.fixtureSql = {{"his_case.MDB", kPatientRow}}});
        const QStringList own = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
        const QByteArray copy = folder.readFile("his_case.MDB");
        const QDateTime made(QDate(2026, 12, 11), QTime(9, 30));
        for (const QString& name : left) {
            // A journal of the database is an empty one, which SQLite ignores.
            folder.writeFile(name, name.endsWith("MDB-journal") ? QByteArray() : copy);
            QFile f(folder.file(name));
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(made, QFileDevice::FileModificationTime));
        }
        {
            FakeUi ui;
            QVERIFY(start(folder.path()));
            if (told) {
                QCOMPARE(ui.texts(),
                         QStringList{
                             "A backup or restore of the case database was interrupted. The copy "
                             "of the cases it had made is kept as " +
                             QDir::toNativeSeparators(QDir::cleanPath(folder.path()) + "/" + after.first()) +
                             "."});
                QCOMPARE(ui.messages[0].style, vbInformation);
                QCOMPARE(folder.readFile(after.first()), copy);
            } else {
                QVERIFY(ui.messages.empty());
            }
            QStringList files = own + after;
            files.removeDuplicates();
            files.sort();
            QCOMPARE(QDir(folder.path()).entryList(QDir::Files, QDir::Name), files);
            QCOMPARE(AppSettings.CaseTableEmpty, qint16(0));
            cleanup();
        }
        // Told once: the next start finds nothing to tell.
        FakeUi ui;
        QVERIFY(start(folder.path()));
        QVERIFY(ui.messages.empty());
    }

    void singleInstanceLock() {
        TempProgramFolder folder;
        SystemServices real;
        QCOMPARE(real.acquireSingleInstance(folder.path()).result, InstanceLock::Acquired);
        // A folder where no file can be made is not "already run".
        const InstanceLock missing = real.acquireSingleInstance(folder.file("no such folder"));
        QCOMPARE(missing.result, InstanceLock::Failed);
        QCOMPARE(missing.reason, QString("No such file or directory"));
    }

    void login_data() {
        QTest::addColumn<QStringList>("typed"); // "<cancel>" presses Cancel
        QTest::addColumn<bool>("started");
        QTest::addColumn<int>("wrongMessages");
        QTest::newRow("right at once") << QStringList{"lotus"} << true << 0;
        QTest::newRow("wrong then right") << QStringList{"x", "lotus"} << true << 1;
        QTest::newRow("right at the third") << QStringList{"x", "y", "lotus"} << true << 2;
        QTest::newRow("three wrong") << QStringList{"x", "y", "z"} << false << 3;
        QTest::newRow("letter case counts") << QStringList{"Lotus", "LOTUS", "lotuS"} << false << 3;
        QTest::newRow("cancel") << QStringList{"<cancel>"} << false << 0;
        QTest::newRow("cancel at second prompt") << QStringList{"x", "<cancel>"} << false << 1;
    }
    void login() {
        QFETCH(QStringList, typed);
        QFETCH(bool, started);
        QFETCH(int, wrongMessages);
        TempProgramFolder folder({.demo = "0,0,EUR", .password = "lotus"});
        FakeUi ui;
        for (const QString& t : typed) {
            if (t == "<cancel>")
                ui.onModal("PASS", [](Form& f) { click(static_cast<PASS&>(f).Command2); });
            else
                ui.onModal("PASS", [t](Form& f) {
                    auto& p = static_cast<PASS&>(f);
                    QVERIFY(p.Text1->text().isEmpty()); // every prompt is fresh
                    p.Text1->setText(t);
                    click(p.Command1);
                });
        }
        QCOMPARE(start(folder.path()), started);
        QCOMPARE(ui.texts(), QStringList(wrongMessages, "Password Wrong!"));
        QCOMPARE(ui.modalShown.size(), typed.size());
        if (!started) QCOMPARE(ui.system.exits.size(), 1);
    }

    void enterInThePromptIsOk() {
        TempProgramFolder folder({.demo = "0,0,EUR", .password = ""});
        FakeUi ui;
        // An empty stored password asks nothing; store one and use Enter with an empty box too.
        folder.writeFile("acup.ini", "\"It's Important:lotus@Don't delete it\"\r\n");
        ui.onModal("PASS", [](Form& f) {
            auto& p = static_cast<PASS&>(f);
            p.Text1->setFocus();
            QTest::keyClick(p.Text1, Qt::Key_Return); // empty entry compared like any other
        });
        ui.onModal("PASS", [](Form& f) {
            auto& p = static_cast<PASS&>(f);
            QTest::keyClicks(p.Text1, "lotus");
            QTest::keyClick(p.Text1, Qt::Key_Return);
        });
        QVERIFY(start(folder.path()));
        QCOMPARE(ui.texts(), QStringList{"Password Wrong!"});
    }

    void badSettingsFilesEndTheStartUp_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("contents"); // empty: the file is removed
        QTest::addColumn<QString>("report");
        QTest::newRow("acudemo.ini missing")
            << "acudemo.ini" << QByteArray() << "Error #  53 was generated by Orvane\r";
        QTest::newRow("acudemo.ini short")
            << "acudemo.ini" << QByteArray("1,0\r\n") << "Error #  62 was generated by Orvane\r";
        QTest::newRow("acup.ini missing")
            << "acup.ini" << QByteArray() << "Error #  53 was generated by Orvane\r";
        QTest::newRow("acup.ini malformed")
            << "acup.ini" << QByteArray("\"no separator\"\r\n") << "Error #  5 was generated by Orvane\r";
        QTest::newRow("herbname.ini missing")
            << "herbname.ini" << QByteArray() << "Error #  53 was generated by Orvane\r";
    }
    void badSettingsFilesEndTheStartUp() {
        QFETCH(QString, file);
        QFETCH(QByteArray, contents);
        QFETCH(QString, report);
        TempProgramFolder folder({.demo = "0,1,EUR"});
        if (contents.isEmpty())
            QFile::remove(folder.file(file));
        else
            folder.writeFile(file, contents);
        FakeUi ui;
        QVERIFY(!start(folder.path()));
        QCOMPARE(ui.messages.size(), size_t(1));
        QVERIFY2(ui.lastText().startsWith(report), qPrintable(ui.lastText()));
        QVERIFY(ui.lastText().contains(file));
        QCOMPARE(ui.system.exits.size(), 1);
    }

    void missingHerbNameAfterAGoodPasswordStillEnds() {
        TempProgramFolder folder({.demo = "0,0,EUR", .password = "lotus"});
        QFile::remove(folder.file("herbname.ini"));
        FakeUi ui;
        ui.onModal("PASS", typePassword("lotus"));
        QVERIFY(!start(folder.path()));
        QCOMPARE(ui.messages.size(), size_t(1));
        QVERIFY(ui.lastText().startsWith("Error #  53 was generated by Orvane\r"));
    }

    void storeThatIsNotADatabaseIsNamedAndKept() {
        TempProgramFolder folder;
        const QByteArray access =
            QByteArray("\x00\x01\x00\x00Standard Jet DB", 19) + QByteArray(4000, '\x11');
        folder.writeFile("basicdat.MDB", access);
        FakeUi ui;
        QVERIFY(!start(folder.path()));
        QCOMPARE(ui.messages.size(), size_t(1));
        QVERIFY2(ui.lastText().contains("basicdat.MDB"), qPrintable(ui.lastText()));
        QCOMPARE(folder.readFile("basicdat.MDB"), access);
        QVERIFY(!DataHandles.KnowledgeDb);
    }

    void missingStoreIsNotCreated() {
        TempProgramFolder folder;
        QFile::remove(folder.file("his_case.MDB"));
        FakeUi ui;
        QVERIFY(!start(folder.path()));
        QVERIFY(ui.lastText().contains("his_case.MDB"));
        QVERIFY(!QFile::exists(folder.file("his_case.MDB")));
    }

    // --- password change ------------------------------------------------------------------
    void passwordChange() {
        TempProgramFolder folder({.password = "lotus"});
        AppSettings.AppDir = folder.path();
        FakeUi ui;
        ui.onModal("newp_Form", changeTo("lotus", "plum blossom"));
        ui.onModal("conf_form", confirmWith("plum blossom"));
        Acup::instance().Cp_Click();
        QVERIFY(ui.messages.empty());
        QCOMPARE(folder.readFile("acup.ini"),
                 QByteArray("\"It's Important:plum blossom@Don't delete it\"\r\n"));
        QVERIFY(!forms::isLoaded<newp_Form>() && !forms::isLoaded<conf_form>());
    }

    void wrongOldPasswordKeepsTheWindow() {
        TempProgramFolder folder({.password = "lotus"});
        AppSettings.AppDir = folder.path();
        FakeUi ui;
        ui.onModal("newp_Form", [&](Form& f) {
            auto& n = static_cast<newp_Form&>(f);
            n.oldp_Text->setText("Lotus");
            n.newp_Text->setText("new");
            click(n.ok_Command);
            QCOMPARE(ui.texts(), QStringList{"Password Error! Input Again!"});
            QVERIFY(forms::isLoaded<newp_Form>() && n.isShown());
            QCOMPARE(n.oldp_Text->text(), QStringLiteral("Lotus"));
            QCOMPARE(n.newp_Text->text(), QStringLiteral("new"));
            click(n.cancel_Command);
        });
        Acup::instance().Cp_Click();
        QCOMPARE(ui.modalShown, QStringList{"newp_Form"});
        QCOMPARE(folder.readFile("acup.ini"), QByteArray("\"It's Important:lotus@Don't delete it\"\r\n"));
    }

    void confirmationMismatchReturnsWithBoxesAsTyped() {
        TempProgramFolder folder({.password = "lotus"});
        AppSettings.AppDir = folder.path();
        FakeUi ui;
        ui.onModal("newp_Form", changeTo("lotus", "abc"));
        ui.onModal("conf_form", confirmWith("abd"));
        ui.onModal("newp_Form", [&](Form& f) {
            auto& n = static_cast<newp_Form&>(f);
            QCOMPARE(ui.texts(), QStringList{"New password Error!"});
            QCOMPARE(n.oldp_Text->text(), QStringLiteral("lotus"));
            QCOMPARE(n.newp_Text->text(), QStringLiteral("abc"));
            click(n.ok_Command); // the whole change again, from the old-password check
        });
        ui.onModal("conf_form", [](Form& f) {
            auto& c = static_cast<conf_form&>(f);
            QVERIFY(c.conf_text->text().isEmpty()); // loaded afresh
            c.conf_text->setText("abc");
            click(c.ok_Command);
        });
        Acup::instance().Cp_Click();
        QCOMPARE(ui.modalShown, (QStringList{"newp_Form", "conf_form", "newp_Form", "conf_form"}));
        QCOMPARE(folder.readFile("acup.ini"), QByteArray("\"It's Important:abc@Don't delete it\"\r\n"));
        QVERIFY(!forms::isLoaded<newp_Form>() && !forms::isLoaded<conf_form>());
    }

    void confirmationCancelWritesNothing() {
        TempProgramFolder folder({.password = "lotus"});
        AppSettings.AppDir = folder.path();
        FakeUi ui;
        ui.onModal("newp_Form", changeTo("lotus", "abc"));
        ui.onModal("conf_form", [](Form& f) { f.close(); }); // title bar takes the Cancel path
        Acup::instance().Cp_Click();
        QVERIFY(!forms::isLoaded<newp_Form>() && !forms::isLoaded<conf_form>());
        QCOMPARE(folder.readFile("acup.ini"), QByteArray("\"It's Important:lotus@Don't delete it\"\r\n"));
    }

    void unstorablePasswordIsRefused_data() {
        QTest::addColumn<QString>("password");
        QTest::newRow("at sign") << "ab@cd";
        QTest::newRow("double quote") << "ab\"cd";
    }
    void unstorablePasswordIsRefused() {
        QFETCH(QString, password);
        TempProgramFolder folder({.password = "lotus"});
        AppSettings.AppDir = folder.path();
        FakeUi ui;
        ui.onModal("newp_Form", [&](Form& f) {
            auto& n = static_cast<newp_Form&>(f);
            n.oldp_Text->setText("lotus");
            n.newp_Text->setText(password);
            click(n.ok_Command);
            QCOMPARE(ui.texts(), QStringList{"A password can not contain \" or @. Please input again!"});
            click(n.cancel_Command);
        });
        Acup::instance().Cp_Click();
        QVERIFY(!ui.modalShown.contains("conf_form"));
        QCOMPARE(folder.readFile("acup.ini"), QByteArray("\"It's Important:lotus@Don't delete it\"\r\n"));
    }

    void emptyNewPasswordMeansNoPrompt() {
        TempProgramFolder folder({.demo = "0,0,EUR", .password = "lotus"});
        AppSettings.AppDir = folder.path();
        {
            FakeUi ui;
            ui.onModal("newp_Form", [](Form& f) {
                auto& n = static_cast<newp_Form&>(f);
                n.oldp_Text->setText("lotus");
                click(n.ok_Command);
            });
            ui.onModal("conf_form", [](Form& f) { click(static_cast<conf_form&>(f).ok_Command); });
            Acup::instance().Cp_Click();
        }
        cleanup();
        FakeUi ui;
        QVERIFY(start(folder.path()));
        QVERIFY(!ui.modalShown.contains("PASS"));
    }

    void missingPasswordFileInTheChangeWindow() {
        TempProgramFolder folder;
        AppSettings.AppDir = folder.path();
        QFile::remove(folder.file("acup.ini"));
        FakeUi ui;
        ui.onModal("newp_Form", [&](Form& f) {
            auto& n = static_cast<newp_Form&>(f);
            click(n.ok_Command);
            QVERIFY(ui.lastText().startsWith("Error #  53 was generated by Orvane\r"));
            QVERIFY(n.isShown());
            click(n.cancel_Command);
        });
        Acup::instance().Cp_Click();
        QVERIFY(!QFile::exists(folder.file("acup.ini")));
    }

    // --- toggles ----------------------------------------------------------------------------
    void noPasswordToggleRewritesFieldTwoOnly() {
        TempProgramFolder folder({.demo = "1,1,EUR"});
        FakeUi ui;
        ui.onModal("Acutitle", [](Form& f) { click(static_cast<Acutitle&>(f).Command1); });
        QVERIFY(start(folder.path()));
        Acup& a = Acup::instance();
        QVERIFY(a.Np->isChecked());
        a.Np->trigger();
        QCOMPARE(folder.readFile("acudemo.ini"), QByteArray("1,0,EUR\r\n"));
        QVERIFY(!a.Np->isChecked());
        a.Np->trigger();
        QCOMPARE(folder.readFile("acudemo.ini"), QByteArray("1,1,EUR\r\n"));
        QVERIFY(a.Np->isChecked());
        // A missing file: the error report, and the check mark stays.
        QFile::remove(folder.file("acudemo.ini"));
        a.Np->trigger();
        QVERIFY2(ui.lastText().startsWith("Error #  53 was generated by Orvane\r"),
                 qPrintable(ui.lastText()));
        QVERIFY(a.Np->isChecked());
    }

    void herbNameToggleWritesFirst() {
        TempProgramFolder folder({.herbName = "0"});
        FakeUi ui;
        QVERIFY(start(folder.path()));
        Acup& a = Acup::instance();
        a.Ph->trigger();
        QCOMPARE(a.Ph->text(), QStringLiteral("Set Pin Yin Herb in Reports"));
        QCOMPARE(AppSettings.HerbNameMode, QStringLiteral("1"));
        QCOMPARE(folder.readFile("herbname.ini"), QByteArray("1\r\n"));
        a.Ph->trigger();
        QCOMPARE(a.Ph->text(), QStringLiteral("Set Latin Herb in Reports"));
        QCOMPARE(AppSettings.HerbNameMode, QStringLiteral("0"));
        QCOMPARE(folder.readFile("herbname.ini"), QByteArray("0\r\n"));
        // A write that fails changes nothing.
        QFile::remove(folder.file("herbname.ini"));
        QDir(folder.path()).mkdir("herbname.ini");
        a.Ph->trigger();
        QCOMPARE(ui.messages.size(), size_t(1));
        QCOMPARE(a.Ph->text(), QStringLiteral("Set Latin Herb in Reports"));
        QCOMPARE(AppSettings.HerbNameMode, QStringLiteral("0"));
    }

    // The program's own icon is set once for the application, so every window carries it.
    void everyWindowCarriesTheProgramIcon() {
        TempProgramFolder folder;
        FakeUi ui;
        QVERIFY(start(folder.path()));
        const QIcon icon = QApplication::windowIcon();
        QCOMPARE(icon.availableSizes().size(), 7);
        const QImage small = icon.pixmap(16, 16).toImage();
        QVERIFY(qAlpha(small.pixel(8, 8)) == 255 && qAlpha(small.pixel(0, 0)) == 0); // drawn, round
        QCOMPARE(Acup::instance().windowIcon().cacheKey(), icon.cacheKey());
        QCOMPARE(forms::get<Acutitle>().windowIcon().cacheKey(), icon.cacheKey());
    }

    void aboutBoxLinks() {
        TempProgramFolder folder;
        FakeUi ui;
        AppSettings.AppDir = folder.path();
        Acutitle& about = forms::get<Acutitle>();
        QVERIFY(!about.Image1->pixmap().isNull());
        QCOMPARE(about.Label1->text(), QStringLiteral(" Orvane Kelbrio  2.5"));
        QCOMPARE(about.Label8->text(), QStringLiteral("Build 200711"));
        about.Label3_MouseMove();
        about.Label7_MouseMove();
        QCOMPARE(about.linkColour(about.Label3), QColor(128, 0, 0));
        QCOMPARE(about.linkColour(about.Label7), QColor(128, 0, 0)); // both until the background
        about.Form_MouseMove();
        QCOMPARE(about.linkColour(about.Label3), about.palette().color(QPalette::Highlight));
        about.Label3_Click();
        about.Label7_Click();
        QCOMPARE(ui.system.openedAddresses.size(), 2);
        QVERIFY(ui.system.openedAddresses[1].startsWith("mailto:"));
        QVERIFY(ui.system.openedAddresses[1].endsWith("?subject=Support"));
    }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
