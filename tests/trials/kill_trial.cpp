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
//   kill_trial firstvisits <folder>                         20 new patients' first visits in a row
//   kill_trial followups <folder>                           20 follow-up visits saved in a row
//   kill_trial check <file>                                 SQLite's integrity check, rows counted
//   kill_trial check-firstvisits <file>                     which first visits were saved, and whole
//   kill_trial check-followups <file>                       which follow-ups were saved, and whole
//
// The start-up's messages and the command's are printed one a line ("message: ..."); "go" is
// printed (and flushed) just before the command starts, "done <milliseconds>" when it returns.
// A new command is added here and in the list of commands of scripts/kill-trials.
#include "platform/forms/file_dialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/sqlite/database.h"
#include "platform/system/system.h"
#include "records/case_numbering.h"
#include "shared/common.h"
#include "shared/main_menus.h"
#include "shared/program_state.h"
#include "shell/Acup.h"
#include "shell/windows_registry.h"
#include "stores/case_history.h"
#include "treatment_driver.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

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

// The follow-up trial: cases spread over the practice, each treated again for Headache with a
// remark that tells the new treatment apart from the generated ones.
constexpr int kTrialFollowUps = 20;
QString trialCase(int j) {
    return QString::number(100001 + j * 97);
}
QString trialRemark(int j) {
    return QStringLiteral("Trial follow-up %1").arg(j);
}

// A visit the trial drives must reach the case history.
void requireSaved(treatment_driver::VisitSave save, const QString& visit) {
    if (save == treatment_driver::VisitSave::NoFinalPrescription)
        throw AppError(5, QStringLiteral("kill_trial"), QStringLiteral("no final prescription"));
    if (save == treatment_driver::VisitSave::NotSaved)
        throw AppError(5, QStringLiteral("kill_trial"), visit + QStringLiteral(" not saved"));
}

// One follow-up visit as Treat > Second Diagnosis hands it on to the disease prescription: the
// menus locked, the case and the disease chosen; then a point ticked, OK, the fee and OK of the
// final prescription, which saves the visit and ends the treatment.
void followUp(int j) {
    LockMainMenus();
    const auto patient = DataHandles.CaseDb->patientBasics(trialCase(j));
    if (!patient)
        throw AppError(3021, QStringLiteral("kill_trial"), QStringLiteral("no case ") + trialCase(j));
    treatment_driver::TakeFollowUpCase(*patient);
    CurrentCase.CurRemark = trialRemark(j);
    requireSaved(treatment_driver::SaveVisit({1}, QStringLiteral("45")),
                 QStringLiteral("follow-up %1").arg(j));
}

// The first-visit trial: new patients numbered after the last case, each treated for Headache
// with a fee of its own, as the patient window, the disease choice and the prescription hand the
// visit on.
constexpr int kTrialFirstVisits = 20;
QString trialFirstName(int j) {
    return QStringLiteral("Trial%1").arg(j);
}
QString trialFee(int j) {
    return QString::number(100 + j);
}

void firstVisit(int j) {
    LockMainMenus();
    auto& c = CurrentCase;
    c.CurCaseId = NextCaseId(DataHandles.CaseDb->lastCaseId());
    c.CurFirstName = trialFirstName(j);
    c.CurLastName = QStringLiteral("O'Neill");
    c.CurSex = QStringLiteral("Female");
    c.CurBirthDate = QStringLiteral("1971-04-09");
    c.CurTelephone = QStringLiteral("030 %1").arg(j);
    c.CurRemark = QStringLiteral("New patient %1").arg(j);
    treatment_driver::ChooseHeadache();
    c.IsFollowUpVisit = 0;
    requireSaved(treatment_driver::SaveVisit({1, 3}, trialFee(j)), QStringLiteral("first visit %1").arg(j));
}

// "firstvisits <k> consistent" when the cases after the generated ones are exactly the first k
// trial patients, numbered on without a gap, each row whole: the patient's data and the treatment
// with its fee, unbilled.
QString checkFirstVisits(db::Database& d, int generatedCases) {
    const auto rows = d.rows(
        QStringLiteral("SELECT CaseID, FirstName, LastName, Sex, BirthDate, Telephone, Remark, DiseaseName, "
                       "Pointers, totalfee, InvoiceOk, FullPaid, invoiceno FROM Patients "
                       "WHERE CAST(CaseID AS INTEGER) > ?1 ORDER BY rowid"),
        {100000 + generatedCases});
    if (rows.size() > size_t(kTrialFirstVisits))
        return QStringLiteral("firstvisits inconsistent: %1 new cases").arg(rows.size());
    for (size_t j = 0; j < rows.size(); ++j) {
        const db::Row& r = rows[j];
        const QStringList want{QString::number(100001 + generatedCases + int(j)),
                               trialFirstName(int(j)),
                               QStringLiteral("O'Neill"),
                               QStringLiteral("Female"),
                               QStringLiteral("1971-04-09"),
                               QStringLiteral("030 %1").arg(j),
                               QStringLiteral("New patient %1").arg(j),
                               QStringLiteral("Headache"),
                               QStringLiteral("LI4,DU20"),
                               trialFee(int(j)),
                               QStringLiteral("0"),
                               QStringLiteral("0"),
                               QStringLiteral("<null>")};
        for (int k = 0; k < want.size(); ++k) {
            const QString got = r[k].isNull() ? QStringLiteral("<null>") : r[k].toString();
            if (got != want[k])
                return QStringLiteral("firstvisits inconsistent at new case %1: column %2 is '%3', not '%4'")
                    .arg(j)
                    .arg(k)
                    .arg(got, want[k]);
        }
    }
    const qint64 archived =
        d.scalar(QStringLiteral("SELECT count(*) FROM SecRec WHERE CAST(CaseID AS INTEGER) > ?1"),
                 {100000 + generatedCases})
            .toInt();
    if (archived != 0) return QStringLiteral("firstvisits inconsistent: %1 new cases archived").arg(archived);
    return QStringLiteral("firstvisits %1 consistent").arg(rows.size());
}

// "followups <k> consistent" when exactly the first k trial cases hold their new treatment, each
// with its previous treatment archived, and no other trial case was touched.
QString checkFollowUps(db::Database& d) {
    int saved = 0;
    for (int j = 0; j < kTrialFollowUps; ++j) {
        const bool latest =
            d.scalar(QStringLiteral("SELECT count(*) FROM Patients WHERE CaseID = ?1 AND Remark = ?2"),
                     {trialCase(j), trialRemark(j)})
                .toInt() == 1;
        const qint64 archived =
            d.scalar(QStringLiteral(
                         "SELECT count(*) FROM SecRec WHERE CaseID = ?1 AND Remark LIKE 'Remark of case %'"),
                     {trialCase(j)})
                .toInt();
        if (latest != (archived == 1) || archived > 1 || (latest && j != saved))
            return QStringLiteral("followups inconsistent at case %1 (new treatment %2, archived %3)")
                .arg(trialCase(j))
                .arg(latest ? QStringLiteral("yes") : QStringLiteral("no"))
                .arg(archived);
        if (latest) ++saved;
    }
    // Nothing but the saves archived a case's treatment.
    const qint64 archivedInAll =
        d.scalar(QStringLiteral("SELECT count(*) FROM SecRec WHERE Remark LIKE 'Remark of case %'")).toInt();
    if (archivedInAll != saved)
        return QStringLiteral("followups inconsistent: %1 treatments archived, %2 saved")
            .arg(archivedInAll)
            .arg(saved);
    return QStringLiteral("followups %1 consistent").arg(saved);
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(
            stderr,
            "usage: kill_trial generate|start|backup|restore|clear|firstvisits|followups <folder> [...]\n");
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
        if (command == QLatin1String("check-firstvisits")) {
            db::Database d;
            d.open(folder, db::Database::Mode::ReadOnly);
            say(checkFirstVisits(d, args.value(2).toInt()));
            return 0;
        }
        if (command == QLatin1String("check-followups")) {
            db::Database d;
            d.open(folder, db::Database::Mode::ReadOnly);
            say(checkFollowUps(d));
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
        // The command the trial times and kills.
        std::function<void()> run;
        if (command == QLatin1String("followups") || command == QLatin1String("firstvisits")) {
            const bool first = command == QLatin1String("firstvisits");
            run = [first] {
                for (int j = 0; j < (first ? kTrialFirstVisits : kTrialFollowUps); ++j)
                    first ? firstVisit(j) : followUp(j);
            };
        } else {
            QAction* item = main.item(command == QLatin1String("backup")    ? QStringLiteral("Export")
                                      : command == QLatin1String("restore") ? QStringLiteral("Im")
                                                                            : QStringLiteral("clearR"));
            if (!item) return 2;
            run = [item] { item->trigger(); };
        }
        QElapsedTimer took;
        say(QStringLiteral("go"));
        took.start();
        run();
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
