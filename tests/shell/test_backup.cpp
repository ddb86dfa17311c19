// Option > Backup Data File and Option > Restore Data File: to and from a file, over diskette
// volumes, refusing what is not a case database, and with every file step made to fail in turn.
#include "platform/forms/file_dialogs.h"
#include "platform/sqlite/database.h"
#include "shared/common.h"
#include "shared/main_menus.h"
#include "shared/program_state.h"
#include "shell/Acup.h"
#include "shell/case_backup.h"
#include "shell/windows_registry.h"
#include "stores/case_history.h"
#include "support/test_support.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using namespace CaseBackup;

namespace {
// Doubled quotes and a Null remark are in the rows on purpose: a copy that mangles either one no
// longer matches. Case 100001 has a row in both tables, so a copy that loses one table is noticed
// too.
const QString kCases =
    "INSERT INTO Patients (CaseID, FirstName, LastName, Sex, DiagDate, DiseaseName, Pmark, Remark) VALUES "
    "('100001', 'Ann', 'Lee', 'Female', '2026-01-05', 'Headache', '3', 'first visit'),"
    "('100002', 'Sean', 'O''Brien', 'Male', '2026-02-01', 'Bell''s Palsy', '2', NULL);"
    "INSERT INTO SecRec (CaseID, DiseaseName, DiagDate, Pmark, Pointers) VALUES "
    "('100001', 'Headache', '2025-12-01', '1', 'LI4,ST36');";
// Inserted after a backup to make the current history differ from the copy. A completed restore
// loses case 100003, a refused or failed one must keep it.
const QString kAnotherCase =
    "INSERT INTO Patients (CaseID, FirstName, LastName, Sex, DiagDate, DiseaseName, Pmark) VALUES "
    "('100003', 'Mia', 'Chen', 'Female', '2026-03-03', 'Insomnia', '1')";

// The case database's own schema, for files that differ from it in one point.
const QString kSchema = [] {
    // Read once during static initialisation, before the tests run. The refusal tests derive their
    // altered schemas from this text by replacement.
    QFile f(programFolderSource() + "/schema/his_case.sql");
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}();

// These texts are compared whole with what the boxes said, and some also serve as the beginnings
// in `cancelOn`, where a reason following the text does no harm.
const QString kInsert = "Please insert the blank, formatted diskette!";
const QString kNoSpace = "Please ensure that the disk has enough space free!";
const QString kWriteFailed =
    "Please ensure that the disk is a blank, formatted diskette with at least 1.3 MB "
    "disk space free! Otherwise, backup failed!!";
const QString kBackupFailed = "Backup failed!";
// The first is what a restore from a file on a fixed disk says, the second what one from diskettes
// says, for the same failing step.
const QString kFileBad = "File is bad. Restore failed!";
const QString kDiskBad = "Disk or file are bad. Restore failed!";
QString disk(int k) {
    return QStringLiteral("Please input the %1 disk!").arg(k);
}

// Lets the data rows name steps as text. Looking up a name that is not in this const map gives a
// default Step and no error, which is why faultInjection() checks `contains` before it arms a
// fault.
const QMap<QString, Step> kSteps{{"ReadDatabase", Step::ReadDatabase},
                                 {"SafetyCopy", Step::SafetyCopy},
                                 {"WriteVolumeCopy", Step::WriteVolumeCopy},
                                 {"CopyToTarget", Step::CopyToTarget},
                                 {"OpenSafetyCopy", Step::OpenSafetyCopy},
                                 {"ReadSafetyCopy", Step::ReadSafetyCopy},
                                 {"OpenVolume", Step::OpenVolume},
                                 {"WriteVolume", Step::WriteVolume},
                                 {"CopySource", Step::CopySource},
                                 {"CopyVolume", Step::CopyVolume},
                                 {"OpenVolumeCopy", Step::OpenVolumeCopy},
                                 {"ReadVolumeCopy", Step::ReadVolumeCopy},
                                 {"OpenJoinFile", Step::OpenJoinFile},
                                 {"WriteJoinFile", Step::WriteJoinFile},
                                 {"ReplaceDatabase", Step::ReplaceDatabase},
                                 {"OpenDatabase", Step::OpenDatabase},
                                 {"PutBack", Step::PutBack}};

// Every row of both tables, in rowid order.
QStringList rowsOf(db::Database& d) {
    QStringList out;
    for (const QString table : {"Patients", "SecRec"}) {
        for (const db::Row& row : d.rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table))) {
            QStringList values{table};
            // Null is written as `<null>` so that it differs from an empty text; the second
            // patient's remark comes out that way. Each line begins with its table's name, which
            // verifyCaseDbWorks() uses to count the patients.
            for (int i = 0; i < row.size(); ++i)
                values << (row[i].isNull() ? QStringLiteral("<null>") : row[i].toString());
            out << values.join('|');
        }
    }
    return out;
}

// Opens a connection of its own, so it shows what is committed in the file and not what the
// program's connection holds. It also serves for backups and joined volumes.
QStringList rowsIn(const QString& path) {
    db::Database d;
    d.open(path, db::Database::Mode::ReadOnly);
    return rowsOf(d);
}

// Links to files are listed, but a named pipe is not, since QDir counts pipes as system entries. A
// test that plants a pipe therefore has to check the name by other means, such as lstat.
QStringList filesIn(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// A file that can not be opened gives an empty array, so comparing with expected bytes also
// catches a missing file.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failing check here leaves only this helper: the test is marked as failed, but the caller goes
// on with its next line.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Makes one page of the file fail SQLite's quick check: the first bytes of an index's root page.
void damageAnIndex(const QString& path) {
    qint64 page, size;
    {
        // The connection lives in a block of its own so that it is closed before the file is
        // changed behind SQLite's back.
        db::Database d;
        d.open(path, db::Database::Mode::ReadOnly);
        page = d.scalar("SELECT rootpage FROM sqlite_master WHERE name = 'SecRec_Pmark'").toInt();
        size = d.scalar("PRAGMA page_size").toInt();
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // SQLite counts pages from 1, so the root page starts at (page - 1) * size: page 5 of a file
    // with 4096-byte pages starts at byte 16384.
    QVERIFY(f.seek((page - 1) * size));
    // 0xff is no valid type for a b-tree page, so the check fails. Only an index is hit: reading a
    // table in rowid order does not need it, and so the rows of a damaged database can still be
    // compared with `original`.
    QCOMPARE(f.write(QByteArray(8, '\xff')), qint64(8));
}

// A window of another folder, standing in for a guarded command's window.
class StandIn : public Form {
  public:
    explicit StandIn(const QString& name) : Form(name, Kind::TopLevel) {}
};

// A fault: the step fails after `skip` successful runs, `times` times (-1: always), with the
// system's error `error` (Refused: no reason given).
struct Fault {
    Step step;
    int skip;
    int times;
    int error = Refused;
};
} // namespace

// Each test but requiredColumnsAreTheSchemas() calls start() itself, since some need to prepare
// the database first; cleanup() takes everything down. The usual pattern is to run a command
// through the menu, then compare the boxes it showed, the rows, the files in the program folder
// and whether the database still takes a write.
class TestBackup : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> folder;
    std::unique_ptr<FakeUi> ui;
    std::unique_ptr<QTemporaryDir> outside;
    QString fixed, floppy; // a folder on a fixed disk and one on a diskette
    QStringList original;  // the case rows at the start
    // The listing once the program has loaded. Most tests end by comparing with it, which shows
    // that no safety copy, join file or volume copy stayed behind.
    QStringList programFiles;
    QStringList cancelOn; // boxes answered with Cancel (by the start of their text)
    QStringList yesOn;    // questions answered with Yes; the others with No
    // Called when a box has been recorded but before it is answered, so whatever it does to the
    // files is in place when the command goes on.
    std::function<void(const MsgBoxCall&)> onMessage; // the user's doings while a box is up
    QList<Fault> faults;

    // The order matters: the database is written, `prepare` may change the closed file, the
    // handlers are set, and only then does the program load and open it. The rows and the file
    // listing are taken last, as the baseline for the test.
    void start(const QString& fixture = kCases, std::function<void(const QString&)> prepare = {}) {
        TempProgramFolder::Options o;
        if (!fixture.isEmpty()) o.fixtureSql = {{"his_case.MDB", fixture}};
        folder = std::make_unique<TempProgramFolder>(o);
        // No connection is open yet, so raw bytes may be changed here and a larger database may be
        // built.
        if (prepare) prepare(folder->file("his_case.MDB"));
        outside = std::make_unique<QTemporaryDir>();
        QDir(outside->path()).mkpath("disk");
        QDir(outside->path()).mkpath("floppy");
        fixed = outside->filePath("disk");
        floppy = outside->filePath("floppy");
        ui = std::make_unique<FakeUi>();
        // The two folders lie side by side on the same real disk; this entry alone makes one of
        // them a diskette to the program.
        ui->system.driveTypes[floppy] = DriveRemovable;
        setMsgBoxHandler([this](const MsgBoxCall& call) {
            ui->messages.push_back(call);
            // A prompt that keeps coming back is given up rather than hanging the test.
            const bool endless = ui->messages.size() > 50;
            // The box is already in `ui->messages` here, so a callback that checks or counts boxes
            // sees the current one too.
            if (onMessage) onMessage(call);
            auto listed = [&call](const QStringList& starts) {
                return std::any_of(starts.begin(), starts.end(),
                                   [&call](const QString& s) { return call.text.startsWith(s); });
            };
            // The low three bits of a style tell the buttons, the higher ones the icon and the
            // default button. For vbYesNo | vbQuestion | vbDefaultButton2, 4 + 32 + 256 = 292, and
            // 292 & 7 = 4, which is vbYesNo. Cancel is given only where the box has that button,
            // so an entry in `cancelOn` leaves a box with a lone OK alone.
            if ((call.style & 7) == vbOKCancel && (endless || listed(cancelOn))) return int(vbCancel);
            if ((call.style & 7) == vbYesNo) return int(listed(yesOn) ? vbYes : vbNo);
            return int(vbOK);
        });
        // Returning 0 lets the step run; another value makes it fail with that error. The hook is
        // asked before each run of a step, so the counts in a Fault are counts of runs.
        setFaultHook([this](Step step) {
            // The first entry for a step decides and the search ends there, so a second entry for
            // the same step has no effect. With skip 4 and times 1, four runs pass, the fifth
            // fails and the sixth passes again. A negative `times` is not counted down and fails
            // for good.
            for (Fault& f : faults) {
                if (f.step != step) continue;
                if (f.skip > 0) {
                    --f.skip;
                    return 0;
                }
                if (f.times == 0) return 0;
                if (f.times > 0) --f.times;
                return f.error;
            }
            return 0;
        });
        RegisterAllWindows();
        // The search window is what st_Click() shows in guardedCommandsFollowTheRestoredTable(); a
        // bare form is enough there, since only its name is recorded. cleanup() takes the
        // registration back.
        forms::registerForm("Sear_Form", [] { return new StandIn("Sear_Form"); });
        Acup::instance().MDIForm_Load(folder->path());
        original = rowsOf(cases());
        programFiles = filesIn(folder->path());
    }

    // Looked up afresh at each call, because a restore replaces the file and opens the database
    // again. A reference kept across a restore could point to a closed connection.
    static db::Database& cases() { return DataHandles.CaseDb->db(); }

    // Small diskettes, so that the case database takes the given number of volumes (1: it fits).
    qint64 useDiskettes(int volumes) {
        const qint64 size = QFileInfo(folder->file("his_case.MDB")).size();
        // One byte above the even share keeps the last volume from being full. A file of 40960
        // bytes in three volumes gives 13654 per volume: two full ones and a last one of 13652. An
        // exact multiple would need one more, empty volume, which volumeRoundTrip() covers
        // separately.
        const qint64 volume = volumes == 1 ? size + 100 : size / volumes + 1;
        setDisketteFormat({volume, 1000});
        return volume;
    }

    // The answer must be queued first: trigger() opens the dialog at once and comes back only when
    // the whole command is done, with its boxes answered by the handler from start().
    void backup(const QString& target) {
        ui->fileAnswers.push_back(target);
        Acup::instance().item("Export")->trigger();
    }
    void restore(const QString& source) {
        ui->fileAnswers.push_back(source);
        Acup::instance().item("Im")->trigger();
    }

    // The case database is open and takes a write.
    void verifyCaseDbWorks() {
        // A restore that failed may leave no connection at all, so this is checked before cases()
        // is used.
        QVERIFY(DataHandles.CaseDb && DataHandles.CaseDb->isOpen());
        const QStringList before = rowsOf(cases());
        {
            // The transaction is not committed, so leaving the block rolls the probe row back.
            // This proves that the database can be written without changing the rows for the
            // checks that follow.
            db::Transaction t(cases());
            cases().execute("INSERT INTO Patients (CaseID, FirstName, LastName, Sex, DiagDate, DiseaseName, "
                            "Pmark) VALUES ('999999', 'Probe', 'Probe', 'Male', '2026-04-04', 'Probe', '0')");
            // Counts the lines of the Patients table taken before the insert and expects one more,
            // so the program's own count has to see the new row.
            QCOMPARE(DataHandles.CaseDb->patientCount(),
                     qint64(before.filter(QRegularExpression("^Patients\\|")).size() + 1));
        }
        QCOMPARE(rowsOf(cases()), before);
    }

    // The volumes are appended in the order of `names`, so the caller must pass them in volume
    // order and not in the sorted order of a listing.
    QByteArray joined(const QStringList& names, const QString& dir) {
        QByteArray all;
        for (const QString& n : names)
            all += readAll(QDir(dir).filePath(n));
        return all;
    }

  private slots:
    void cleanup() {
        // The timeout, the fault hook and the diskette format belong to the whole process, so a
        // value left behind would change the next test.
        db::Database::setBusyTimeout(db::Database::DefaultBusyTimeout);
        setFaultHook({});
        setDisketteFormat({});
        faults.clear();
        cancelOn.clear();
        yesOn.clear();
        // The callback may hold references to the finished test's local variables, so it is
        // dropped before the program is taken down and could show another box.
        onMessage = {};
        // The program's state and its main window go first, the FakeUi next and the folders last,
        // since the program works with files in those folders.
        resetProgram();
        Acup::destroyInstance();
        forms::unregisterForm("Sear_Form");
        ui.reset();
        outside.reset();
        folder.reset();
    }

    void fileBackup() {
        start();
        Acup& a = Acup::instance();
        QVERIFY(a.item("Export")->isEnabled());
        QVERIFY(a.item("Im")->isEnabled());
        // A name without extension gets ".acu"; a name beginning with "a" on a fixed disk is a file.
        backup(fixed + "/aCases");
        // The name chosen had no extension, so the file is looked for under the name the command
        // is expected to build.
        const QString target = fixed + "/aCases.acu";
        QVERIFY(ui->messages.empty());
        QCOMPARE(ui->fileDialogTitles, QStringList{"Backup Data File"});
        QVERIFY(isCaseDatabase(target));
        QCOMPARE(rowsIn(target), original);
        QCOMPARE(filesIn(folder->path()), programFiles); // no his_case.bak
        verifyCaseDbWorks();

        // An earlier backup of the same name is replaced whole, with nothing left beside it.
        writeAll(fixed + "/old.acu", "an older backup");
        backup(fixed + "/old.acu");
        QVERIFY(ui->messages.empty());
        QCOMPARE(rowsIn(fixed + "/old.acu"), original);
        // The listing holds both finished backups and nothing else, so no unfinished copy stayed
        // beside either target.
        QCOMPARE(filesIn(fixed), (QStringList{"aCases.acu", "old.acu"}));

        // The case database and its working files are no backup target.
        const QByteArray before = folder->readFile("his_case.MDB");
        // The first box of this test is expected here; the two backups before it were silent. The
        // bytes of the database are compared as well, since a refusal that came after opening the
        // target for writing would be too late.
        backup(folder->file("his_case.MDB"));
        QCOMPARE(ui->texts(),
                 QStringList{folder->file("his_case.MDB") +
                             " is a working file of the case database. Please choose another file."});
        QCOMPARE(folder->readFile("his_case.MDB"), before);
        verifyCaseDbWorks();

        // The dialog offers the last file chosen.
        FileDialogRequest asked;
        // Replaces the queued answers with a handler that records the request. The empty name it
        // returns is what a cancelled dialog gives.
        setFileDialogHandler([&asked](const FileDialogRequest& r) {
            asked = r;
            return QString();
        });
        a.item("Im")->trigger();
        QCOMPARE(asked.directory, folder->path());
        // A refused choice is remembered as well: the backup onto his_case.MDB was turned down
        // just above, yet the next dialog starts there, even though it is the one for a restore.
        QCOMPARE(asked.fileName, QString("his_case.MDB"));
    }

    // A backup to a file that was stopped half way (the program killed, the machine off) leaves its
    // unfinished copy and the copy's journal beside the target; the next backup to that folder
    // removes them, whatever name either backup had, and nothing else.
    void backupRemovesWhatStoppedBackupsLeft() {
        start();
        // None of these names has anything to do with `new.acu`, the target of the backup below:
        // the removal goes by the suffix, with or without the journal's ending, and not by the
        // target's name.
        const QStringList leftovers{"cases.acu.orvane-part", "cases.acu.orvane-part-journal",
                                    "Practice 2026.acu.orvane-part", "old.orvane-part-journal"};
        for (const QString& name : leftovers)
            writeAll(fixed + "/" + name, "unfinished");
        // Look-alikes: others' unfinished files, names that only contain the suffix, a link and a
        // subfolder's file.
        const QStringList others{".orvane-part",      "cases.acu.part",        "cases.acu.part-journal",
                                 "download.zip.part", "notes.orvane-part.txt", "x.orvane-parts"};
        for (const QString& name : others)
            writeAll(fixed + "/" + name, "someone else's");
        writeAll(outside->filePath("kept.txt"), "linked to");
        // The link's name matches the suffix exactly, so only its being a link protects it. The
        // file it leads to is read at the end to show that it was not followed either.
        QVERIFY(QFile::link(outside->filePath("kept.txt"), fixed + "/link.acu.orvane-part"));
        QVERIFY(QDir(fixed).mkpath("sub"));
        writeAll(fixed + "/sub/inner.acu.orvane-part", "another folder");

        backup(fixed + "/new.acu");
        QVERIFY(ui->messages.empty());
        QCOMPARE(rowsIn(fixed + "/new.acu"), original);
        // What must remain is the look-alikes, the link and the new backup. The list is sorted
        // because filesIn() returns names in order.
        QStringList left = others + QStringList{"link.acu.orvane-part", "new.acu"};
        left.sort();
        QCOMPARE(filesIn(fixed), left);
        for (const QString& name : others)
            QCOMPARE(readAll(fixed + "/" + name), QByteArray("someone else's"));
        QCOMPARE(readAll(outside->filePath("kept.txt")), QByteArray("linked to"));
        QCOMPARE(filesIn(fixed + "/sub"), QStringList{"inner.acu.orvane-part"});
    }

    void backupNeverCopiesAWriteHalfDone() {
        // Set before start() opens the database, so that the backup gives up on the lock after 200
        // ms and not after the longer default.
        db::Database::setBusyTimeout(200);
        start();
        const QString path = folder->file("his_case.MDB");
        const qint64 committedSize = QFileInfo(path).size();
        {
            // Another connection is in the middle of a write: uncommitted pages are in the file.
            db::Database other;
            other.open(path);
            // With a cache of ten pages the 200 rows of 4000 characters, some 800 KB, do not fit
            // in memory. SQLite has to write uncommitted pages to the file and to hold the
            // exclusive lock while it does.
            other.execScript("PRAGMA cache_size = 10");
            // Declared after the connection, so at the end of the block it is destroyed first: the
            // write rolls back, then the connection closes.
            db::Transaction t(other);
            for (int i = 0; i < 200; ++i)
                other.execute("INSERT INTO SecRec (CaseID, DiseaseName, DiagDate, Pmark, Remark) "
                              "VALUES ('100001', 'Headache', '2026-05-05', '1', ?1)",
                              {QString(4000, QLatin1Char('x'))});
            // Proves that the situation is real: the file has grown although nothing was
            // committed. A plain file copy made now would take those pages along.
            QVERIFY(QFileInfo(path).size() > committedSize);
            backup(fixed + "/cases.acu");
            QCOMPARE(ui->texts(), QStringList{"Can not copy file!\r" + path + ": database is locked"});
            // The failure must not leave an empty or partial file at the target or beside it.
            QCOMPARE(filesIn(fixed), QStringList());
        }
        // The write rolled back; the next backup holds the committed rows.
        ui->messages.clear();
        backup(fixed + "/cases.acu");
        QVERIFY(ui->messages.empty());
        QCOMPARE(rowsIn(fixed + "/cases.acu"), original);
        QCOMPARE(filesIn(folder->path()), programFiles);
        verifyCaseDbWorks();
    }

    void cancelTouchesNothing_data() {
        QTest::addColumn<bool>("isBackup");
        QTest::newRow("backup") << true;
        QTest::newRow("restore") << false;
    }
    void cancelTouchesNothing() {
        QFETCH(bool, isBackup);
        start();
        QList<FileDialogRequest> requests;
        // Records what the dialog was asked for and answers with an empty name, as if the user had
        // pressed Cancel.
        setFileDialogHandler([&requests](const FileDialogRequest& r) {
            requests << r;
            return QString();
        });
        const QByteArray before = folder->readFile("his_case.MDB");
        // The flag is kept along with the bytes, since a restore that went on after Cancel would
        // refresh it even if the rows came out the same.
        const qint16 empty = AppSettings.CaseTableEmpty;
        Acup::instance().item(isBackup ? "Export" : "Im")->trigger();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].save, isBackup);
        QCOMPARE(requests[0].title, isBackup ? QString("Backup Data File") : QString("Restore Data file"));
        // Nothing was chosen before in this run, so the pattern stands in the name field; after a
        // choice the dialog offers that file.
        QCOMPARE(requests[0].fileName, QString("*.acu"));
        QCOMPARE(requests[0].filter, QString("Orvane File(*.acu)"));
        QVERIFY(ui->messages.empty());
        QCOMPARE(folder->readFile("his_case.MDB"), before);
        QCOMPARE(filesIn(folder->path()), programFiles);
        QCOMPARE(AppSettings.CaseTableEmpty, empty);
        verifyCaseDbWorks();
    }

    void fileRoundTrip() {
        start();
        backup(fixed + "/cases.acu");
        // One row is removed and one added, so the restore has to bring a row back and also drop
        // one: merging the backup into the current history would not pass.
        cases().execute("DELETE FROM SecRec");
        cases().execute(kAnotherCase);
        restore(fixed + "/cases.acu");
        QVERIFY(ui->messages.empty());
        QCOMPARE(ui->fileDialogTitles, (QStringList{"Backup Data File", "Restore Data file"}));
        QCOMPARE(rowsOf(cases()), original);
        // The same rows are read again through a connection of its own, so that the file itself is
        // checked and not only the connection the program holds.
        QCOMPARE(rowsIn(folder->file("his_case.MDB")), original);
        QCOMPARE(filesIn(folder->path()), programFiles);
        verifyCaseDbWorks();
    }

    void volumeRoundTrip_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("volumes"); // volumes of the database's size: 1 fits, 0 exactly one
        QTest::addColumn<QStringList>("files");
        // The expected files are listed in the order of a sorted listing, digits before letters,
        // so the first volume, which keeps the chosen name, comes last.
        QTest::newRow("fits one diskette") << "CASES.acu" << 1 << QStringList{"CASES.acu"};
        QTest::newRow("exactly one volume") << "CASES.acu" << 0 << QStringList{"CASES.acu"};
        QTest::newRow("three volumes") << "CASES.acu" << 3 << QStringList{"CASES.2", "CASES.3", "CASES.acu"};
        // Four volumes of a quarter each are full to the last byte, and a fifth, empty one closes
        // the set. A database of exactly one volume, the row above with 0, gets no such extra
        // disk.
        QTest::newRow("exact multiple, empty last volume")
            << "CASES.acu" << 4 << QStringList{"CASES.2", "CASES.3", "CASES.4", "CASES.5", "CASES.acu"};
        // Only the last extension gives way to the volume's number, so the dots before it stay.
        QTest::newRow("dots in the name") << "my.cases.acu" << 2 << QStringList{"my.cases.2", "my.cases.acu"};
    }
    void volumeRoundTrip() {
        QFETCH(QString, name);
        QFETCH(int, volumes);
        QFETCH(QStringList, files);
        start();
        const qint64 size = QFileInfo(folder->file("his_case.MDB")).size();
        qint64 volume;
        if (volumes == 0) {
            volume = size;
            setDisketteFormat({volume, 1000});
        } else if (volumes == 4) {
            // The row needs a size that divides evenly. Without this check the division would drop
            // a remainder, and the test would no longer cover an exact multiple.
            QCOMPARE(size % 4, 0); // whole pages
            volume = size / 4;
            setDisketteFormat({volume, 1000});
        } else {
            volume = useDiskettes(volumes);
        }

        backup(floppy + "/" + name);
        // One prompt for each volume, the first included, because the diskette has to be put in
        // before anything is written.
        QCOMPARE(ui->texts(), QStringList(files.size(), kInsert));
        QStringList written = files;
        // Three volumes therefore make six files on the diskettes, while a backup that fits on one
        // is a single file with no companion.
        if (files.size() > 1) // a companion beside each volume of a set
            for (const QString& f : files)
                written << f + ".set";
        written.sort();
        QCOMPARE(filesIn(floppy), written);
        // Built in volume order, the first under the chosen name and the rest from volumeName().
        // For three volumes this gives CASES.acu, CASES.2, CASES.3, unlike the sorted `files`.
        QStringList order{name};
        for (int k = 2; k <= files.size(); ++k)
            order << volumeName(name, k);
        const QByteArray whole = joined(order, floppy);
        QCOMPARE(whole.size(), size);
        // Stops before the last volume, the only one that may be shorter. For a single file there
        // is nothing to compare.
        for (int k = 0; k + 1 < order.size(); ++k)
            QCOMPARE(QFileInfo(floppy + "/" + order[k]).size(), volume);
        // Joining the volumes by hand and opening the result checks the backup without help from
        // the restore, so an error made in both directions alike would still show.
        writeAll(outside->filePath("joined"), whole);
        QCOMPARE(rowsIn(outside->filePath("joined")), original);
        QCOMPARE(filesIn(folder->path()), programFiles);

        // The history changes, then the diskettes bring it back.
        DataHandles.CaseDb->clearAll();
        // The table was emptied directly and not by a menu command, so the flag has to be
        // refreshed by hand before the restore can be seen to change it back.
        RefreshCaseTableEmpty();
        QCOMPARE(AppSettings.CaseTableEmpty, qint16(1));
        ui->messages.clear();
        restore(floppy + "/" + name);
        // The chosen file is volume 1 and already in the drive, so the prompts start with disk 2,
        // and a single diskette brings none.
        QStringList prompts;
        for (int k = 2; k <= files.size(); ++k)
            prompts << disk(k);
        QCOMPARE(ui->texts(), prompts);
        // The restored file equals the joined volumes byte for byte, which is stricter than the
        // comparison of rows below.
        QCOMPARE(folder->readFile("his_case.MDB"), whole);
        QCOMPARE(rowsOf(cases()), original);
        QCOMPARE(AppSettings.CaseTableEmpty, qint16(0));
        QCOMPARE(filesIn(folder->path()), programFiles); // no safety copy, join file or volume copies
        verifyCaseDbWorks();
    }

    void oneVolumeOfTheRealSize() {
        // A case database of exactly 1,228,800 bytes goes to one diskette and comes back from it.
        start(kCases, [](const QString& path) {
            db::Database d;
            d.open(path);
            QCOMPARE(d.scalar("PRAGMA page_size").toInt(), 4096);
            // Filler rows let the file grow in small steps. At 500 bytes a row the page count
            // rises one by one, so the loop ends at 300 and does not jump past it; 300 pages of
            // 4096 bytes are 1,228,800.
            d.execute("CREATE TABLE Filler (x BLOB)");
            db::Transaction t(d);
            while (d.scalar("PRAGMA page_count").toInt() < 300)
                d.execute("INSERT INTO Filler VALUES (zeroblob(500))");
            t.commit();
            QCOMPARE(d.scalar("PRAGMA page_count").toInt(), 300);
        });
        // No diskette format is set in this test, so the program's own volume size applies, and
        // this file fills it exactly.
        QCOMPARE(QFileInfo(folder->file("his_case.MDB")).size(), qint64(1228800));
        backup(floppy + "/CASES.acu");
        QCOMPARE(ui->texts(), QStringList{kInsert});
        QCOMPARE(filesIn(floppy), QStringList{"CASES.acu"});
        QCOMPARE(QFileInfo(floppy + "/CASES.acu").size(), qint64(1228800));
        DataHandles.CaseDb->clearAll();
        ui->messages.clear();
        restore(floppy + "/CASES.acu");
        QVERIFY(ui->messages.empty()); // no disk 2 asked for
        QCOMPARE(rowsOf(cases()), original);
        QCOMPARE(filesIn(folder->path()), programFiles);
    }

    void cancelAtAMissingVolume() {
        start();
        useDiskettes(3);
        backup(floppy + "/CASES.acu");
        // The third volume goes missing after a complete backup, so disk 2 is still accepted and
        // the restore is well under way when it has to stop.
        QFile::remove(floppy + "/CASES.3");
        cases().execute(kAnotherCase);
        const QStringList current = rowsOf(cases());
        const QByteArray before = folder->readFile("his_case.MDB");
        ui->messages.clear();
        // Takes effect only at the second prompt for disk 3: the first has just an OK button and
        // is answered OK, the repeated one offers Cancel. This is why disk 3 appears twice in the
        // expected boxes.
        cancelOn << disk(3);
        restore(floppy + "/CASES.acu");
        QCOMPARE(ui->texts(), (QStringList{disk(2), disk(3), disk(3)}));
        QCOMPARE(ui->messages[1].style, vbOKOnly);
        QCOMPARE(ui->messages[2].style, vbOKCancel);
        QCOMPARE(folder->readFile("his_case.MDB"), before);
        QCOMPARE(rowsOf(cases()), current);
        QCOMPARE(filesIn(folder->path()), programFiles);
        verifyCaseDbWorks();
    }

    // The files a backup or restore makes under names of its own (the unfinished backup beside its
    // target, the safety copy, the join file and the volume copies in the program folder) are made
    // anew: a link standing at such a name is removed and the file it leads to left as it was, and
    // a named pipe there (which would hold the copy until a reader came) is removed too.
    void workingNamesTakenBeforehand_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("name"); // where the link or pipe stands: "<target>" beside the target
        QTest::addColumn<bool>("pipe");
        // Each place is tried with a link and with a pipe. The two rows for restoring from
        // diskettes cover different names, the join file and the copy of volume 2.
        const QList<QPair<QString, QString>> places{{"backup to a file", "<target>.orvane-part"},
                                                    {"backup to diskettes", "his_case.bak"},
                                                    {"restore from a file", "his_case.tep"},
                                                    {"restore from diskettes", "his_case.tep"},
                                                    {"restore from diskettes", "CASES.2"}};
        for (const auto& [command, name] : places)
            for (bool pipe : {false, true})
                QTest::newRow(qPrintable(command + ", " + (pipe ? "pipe at " : "link at ") + name))
                    << command << name << pipe;
    }
    void workingNamesTakenBeforehand() {
        QFETCH(QString, command);
        QFETCH(QString, name);
        QFETCH(bool, pipe);
        start();
        const bool diskettes = command.endsWith("diskettes");
        // Three volumes are needed so that a copy of volume 2 is made in the program folder at
        // all.
        if (diskettes) useDiskettes(3);
        const QString target = (diskettes ? floppy : fixed) + "/CASES.acu";
        // `<target>` is eight characters long, so `mid(8)` leaves the suffix to put behind the
        // real target's path. The other names lie in the program folder.
        const QString taken = name.startsWith("<target>") ? target + name.mid(8) : folder->file(name);
        const QString kept = outside->filePath("kept.txt");
        writeAll(kept, "not the program's");
        // Planted by a lambda since the moment matters: for a restore, the backup it reads from
        // has to be made first, while the names are still free.
        auto take = [&] {
            if (pipe)
                QCOMPARE(::mkfifo(QFile::encodeName(taken).constData(), 0600), 0);
            else
                QVERIFY(QFile::link(kept, taken));
        };
        const bool restoring = command.startsWith("restore");
        if (restoring) {
            backup(target);
            cases().execute(kAnotherCase);
            ui->messages.clear();
        }
        take();
        // Opening a pipe for reading or writing holds until the other end is opened, so a command
        // that opened it would hang. Running it under this helper turns that into a failed check.
        QVERIFY2(!WaitedOnPipe(taken, [&] { restoring ? restore(target) : backup(target); }),
                 "the copy waited on the pipe");
        QCOMPARE(readAll(kept), QByteArray("not the program's"));
        struct stat st {};
        // lstat looks at the name itself. It finds a dangling link or a pipe, neither of which
        // filesIn() can be relied on to show, and -1 means that nothing is there.
        QCOMPARE(::lstat(QFile::encodeName(taken).constData(), &st), -1); // nothing left at the name
        // The taken name must not change what the user sees: no box for a file, the prompts for
        // disks 2 and 3 when restoring, and three insert prompts for a backup.
        const QStringList prompts = !diskettes  ? QStringList()
                                    : restoring ? QStringList{disk(2), disk(3)}
                                                : QStringList(3, kInsert);
        QCOMPARE(ui->texts(), prompts);
        QCOMPARE(rowsOf(cases()), original);
        // Left out for diskettes, where the target is only the first of three volumes and no
        // database in itself.
        if (!diskettes) QCOMPARE(rowsIn(target), original);
        QCOMPARE(filesIn(folder->path()), programFiles);
        verifyCaseDbWorks();
    }

    // The safety copy and the join file live across the prompts of a backup or a restore. What
    // another program puts at their names while a prompt is up (a link to another case database or
    // to a file outside the program folder, a named pipe) is never read, written, waited on or put
    // in the place of the case database: the backup holds the case history, a restore whose join
    // file was displaced is refused in plain words, a put-back takes the safety copy that was made.
    void workingFilesSwappedWhileAPromptIsUp_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("name");    // the working file whose name is taken
        QTest::addColumn<QString>("planted"); // a link to "another database" or an "outside file"; "pipe"
        QTest::addColumn<QString>("failing"); // a step that fails, step:skip:times
        // The command's text also steers the test: "restore", "diskette" and "damaged" are looked
        // for in it. The last two rows let the restored database fail to open once, which makes
        // the restore put the safety copy back.
        const QList<QStringList> rows{
            {"backup to one diskette", "his_case.bak", "another database", ""},
            {"backup to one diskette", "his_case.bak", "pipe", ""},
            {"restore from diskettes", "his_case.tep", "another database", ""},
            {"restore from diskettes", "his_case.tep", "outside file", ""},
            {"restore from diskettes", "his_case.tep", "pipe", ""},
            {"restore from a damaged file", "his_case.tep", "another database", ""},
            {"restore from diskettes", "his_case.bak", "another database", "OpenDatabase:0:1"},
            {"restore from diskettes", "his_case.bak", "pipe", "OpenDatabase:0:1"}};
        for (const QStringList& r : rows)
            QTest::newRow(
                qPrintable(r[0] + ", " + r[2] + " at " + r[1] + (r[3].isEmpty() ? "" : ", put back")))
                << r[0] << r[1] << r[2] << r[3];
    }
    void workingFilesSwappedWhileAPromptIsUp() {
        QFETCH(QString, command);
        QFETCH(QString, name);
        QFETCH(QString, planted);
        QFETCH(QString, failing);
        const bool damaged = command.contains("damaged");
        std::function<void(const QString&)> prepare;
        // Damaging the database before the program loads makes its backup damaged too. The restore
        // of that file then asks a question, which gives the other program its moment even without
        // a diskette prompt.
        if (damaged) prepare = [](const QString& path) { damageAnIndex(path); };
        start(kCases, prepare);
        const bool restoring = command.startsWith("restore");
        const bool diskettes = command.contains("diskette");
        // A backup gets one diskette and shows one prompt while its safety copy exists. A restore
        // needs several volumes, since the prompts begin with disk 2.
        if (diskettes) useDiskettes(restoring ? 3 : 1);
        const QString target = (diskettes ? floppy : fixed) + "/CASES.acu";
        const QString other = outside->filePath("other.MDB"), kept = outside->filePath("kept.txt");
        const QString pipe = outside->filePath("pipe");
        {
            // A real case database with a different case in it: if it were read through the link,
            // it would pass as valid, and only the wrong row would give it away.
            db::Database d;
            d.open(other, db::Database::Mode::Create);
            d.execScript(kSchema);
            d.execute(kAnotherCase);
        }
        writeAll(kept, "not the program's");
        // The pipe is made outside the program folder and later given a second name by a hard
        // link, so that one fixed path can be watched whatever name it is planted at.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QByteArray otherBefore = readAll(other);

        const QString question = target + " is a damaged case database. Do you want to restore it anyway?";
        if (restoring) {
            backup(target);
            cases().execute(kAnotherCase);
            ui->messages.clear();
            yesOn << question;
        }
        // Taken after the extra case is added. Each restore here must fail and keep that case; for
        // a backup these are simply the original rows.
        const QStringList current = rowsOf(cases());
        for (const QString& f : failing.split(',', Qt::SkipEmptyParts)) {
            const QStringList p = f.split(':');
            // Armed after the backup that prepares a restore, so the counts start with the command
            // under test.
            faults << Fault{kSteps[p[0]], p[1].toInt(), p[2].toInt()};
        }
        // The other program acts while the first box is up: the diskette prompt, the prompt for
        // disk 2, or the question whether to restore a damaged file.
        bool done = false;
        onMessage = [&](const MsgBoxCall&) {
            // `exchange` returns the old value, so the first box carries on and each later one
            // stops here.
            if (std::exchange(done, true)) return;
            const QByteArray at = QFile::encodeName(folder->file(name));
            // Removing the file has to succeed, which also proves that the working file exists
            // under this name while the box is up. Otherwise the test would plant something at an
            // unused name and show nothing.
            QCOMPARE(::unlink(at.constData()), 0);
            if (planted == "pipe") // the same pipe, at the working file's name
                QCOMPARE(::link(QFile::encodeName(pipe).constData(), at.constData()), 0);
            else
                QVERIFY(QFile::link(planted == "outside file" ? kept : other, folder->file(name)));
        };
        QVERIFY2(!WaitedOnPipe(pipe, [&] { restoring ? restore(target) : backup(target); }),
                 "a working file was read or written through the pipe");
        QVERIFY(done);

        QCOMPARE(readAll(other), otherBefore);
        QCOMPARE(readAll(kept), QByteArray("not the program's"));
        const QString displaced = "Another program put something else in the place of " +
                                  folder->file("his_case.tep") + " during the restore. Restore failed!";
        // Put together in the order the boxes come. A swapped join file with diskettes gives disk
        // 2, disk 3 and then the refusal, so the set is read to its end first; a put-back gives
        // disk 2, disk 3 and the general failure.
        QStringList said;
        if (!restoring) said << kInsert;
        if (restoring && diskettes) said << disk(2) << disk(3);
        if (damaged) said << question;
        if (name == "his_case.tep") said << displaced;
        if (!failing.isEmpty()) said << kDiskBad;
        QCOMPARE(ui->texts(), said);
        if (!restoring) QCOMPARE(rowsIn(target), original);
        QCOMPARE(rowsOf(cases()), current);
        // The rows alone would not tell whether a link had been moved to the database's name,
        // since a link to a database with the right rows reads the same.
        QVERIFY(!QFileInfo(folder->file("his_case.MDB")).isSymLink());
        QCOMPARE(rowsIn(folder->file("his_case.MDB")), current);
        QCOMPARE(filesIn(folder->path()), programFiles); // nothing left at the working file's name
        verifyCaseDbWorks();
    }

    void restoreRefusesWhatIsNotACaseDatabase_data() {
        // Holds either one of the words handled below or an SQL script that builds the refused
        // file.
        QTest::addColumn<QString>("kind");
        QTest::newRow("picture") << "picture";
        QTest::newRow("empty file") << "empty";
        QTest::newRow("Access-format file") << "access";
        QTest::newRow("text") << "text";
        QTest::newRow("truncated case database") << "truncated";
        QTest::newRow("knowledge base") << "knowledge base";
        QTest::newRow("truncated, on a diskette") << "truncated diskette";
        // SQLite files with tables of the right names that are no case database.
        QTest::newRow("tables of those names only") << "CREATE TABLE Patients(x); CREATE TABLE SecRec(y);";
        // The replaced text runs from the end of the table to the first index of SecRec, so the
        // column renamed is the one in SecRec. The number of columns stays the same; a check that
        // only counted them would let it pass.
        QTest::newRow("a column missing")
            << QString(kSchema).replace("  OtherMethod TEXT\n) STRICT;\n\nCREATE INDEX SecRec",
                                        ""
                                        "  Pmark2 TEXT\n) STRICT;\n\nCREATE INDEX SecRec");
        QTest::newRow("a text column of numbers")
            << QString(kSchema).replace("CaseID      TEXT COLLATE NOCASE NOT NULL,  -- six digits",
                                        "CaseID      INTEGER NOT NULL,  -- six digits");
        QTest::newRow("a number column of text")
            << QString(kSchema).replace("Agent       INTEGER,", "Agent       TEXT,");
        // Both names can be selected from like tables, so it takes a look at their kind or their
        // columns to refuse them.
        QTest::newRow("views of those names") << "CREATE TABLE t(a); CREATE VIEW Patients AS SELECT * FROM "
                                                 "t; CREATE VIEW SecRec AS SELECT * FROM t;";
    }
    void restoreRefusesWhatIsNotACaseDatabase() {
        QFETCH(QString, kind);
        start();
        QString source = fixed + "/bad.acu";
        if (kind == "picture") {
            QImage img(32, 32, QImage::Format_RGB32);
            img.fill(Qt::red);
            // The format is given explicitly, since `.acu` tells QImage nothing about it.
            QVERIFY(img.save(source, "PNG"));
        } else if (kind == "empty") {
            writeAll(source, {});
        } else if (kind == "access") {
            QByteArray jet(4096, '\0');
            // The length of 20 is passed because the literal contains zero bytes, at which a plain
            // string would end: four bytes, fifteen characters of text and a closing zero.
            jet.replace(0, 20, QByteArray("\0\1\0\0Standard Jet DB\0", 20));
            writeAll(source, jet);
        } else if (kind == "text") {
            writeAll(source, "CaseID,FirstName\r\n100001,Ann\r\n");
        } else if (kind.startsWith("truncated")) {
            backup(fixed + "/whole.acu");
            const QByteArray whole = readAll(fixed + "/whole.acu");
            if (kind.endsWith("diskette")) source = floppy + "/bad.acu";
            // Half the file keeps the correct SQLite header at its start, so a look at the header
            // alone would take it for a database.
            writeAll(source, whole.left(whole.size() / 2));
        } else if (kind == "knowledge base") {
            QVERIFY(QFile::copy(folder->file("basicdat.MDB"), source));
        } else {
            db::Database other;
            other.open(source, db::Database::Mode::Create);
            other.execScript(kind);
            // If the schema's wording ever changes, the replacements in the data rows find nothing
            // and leave it as it is. This check then says so, where otherwise a valid database
            // would be restored.
            QVERIFY2(kind != kSchema, "the schema was not changed");
        }
        const QByteArray before = folder->readFile("his_case.MDB");
        ui->messages.clear();
        restore(source);
        // The same sentence is expected for each kind, also from a diskette, where no prompt for
        // disk 2 may come before it.
        QCOMPARE(ui->texts(), QStringList{source + " is not a case database. Restore failed!"});
        QCOMPARE(ui->messages[0].style, vbInformation);
        QCOMPARE(folder->readFile("his_case.MDB"), before);
        QCOMPARE(rowsOf(cases()), original);
        QCOMPARE(filesIn(folder->path()), programFiles);
        verifyCaseDbWorks();
    }

    // The columns a case database must have are those of the program's own schema; a later
    // schema with more columns and tables is a case database too.
    void requiredColumnsAreTheSchemas() {
        QTemporaryDir dir;
        const QString own = dir.filePath("own.acu"), later = dir.filePath("later.acu");
        QStringList schemaColumns;
        {
            db::Database d;
            d.open(own, db::Database::Mode::Create);
            d.execScript(kSchema);
            for (const QString table : {"Patients", "SecRec"})
                for (const db::Row& c : d.rows("SELECT name, type FROM pragma_table_info(?1)", {table}))
                    schemaColumns << table + "." + c[0].toString() + " " + c[1].toString();
        }
        QStringList required;
        for (const CaseHistory::Column& c : CaseHistory::requiredColumns())
            required << QString("%1.%2 %3").arg(c.table, c.name, c.type);
        // Compares as lists, so the order counts too: Patients before SecRec, and the columns of
        // each as the schema declares them. A column added to the schema must be added to the
        // required ones at the same place.
        QCOMPARE(required, schemaColumns);
        QCOMPARE(examine(own), CaseHistory::FileCheck::Sound);
        // The block above has closed the connection, so the file is complete when it is copied.
        QVERIFY(QFile::copy(own, later));
        {
            db::Database d;
            d.open(later);
            d.execScript("ALTER TABLE Patients ADD COLUMN Mobile TEXT; CREATE TABLE Notes (n TEXT);");
        }
        QCOMPARE(examine(later), CaseHistory::FileCheck::Sound);
    }

    // A damaged page: the backup still writes the copy and says so; the restore of that copy asks
    // first (No by default) and, answered Yes, restores it with the usual safety copy.
    void damagedCaseDatabase() {
        start(kCases, [](const QString& path) { damageAnIndex(path); });
        // Makes sure that the damage took: the file is still recognised as a case database, but
        // not as a sound one.
        QCOMPARE(examine(folder->file("his_case.MDB")), CaseHistory::FileCheck::Damaged);
        backup(fixed + "/cases.acu");
        QCOMPARE(ui->texts(), QStringList{"The case database is damaged. The backup " + fixed +
                                          "/cases.acu was written, but it holds the damage too."});
        QCOMPARE(ui->messages[0].style, vbExclamation);
        QCOMPARE(examine(fixed + "/cases.acu"), CaseHistory::FileCheck::Damaged);
        // The damage sits in an index, so the rows are still readable and can be expected to be
        // complete in the copy.
        QCOMPARE(rowsIn(fixed + "/cases.acu"), original);
        QCOMPARE(filesIn(fixed), QStringList{"cases.acu"});

        // The history moves on; the damaged copy is offered back, and No keeps the history.
        cases().execute(kAnotherCase);
        const QStringList current = rowsOf(cases());
        ui->messages.clear();
        restore(fixed + "/cases.acu");
        const QString question =
            fixed + "/cases.acu is a damaged case database. Do you want to restore it anyway?";
        QCOMPARE(ui->texts(), QStringList{question});
        // `yesOn` is still empty, so the handler answers No. The style makes No the default button
        // for a user who just presses Enter.
        QCOMPARE(ui->messages[0].style, vbYesNo | vbQuestion | vbDefaultButton2);
        QCOMPARE(rowsOf(cases()), current);
        QCOMPARE(filesIn(folder->path()), programFiles);

        // Yes restores it.
        ui->messages.clear();
        yesOn << question;
        restore(fixed + "/cases.acu");
        QCOMPARE(ui->texts(), QStringList{question});
        // The copy is restored as it is, damage included; the restore does not repair the index.
        QCOMPARE(examine(folder->file("his_case.MDB")), CaseHistory::FileCheck::Damaged);
        QCOMPARE(rowsOf(cases()), original);
        QCOMPARE(filesIn(folder->path()), programFiles);
        verifyCaseDbWorks();
    }

    // The program's working files are never a restore source nor a backup target, found by the
    // file itself: through a symbolic link, a hard link, or a name in another case.
    void workingFilesAreRefused_data() {
        QTest::addColumn<bool>("isBackup");
        QTest::addColumn<QString>("how");
        QTest::newRow("restore from his_case.bak left by a restore") << false << "safety copy";
        QTest::newRow("restore from his_case.tep") << false << "join file";
        QTest::newRow("restore from the journal") << false << "journal";
        QTest::newRow("restore from the database through a linked folder") << false << "linked folder";
        QTest::newRow("restore from a hard link of the database") << false << "hard link";
        QTest::newRow("backup over the database through a linked folder") << true << "linked folder";
        QTest::newRow("backup over a hard link of the database") << true << "hard link";
        QTest::newRow("backup over the database, another case") << true << "other case";
        QTest::newRow("backup over his_case.bak") << true << "safety copy";
    }
    void workingFilesAreRefused() {
        QFETCH(bool, isBackup);
        QFETCH(QString, how);
        start();
        // Made from the unchanged history, so the files copied from it below are complete case
        // databases. They are refused for where they stand, not for what they hold.
        backup(fixed + "/earlier.acu");
        QString chosen;
        if (how == "safety copy") {
            QVERIFY(QFile::copy(fixed + "/earlier.acu", folder->file("his_case.bak")));
            chosen = folder->file("his_case.bak");
        } else if (how == "join file") {
            QVERIFY(QFile::copy(fixed + "/earlier.acu", folder->file("his_case.tep")));
            chosen = folder->file("his_case.tep");
        } else if (how == "journal") {
            QVERIFY(QFile::copy(fixed + "/earlier.acu", folder->file("his_case.MDB-journal")));
            chosen = folder->file("his_case.MDB-journal");
        } else if (how == "linked folder") {
            // The path through the link shares no folder with the real one, so comparing paths as
            // text would miss it.
            QVERIFY(QFile::link(folder->path(), outside->filePath("link")));
            chosen = outside->filePath("link/his_case.MDB");
        } else if (how == "hard link") {
            chosen = fixed + "/linked.acu";
            // A hard link is a second name in another folder with no trace of the first. Only the
            // identity of the file itself shows that both are the case database.
            QCOMPARE(::link(QFile::encodeName(folder->file("his_case.MDB")).constData(),
                            QFile::encodeName(chosen).constData()),
                     0);
        } else {
            // On a file system that tells case apart there is no such file, so it has to be
            // refused by its name. The listing below then also shows that none was created.
            chosen = folder->file("HIS_CASE.mdb");
        }
        cases().execute(kAnotherCase);
        const QStringList current = rowsOf(cases());
        // The listing and the bytes are taken after the extra case is written, so what is compared
        // at the end is the effect of the refused command alone.
        const QStringList files = filesIn(folder->path());
        const QByteArray chosenBytes = readAll(chosen);
        ui->messages.clear();
        isBackup ? backup(chosen) : restore(chosen);
        QCOMPARE(ui->texts(), QStringList{chosen + " is a working file of the case database. Please choose "
                                                   "another file."});
        QCOMPARE(rowsOf(cases()), current);
        QCOMPARE(rowsIn(folder->file("his_case.MDB")), current);
        QCOMPARE(filesIn(folder->path()), files);
        QCOMPARE(readAll(chosen), chosenBytes);
        verifyCaseDbWorks();
    }

    // Each volume of a set names its set and when it was made; a disk of another set is refused
    // with a word that says so and when that backup was made, a disk changed since the backup is
    // refused; each is then asked for again, and the right one completes the restore.
    void volumesOfAnotherSetAreAskedForAgain_data() {
        QTest::addColumn<QString>("wrong");       // what lies in the drive when disk 2 is asked for
        QTest::addColumn<QDateTime>("otherMade"); // when the other backup was made
        QTest::addColumn<QString>("said");        // what is said before disk 2 is asked for again
        // Builds the expected sentence from the two dates: first that of the disk in the drive,
        // then that of the set being restored.
        const auto another = [](const QString& inserted, const QString& restoring) {
            return "The disk in the drive belongs to another backup, made on " + inserted +
                   ", not to the backup being restored, made on " + restoring + ".";
        };
        const QString restoring = ShowDate(QDate(2026, 12, 12)); // backup A, made at 10:00
        QTest::newRow("disk 2 of an earlier backup")
            << "other set" << QDateTime(QDate(2026, 11, 30), QTime(9, 15))
            << another(ShowDate(QDate(2026, 11, 30)), restoring);
        // Both backups fall on the same day, so the date would not tell them apart and the time is
        // added to each: 16:45 against 10:00.
        QTest::newRow("disk 2 of a later backup of the same day")
            << "other set" << QDateTime(QDate(2026, 12, 12), QTime(16, 45))
            << another(restoring + " " + QLocale::system().toString(QTime(16, 45), QLocale::ShortFormat),
                       restoring + " " + QLocale::system().toString(QTime(10, 0), QLocale::ShortFormat));
        // A companion that does not say when: the disk's file tells.
        QTest::newRow("disk 2 of another backup, undated")
            << "other set, undated" << QDateTime(QDate(2026, 11, 30), QTime(9, 15))
            << another(ShowDate(QDate(2026, 10, 1)), restoring);
        // An empty `said` means that no extra box appears: the prompt for disk 2 just comes again.
        QTest::newRow("disk 2 changed since") << "changed" << QDateTime() << "";
        QTest::newRow("disk 2 without its companion") << "no companion" << QDateTime() << "";
    }
    void volumesOfAnotherSetAreAskedForAgain() {
        QFETCH(QString, wrong);
        QFETCH(QDateTime, otherMade);
        QFETCH(QString, said);
        start();
        useDiskettes(3);
        const QString a = outside->filePath("setA"), b = outside->filePath("setB");
        backup(floppy + "/CASES.acu");
        // Moving the folder away and making a new one under the same path is the change of
        // diskettes. The path stays marked as removable, so the next backup goes to volumes again.
        QVERIFY(QDir().rename(floppy, a));
        QVERIFY(QDir().mkpath(floppy));
        // Backup B: the same names, other remarks.
        cases().execute("UPDATE Patients SET Remark = 'B''s remark'");
        // The clock moves before backup B is made, since its companions take the time from there.
        // Rows without a date leave it, and their set B is not used.
        if (otherMade.isValid()) ui->system.clock = otherMade;
        backup(floppy + "/CASES.acu");
        QVERIFY(QDir().rename(floppy, b));
        QVERIFY(QDir().mkpath(floppy));
        cases().execute(kAnotherCase);

        // The drive: disk 1 of A; at the prompt for disk 2 the wrong disk goes in, then the right.
        auto insert = [this](const QString& from, int k) {
            for (const QString& old : filesIn(floppy))
                QFile::remove(floppy + "/" + old);
            const QString name = volumeName("CASES.acu", k);
            QVERIFY(QFile::copy(from + "/" + name, floppy + "/" + name));
            if (QFile::exists(from + "/" + name + ".set"))
                QVERIFY(QFile::copy(from + "/" + name + ".set", floppy + "/" + name + ".set"));
        };
        insert(a, 1);
        int asked2 = 0;
        onMessage = [&](const MsgBoxCall& call) {
            // Only prompts for disk 2 are counted, since the text is compared first. The first one
            // brings the wrong disk, the next goes to the branch below and brings the right one.
            if (call.text == disk(2) && asked2++ == 0) {
                if (wrong.startsWith("other set")) {
                    insert(b, 2);
                    if (wrong.endsWith("undated")) {
                        const QString companion = floppy + "/CASES.2.set";
                        QByteArray text = readAll(companion);
                        // Cuts out the whole `made=` line with its line end and leaves the rest,
                        // so the companion still tells which set it belongs to but not when it was
                        // made.
                        text.replace(QRegularExpression("made=[^\n]*\n").match(text).captured().toLatin1(),
                                     "");
                        QVERIFY(!text.contains("made="));
                        writeAll(companion, text);
                        QFile volume(floppy + "/CASES.2");
                        QVERIFY(volume.open(QIODevice::ReadWrite));
                        // The file has to be open for its time to be set, which is why the volume
                        // is opened although no byte of it is written.
                        QVERIFY(volume.setFileTime(QDateTime(QDate(2026, 10, 1), QTime(8, 0)),
                                                   QFileDevice::FileModificationTime));
                    }
                } else {
                    insert(a, 2);
                    if (wrong == "no companion") QFile::remove(floppy + "/CASES.2.set");
                    if (wrong == "changed") {
                        QFile f(floppy + "/CASES.2");
                        QVERIFY(f.open(QIODevice::ReadWrite));
                        f.seek(f.size() / 2);
                        const char c = f.peek(1).at(0);
                        // `peek` does not move the position, so the write replaces the very byte
                        // that was read. Combining it with a value other than 0 is sure to change
                        // it, while the size stays the same; a check of the size would not notice.
                        f.write(QByteArray(1, char(c ^ 0x5a)));
                    }
                }
            } else if (call.text == disk(2)) {
                insert(a, 2);
            } else if (call.text == disk(3)) {
                insert(a, 3);
            }
        };
        ui->messages.clear();
        restore(floppy + "/CASES.acu");
        QStringList expected{disk(2), disk(2), disk(3)};
        // With a sentence the boxes are disk 2, the sentence, disk 2, disk 3; without one they are
        // disk 2, disk 2, disk 3.
        if (!said.isEmpty()) expected.insert(1, said);
        QCOMPARE(ui->texts(), expected);
        if (!said.isEmpty()) QCOMPARE(ui->messages[1].style, vbExclamation);
        // The box before the prompt for disk 3 is the repeated one for disk 2, at index 2 with the
        // sentence and at index 1 without. It must offer Cancel, so that a user who lacks the
        // right disk can get out.
        QCOMPARE(ui->messages[expected.indexOf(disk(3)) - 1].style, vbOKCancel);
        QCOMPARE(rowsOf(cases()), original);
        QCOMPARE(filesIn(folder->path()), programFiles);
        verifyCaseDbWorks();
    }

    // A set written before volumes carried companions restores as it always did.
    void volumeSetWithoutCompanions() {
        start();
        useDiskettes(3);
        backup(floppy + "/CASES.acu");
        // With no companion on any disk, not even the first, there is nothing to compare the
        // volumes with, so each is accepted at its first prompt. One companion missing from a set
        // that has them is refused, as the test above shows.
        for (const QString& f : filesIn(floppy))
            if (f.endsWith(".set")) QFile::remove(floppy + "/" + f);
        cases().execute(kAnotherCase);
        ui->messages.clear();
        restore(floppy + "/CASES.acu");
        QCOMPARE(ui->texts(), (QStringList{disk(2), disk(3)}));
        QCOMPARE(rowsOf(cases()), original);
    }

    // A write that fails says what failed and why; a backup to a file needs no room in the
    // program folder, since its snapshot is written beside the target.
    void writeFailuresSayWhy_data() {
        QTest::addColumn<bool>("isBackup");
        QTest::addColumn<int>("volumes");
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("error");
        // The file is part of what is checked: the same reason at another file would point the
        // user to the wrong disk.
        QTest::addColumn<QString>("file"); // the file named, in the program folder, or <target>
        QTest::addColumn<QString>("message");
        QTest::newRow("restore: no room for the safety copy")
            << false << 0 << "SafetyCopy" << ENOSPC << "his_case.bak"
            << "Can not backup file1";
        QTest::newRow("restore: no room for the join file")
            << false << 0 << "WriteJoinFile" << ENOSPC << "his_case.tep"
            << "Can not write temp file!";
        QTest::newRow("restore: no room for a volume's copy")
            << false << 3 << "WriteVolumeCopy" << ENOSPC << "CASES.2"
            << "Disk or file are bad. Restore failed!";
        QTest::newRow("restore: the chosen file may not be read")
            << false << 0 << "CopySource" << EACCES << "<target>"
            << "File is bad. Restore failed!";
        QTest::newRow("backup: no room beside the target")
            << true << 0 << "CopyToTarget" << ENOSPC << "<target>.orvane-part"
            << "Please ensure that the disk has enough space free!";
        QTest::newRow("backup: the diskette may not be written")
            << true << 3 << "WriteVolume" << EACCES << "<target>"
            << "Please ensure that the disk is a blank, formatted diskette with at least 1.3 MB disk space "
               "free! Otherwise, backup failed!!";
    }
    void writeFailuresSayWhy() {
        QFETCH(bool, isBackup);
        QFETCH(int, volumes);
        QFETCH(QString, step);
        QFETCH(int, error);
        QFETCH(QString, file);
        QFETCH(QString, message);
        start();
        if (volumes) useDiskettes(volumes);
        const QString target = (volumes ? floppy : fixed) + "/CASES.acu";
        // A restore needs something to read. This happens before the fault is armed, so that it is
        // not used up here.
        if (!isBackup) backup(target);
        ui->messages.clear();
        // The first run of the step fails with the given system error and the next one passes, so
        // a command that offers another try completes.
        faults << Fault{kSteps[step], 0, 1, error};
        // The snapshot of a file backup never touches the program folder.
        if (isBackup && !volumes) faults << Fault{Step::SafetyCopy, 0, -1};
        isBackup ? backup(target) : restore(target);
        const QString named =
            file.startsWith("<target>") ? QString(file).replace("<target>", target) : folder->file(file);
        // The expected text has two parts: what failed, as the user knows it, then after a line
        // break the file and the system's own words for the error.
        const QString why = message + "\r" + named + ": " + QString::fromLocal8Bit(std::strerror(error));
        // The box is looked for among all that appeared, since diskette prompts may come before it
        // and, after another try, follow it.
        QVERIFY2(!ui->messages.empty() && ui->texts().contains(why), qPrintable(ui->texts().join(" | ")));
        QCOMPARE(rowsOf(cases()), original);
        QCOMPARE(filesIn(folder->path()), programFiles);
        if (isBackup && !volumes) QCOMPARE(rowsIn(target), original); // written at the second try
    }

    // A real refusal of the system, not an injected one: the target's folder is a file.
    void backupIntoAFolderThatIsAFile() {
        start();
        writeAll(fixed + "/notes", "not a folder");
        // Matched by the beginning of the text, as the real box goes on with the file and the
        // reason. Without Cancel the backup would be tried over and over, since this obstacle does
        // not go away.
        cancelOn << kNoSpace;
        backup(fixed + "/notes/cases.acu");
        QCOMPARE(ui->texts(),
                 (QStringList{kNoSpace + "\r" + fixed + "/notes/cases.acu.orvane-part: Not a directory",
                              kBackupFailed}));
        QCOMPARE(filesIn(fixed), QStringList{"notes"});
        QCOMPARE(filesIn(folder->path()), programFiles);
    }

    void guardedCommandsFollowTheRestoredTable() {
        start();
        Acup& a = Acup::instance();
        backup(fixed + "/full.acu");
        DataHandles.CaseDb->clearAll();
        // A backup of an emptied history is a valid case database too, and the restore further
        // down has to accept it.
        backup(fixed + "/empty.acu");
        restore(fixed + "/full.acu");
        // The table was emptied directly, then filled by the restore: the flag must follow the
        // rows the restore brought.
        QCOMPARE(AppSettings.CaseTableEmpty, qint16(0));

        restore(fixed + "/empty.acu");
        QCOMPARE(AppSettings.CaseTableEmpty, qint16(1));
        // With the flag at 1 both commands stop at "No record!", and no window is opened.
        a.st_Click();
        a.clearR_Click();
        QCOMPARE(ui->texts(), (QStringList{"No record!", "No record!"}));
        QVERIFY(ui->modalShown.isEmpty());

        ui->messages.clear();
        restore(fixed + "/full.acu");
        QCOMPARE(AppSettings.CaseTableEmpty, qint16(0));
        a.st_Click();
        QCOMPARE(ui->modalShown, QStringList{"Sear_Form"});
        a.clearR_Click(); // asks, and is answered No
        // One box in all: the search opened its window without a word, and the second command
        // asked its question. Nothing is listed in `yesOn`, so the answer is No and the rows stay.
        QCOMPARE(ui->messages.size(), size_t(1));
        QVERIFY(ui->lastText().startsWith("Recommend that should back up the data file at first."));
        QCOMPARE(rowsOf(cases()), original);
    }

    void faultInjection_data() {
        QTest::addColumn<bool>("isBackup");
        QTest::addColumn<int>("volumes");     // 0 a file, 1 one diskette, 3 three volumes
        // The counts are those of a Fault: "WriteVolume:2:1" lets two writes pass and fails the
        // third once. Several faults are separated by commas.
        QTest::addColumn<QString>("failing"); // step:skip:times, ...
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("made"); // the backup exists afterwards

        // Backup
        QTest::newRow("backup: read the case database") << true << 0 << "ReadDatabase:0:1"
                                                        << "" << QStringList{"Can not copy file!"} << false;
        QTest::newRow("backup: safety copy for the diskettes")
            << true << 3 << "SafetyCopy:0:1"
            << "" << QStringList{"Can not copy file!"} << false;
        // The box is answered OK, the copy is tried again and works, so the backup exists in spite
        // of the failure. In the next row it fails each time, and Cancel ends it.
        QTest::newRow("backup: copy to the file, once") << true << 0 << "CopyToTarget:0:1"
                                                        << "" << QStringList{kNoSpace} << true;
        QTest::newRow("backup: copy to the file, given up")
            << true << 0 << "CopyToTarget:0:-1" << kNoSpace << QStringList{kNoSpace, kBackupFailed} << false;
        QTest::newRow("backup: one diskette, copy once") << true << 1 << "CopyToTarget:0:1"
                                                         << "" << QStringList{kInsert, kNoSpace} << true;
        QTest::newRow("backup: one diskette, copy given up")
            << true << 1 << "CopyToTarget:0:-1" << kNoSpace << QStringList{kInsert, kNoSpace, kBackupFailed}
            << false;
        // No step fails here: Cancel at the prompt itself gives the backup up.
        QTest::newRow("backup: one diskette, none inserted")
            << true << 1 << "" << kInsert << QStringList{kInsert, kBackupFailed} << false;
        QTest::newRow("backup: open the safety copy") << true << 3 << "OpenSafetyCopy:0:1"
                                                      << "" << QStringList{"Can not open file!"} << false;
        // The safety copy is read twice over, once to plan the volumes and once to write them. The
        // fifth read comes after the first diskette's prompt; the second read, in the next row,
        // comes before any prompt.
        QTest::newRow("backup: read the safety copy")
            << true << 3 << "ReadSafetyCopy:4:1"
            << "" << QStringList{kInsert, "Can not read file!"} << false;
        QTest::newRow("backup: read the safety copy to plan the volumes")
            << true << 3 << "ReadSafetyCopy:1:1"
            << "" << QStringList{"Can not read file!"} << false;
        // A volume that can not be opened brings no error box, just the same prompt again: four
        // prompts for three volumes.
        QTest::newRow("backup: open a volume, once") << true << 3 << "OpenVolume:1:1"
                                                     << "" << QStringList(4, kInsert) << true;
        // A volume and its companion are written in turn, so the third write is volume 2. Its
        // failure brings the box and then the prompt for the same disk again, before the one for
        // disk 3.
        QTest::newRow("backup: write a volume, once")
            << true << 3 << "WriteVolume:2:1"
            << "" << QStringList{kInsert, kInsert, kWriteFailed, kInsert, kInsert} << true;
        // The second write is the companion of volume 1. The whole disk is asked for again, hence
        // a prompt for disk 1 after the box and then those for disks 2 and 3.
        QTest::newRow("backup: write a volume's companion, once")
            << true << 3 << "WriteVolume:1:1"
            << "" << QStringList{kInsert, kWriteFailed, kInsert, kInsert, kInsert} << true;
        QTest::newRow("backup: write a volume, given up")
            << true << 3 << "WriteVolume:2:-1" << kWriteFailed
            << QStringList{kInsert, kInsert, kWriteFailed, kBackupFailed} << false;

        // Restore
        QTest::newRow("restore: safety copy") << false << 0 << "SafetyCopy:0:1"
                                              << "" << QStringList{"Can not backup file1"} << true;
        QTest::newRow("restore: read the case database") << false << 0 << "ReadDatabase:0:1"
                                                         << "" << QStringList{"Can not backup file1"} << true;
        QTest::newRow("restore: write the copy of volume 2") << false << 3 << "WriteVolumeCopy:0:1"
                                                             << "" << QStringList{disk(2), kDiskBad} << true;
        QTest::newRow("restore: copy the file") << false << 0 << "CopySource:0:1"
                                                << "" << QStringList{kFileBad} << true;
        QTest::newRow("restore: copy one diskette") << false << 1 << "CopySource:0:1"
                                                    << "" << QStringList{kDiskBad} << true;
        QTest::newRow("restore: copy volume 1") << false << 3 << "CopySource:0:1"
                                                << "" << QStringList{kDiskBad} << true;
        QTest::newRow("restore: copy volume 2") << false << 3 << "CopyVolume:0:1"
                                                << "" << QStringList{disk(2), kDiskBad} << true;
        // The first volume copy opened is that of volume 2, so the second is that of volume 3, and
        // both prompts have been shown by then.
        QTest::newRow("restore: open the volume copy")
            << false << 3 << "OpenVolumeCopy:1:1"
            << "" << QStringList{disk(2), disk(3), "Can not open file!"} << true;
        QTest::newRow("restore: read the volume copy")
            << false << 3 << "ReadVolumeCopy:0:1"
            << "" << QStringList{disk(2), "Can not read file!"} << true;
        QTest::newRow("restore: open the join file")
            << false << 3 << "OpenJoinFile:0:1"
            << "" << QStringList{disk(2), "Can not creat temp file!"} << true;
        QTest::newRow("restore: write volume 1 into the join file")
            << false << 3 << "WriteJoinFile:0:1"
            << "" << QStringList{"Can not write temp file!"} << true;
        QTest::newRow("restore: write the file into the join file")
            << false << 0 << "WriteJoinFile:0:1"
            << "" << QStringList{"Can not write temp file!"} << true;
        // Volume 1 goes into the join file with the first write, volume 2 with the second and the
        // last volume with the third. The first two report the temporary file, the last one the
        // general failure of a restore from disks.
        QTest::newRow("restore: append a full volume")
            << false << 3 << "WriteJoinFile:1:1"
            << "" << QStringList{disk(2), "Can not write temp file!"} << true;
        QTest::newRow("restore: append the last volume")
            << false << 3 << "WriteJoinFile:2:1"
            << "" << QStringList{disk(2), disk(3), kDiskBad} << true;
        QTest::newRow("restore: replace, file") << false << 0 << "ReplaceDatabase:0:1"
                                                << "" << QStringList{kFileBad} << true;
        QTest::newRow("restore: replace, volumes") << false << 3 << "ReplaceDatabase:0:1"
                                                   << "" << QStringList{disk(2), disk(3), kDiskBad} << true;
        // Here the database has already been replaced when the failure comes, so the old one has
        // to be put back from the safety copy, and not merely left in place.
        QTest::newRow("restore: open the restored database") << false << 0 << "OpenDatabase:0:1"
                                                             << "" << QStringList{kFileBad} << true;
        QTest::newRow("restore: open the restored database, then the put-back copy")
            << false << 0 << "OpenDatabase:0:1,PutBack:0:1"
            << "" << QStringList{kFileBad} << true;
        // Two openings fail, that of the restored database and that of the one put back. The next
        // attempt passes, and the checks at the end need it to have been made.
        QTest::newRow("restore: open the restored database, then the put-back database")
            << false << 3 << "OpenDatabase:0:2"
            << "" << QStringList{disk(2), disk(3), kDiskBad} << true;
        QTest::newRow("restore: replace, then reopening the old database")
            << false << 0 << "ReplaceDatabase:0:1,OpenDatabase:0:1"
            << "" << QStringList{kFileBad} << true;
    }
    void faultInjection() {
        QFETCH(bool, isBackup);
        QFETCH(int, volumes);
        QFETCH(QString, failing);
        QFETCH(QString, cancel);
        QFETCH(QStringList, messages);
        QFETCH(bool, made);
        start();
        if (volumes) useDiskettes(volumes);
        const QString dir = volumes ? floppy : fixed;
        const QString target = dir + "/CASES.acu";

        // A lambda, since the faults may be armed only after the preparing backup: a restore
        // shares steps such as ReadDatabase with a backup, and the counts would be used up too
        // early.
        auto arm = [this, &failing] {
            for (const QString& f : failing.split(',', Qt::SkipEmptyParts)) {
                const QStringList p = f.split(':');
                QVERIFY(kSteps.contains(p[0]));
                faults << Fault{kSteps[p[0]], p[1].toInt(), p[2].toInt()};
            }
        };
        if (!cancel.isEmpty()) cancelOn << cancel;

        if (isBackup) {
            // An earlier backup of the same name survives a backup that does not complete.
            const QByteArray earlier = "an earlier backup";
            // Only for a file. The diskettes start empty, so there any file left after a failure
            // is partial output.
            if (!volumes) writeAll(target, earlier);
            arm();
            backup(target);
            QCOMPARE(ui->texts(), messages);
            if (made) {
                QStringList order{target};
                // For a file (0) and for one diskette (1) the loop does not run and the target
                // stands alone; for three volumes it adds the names of volumes 2 and 3.
                for (int k = 2; k <= std::max(volumes, 1); ++k)
                    order << volumeName(target, k);
                // A volume set has a companion beside each volume.
                QCOMPARE(filesIn(dir).size(), order.size() * (volumes > 1 ? 2 : 1));
                QByteArray whole;
                for (const QString& v : order)
                    whole += readAll(v);
                writeAll(outside->filePath("joined"), whole);
                QCOMPARE(rowsIn(outside->filePath("joined")), original);
            } else if (!volumes) {
                QCOMPARE(filesIn(dir), QStringList{"CASES.acu"}); // no partial output
                QCOMPARE(readAll(target), earlier);
            } else {
                QCOMPARE(filesIn(dir), QStringList()); // no partial output
            }
            QCOMPARE(rowsOf(cases()), original);
        } else {
            backup(target);
            QVERIFY(QFile::exists(target));
            // The history moves on after the backup: a failed restore must keep the new case.
            cases().execute(kAnotherCase);
            const QStringList current = rowsOf(cases());
            const QByteArray before = folder->readFile("his_case.MDB");
            // Both states have rows, so the flag should not move; it is compared because a failed
            // restore also has to leave the guarded menu commands as they were.
            const qint16 empty = AppSettings.CaseTableEmpty;
            ui->messages.clear();
            arm();
            restore(target);
            QCOMPARE(ui->texts(), messages);
            // The prompts for a disk have styles of their own, which cancelAtAMissingVolume()
            // checks. Whatever else a failed restore says must be a plain information box.
            for (const MsgBoxCall& m : ui->messages)
                if (!m.text.startsWith("Please input")) QCOMPARE(m.style, vbInformation);
            QCOMPARE(rowsOf(cases()), current);
            QCOMPARE(rowsIn(folder->file("his_case.MDB")), current);
            // When the failure comes before the database is replaced, the file must be the same
            // byte for byte. After a failed opening it has been put back from the safety copy, so
            // there only the rows are held to be equal.
            QVERIFY(before == folder->readFile("his_case.MDB") || failing.contains("OpenDatabase"));
            QCOMPARE(AppSettings.CaseTableEmpty, empty);
        }
        QCOMPARE(filesIn(folder->path()), programFiles); // no safety copy, join file or volume copies
        verifyCaseDbWorks();
    }

    void whenNothingOpensTheCasesAreKept() {
        start();
        backup(fixed + "/cases.acu");
        cases().execute(kAnotherCase);
        const QStringList current = rowsOf(cases());
        ui->messages.clear();
        // No opening succeeds, neither of the restored database nor of the one put back, so the
        // program ends up without an open case database.
        faults << Fault{Step::OpenDatabase, 0, -1};
        restore(fixed + "/cases.acu");
        QCOMPARE(
            ui->texts(),
            (QStringList{kFileBad, "The case database could not be opened again. The cases are kept in " +
                                       folder->file("his_case.MDB") + "."}));
        QCOMPARE(ui->messages[1].style, vbExclamation);
        // Read through a connection of the test's own, which does not go through the failing step:
        // the file is whole although the program could not open it.
        QCOMPARE(rowsIn(folder->file("his_case.MDB")), current);
        // The next command opens it again.
        faults.clear();
        // The target is new, so the rows found in it can only come from this backup, made after
        // the database was opened again.
        backup(fixed + "/again.acu");
        QCOMPARE(rowsIn(fixed + "/again.acu"), current);
        verifyCaseDbWorks();
    }
};

QTEST_MAIN(TestBackup)
#include "test_backup.moc"
