// The program's side of the kill -9 trials (scripts/kill-trials; not a CTest test). Runs one
// command of the main window on a program folder without a display, as the user would give it:
// every message box is answered with its default button (Yes to Clear Records' question), every
// file dialog with the file named here, and a folder named "diskette" is a diskette drive.
//
//   kill_trial generate <folder> <cases> <earlier visits>   fill the case history
//   kill_trial start <folder>                               the start-up alone
//   kill_trial backup <folder> <target>                     Option > Backup Data File
//   kill_trial restore <folder> <source>                    Option > Restore Data File
//   kill_trial clear <folder>                               Record > Clear Records
//   kill_trial check <file>                                 SQLite's integrity check, rows counted
//
// The start-up's messages and the command's are printed one a line ("message: ..."); "go" is
// printed (and flushed) just before the command starts, "done <milliseconds>" when it returns.
// A new command is added here and in the list of commands of scripts/kill-trials.
#include "platform/forms/file_dialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/sqlite/database.h"
#include "platform/system/system.h"
#include "shared/common.h"
#include "shared/program_state.h"
#include "shell/Acup.h"
#include "shell/windows_registry.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

namespace {
class TrialSystem : public SystemServices {
  public:
    int driveType(const QString& path) override {
        return path.contains(QLatin1String("/diskette")) ? DriveRemovable : DriveFixed;
    }
    void exitRequested(int) override {}
    void openAddress(const QString&) override {}
    void playSound(const QString&) override {}
};

void say(const QString& line) {
    std::printf("%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

// Cases with a latest visit each, and earlier visits spread over them, in one transaction.
void generate(const QString& folder, int cases, int visits) {
    db::Database d;
    d.open(folder + QStringLiteral("/his_case.MDB"));
    db::Transaction t(d);
    d.execute(QStringLiteral("DELETE FROM Patients"));
    d.execute(QStringLiteral("DELETE FROM SecRec"));
    d.execute(QStringLiteral(
                  "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?1) "
                  "INSERT INTO Patients (CaseID, FirstName, LastName, Sex, BirthDate, Telephone, Address, "
                  "City, Remark, DiseaseName, DiagDate, Pointers, Herbs, Dosage, Agent, Pmark) "
                  "SELECT 100001 + i, 'First' || i, 'Last' || (i % 997), CASE i % 2 WHEN 0 THEN 'Female' "
                  "ELSE 'Male' END, date('1950-01-01', '+' || (i % 20000) || ' days'), '0301 ' || i, "
                  "i || ' Hill Road', 'York', 'Remark of case ' || i || ' ' || hex(randomblob(40)), "
                  "'Disease ' || (i % 40), date('2005-01-01', '+' || (i % 7300) || ' days'), "
                  "'LI4,ST36,SP6', 'H001,H002,H003', '10,6,3', i % 10, CAST(1 + i % 6 AS TEXT) FROM n"),
              {cases});
    d.execute(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?1) "
            "INSERT INTO SecRec (CaseID, DiseaseName, Remark, DiagDate, Pointers, Herbs, Dosage, Agent, "
            "Pmark) SELECT 100001 + (i * 7919) % ?2, 'Disease ' || (i % 40), 'Visit ' || i, "
            "date('2005-01-01', '+' || (i % 7300) || ' days'), 'LI4,ST36', 'H001,H002', '10,6', i % 10, "
            "CAST(i % 7 AS TEXT) FROM n"),
        {visits, cases});
    t.commit();
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: kill_trial generate|start|backup|restore|clear <folder> [...]\n");
        return 2;
    }
    const QString command = args[0], folder = args[1], file = args.value(2);
    // The program ends as it does after its own run.
    struct End {
        ~End() {
            forms::unloadAll();
            Acup::destroyInstance();
            ResetProgramState();
            setSystemServices(nullptr);
        }
    } end;
    try {
        if (command == QLatin1String("generate")) {
            generate(folder, args.value(2).toInt(), args.value(3).toInt());
            return 0;
        }
        if (command == QLatin1String("check")) {
            // Read-only: a journal beside the file is left to the program's own start-up.
            db::Database d;
            d.open(folder, db::Database::Mode::ReadOnly);
            say(QStringLiteral("integrity %1 cases %2 visits %3")
                    .arg(d.scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
                         d.scalar(QStringLiteral("SELECT count(*) FROM Patients")).toString(),
                         d.scalar(QStringLiteral("SELECT count(*) FROM SecRec")).toString()));
            return 0;
        }
        // The program runs from its folder.
        QDir::setCurrent(folder);
        static TrialSystem system;
        setSystemServices(&system);
        InstallErrorReport();
        setMsgBoxHandler([](const MsgBoxCall& call) {
            say(QStringLiteral("message: ") +
                QString(call.text).replace(QLatin1Char('\r'), QLatin1String(" / ")));
            switch (call.style & 7) {
            case vbYesNo:
            case vbYesNoCancel:
                return int((call.style & vbDefaultButton2) ? vbNo : vbYes);
            default:
                return int(vbOK);
            }
        });
        setFileDialogHandler([file](const FileDialogRequest&) { return file; });
        forms::setModalRunner([](Form& f) { f.Hide(); });
        RegisterAllWindows();
        Acup& main = Acup::instance();
        main.MDIForm_Load(folder);
        if (command == QLatin1String("start")) return 0;
        QAction* item = main.item(command == QLatin1String("backup")    ? QStringLiteral("Export")
                                  : command == QLatin1String("restore") ? QStringLiteral("Im")
                                                                        : QStringLiteral("clearR"));
        if (!item) return 2;
        QElapsedTimer took;
        say(QStringLiteral("go"));
        took.start();
        item->trigger();
        say(QStringLiteral("done %1").arg(took.elapsed()));
    } catch (const ProgramExit& e) {
        say(QStringLiteral("ended %1").arg(e.code));
        return 1;
    } catch (const AppError& e) {
        say(QStringLiteral("error: ") + e.description());
        return 1;
    }
    return 0;
}
