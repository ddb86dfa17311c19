// The start-up, the login, the password change and the settings changes of the Option menu.
#include "admin/Price.h"
#include "controls/chameleonButton.h"
#include "platform/sqlite/database.h"
#include "platform/system/file_writes.h"
#include "shared/program_state.h"
#include "shared/settings_files.h"
#include "shell/Acup.h"
#include "shell/Acutitle.h"
#include "shell/PASS.h"
#include "shell/conf_form.h"
#include "shell/newp_Form.h"
#include "stores/case_history.h"
#include "stores/picture_stores.h"
#include "stores/practice_db.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Damages a store of the folder: "missing", "not a database" (other bytes), "cut off" (only the
// first half of its pages left), "damaged page" (junk over pages 3 to 5), "no table <name>", "read-only".
void damageStore(const TempProgramFolder& folder, const QString& file, const QString& kind) {
    const QString path = folder.file(file);
    if (kind == "missing") QVERIFY(QFile::remove(path));
    if (kind == "not a database")
        folder.writeFile(file, QByteArray("\x00\x01\x00\x00Standard Jet DB", 19) + QByteArray(8000, '\x11'));
    if (kind.startsWith("no table ")) {
        db::Database d;
        d.open(path);
        d.execScript("DROP TABLE " + kind.mid(9));
    }
    if (kind == "read-only") QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    QFile f(path);
    if (kind == "cut off") {
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.size() >= 2 * 4096);
        QVERIFY(f.resize(f.size() / 4096 / 2 * 4096));
    }
    if (kind == "damaged page") {
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek(2 * 4096));
        f.write(QByteArray(3 * 4096, '\x5a'));
    }
}

QString doctorUnits(const TempProgramFolder& folder) {
    db::Database d;
    d.open(folder.file("manainv.MDB"));
    QStringList units;
    for (const auto& r : d.rows("SELECT PriceUnit FROM doctor ORDER BY rowid"))
        units << r[0].toString();
    return units.join(',');
}

// The settings changes of the Option menu, made as the user makes them: the currency unit GBP, No
// Password toggled, the other herb names, the password "lotus" changed to "plum". A change that
// fails leaves its window up, and the user then closes it.
const QStringList kSettingsChanges{"currency unit", "No Password", "herb names", "password"};
void changeSetting(const QString& change, FakeUi& ui) {
    Acup& a = Acup::instance();
    if (change == "currency unit") {
        Price& p = forms::get<Price>();
        p.Text4->setText("GBP");
        click(p.Command1);
        if (forms::isLoaded<Price>()) click(p.Command2);
    }
    if (change == "No Password") a.Np->trigger();
    if (change == "herb names") a.Ph->trigger();
    if (change == "password") {
        ui.onModal("newp_Form", changeTo("lotus", "plum"));
        ui.onModal("conf_form", [](Form& f) {
            confirmWith("plum")(f);
            if (forms::isLoaded<conf_form>()) click(static_cast<conf_form&>(f).Command1);
        });
        a.Cp_Click();
    }
}
// The settings file a change writes, and how its report names the setting.
QString fileOf(const QString& change) {
    return change == "herb names" ? "herbname.ini" : change == "password" ? "acup.ini" : "acudemo.ini";
}
QString settingOf(const QString& change) {
    if (change == "currency unit") return "the currency unit";
    if (change == "No Password") return "the No Password setting";
    if (change == "herb names") return "the choice of herb names in reports";
    return "the new password";
}

// What the program holds of its settings: in force in the running program, and in its files, the
// program folder's list of files included.
QStringList settingsInForce(const TempProgramFolder& folder) {
    const Acup& a = Acup::instance();
    return {a.Np->isChecked() ? "No Password checked" : "No Password not checked",
            a.Ph->text(),
            AppSettings.HerbNameMode,
            AppSettings.CurrencyUnit,
            doctorUnits(folder),
            SettingsFiles::passwordInForce(),
            folder.readFile("acudemo.ini"),
            folder.readFile("herbname.ini"),
            folder.readFile("acup.ini"),
            QDir(folder.path()).entryList(QDir::Files, QDir::Name).join('|')};
}

// The report of a settings change that the full disk holding its file refused.
QString diskFullReport(const TempProgramFolder& folder, const QString& change) {
    return "Error #  75 was generated by Orvane\rPath/File access error: " + folder.file(fileOf(change)) +
           "\rThe disk holding " + fileOf(change) + " is full, so " + settingOf(change) +
           " could not be saved. Free some space and try again.";
}

// Rows of each settings change with another program's link to his_case.MDB, and its named pipe:
// the columns "change" and "planted" ("pipe", "folder" or the file a link leads to).
void addLinkAndPipeRows() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("planted");
    for (const QString& change : kSettingsChanges) {
        QTest::newRow(qPrintable(change + ", link to his_case.MDB")) << change << "his_case.MDB";
        QTest::newRow(qPrintable(change + ", named pipe")) << change << "pipe";
    }
}

// Fills the disk holding `folder` to its last byte with a file there.
void fillDisk(const QString& folder) {
    QFile filler(QDir(folder).filePath("filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    for (qint64 block = 1 << 16; block > 0; block /= 2)
        while (filler.write(QByteArray(block, 'x')) == block) {
        }
    QCOMPARE(filler.write("x", 1), qint64(-1));
}

// What the start-up's notice adds after it has named a store that the program starts without.
const QString kWithoutPractice =
    "\r\rOrvane starts without this settings and print store: printing, invoices, Doctor Information and "
    "Set Currency Unit can not be used until the file is repaired or replaced and Orvane is started again. "
    "The case records work as usual.";
const QString kWithoutImages =
    "\r\rOrvane starts without this picture store: the meridian charts and the scalp, point, tongue, pulse, "
    "bone-length and extra-channel pictures are not shown. Everything else, the case records included, "
    "works as usual.";
const QString kWithoutPoints = "\r\rOrvane starts without this picture store: the point pictures are not "
                               "shown. Everything else, the case records included, works as usual.";

// How a use of a database names a named pipe that stands where the database keeps its journal.
QString journalIsAPipe(const QString& file) {
    return file + " can not be used: " + file +
           "-journal beside it, where the database keeps its unfinished changes, is a named pipe, not a "
           "file. Remove " +
           file + "-journal (not " + file + " itself) and try again.";
}

// Whether a running copy holds the lock file at `path`: the lock that another copy would take on
// it through a descriptor of its own is refused.
bool lockHeld(const QString& path) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

bool isNamedPipe(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

struct stat statOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// Another user of the machine, who shares a program folder.
constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;

// A copy of the program started by `uid` under the file-creation mask `mask`: the lock it takes on
// `folder`, in a process of its own that then ends without letting go, as a killed copy does (the
// system lets go of the lock, the lock file stays).
InstanceLock lockTakenBy(uid_t uid, const QString& folder, mode_t mask = 022) {
    int out[2];
    if (::pipe(out) != 0) return {InstanceLock::Failed, QStringLiteral("no pipe")};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        ::umask(mask);
        if (uid != ::geteuid() && (::setgid(kOtherGroup) != 0 || ::setuid(uid) != 0)) ::_exit(3);
        SystemServices real;
        const InstanceLock lock = real.acquireSingleInstance(folder);
        const QByteArray said = QByteArray::number(int(lock.result)) + '\n' + lock.reason.toUtf8();
        const bool written = ::write(out[1], said.constData(), size_t(said.size())) == said.size();
        ::_exit(written ? 0 : 4);
    }
    ::close(out[1]);
    QByteArray said;
    char buffer[512];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, n);
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {InstanceLock::Failed, QStringLiteral("the copy ended with %1").arg(status)};
    const qsizetype line = said.indexOf('\n');
    return {InstanceLock::Result(said.left(line).toInt()), QString::fromUtf8(said.mid(line + 1))};
}
} // namespace

class TestStartup : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() {
        FileWrites::setFaultHook({});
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

    // No Password is "1" (no prompt) or "0" (a prompt when a password is stored), after the
    // reader's trimming of blanks around a plain field; anything else is told once and taken as "0".
    // The other two settings keep their values.
    void promptDecision_data() {
        QTest::addColumn<QString>("demo");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("prompt");
        QTest::addColumn<bool>("npChecked");
        QTest::addColumn<QString>("strangeFlag"); // the notice's, empty when there is none
        QTest::newRow("0,1") << "0,1,EUR"
                             << "lotus" << false << true << "";
        QTest::newRow("1,1") << "1,1,EUR"
                             << "lotus" << false << true << "";
        QTest::newRow("1,0, password set") << "1,0,EUR"
                                           << "lotus" << true << false << "";
        QTest::newRow("0,0, empty password") << "0,0,EUR"
                                             << "" << false << false << "";
        QTest::newRow("0,0, password set") << "0,0,EUR"
                                           << "lotus" << true << false << "";
        QTest::newRow("blank before the flag") << "1, 1,EUR"
                                               << "lotus" << false << true << "";
        QTest::newRow("y") << "0,y,EUR"
                           << "lotus" << true << false << "y";
        QTest::newRow("no") << "0,no,EUR"
                            << "lotus" << true << false << "no";
        QTest::newRow("00") << "0,00,EUR"
                            << "lotus" << true << false << "00";
        QTest::newRow("quoted blank kept") << "1,\" 1\",EUR"
                                           << "lotus" << true << false << " 1";
        QTest::newRow("yes, empty password") << "0,yes,EUR"
                                             << "" << false << false << "yes";
    }
    void promptDecision() {
        QFETCH(QString, demo);
        QFETCH(QString, password);
        QFETCH(bool, prompt);
        QFETCH(bool, npChecked);
        QFETCH(QString, strangeFlag);
        TempProgramFolder folder({.demo = demo, .password = password});
        FakeUi ui;
        ui.onModal("PASS", typePassword(password));
        QVERIFY(start(folder.path()));
        QCOMPARE(ui.modalShown.contains("PASS"), prompt);
        QCOMPARE(Acup::instance().Np->isChecked(), npChecked);
        QCOMPARE(ui.texts(), strangeFlag.isEmpty()
                                 ? QStringList()
                                 : QStringList{"The settings file acudemo.ini holds \"" + strangeFlag +
                                               "\" for No Password, which is neither 0 (ask for the "
                                               "password) nor 1 (do not ask).\r\rOrvane asks for the "
                                               "password when one is set. The setting is written anew when "
                                               "No Password is next changed in the Option menu."});
        QCOMPARE(ui.modalShown.contains("Acutitle"), demo.startsWith('1'));
        QCOMPARE(AppSettings.CurrencyUnit, QString("EUR"));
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

    // Only a copy of the program that runs holds the lock: the system lets go of it when that copy
    // ends, however it ends. So whatever a copy that ended left in the file (nothing, junk, a
    // process number that is now another process's, another machine's name) never keeps the
    // program from starting, while a copy that runs still refuses a second one. What stands at the
    // lock's name and is no file is never followed, opened or removed: the start-up names it and
    // ends.
    void singleInstanceLockOverWhatStandsThere_data() {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<QString>("refusal"); // empty: the program starts; else what stands there
        QTest::newRow("empty lock") << "empty"
                                    << "";
        QTest::newRow("junk lock") << "junk"
                                   << "";
        QTest::newRow("lock naming a dead process") << "dead process"
                                                    << "";
        QTest::newRow("lock naming a live unrelated process") << "live process"
                                                              << "";
        QTest::newRow("lock written on another machine") << "another machine"
                                                         << "";
        QTest::newRow("folder") << "folder"
                                << "a folder";
        QTest::newRow("link to a file outside") << "link"
                                                << "a link";
        QTest::newRow("dangling link") << "dangling link"
                                       << "a link";
        QTest::newRow("named pipe") << "pipe"
                                    << "a named pipe";
        // A second name of a file is that file: the lock's lines written into it would overwrite it.
        QTest::newRow("hard link to the case database") << "hard link to the cases"
                                                        << "a second name (a hard link) of another file";
        QTest::newRow("hard link to a file outside") << "hard link outside"
                                                     << "a second name (a hard link) of another file";
        QTest::newRow("second instance while one runs") << "running copy"
                                                        << "already run";
    }
    void singleInstanceLockOverWhatStandsThere() {
        QFETCH(QString, planted);
        QFETCH(QString, refusal);
        TempProgramFolder folder;
        const QString lock = folder.file("orvane.lock");
        QTemporaryDir outside;
        const QString notes = QDir(outside.path()).filePath("notes.txt");
        const QString nothing = QDir(outside.path()).filePath("nothing");
        const QByteArray host = QSysInfo::machineHostName().toUtf8();
        // The process a lock file names, or the copy of the program that runs.
        QProcess other;
        if (planted == "empty") folder.writeFile("orvane.lock", {});
        if (planted == "junk") folder.writeFile("orvane.lock", QByteArray("\x00\xff\x13junk\r\n", 9));
        if (planted == "dead process" || planted == "live process") {
            // Named as a copy of the program named itself: process number, program name, machine.
            const QString program = planted == "dead process" ? "true" : "sleep";
            other.start(program, planted == "dead process" ? QStringList() : QStringList{"60"});
            QVERIFY(other.waitForStarted());
            const QByteArray pid = QByteArray::number(other.processId());
            if (planted == "dead process") QVERIFY(other.waitForFinished());
            folder.writeFile("orvane.lock", pid + '\n' + program.toUtf8() + '\n' + host + '\n');
        }
        if (planted == "another machine") folder.writeFile("orvane.lock", "4242\norvane\nclinic-laptop\n");
        if (planted == "folder") QVERIFY(QDir().mkdir(lock));
        if (planted == "link") {
            QFile f(notes);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("the practitioner's notes\n");
            f.close();
            QVERIFY(QFile::link(notes, lock));
        }
        if (planted == "dangling link") QVERIFY(QFile::link(nothing, lock));
        if (planted == "pipe") QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
        const QByteArray cases = folder.readFile("his_case.MDB");
        if (planted == "hard link to the cases")
            QCOMPARE(::link(QFile::encodeName(folder.file("his_case.MDB")).constData(),
                            QFile::encodeName(lock).constData()),
                     0);
        if (planted == "hard link outside") {
            QFile f(notes);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("the practitioner's notes\n");
            f.close();
            QCOMPARE(::link(QFile::encodeName(notes).constData(), QFile::encodeName(lock).constData()), 0);
        }
        if (planted == "running copy") {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("ORVANE_HOLD_LOCK", folder.path());
            other.setProcessEnvironment(env);
            other.start(QCoreApplication::applicationFilePath(), {"holdTheLockAsARunningCopy"});
            QByteArray said;
            while (!said.contains("held\n") && other.waitForReadyRead(30000))
                said += other.readAllStandardOutput();
            QVERIFY2(said.contains("held\n"), said.constData());
        }

        FakeUi ui;
        ui.system.realLock = true;
        bool started = false;
        if (planted == "pipe")
            QVERIFY2(!WaitedOnPipe(lock, [&] { started = start(folder.path()); }),
                     "the start-up waited on the pipe");
        else
            started = start(folder.path());

        if (refusal.isEmpty()) {
            QCOMPARE(ui.texts(), QStringList());
            QVERIFY(started);
            // Held by this copy now: another copy could not take it.
            QVERIFY(lockHeld(lock));
        } else {
            QCOMPARE(ui.texts(),
                     QStringList{refusal == "already run"
                                     ? QString("Orvane already run!")
                                     : "Orvane can not use its program folder " +
                                           QDir::toNativeSeparators(QDir::cleanPath(folder.path())) +
                                           ": orvane.lock in it is " + refusal +
                                           ", not Orvane's lock file. Remove orvane.lock and "
                                           "start Orvane again."});
            QCOMPARE(ui.messages[0].style, refusal == "already run" ? vbInformation : vbCritical);
            QVERIFY(!started);
            QVERIFY(!DataHandles.KnowledgeDb);
            QCOMPARE(ui.system.exits.size(), 1);
        }
        // What stood there stays as it was.
        const QFileInfo at(lock);
        if (planted == "folder") QVERIFY(at.isDir() && !at.isSymLink());
        if (planted == "link") {
            QCOMPARE(at.symLinkTarget(), notes);
            QFile f(notes);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("the practitioner's notes\n"));
        }
        if (planted == "dangling link") {
            QCOMPARE(at.symLinkTarget(), nothing);
            QVERIFY(!QFileInfo::exists(nothing));
        }
        if (planted == "pipe") QVERIFY(isNamedPipe(lock));
        if (planted.startsWith("hard link")) QCOMPARE(statOf(lock).st_nlink, nlink_t(2));
        QCOMPARE(folder.readFile("his_case.MDB"), cases);
        if (planted == "hard link outside") {
            QFile f(notes);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("the practitioner's notes\n"));
        }
        if (planted == "running copy") {
            // Killed, the copy leaves its lock file behind; the next start takes it over.
            other.kill();
            QVERIFY(other.waitForFinished());
            QVERIFY(QFileInfo::exists(lock));
            cleanup();
            FakeUi again;
            again.system.realLock = true;
            QVERIFY(start(folder.path()));
            QCOMPARE(again.texts(), QStringList());
        }
    }

    // Several users share a program folder. A lock file that the program makes is readable by every
    // user whatever the file-creation mask, so that another user's copy can take it over once the
    // copy that made it has ended; a refusal names its own reason, and a lock file this user may not
    // open at all is named, with what to do.
    void lockOfAFolderSharedByUsers_data() {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<QString>("left");    // what stands at the lock's name before the start
        QTest::addColumn<QString>("refusal"); // empty: the other user's copy takes the lock
        const QString unreadable =
            "orvane.lock in it can not be opened by this user (Permission denied), so it can not be told "
            "whether another copy of Orvane uses this folder. When no copy of Orvane runs, remove "
            "orvane.lock and start Orvane again";
        QTest::newRow("a folder this user may not write, no lock file") << 0755 << "nothing"
                                                                        << "Permission denied";
        QTest::newRow("left by another user's copy made under umask 077") << 0777 << "ended copy, umask 077"
                                                                          << "";
        QTest::newRow("left by another user's copy, in a folder this user may not write")
            << 0755 << "ended copy, umask 022"
            << "";
        QTest::newRow("this user's own lock file with mode 000") << 0777 << "own, mode 000" << unreadable;
        QTest::newRow("another user's lock file only its owner may read")
            << 0777 << "other's, mode 600" << unreadable;
    }
    void lockOfAFolderSharedByUsers() {
        QFETCH(int, folderMode);
        QFETCH(QString, left);
        QFETCH(QString, refusal);
        if (::geteuid() != 0) QSKIP("acting as another user needs root");
        TempProgramFolder folder;
        const QString lock = folder.file("orvane.lock");
        QCOMPARE(::chmod(QFile::encodeName(folder.path()).constData(), mode_t(folderMode)), 0);
        const QByteArray path = QFile::encodeName(lock);
        if (left.startsWith("ended copy")) {
            const InstanceLock first = lockTakenBy(0, folder.path(), left.endsWith("077") ? 077 : 022);
            QCOMPARE(first.result, InstanceLock::Acquired);
            QVERIFY(QFileInfo::exists(lock));
        }
        if (left.startsWith("own") || left.startsWith("other's")) {
            folder.writeFile("orvane.lock", "4242\norvane\nclinic-laptop\n");
            if (left.startsWith("own")) QCOMPARE(::chown(path.constData(), kOtherUser, kOtherGroup), 0);
            QCOMPARE(::chmod(path.constData(), left.endsWith("000") ? 0 : 0600), 0);
        }
        const QByteArray before = QFileInfo::exists(lock) ? folder.readFile("orvane.lock") : QByteArray();

        const InstanceLock second = lockTakenBy(kOtherUser, folder.path());
        QCOMPARE(second.reason, refusal);
        QCOMPARE(second.result, refusal.isEmpty() ? InstanceLock::Acquired : InstanceLock::Failed);
        // Another user's lock file is locked as it stands; nothing is made where nothing was.
        QCOMPARE(QFileInfo::exists(lock), left != "nothing");
        if (left != "nothing") QCOMPARE(folder.readFile("orvane.lock"), before);
        if (left.startsWith("ended copy")) QCOMPARE(statOf(lock).st_mode & 0444, mode_t(0444));
    }

    // The copy of the program that runs while a second one starts, as a process of its own: it
    // takes the lock of the folder in ORVANE_HOLD_LOCK, says "held" and keeps it until it ends.
    void holdTheLockAsARunningCopy() {
        const QString folder = qEnvironmentVariable("ORVANE_HOLD_LOCK");
        if (folder.isEmpty()) QSKIP("the running copy of singleInstanceLockOverWhatStandsThere");
        SystemServices real;
        QCOMPARE(real.acquireSingleInstance(folder).result, InstanceLock::Acquired);
        std::printf("held\n");
        std::fflush(stdout);
        char c = 0;
        while (::read(STDIN_FILENO, &c, 1) > 0) {
        }
    }

    // A named pipe where a database keeps its journal would hold SQLite's open until a writer came.
    // It never holds the start: the database is not used, the pipe is named in plain words and left
    // as it is, and the start-up goes on or ends as it does for any store it cannot use.
    void namedPipeAtAJournalNameAtStartUp_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QString>("withoutIt"); // what the notice adds when the program starts
        QTest::newRow("basicdat.MDB") << "basicdat.MDB" << false << QString();
        QTest::newRow("his_case.MDB") << "his_case.MDB" << false << QString();
        QTest::newRow("manainv.MDB") << "manainv.MDB" << true << QString();
        QTest::newRow("idat.mdb") << "idat.mdb" << true << kWithoutImages;
        QTest::newRow("pdat.mdb") << "pdat.mdb" << true << kWithoutPoints;
    }
    void namedPipeAtAJournalNameAtStartUp() {
        QFETCH(QString, file);
        QFETCH(bool, starts);
        QFETCH(QString, withoutIt);
        TempProgramFolder folder({.fixtureSql = {{"his_case.MDB", kPatientRow}}});
        const QString journal = folder.file(file + "-journal");
        QCOMPARE(::mkfifo(QFile::encodeName(journal).constData(), 0600), 0);
        const QByteArray cases = folder.readFile("his_case.MDB");
        const QByteArray store = folder.readFile(file);
        FakeUi ui;
        bool started = false;
        QVERIFY2(!WaitedOnPipe(journal, [&] { started = start(folder.path()); }),
                 "the start-up waited on the pipe");
        if (starts) {
            QCOMPARE(ui.texts(), QStringList{journalIsAPipe(file) + withoutIt});
            QCOMPARE(ui.messages[0].style, vbExclamation);
        } else {
            QCOMPARE(ui.texts(),
                     QStringList{"Can not open the data file " +
                                 QDir::toNativeSeparators(QDir::cleanPath(folder.path()) + "/" + file) +
                                 "\r" + journalIsAPipe(file)});
            QCOMPARE(ui.messages[0].style, vbCritical);
        }
        QCOMPARE(started, starts);
        QVERIFY(isNamedPipe(journal));
        QCOMPARE(folder.readFile(file), store);
        QCOMPARE(folder.readFile("his_case.MDB"), cases);
    }

    // The same pipe made while the program runs: a database kept open for the run and one opened
    // for each use both name it and hold nothing; once it is removed they are used as before.
    void namedPipeAtAJournalNameWhileRunning_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("his_case.MDB, open for the run") << "his_case.MDB";
        QTest::newRow("manainv.MDB, opened for each use") << "manainv.MDB";
        QTest::newRow("idat.mdb, open for the run") << "idat.mdb";
    }
    void namedPipeAtAJournalNameWhileRunning() {
        QFETCH(QString, file);
        TempProgramFolder folder({.fixtureSql = {{"his_case.MDB", kPatientRow}}});
        FakeUi ui;
        QVERIFY(start(folder.path()));
        const QString journal = folder.file(file + "-journal");
        QCOMPARE(::mkfifo(QFile::encodeName(journal).constData(), 0600), 0);
        // One read of the database, as its windows make it.
        auto use = [&] {
            if (file == "his_case.MDB") QVERIFY(!DataHandles.CaseDb->patientsEmpty());
            if (file == "manainv.MDB")
                QCOMPARE(PracticeDb(AppSettings.AppDir).doctorValues()["PriceUnit"], "EUR");
            if (file == "idat.mdb")
                QVERIFY(ImageStores.ImageStoreConnection->image("no such picture.bmp") == std::nullopt);
        };
        QString failure;
        QVERIFY2(!WaitedOnPipe(journal,
                               [&] {
                                   try {
                                       use();
                                   } catch (const AppError& e) {
                                       failure = QString::number(e.number()) + " " + e.description();
                                   }
                               }),
                 "the read waited on the pipe");
        QCOMPARE(failure, "14 " + journalIsAPipe(file));
        QVERIFY(isNamedPipe(journal));
        QVERIFY(QFile::remove(journal));
        use();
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

    // A settings file that cannot be read never stops the program: the start-up says once which
    // file and why, goes on with what a first start has, and leaves the file as it is; the next
    // change of that setting writes a sound file.
    void unreadableSettingsFileGivesTheFirstStartValues_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("contents"); // "<missing>": the file is removed
        QTest::addColumn<QString>("reason");
        const QByteArray junk("\x00\x01\xfe\xffPK\x03\x04", 9);
        QTest::newRow("acudemo.ini missing")
            << "acudemo.ini" << QByteArray("<missing>") << "the file is missing";
        QTest::newRow("acudemo.ini empty") << "acudemo.ini" << QByteArray() << "it is empty";
        QTest::newRow("acudemo.ini short")
            << "acudemo.ini" << QByteArray("1,1\r\n") << "it holds only 2 of its 3 settings";
        QTest::newRow("acudemo.ini blank unit")
            << "acudemo.ini" << QByteArray("0,1,   \r\n") << "it holds only 2 of its 3 settings";
        QTest::newRow("acudemo.ini empty unit")
            << "acudemo.ini" << QByteArray("0,1,\"\"\r\n") << "it names no currency unit";
        QTest::newRow("acudemo.ini quote never closed")
            << "acudemo.ini" << QByteArray("0,1,\"EUR\r\n")
            << "a setting in it begins with a double quote that is never closed";
        QTest::newRow("acudemo.ini binary") << "acudemo.ini" << junk << "it is not a text file";
        QTest::newRow("acup.ini missing") << "acup.ini" << QByteArray("<missing>") << "the file is missing";
        QTest::newRow("acup.ini no record")
            << "acup.ini" << QByteArray("\"no separator\"\r\n") << "it holds no password record";
        QTest::newRow("acup.ini binary") << "acup.ini" << junk << "it is not a text file";
        QTest::newRow("herbname.ini missing")
            << "herbname.ini" << QByteArray("<missing>") << "the file is missing";
        QTest::newRow("herbname.ini empty") << "herbname.ini" << QByteArray("\r\n") << "it is empty";
        QTest::newRow("herbname.ini binary") << "herbname.ini" << junk << "it is not a text file";
    }
    void unreadableSettingsFileGivesTheFirstStartValues() {
        QFETCH(QString, file);
        QFETCH(QByteArray, contents);
        QFETCH(QString, reason);
        // The readable files name another unit and the Pin Yin names; no password is stored.
        TempProgramFolder folder({.demo = "0,0,USD", .herbName = "1"});
        if (contents == "<missing>")
            QVERIFY(QFile::remove(folder.file(file)));
        else
            folder.writeFile(file, contents);
        FakeUi ui;
        ui.onModal("Acutitle", [](Form& f) { click(static_cast<Acutitle&>(f).Command1); });
        QVERIFY(start(folder.path()));
        QVERIFY(Acup::instance().isVisible());
        QCOMPARE(ui.messages.size(), size_t(1));
        QCOMPARE(ui.messages[0].style, vbExclamation);
        Acup& a = Acup::instance();
        if (file == "acudemo.ini") {
            QCOMPARE(ui.lastText(),
                     "The settings file acudemo.ini can not be read: " + reason +
                         ".\r\rOrvane uses the settings of a first start instead: the about box is shown "
                         "at start-up, the password is asked for when one is set, and the currency unit "
                         "is EUR. The file is written anew when No Password or the currency unit is next "
                         "changed in the Option menu.");
            QCOMPARE(ui.modalShown, QStringList{"Acutitle"});
            QCOMPARE(AppSettings.CurrencyUnit, QString("EUR"));
            QVERIFY(!a.Np->isChecked());
        } else if (file == "acup.ini") {
            QCOMPARE(ui.lastText(), "The password file acup.ini can not be read: " + reason +
                                        ".\r\rOrvane starts without asking for a password. To set one "
                                        "again, use Set Password in the Option menu and leave the old "
                                        "password empty.");
            QCOMPARE(AppSettings.CurrencyUnit, QString("USD"));
        } else {
            QCOMPARE(ui.lastText(), "The settings file herbname.ini can not be read: " + reason +
                                        ".\r\rOrvane shows Latin herb names in reports instead. The file "
                                        "is written anew when the herb names are next changed in the "
                                        "Option menu.");
            QCOMPARE(AppSettings.HerbNameMode, QString("0"));
            QCOMPARE(a.Ph->text(), QString("Set Latin Herb in Reports"));
        }
        QCOMPARE(folder.readFile(file), contents == "<missing>" ? QByteArray() : contents);

        // The next change of the setting writes a sound file, which the next start reads.
        if (file == "acudemo.ini") {
            a.Np->trigger();
            QCOMPARE(folder.readFile(file), QByteArray("1,1,EUR\r\n"));
            QVERIFY(a.Np->isChecked());
        } else if (file == "acup.ini") {
            ui.onModal("newp_Form", changeTo("", "lotus"));
            ui.onModal("conf_form", confirmWith("lotus"));
            a.Cp_Click();
            QCOMPARE(folder.readFile(file), QByteArray("\"It's Important:lotus@Don't delete it\"\r\n"));
        } else {
            a.Ph->trigger();
            QCOMPARE(folder.readFile(file), QByteArray("1\r\n"));
        }
        QCOMPARE(ui.messages.size(), size_t(1));
        cleanup();
        FakeUi again;
        again.onModal("PASS", typePassword("lotus"));
        again.onModal("Acutitle", [](Form& f) { click(static_cast<Acutitle&>(f).Command1); });
        QVERIFY(start(folder.path()));
        QVERIFY(again.messages.empty());
    }

    // A setting that cannot be saved in its read-only file is reported as an access error that
    // says so and names the setting; the setting in force stays as it was on disk.
    void readOnlySettingsFileKeepsTheSettingInForce_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("setting");
        QTest::newRow("No Password") << "acudemo.ini"
                                     << "the No Password setting";
        QTest::newRow("herb names") << "herbname.ini"
                                    << "the choice of herb names in reports";
        QTest::newRow("password") << "acup.ini"
                                  << "the new password";
    }
    void readOnlySettingsFileKeepsTheSettingInForce() {
        QFETCH(QString, file);
        QFETCH(QString, setting);
        TempProgramFolder folder({.demo = "1,1,EUR", .password = "lotus", .herbName = "0"});
        FakeUi ui;
        ui.onModal("Acutitle", [](Form& f) { click(static_cast<Acutitle&>(f).Command1); });
        QVERIFY(start(folder.path()));
        const QByteArray before = folder.readFile(file);
        QVERIFY(QFile::setPermissions(folder.file(file), QFile::ReadOwner | QFile::ReadGroup));
        Acup& a = Acup::instance();
        if (file == "acudemo.ini") a.Np->trigger();
        if (file == "herbname.ini") a.Ph->trigger();
        if (file == "acup.ini") {
            ui.onModal("newp_Form", changeTo("lotus", "plum"));
            ui.onModal("conf_form", [&](Form& f) {
                confirmWith("plum")(f);
                QVERIFY(forms::isLoaded<conf_form>()); // stays up after the report
                click(static_cast<conf_form&>(f).Command1);
            });
            a.Cp_Click();
        }
        QCOMPARE(ui.texts(), QStringList{"Error #  75 was generated by Orvane\rPath/File access error: " +
                                         folder.file(file) + "\r" + file + " is read-only, so " + setting +
                                         " could not be saved. Make the file writable and try again."});
        QCOMPARE(folder.readFile(file), before);
        QVERIFY(a.Np->isChecked());
        QCOMPARE(a.Ph->text(), QString("Set Latin Herb in Reports"));
        QCOMPARE(AppSettings.HerbNameMode, QString("0"));
    }

    // A settings file is replaced only when every system call of its write succeeded: a refused
    // one, at whichever call, is reported (a full disk in plain words), and the settings stay in
    // force and in their files as they were, with nothing left beside them.
    void settingsChangeThatTheSystemRefuses_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("call");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason"); // the system's reason; empty for a full disk
        const QList<QPair<const char*, FileWrites::Call>> calls{{"open", FileWrites::Call::Open},
                                                                {"write", FileWrites::Call::Write},
                                                                {"sync", FileWrites::Call::Sync},
                                                                {"close", FileWrites::Call::Close},
                                                                {"rename", FileWrites::Call::Rename}};
        for (const QString& change : kSettingsChanges)
            for (const auto& [name, call] : calls)
                QTest::newRow(qPrintable(change + ", disk full at " + name))
                    << change << int(call) << ENOSPC << QString();
        QTest::newRow("password, write fails")
            << "password" << int(FileWrites::Call::Write) << EIO << "Input/output error";
        QTest::newRow("currency unit, rename refused")
            << "currency unit" << int(FileWrites::Call::Rename) << EACCES << "Permission denied";
    }
    void settingsChangeThatTheSystemRefuses() {
        QFETCH(QString, change);
        QFETCH(int, call);
        QFETCH(int, error);
        QFETCH(QString, reason);
        TempProgramFolder folder({.demo = "0,0,CHF", .password = "lotus", .herbName = "0"});
        FakeUi ui;
        ui.onModal("PASS", typePassword("lotus"));
        QVERIFY(start(folder.path()));
        const QStringList before = settingsInForce(folder);
        const QString file = fileOf(change);
        const QByteArray fileBefore = folder.readFile(file);
        FileWrites::setFaultHook([=](FileWrites::Call c) { return int(c) == call ? error : 0; });
        changeSetting(change, ui);
        FileWrites::setFaultHook({});
        QCOMPARE(ui.texts(),
                 QStringList{reason.isEmpty()
                                 ? diskFullReport(folder, change)
                                 : "Error #  75 was generated by Orvane\rPath/File access error: " +
                                       folder.file(file) + "\r" + file + " could not be written, so " +
                                       settingOf(change) + " could not be saved (" + reason + ")."});
        QCOMPARE(settingsInForce(folder), before);
        // Once the system lets it, the same change is saved.
        changeSetting(change, ui);
        QCOMPARE(ui.messages.size(), size_t(1));
        QVERIFY(folder.readFile(file) != fileBefore);
    }

    // What stands at the one name that earlier versions wrote a settings file's new copy under
    // ("<file>.orvane-part") before the change no longer matters: a link there to a database or to
    // another settings file, a named pipe or a folder is neither followed, opened, waited on nor
    // removed, and the setting is saved.
    void settingsChangeOverWhatStandsAtItsTemporaryName_data() {
        addLinkAndPipeRows();
        QTest::newRow("No Password, link to herbname.ini") << "No Password"
                                                           << "herbname.ini";
        QTest::newRow("password, link to manainv.MDB") << "password"
                                                       << "manainv.MDB";
        QTest::newRow("herb names, folder") << "herb names"
                                            << "folder";
    }
    void settingsChangeOverWhatStandsAtItsTemporaryName() {
        QFETCH(QString, change);
        QFETCH(QString, planted);
        TempProgramFolder folder({.demo = "0,0,CHF", .password = "lotus", .herbName = "0"});
        FakeUi ui;
        ui.onModal("PASS", typePassword("lotus"));
        QVERIFY(start(folder.path()));
        const QString file = fileOf(change);
        const QString temporary = folder.file(file) + ".orvane-part";
        const QByteArray at = QFile::encodeName(temporary);
        const QString linked = planted == "pipe" || planted == "folder" ? QString() : planted;
        const QByteArray linkedBefore = linked.isEmpty() ? QByteArray() : folder.readFile(linked);
        if (planted == "pipe") QCOMPARE(::mkfifo(at.constData(), 0600), 0);
        if (planted == "folder") QVERIFY(QDir().mkdir(temporary));
        if (!linked.isEmpty()) QVERIFY(QFile::link(folder.file(linked), temporary));
        struct stat standing {};
        QCOMPARE(::lstat(at.constData(), &standing), 0);
        const QStringList before = settingsInForce(folder);
        const QByteArray fileBefore = folder.readFile(file);

        QVERIFY2(!WaitedOnPipe(temporary, [&] { changeSetting(change, ui); }),
                 "the write waited on the pipe");

        if (!linked.isEmpty()) QCOMPARE(folder.readFile(linked), linkedBefore);
        QCOMPARE(ui.texts(), QStringList());
        struct stat st {};
        QCOMPARE(::lstat(at.constData(), &st), 0); // what stands at the name stays
        QCOMPARE(st.st_ino, standing.st_ino);
        QCOMPARE(st.st_mode, standing.st_mode);
        QVERIFY(!QFileInfo(folder.file(file)).isSymLink());
        QVERIFY(folder.readFile(file) != fileBefore);
        QVERIFY(settingsInForce(folder) != before);
    }

    // Another program that puts something in the place of a settings file's new copy once it is
    // written, before it replaces the file (a link to the case history, a named pipe), gets nothing:
    // the change is refused in plain words, the case history and the settings file stay as they
    // were, nothing is left at the new copy's name and nothing waits on the pipe. The same change
    // is saved once nothing interferes.
    void settingsChangeWhoseNewCopyIsReplacedBeforeItsRename_data() { addLinkAndPipeRows(); }
    void settingsChangeWhoseNewCopyIsReplacedBeforeItsRename() {
        QFETCH(QString, change);
        QFETCH(QString, planted);
        TempProgramFolder folder({.demo = "0,0,CHF", .password = "lotus", .herbName = "0"});
        FakeUi ui;
        ui.onModal("PASS", typePassword("lotus"));
        QVERIFY(start(folder.path()));
        const QString file = fileOf(change);
        const auto entries = [&folder] {
            return QDir(folder.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        };
        const QStringList entriesBefore = entries();
        const QStringList before = settingsInForce(folder);
        const QByteArray fileBefore = folder.readFile(file);
        const QByteArray casesBefore = folder.readFile("his_case.MDB");
        QTemporaryDir elsewhere;
        const QString pipe = elsewhere.filePath("pipe");
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        // Just before the rename, the new copy (the one file of its name) gives way to the link or
        // to the pipe (the same pipe, linked).
        QString copy;
        FileWrites::setFaultHook([&](FileWrites::Call call) {
            const QStringList made =
                QDir(folder.path()).entryList({file + "*" + FileWrites::UnfinishedSuffix}, QDir::Files);
            if (call != FileWrites::Call::Rename || made.size() != 1) return 0;
            copy = folder.file(made[0]);
            const QByteArray at = QFile::encodeName(copy);
            if (::unlink(at.constData()) != 0) return 0;
            if (planted == "pipe")
                ::link(QFile::encodeName(pipe).constData(), at.constData());
            else
                QFile::link(folder.file(planted), copy);
            return 0;
        });
        QVERIFY2(!WaitedOnPipe(pipe, [&] { changeSetting(change, ui); }), "the write waited on the pipe");
        FileWrites::setFaultHook({});
        QVERIFY(!copy.isEmpty());

        struct stat st {};
        QCOMPARE(::lstat(QFile::encodeName(folder.file(file)).constData(), &st), 0);
        QVERIFY2(S_ISREG(st.st_mode), "the settings file is no longer a plain file");
        QCOMPARE(folder.readFile("his_case.MDB"), casesBefore);
        QCOMPARE(folder.readFile(file), fileBefore);
        QCOMPARE(ui.texts(), QStringList{"Error #  75 was generated by Orvane\rPath/File access error: " +
                                         folder.file(file) +
                                         "\rAnother program put something else in the "
                                         "place of the new " +
                                         file + " before it replaced the old one, so " + settingOf(change) +
                                         " could not be saved. " + file + " is as it was; try again."});
        QCOMPARE(settingsInForce(folder), before);
        QCOMPARE(entries(), entriesBefore);

        changeSetting(change, ui);
        QCOMPARE(ui.messages.size(), size_t(1));
        QVERIFY(folder.readFile(file) != fileBefore);
        QCOMPARE(folder.readFile("his_case.MDB"), casesBefore);
        QCOMPARE(entries(), entriesBefore);
    }

    // A start removes what settings writes killed before they completed left beside the settings
    // files: their plain files under the new copies' names, and under the one name earlier
    // versions used. A link, a pipe or a folder of such a name stays, the file a link leads to is
    // not touched, and names that only look alike are someone else's.
    void startRemovesWhatKilledSettingsWritesLeft() {
        TempProgramFolder folder;
        const QStringList left{"acudemo.ini.q3ZxT0.orvane-part", "herbname.ini.AAAAAA.orvane-part",
                               "acup.ini.orvane-part", "acup.ini.000000.orvane-part"};
        for (const QString& name : left)
            folder.writeFile(name, "1,1,E");
        const QStringList others{"acudemo.ini.orvane-part.txt",    "acudemo.ini.toolong1.orvane-part",
                                 "acudemo.ini.q3-xT0.orvane-part", "his_case.MDB.q3ZxT0.orvane-part",
                                 "notes.ini.q3ZxT0.orvane-part",   ".orvane-part"};
        for (const QString& name : others)
            folder.writeFile(name, "someone else's");
        QVERIFY(QFile::link(folder.file("his_case.MDB"), folder.file("acudemo.ini.Linked.orvane-part")));
        QVERIFY(QDir(folder.path()).mkpath("herbname.ini.Folder.orvane-part/inner"));
        const QString pipe = folder.file("acup.ini.Pipe00.orvane-part");
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QByteArray cases = folder.readFile("his_case.MDB");
        const QStringList all =
            QDir(folder.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        FakeUi ui;
        bool started = false;
        QVERIFY2(!WaitedOnPipe(pipe, [&] { started = start(folder.path()); }),
                 "the start waited on the pipe");
        QVERIFY(started);
        QCOMPARE(ui.texts(), QStringList());
        QStringList stay = all;
        for (const QString& name : left)
            stay.removeOne(name);
        QCOMPARE(QDir(folder.path())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 stay);
        QCOMPARE(folder.readFile("his_case.MDB"), cases);
        for (const QString& name : others)
            QCOMPARE(folder.readFile(name), QByteArray("someone else's"));
        QVERIFY(QFileInfo(folder.file("acudemo.ini.Linked.orvane-part")).isSymLink());
    }

    // On a disk that is really full, every settings change is refused with a report that says so,
    // and the settings stay in force and in their files as they were. Runs where ORVANE_FULL_DISK
    // names a small disk of its own that holds the temporary folders (scripts/full_disk.sh).
    void settingsChangesOnAFullDisk() {
        const QString disk = qEnvironmentVariable("ORVANE_FULL_DISK");
        if (disk.isEmpty()) QSKIP("needs a disk of its own to fill: run as test_startup_full_disk");
        TempProgramFolder folder({.demo = "0,0,CHF", .password = "lotus", .herbName = "0"});
        QVERIFY(folder.path().startsWith(disk));
        FakeUi ui;
        ui.onModal("PASS", typePassword("lotus"));
        QVERIFY(start(folder.path()));
        const QStringList before = settingsInForce(folder);
        fillDisk(disk);
        for (const QString& change : kSettingsChanges)
            changeSetting(change, ui);
        QCOMPARE(settingsInForce(folder), before);
        // The currency unit is refused by manainv.MDB, which is written first.
        QStringList reports{"Error #  13 was generated by SQLite\rThe disk holding manainv.MDB is full. "
                            "Free some space and try again."};
        for (const QString& change : kSettingsChanges.mid(1))
            reports << diskFullReport(folder, change);
        QCOMPARE(ui.texts(), reports);
    }

    // A settings and print store or a picture store that cannot be used is named with what is
    // wrong with it, left as it is, and the program starts without it; a missing staging table is
    // made again, and a read-only store starts quietly. The case history is never touched.
    void damagedStoreStartsWithoutIt_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("notice"); // empty: none
        struct Store {
            const char* file;
            const char* table;
            QString without;
        };
        for (const Store& st :
             {Store{"manainv.MDB", "doctor", kWithoutPractice}, Store{"idat.mdb", "images", kWithoutImages},
              Store{"pdat.mdb", "imagesP", kWithoutPoints}}) {
            const QString f = st.file;
            auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(f + " " + name)) << f;
            };
            row("missing") << "missing" << f + " is missing." + st.without;
            row("not a database")
                << "not a database"
                << f + " is not a database: the file is damaged or is another kind of file." + st.without;
            row("cut off") << "cut off"
                           << f + " is damaged: the file is incomplete or its contents are broken." +
                                  st.without;
            row("table missing") << "no table " + QString(st.table)
                                 << f + " is damaged: its table " + st.table + " is missing." + st.without;
            row("read-only") << "read-only" << QString();
        }
        QTest::newRow("manainv.MDB damaged page")
            << "manainv.MDB"
            << "damaged page"
            << "manainv.MDB is damaged: the file is incomplete or its contents are broken." +
                   kWithoutPractice;
        QTest::newRow("manainv.MDB staging table missing") << "manainv.MDB"
                                                           << "no table result" << QString();
    }
    void damagedStoreStartsWithoutIt() {
        QFETCH(QString, file);
        QFETCH(QString, kind);
        QFETCH(QString, notice);
        TempProgramFolder folder({.fixtureSql = {{"his_case.MDB", kPatientRow}}});
        damageStore(folder, file, kind);
        const QByteArray cases = folder.readFile("his_case.MDB");
        const QByteArray store = folder.readFile(file);
        FakeUi ui;
        QVERIFY(start(folder.path()));
        QVERIFY(Acup::instance().isVisible());
        QCOMPARE(AppSettings.CaseTableEmpty, qint16(0));
        QVERIFY(DataHandles.CaseDb && DataHandles.KnowledgeDb);
        QCOMPARE(ui.texts(), notice.isEmpty() ? QStringList() : QStringList{notice});
        if (!notice.isEmpty()) QCOMPARE(ui.messages[0].style, vbExclamation);
        QCOMPARE(folder.readFile("his_case.MDB"), cases);
        if (kind == "no table result") {
            QCOMPARE(RowTexts(folder.file(file), "SELECT name FROM pragma_table_info('result')", {}, ""),
                     (QStringList{"PatientName", "Prescription", "EarPrescription", "HerbPrescription",
                                  "Herbagent", "Diagdate", "Diagnosis"}));
            QCOMPARE(doctorUnits(folder), QString("EUR"));
        } else {
            QCOMPARE(folder.readFile(file), store);
            QCOMPARE(QFile::exists(folder.file(file)), kind != "missing");
        }
        auto& s = ImageStores;
        if (file == "idat.mdb") {
            QCOMPARE(bool(s.ImageStoreConnection), notice.isEmpty());
            QCOMPARE(s.ImageStoreProblem, notice.section("\r\r", 0, 0));
        } else {
            QVERIFY(s.ImageStoreConnection);
        }
        if (file == "pdat.mdb") {
            QCOMPARE(bool(s.PictureStoreConnection), notice.isEmpty());
            QCOMPARE(s.PictureStoreProblem, notice.section("\r\r", 0, 0));
        } else {
            QVERIFY(s.PictureStoreConnection);
        }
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
        QTest::addColumn<QString>("message");
        const QString quoteOrAt = "A password can not contain \" or @. Please input again!";
        const QString control = "A password can not contain control characters, such as those pasted along "
                                "with text. Please input again!";
        QTest::newRow("at sign") << "ab@cd" << quoteOrAt;
        QTest::newRow("double quote") << "ab\"cd" << quoteOrAt;
        QTest::newRow("U+0001") << QString("a\u0001b") << control;
        QTest::newRow("escape") << QString("a\u001bb") << control;
        QTest::newRow("bell at the end") << QString("lotus\u0007") << control;
        QTest::newRow("C1 control") << QString("a\u0085b") << control;
    }
    void unstorablePasswordIsRefused() {
        QFETCH(QString, password);
        QFETCH(QString, message);
        TempProgramFolder folder({.password = "lotus"});
        AppSettings.AppDir = folder.path();
        FakeUi ui;
        ui.onModal("newp_Form", [&](Form& f) {
            auto& n = static_cast<newp_Form&>(f);
            n.oldp_Text->setText("lotus");
            n.newp_Text->setText(password);
            click(n.ok_Command);
            QCOMPARE(ui.texts(), QStringList{message});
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

    // A password file that cannot be read holds no password: the change takes the empty old
    // password and writes a sound file.
    void missingPasswordFileInTheChangeWindow() {
        TempProgramFolder folder;
        AppSettings.AppDir = folder.path();
        QFile::remove(folder.file("acup.ini"));
        FakeUi ui;
        ui.onModal("newp_Form", changeTo("", "lotus"));
        ui.onModal("conf_form", confirmWith("lotus"));
        Acup::instance().Cp_Click();
        QVERIFY(ui.messages.empty());
        QCOMPARE(folder.readFile("acup.ini"), QByteArray("\"It's Important:lotus@Don't delete it\"\r\n"));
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
        // A missing file is written anew with a first start's settings and the unit in force.
        QFile::remove(folder.file("acudemo.ini"));
        AppSettings.CurrencyUnit = "CHF";
        a.Np->trigger();
        QCOMPARE(folder.readFile("acudemo.ini"), QByteArray("1,0,CHF\r\n"));
        QVERIFY(!a.Np->isChecked());
        QVERIFY(ui.messages.empty());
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
