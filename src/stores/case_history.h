#pragma once
// his_case.MDB: one Patients row per case with its latest visit; one SecRec row per earlier visit.
#include "platform/sqlite/database.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

// The longest disease name, in characters: a visit carries the name of a disease of the knowledge
// base, which names none longer.
constexpr int kDiseaseNameLimit = 100;

// Pages of the case history kept in memory by its main connection, at most, in KiB: it holds the
// Patients table of a practice of 100,000 cases whole (about 53 MB with rows as full as a
// practitioner's), so the name lists read it from memory after the first time
// (bench/bench_patient_lists).
constexpr int kCachePagesKiB = 131072;

// Pages of the statistics' own connection to the case history kept in memory, at most, in KiB:
// SQLite's own default. The statistics read each table once in its own order, so a larger cache
// holds nothing that is read again; the system keeps the file's recently read parts in memory.
constexpr int kStatisticsCacheKiB = 2000;

// A case as the inquiry and the patient lists show it. `found` is false for an earlier visit whose
// case has no Patients row (its patient columns are then empty).
struct CaseEntry {
    QString caseId, firstName, lastName, birthDate, diseaseName;
    bool found = true;
};

// The patient's own columns of a Patients row; a Null column reads as "".
struct PatientCard {
    QString caseId, firstName, lastName, sex, birthDate, telephone, faxNumber, address, email;
    QString insuranceCo, insuranceNo, zipcode, city;
};

// One visit: the latest in Patients or an earlier one in SecRec. Null texts read as "", a Null
// Agent as 0.
struct VisitRecord {
    QString caseId, diagDate, diseaseName, remark, pointers, earpoints, herbs, dosage, pmark;
    qint64 agent = 0;
};

// The billing state of one visit, as the invoice window loads it; Null stays Null.
struct InvoiceVisit {
    QString diagDate, diseaseName;
    db::Value otherMethod, totalFee, invoiceOk, fullPaid, partPay, balance;
};

// What the invoice window writes back into one visit.
struct PaymentWrite {
    QString diseaseName, otherMethod;
    db::Value invoiceOk, fullPaid, totalFee, partPay, balance;
};

// The statistics' view of the case history.
struct TreatmentSpan {
    QString first, last; // ISO dates; empty when there is no treatment
};

// One treatment as the statistics read it, straight from its row: the texts are the row's UTF-8
// bytes, valid only while the call that hands the row on runs; columns not asked for are empty.
// `latest` tells a Patients row (a case's latest visit) from a SecRec row (an earlier one).
struct TreatmentRow {
    std::string_view caseId, diseaseName, diagDate, pmark;
    bool latest = false;
};

// A case's own columns that the statistics take, read as TreatmentRow is.
struct CaseRow {
    std::string_view caseId, sex, birthDate;
};

// The patient's own data of a case (Patients), as the patient window shows and edits them.
struct PatientBasicsRow {
    QString caseId;
    QString firstName, lastName, sex;
    db::Value birthDate; // ISO text or Null
    QString telephone, faxNumber, address, email;
    QString insuranceCo, insuranceNo, zipcode, city;
    QString remark;
};

class CaseHistory {
  public:
    // Opens the case history. A write killed before its journal became valid leaves that journal
    // beside the file; SQLite ignores it, and the open removes it as SQLite removes its own.
    void open(const QString& path);
    void close() {
        closeStatistics();
        m_db.close();
    }
    bool isOpen() const { return m_db.isOpen(); }
    const QString& path() const { return m_db.path(); }
    db::Database& db() { return m_db; }

    bool patientsEmpty();
    qint64 patientCount();
    // Deletes every case and every earlier visit in one transaction: all or nothing.
    void clearAll();

    // Case inquiry, visit history, contact card and printed record. "Table order" is rowid order:
    // earlier visits are appended, so their rowid order is the order in which they were saved.
    // Every case in table order; the latest disease is not read (empty): the patient lists show
    // names only.
    std::vector<CaseEntry> allPatients();
    // Every case's CaseID and names in table order, each row handed to `take` as it is read: the
    // texts are the row's UTF-8 bytes, valid only during the call (the name lists of many
    // thousand patients make their items straight from them).
    void eachPatientName(const std::function<void(std::string_view caseId, std::string_view firstName,
                                                  std::string_view lastName)>& take);
    // Every CaseID in table order.
    QStringList allCaseIds();
    // The cases whose names `named` takes, in table order. The names are read from their index and
    // handed to `named` as their UTF-8 bytes (valid only during the call): those whose first name
    // begins with `initial`, an ASCII character, regardless of ASCII letter case, and those whose
    // first name begins with a character outside ASCII; every case's names when `initial` is null.
    std::vector<CaseEntry>
    patientsNamed(QChar initial,
                  const std::function<bool(std::string_view firstName, std::string_view lastName)>& named);
    std::optional<CaseEntry> caseEntry(const QString& caseId);
    // A DiseaseName as written (names that differ in any way, letter case too, are distinct), with
    // the rowid of its first visit in each table: -1 where the table has none.
    struct DiseaseSpelling {
        QString name;
        qint64 firstLatest = -1;  // Patients
        qint64 firstEarlier = -1; // SecRec
    };
    // Every distinct DiseaseName of both tables, in the order of their code points.
    std::vector<DiseaseSpelling> diseaseSpellings();
    // Cases whose latest visit carries one of the disease names `spellings` exactly as written,
    // in table order.
    std::vector<CaseEntry> casesWithDiseaseLatest(const QStringList& spellings);
    // One entry per earlier visit that carries one of them, in the order of saving.
    std::vector<CaseEntry> casesWithDiseaseEarlier(const QStringList& spellings);
    // Each case with the mark once: first those whose latest visit carries it, then those that
    // carry it only in an earlier visit (by their first such visit).
    std::vector<CaseEntry> casesWithMark(const QString& mark);
    std::optional<PatientCard> patientCard(const QString& caseId);
    std::optional<VisitRecord> latestVisit(const QString& caseId);
    std::vector<VisitRecord> earlierVisits(const QString& caseId);
    // The visits dated from `from` to `to`, both days included: the latest visit first, then the
    // earlier visits in the order of saving.
    std::vector<VisitRecord> visitsInPeriod(const QString& caseId, const QDate& from, const QDate& to);

    // The CaseID of the last case in table order (cases are added with rising CaseIDs); empty
    // when there is none.
    QString lastCaseId();
    // The patient data of a case; nothing when no row has this CaseID. Null texts read as "".
    std::optional<PatientBasicsRow> patientBasics(const QString& caseId);
    // Writes the patient data into the row of `basics.caseId` and no other; false when no row
    // has that CaseID (then nothing is written).
    bool updatePatientBasics(const PatientBasicsRow& basics);

    // --- Treatment history and saving a treatment (case_history_treatment.cpp) ---
    // One earlier treatment of a case as the disease prescription window offers it. Null code
    // lists read as ""; a Null syndrome is nothing (no herbal prescription stored with it).
    struct EarlierTreatment {
        QString pointers, earpoints, herbs, dosage;
        std::optional<QString> herbType;
    };
    struct DiseaseTreatments {
        std::vector<EarlierTreatment> earlier;  // SecRec rows, by DiagDate and then by rowid
        std::optional<EarlierTreatment> latest; // the Patients row, when it is for this disease
    };
    // The earlier treatments of one case (its CaseID compared without regard to ASCII case) for
    // the disease whose names `ofDisease` takes.
    DiseaseTreatments diseaseTreatments(const QString& caseId,
                                        const std::function<bool(const QString& diseaseName)>& ofDisease);
    // A treatment as the final prescription saves it; texts are stored as they are.
    struct TreatmentRecord {
        QString diseaseName, diagDate, remark;
        QString pointers, earpoints, herbs, dosage, herbType, pmark;
        qint64 agent = 0;    // doses of the herbal prescription
        double totalFee = 0; // fee of the treatment
    };
    // A first visit: the case's Patients row with the patient's data (an empty birth date is Null)
    // and the treatment, unbilled: InvoiceOk and FullPaid 0, the other billing columns Null.
    void saveFirstVisit(const PatientBasicsRow& patient, const TreatmentRecord& treatment);
    // A follow-up visit, in one transaction: the case's previous treatment, its billing columns
    // with it, becomes a new SecRec row; then the Patients row takes the patient's names, contact
    // and insurance data and remark (not sex or birth date) and the new treatment, unbilled as a
    // first visit is. Throws, writing nothing, when the case has no Patients row.
    void saveFollowUpVisit(const PatientBasicsRow& patient, const TreatmentRecord& treatment);

    // --- Invoices and payments (case_history_invoices.cpp) ---
    // The visits of a case in the one order the invoice window pairs them with its grid rows by:
    // the Patients row first, then the SecRec rows; within each, the latest date first and, on one
    // date, the visit saved last first.
    std::vector<InvoiceVisit> invoiceVisits(const QString& caseId);
    // One more than the largest invoice number of either table; 1 when no visit has one.
    qint64 nextInvoiceNumber();
    // Writes `payments` into the case's visits, the n-th into the n-th visit of invoiceVisits(), in
    // one transaction. Throws, writing nothing, when the case no longer has as many visits.
    void writePayments(const QString& caseId, const std::vector<PaymentWrite>& payments);
    // Gives the visits at `positions` (0-based, in the order of invoiceVisits()) the invoice number
    // and the invoiced flag, in one transaction. Throws, marking nothing, when the case no longer
    // has `visitCount` visits or the number is already in use.
    void markInvoiced(const QString& caseId, int visitCount, const std::vector<int>& positions,
                      qint64 number);

    // --- Statistics (case_history_statistics.cpp) ---
    // Dates are bound as ISO text and both days of a period are included. The statistics read
    // through a connection of their own, read-only and with a small page cache, opened by the first
    // of their reads: reading the whole history neither fills nor empties the page cache that the
    // name lists and searches keep. Like any reader it sees what is committed. A case history that
    // cannot be opened again fails as any read of it does.

    // Closes the statistics' connection, giving back the memory it held (a statistics window does
    // so when it closes); the next read of the statistics opens it again.
    void closeStatistics();

    // The first and the last treatment date of either table (ISO text); both empty when there is
    // no treatment.
    TreatmentSpan treatmentSpan();
    // The fee of every treatment dated from `from` to `to`, from either table, each handed to
    // `take` as it is read (a Null fee as nothing).
    void eachFee(const QDate& from, const QDate& to,
                 const std::function<void(std::string_view diagDate, std::optional<double> fee)>& take);
    // Every treatment dated from `from` to `to`, each handed to `take` as it is read: the latest
    // visits (Patients) first, then the earlier visits (SecRec), each in table order. Without
    // `withCaseAndDate` only the disease and the mark are read.
    void eachTreatment(const QDate& from, const QDate& to, bool withCaseAndDate,
                       const std::function<void(const TreatmentRow&)>& take);
    // Every case (Patients, in table order) to `takeCase`, and every treatment dated from `from` to
    // `to` (without its mark) to `takeTreatment`, in the order of eachTreatment; a case comes
    // before its latest visit, and all cases before the earlier visits.
    void eachCaseAndTreatment(const QDate& from, const QDate& to,
                              const std::function<void(const CaseRow&)>& takeCase,
                              const std::function<void(const TreatmentRow&)>& takeTreatment);

    // --- Backup and restore: what a file holds (case_history_checks.cpp) ---

    // A file as backup and restore see it: not a case database (not SQLite, or without the two
    // tables with every column the program reads and writes, of a compatible type), a case
    // database that fails SQLite's quick check (a damaged page), or a sound case database.
    enum class FileCheck { NotCaseDatabase, Damaged, Sound };
    // Opens `path` read-only; `finding` gets the quick check's first finding of a damaged file.
    static FileCheck checkFile(const QString& path, QString* finding = nullptr);
    // The columns a case database must have, by table, with the type each is written as.
    struct Column {
        const char *table, *name, *type;
    };
    static const std::vector<Column>& requiredColumns();

  private:
    // The indexes that give each table's distinct disease names exactly as written.
    bool hasExactDiseaseNameIndexes();
    // The statistics' connection, opened when it is first needed.
    db::Database& statisticsDb();
    db::Database m_db;
    db::Database m_statistics;
};
