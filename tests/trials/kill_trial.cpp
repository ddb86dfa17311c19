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
//   kill_trial payments <folder>                            20 invoice windows' OK, payments written back
//   kill_trial invoices <folder> <pdf>                      20 invoices printed, numbered and marked
//   kill_trial adddiseases <folder>                         20 new diseases saved by Add Disease
//   kill_trial replacediseases <folder>                     20 diseases overwritten by Add Disease
//   kill_trial editprescriptions <folder>                   20 diseases' prescriptions edited and saved
//   kill_trial check <file>                                 SQLite's integrity check, rows counted
//   kill_trial check-firstvisits <file>                     which first visits were saved, and whole
//   kill_trial check-followups <file>                       which follow-ups were saved, and whole
//   kill_trial check-payments|check-invoices <file> [<staging store>]
//                                                           which cases were written back, and whole
//                                                           (and the staging store sound)
//   kill_trial check-adddiseases|check-replacediseases|check-editprescriptions <knowledge base>
//                                                           which diseases were saved, and whole
//
// "generate" also puts 20 trial diseases into the knowledge base, numbered from 1001, each with
// body points, ear points and a herbal prescription of the disease as a whole.
//
// The start-up's messages and the command's are printed one a line ("message: ..."); "go" is
// printed (and flushed) just before the command starts, "done <milliseconds>" when it returns.
// A new command is added here and in the list of commands of scripts/kill-trials.
#include "admin/billing.h"
#include "admin/mana_inv.h"
#include "admin/payment_grid.h"
#include "knowledgebase/Add_Form.h"
#include "knowledgebase/editdis.h"
#include "platform/forms/file_dialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/report/report_control.h"
#include "platform/sqlite/database.h"
#include "platform/system/system.h"
#include "records/case_numbering.h"
#include "shared/common.h"
#include "shared/main_menus.h"
#include "shared/program_state.h"
#include "shell/Acup.h"
#include "shell/windows_registry.h"
#include "stores/case_history.h"
#include "stores/knowledge_base.h"
#include "stores/store_files.h"
#include "treatment_driver.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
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

// --- The invoice window ---------------------------------------------------------------------------

// The invoice window as Management > Invoice opens it, with the case of trial j chosen.
mana_inv& openInvoiceWindow(int j) {
    Acup::instance().item(QStringLiteral("inv"))->trigger();
    mana_inv* f = forms::find<mana_inv>();
    if (!f) throw AppError(5, QStringLiteral("kill_trial"), QStringLiteral("no invoice window"));
    const int item = f->Combo1->findText(trialCase(j), Qt::MatchEndsWith);
    if (item < 0)
        throw AppError(3021, QStringLiteral("kill_trial"), QStringLiteral("no case ") + trialCase(j));
    f->Combo1->setCurrentIndex(item);
    f->Combo1_Click();
    return *f;
}

// The payment trial: the cases of the follow-up trial, each with every visit marked fully paid in
// the grid (a double-click on its FullPaid cell) and OK, which writes the visits back.
void payVisits(int j) {
    mana_inv& f = openInvoiceWindow(j);
    for (int row = 0; row < f.Data1->rowCount(); ++row)
        f.Data1->DblClick(row, PaymentGrid::FullPaid);
    f.Command4_Click();
    if (forms::isLoaded(QStringLiteral("mana_inv")))
        throw AppError(5, QStringLiteral("kill_trial"), QStringLiteral("payments %1 not written").arg(j));
}

// The invoice trial: the same cases, each invoiced (the invoice numbered and its visits marked),
// then the window closed with Cancel.
void invoiceVisits(int j) {
    mana_inv& f = openInvoiceWindow(j);
    const QString number = f.NextInvoiceNo;
    f.Command2_Click();
    if (f.NextInvoiceNo == number)
        throw AppError(5, QStringLiteral("kill_trial"), QStringLiteral("invoice %1 not printed").arg(j));
    f.Command3_Click();
}

// The visits of a case: its Patients row and its SecRec rows.
struct CaseVisits {
    int count = 0, matching = 0;
};
CaseVisits caseVisits(db::Database& d, const QString& caseId,
                      const std::function<bool(const db::Row&)>& match, const QString& columns) {
    CaseVisits v;
    for (const QString& table : {QStringLiteral("Patients"), QStringLiteral("SecRec")})
        for (const db::Row& r :
             d.rows(QStringLiteral("SELECT %1 FROM %2 WHERE CaseID = ?1").arg(columns, table), {caseId})) {
            ++v.count;
            if (match(r)) ++v.matching;
        }
    return v;
}

// "<what> <k> consistent" when exactly the first k trial cases match, each with all of its
// visits, the others with none, and no visit outside them matches.
QString checkTrialCases(db::Database& d, const QString& what, const QString& columns,
                        const std::function<bool(int, const db::Row&)>& match) {
    int saved = 0, visits = 0;
    for (int j = 0; j < kTrialFollowUps; ++j) {
        const CaseVisits v = caseVisits(
            d, trialCase(j), [&](const db::Row& r) { return match(j, r); }, columns);
        const bool whole = v.count > 0 && v.matching == v.count;
        if ((v.matching != 0 && !whole) || (whole && j != saved))
            return QStringLiteral("%1 inconsistent at case %2 (%3 of %4 visits, %5 cases before)")
                .arg(what, trialCase(j))
                .arg(v.matching)
                .arg(v.count)
                .arg(saved);
        if (whole) ++saved, visits += v.count;
    }
    int inAll = 0;
    for (const QString& table : {QStringLiteral("Patients"), QStringLiteral("SecRec")})
        for (const db::Row& r : d.rows(QStringLiteral("SELECT %1 FROM %2").arg(columns, table)))
            for (int j = 0; j < kTrialFollowUps; ++j)
                if (match(j, r)) {
                    ++inAll;
                    break;
                }
    if (inAll != visits)
        return QStringLiteral("%1 inconsistent: %2 visits changed, %3 in the cases saved")
            .arg(what)
            .arg(inAll)
            .arg(visits);
    return QStringLiteral("%1 %2 consistent").arg(what).arg(saved);
}

// Written back: the visit is fully paid, with no part payment and no balance.
QString checkPayments(db::Database& d) {
    return checkTrialCases(d, QStringLiteral("payments"), QStringLiteral("FullPaid, PartPay, Balance"),
                           [](int, const db::Row& r) {
                               return ReadYesNo(r[0]) == YesNo::Yes && CentsOf(r[1]) == 0 &&
                                      CentsOf(r[2]) == 0;
                           });
}

// Invoiced: the visit is marked and carries the number of its case's invoice (invoices are
// numbered from 1 in the order printed).
QString checkInvoices(db::Database& d) {
    return checkTrialCases(
        d, QStringLiteral("invoices"), QStringLiteral("invoiceno, InvoiceOk"), [](int j, const db::Row& r) {
            return !r[0].isNull() && r[0].toInt() == j + 1 && ReadYesNo(r[1]) == YesNo::Yes;
        });
}

// --- The knowledge-base editors ---------------------------------------------------------------------

constexpr int kTrialDiseases = 20;
constexpr int kFirstTrialDiseaseNumber = 1001;
QString trialDisease(int j) {
    return QStringLiteral("Trial disease %1").arg(j);
}
QString newTrialDisease(int j) {
    return QStringLiteral("New trial disease %1").arg(j);
}
// A disease's three prescriptions as the knowledge base keeps them; the herbs in stored order.
struct Prescriptions {
    int diseaseClass = 0;
    QString points, ears;
    QStringList herbs;
    bool operator==(const Prescriptions&) const = default;
};
// The herbs of the trials: the herb table's first five codes.
QStringList trialHerbCodes(db::Database& d) {
    QStringList codes;
    for (const db::Row& r : d.rows(QStringLiteral(R"(SELECT "1" FROM zymc ORDER BY rowid LIMIT 5)")))
        codes << r[0].toString();
    if (codes.size() < 5) throw AppError(5, QStringLiteral("kill_trial"), QStringLiteral("too few herbs"));
    return codes;
}
// What "generate" stores, what Add Disease writes over it or adds, and what the editor leaves
// when it deletes the last item of each list.
Prescriptions generatedPrescriptions(const QStringList& herbs) {
    return {1, QStringLiteral("LI4,ST36,SP6,LR3"), QStringLiteral("MA-TF4,MA-AT4,MA-CO14"), herbs.mid(0, 3)};
}
Prescriptions addedPrescriptions(const QStringList& herbs) {
    return {4, QStringLiteral("DU20,GB20"), QStringLiteral("MA-CO14"), herbs.mid(3, 2)};
}
Prescriptions editedPrescriptions(const QStringList& herbs) {
    return {1, QStringLiteral("LI4,ST36,SP6"), QStringLiteral("MA-TF4,MA-AT4"), herbs.mid(0, 2)};
}

void generateDiseases(const QString& folder) {
    db::Database d;
    d.open(QDir(folder).filePath(StoreFiles::KnowledgeBase));
    db::Transaction t(d);
    if (d.scalar(QStringLiteral(R"(SELECT coalesce(max("2"), 0) FROM jbmc)")).toInt() >=
        kFirstTrialDiseaseNumber)
        throw AppError(5, QStringLiteral("kill_trial"),
                       QStringLiteral("the knowledge base has numbers in use"));
    const Prescriptions p = generatedPrescriptions(trialHerbCodes(d));
    for (int j = 0; j < kTrialDiseases; ++j) {
        const int number = kFirstTrialDiseaseNumber + j;
        d.execute(QStringLiteral(R"(INSERT INTO jbmc ("1", "2", "3") VALUES (?1, ?2, ?3))"),
                  {trialDisease(j), number, p.diseaseClass});
        d.execute(QStringLiteral(R"(INSERT INTO bdcf ("1", "2", "3") VALUES (?1, ?2, ?3))"),
                  {number, p.points, p.ears});
        d.execute(QStringLiteral(R"(INSERT INTO zycf ("1", "2", "3") VALUES (?1, NULL, ?2))"),
                  {QString::number(number), p.herbs.join(QLatin1Char(','))});
    }
    t.commit();
}

// Option > Add Disease to Database, the boxes filled as the picker fills them, and OK; a name in
// use is overwritten (the question's default answer is Yes).
void addDisease(const QString& name, const Prescriptions& p) {
    Acup::instance().item(QStringLiteral("ddis"))->trigger();
    Add_Form* f = forms::find<Add_Form>();
    if (!f) throw AppError(5, QStringLiteral("kill_trial"), QStringLiteral("no Add Disease window"));
    f->Combo1->setCurrentIndex(p.diseaseClass == 4
                                   ? f->Combo1->findText(QStringLiteral("Surgery"))
                                   : f->Combo1->findText(QStringLiteral("Internal Diseases")));
    f->Text1->setText(name);
    f->Text2->setPlainText(p.points);
    QStringList herbNames;
    for (const QString& code : p.herbs) {
        const auto herb = DataHandles.KnowledgeDb->herbByCode(code);
        if (!herb) throw AppError(5, QStringLiteral("kill_trial"), QStringLiteral("no herb ") + code);
        herbNames << (PinYinHerbNames() ? herb->pinYin : herb->latin);
    }
    f->Text3->setPlainText(herbNames.join(QLatin1Char(',')));
    f->Text4->setPlainText(p.ears);
    f->Command1_Click();
    if (forms::isLoaded(QStringLiteral("Add_Form")))
        throw AppError(5, QStringLiteral("kill_trial"), name + QStringLiteral(" not saved"));
}

// Option > Edit Prescription: the trial disease chosen, the last item of each of its three lists
// deleted, and Save.
void editPrescription(int j) {
    Acup::instance().item(QStringLiteral("editprescription"))->trigger();
    editdis* f = forms::find<editdis>();
    if (!f) throw AppError(5, QStringLiteral("kill_trial"), QStringLiteral("no prescription editor"));
    f->Combo1->setCurrentIndex(
        f->Combo1->findText(trialDisease(j), Qt::MatchFixedString | Qt::MatchCaseSensitive));
    f->Combo1_Click();
    const QList<QListWidget*> lists{f->List1, f->List2, f->List3};
    for (int tab = 0; tab < lists.size(); ++tab) {
        f->SSTab2->setCurrentIndex(tab);
        QListWidget* list = lists[tab];
        if (f->SSTab2->currentIndex() != tab || list->count() < 2)
            throw AppError(5, QStringLiteral("kill_trial"),
                           trialDisease(j) + QStringLiteral(": a list is missing"));
        list->item(list->count() - 1)->setSelected(true);
        f->Command2_Click();
    }
    f->Command4_Click();
    if (forms::isLoaded(QStringLiteral("editdis")))
        throw AppError(5, QStringLiteral("kill_trial"), trialDisease(j) + QStringLiteral(" not saved"));
}

// The disease of this name as the knowledge base holds it: its rows of jbmc (their number), the
// bdcf rows and the herbal prescriptions of the disease as a whole under that number.
struct StoredDisease {
    QList<int> numbers;
    int bdcfRows = 0, herbRows = 0;
    Prescriptions p;
};
StoredDisease storedDisease(db::Database& d, const QString& name) {
    StoredDisease s;
    for (const db::Row& r :
         d.rows(QStringLiteral(R"(SELECT "2", "3" FROM jbmc WHERE "1" = ?1 ORDER BY rowid)"), {name})) {
        s.numbers << int(r[0].toInt());
        s.p.diseaseClass = int(r[1].toInt());
    }
    if (s.numbers.size() != 1) return s;
    const int number = s.numbers.front();
    for (const db::Row& r : d.rows(QStringLiteral(R"(SELECT "2", "3" FROM bdcf WHERE "1" = ?1)"), {number})) {
        ++s.bdcfRows;
        s.p.points = r[0].toString();
        s.p.ears = r[1].toString();
    }
    for (const db::Row& r :
         d.rows(QStringLiteral(R"(SELECT "3" FROM zycf WHERE "1" = ?1 AND ("2" IS NULL OR "2" = ''))"),
                {QString::number(number)})) {
        ++s.herbRows;
        s.p.herbs = r[0].toString().split(QLatin1Char(','));
    }
    return s;
}

// The rows under a disease number, in bdcf and zycf.
int rowsOfNumber(db::Database& d, int number) {
    return int(d.scalar(QStringLiteral(R"(SELECT (SELECT count(*) FROM bdcf WHERE "1" = ?1) +
                                                 (SELECT count(*) FROM zycf WHERE "1" = ?2))"),
                        {number, QString::number(number)})
                   .toInt());
}

// Herbs compared as a set: Add Disease stores them in an order of its own.
bool samePrescriptions(Prescriptions a, Prescriptions b) {
    a.herbs.sort();
    b.herbs.sort();
    return a == b;
}

// Each trial disease is as generated or as the command leaves it, whole; exactly the first k are
// changed. `changed` says whether the disease is the command's, given its number.
QString checkTrialDiseases(db::Database& d, const QString& what, const std::function<QString(int)>& name,
                           const std::function<bool(int, const StoredDisease&)>& before,
                           const std::function<bool(int, const StoredDisease&)>& after) {
    int saved = 0;
    for (int j = 0; j < kTrialDiseases; ++j) {
        const StoredDisease s = storedDisease(d, name(j));
        const bool old = before(j, s), made = after(j, s);
        if ((!old && !made) || (made && j != saved))
            return QStringLiteral(
                       "%1 inconsistent at %2 (%3 rows of the name, numbers %4, %5 bdcf rows, %6 "
                       "herbal prescriptions: class %7, points '%8', ear points '%9', herbs '%10'; "
                       "%11 saved before)")
                .arg(what, name(j))
                .arg(s.numbers.size())
                .arg([&] {
                    QStringList n;
                    for (int x : s.numbers)
                        n << QString::number(x);
                    return n.join(QLatin1Char(','));
                }())
                .arg(s.bdcfRows)
                .arg(s.herbRows)
                .arg(s.p.diseaseClass)
                .arg(s.p.points, s.p.ears, s.p.herbs.join(QLatin1Char(',')))
                .arg(saved);
        if (made) ++saved;
    }
    return QStringLiteral("%1 %2 consistent").arg(what).arg(saved);
}

QString checkKnowledgeBase(db::Database& d, const QString& command) {
    const QString integrity = d.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
    if (integrity != QLatin1String("ok")) return command + QStringLiteral(" integrity: ") + integrity;
    const QStringList herbs = trialHerbCodes(d);
    const auto whole = [](const StoredDisease& s) {
        return s.numbers.size() == 1 && s.bdcfRows == 1 && s.herbRows == 1;
    };
    const auto generated = [&](int j, const StoredDisease& s) {
        return whole(s) && s.numbers.front() == kFirstTrialDiseaseNumber + j &&
               s.p == generatedPrescriptions(herbs);
    };
    const auto none = [](int, const StoredDisease& s) { return s.numbers.isEmpty(); };
    // Disease numbers after the generated ones, all in use by the diseases added.
    const int highest = int(d.scalar(QStringLiteral(R"(SELECT max("2") FROM jbmc)")).toInt());
    const int lastGenerated = kFirstTrialDiseaseNumber + kTrialDiseases - 1;
    const auto strayRows = [&] {
        int stray = 0;
        for (int n = lastGenerated + 1; n <= lastGenerated + kTrialDiseases; ++n)
            if (n > highest) stray += rowsOfNumber(d, n);
        return stray;
    };
    QString verdict;
    if (command == QLatin1String("check-adddiseases")) {
        verdict = checkTrialDiseases(d, QStringLiteral("adddiseases"), newTrialDisease, none,
                                     [&](int, const StoredDisease& s) {
                                         return whole(s) && s.numbers.front() > lastGenerated &&
                                                samePrescriptions(s.p, addedPrescriptions(herbs));
                                     });
        // The generated diseases are untouched.
        for (int j = 0; j < kTrialDiseases; ++j)
            if (!generated(j, storedDisease(d, trialDisease(j))))
                return QStringLiteral("adddiseases inconsistent: %1 changed").arg(trialDisease(j));
    } else if (command == QLatin1String("check-replacediseases")) {
        verdict = checkTrialDiseases(d, QStringLiteral("replacediseases"), trialDisease, generated,
                                     [&](int j, const StoredDisease& s) {
                                         // Under its own number or a new one; a new one leaves no row
                                         // under the old.
                                         const int old = kFirstTrialDiseaseNumber + j;
                                         return whole(s) &&
                                                samePrescriptions(s.p, addedPrescriptions(herbs)) &&
                                                (s.numbers.front() == old || rowsOfNumber(d, old) == 0);
                                     });
    } else {
        verdict = checkTrialDiseases(d, QStringLiteral("editprescriptions"), trialDisease, generated,
                                     [&](int j, const StoredDisease& s) {
                                         return whole(s) &&
                                                s.numbers.front() == kFirstTrialDiseaseNumber + j &&
                                                s.p == editedPrescriptions(herbs);
                                     });
    }
    if (const int stray = strayRows())
        return command.mid(6) +
               QStringLiteral(" inconsistent: %1 rows under numbers no disease has").arg(stray);
    return verdict;
}
} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(
            stderr,
            "usage: kill_trial generate|start|backup|restore|clear|firstvisits|followups|payments|invoices|"
            "adddiseases|replacediseases|editprescriptions <folder> [...]\n");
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
            generateDiseases(folder);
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
        if (command == QLatin1String("check-payments") || command == QLatin1String("check-invoices")) {
            db::Database d;
            d.open(folder, db::Database::Mode::ReadOnly);
            // The staging store the invoices were staged in, when named, must be sound too.
            if (const QString staging = args.value(2); !staging.isEmpty()) {
                db::Database practice;
                practice.open(staging, db::Database::Mode::ReadOnly);
                const QString integrity =
                    practice.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
                if (integrity != QLatin1String("ok")) {
                    say(QStringLiteral("%1 integrity: %2").arg(staging, integrity));
                    return 0;
                }
            }
            say(command == QLatin1String("check-payments") ? checkPayments(d) : checkInvoices(d));
            return 0;
        }
        if (command == QLatin1String("check-adddiseases") ||
            command == QLatin1String("check-replacediseases") ||
            command == QLatin1String("check-editprescriptions")) {
            db::Database d;
            d.open(folder, db::Database::Mode::ReadOnly);
            say(checkKnowledgeBase(d, command));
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
        // Twenty of one step in a row.
        const auto times = [](int n, std::function<void(int)> step) {
            return [n, step] {
                for (int j = 0; j < n; ++j)
                    step(j);
            };
        };
        const QStringList herbs = trialHerbCodes(DataHandles.KnowledgeDb->db());
        if (command == QLatin1String("firstvisits")) {
            run = times(kTrialFirstVisits, firstVisit);
        } else if (command == QLatin1String("followups")) {
            run = times(kTrialFollowUps, followUp);
        } else if (command == QLatin1String("payments")) {
            run = times(kTrialFollowUps, payVisits);
        } else if (command == QLatin1String("invoices")) {
            ReportControl::renderRunsTo(file);
            run = times(kTrialFollowUps, invoiceVisits);
        } else if (command == QLatin1String("adddiseases")) {
            run = times(kTrialDiseases,
                        [herbs](int j) { addDisease(newTrialDisease(j), addedPrescriptions(herbs)); });
        } else if (command == QLatin1String("replacediseases")) {
            run = times(kTrialDiseases,
                        [herbs](int j) { addDisease(trialDisease(j), addedPrescriptions(herbs)); });
        } else if (command == QLatin1String("editprescriptions")) {
            run = times(kTrialDiseases, editPrescription);
        } else {
            // A command the driver does not know runs nothing.
            const QMap<QString, QString> items{{QStringLiteral("backup"), QStringLiteral("Export")},
                                               {QStringLiteral("restore"), QStringLiteral("Im")},
                                               {QStringLiteral("clear"), QStringLiteral("clearR")}};
            QAction* item = items.contains(command) ? main.item(items[command]) : nullptr;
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
