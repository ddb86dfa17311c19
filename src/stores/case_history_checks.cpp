// Whether a file is a case database, for backup and restore.
#include "stores/case_history.h"

#include <QHash>

namespace {
// SQLite's type affinity of a declared column type.
QString affinity(const QString& declared) {
    // The order of the tests decides when a declared type holds several of these words: FLOATING
    // POINT contains INT inside POINT, so it is INTEGER and never reaches the REAL test.
    // VARCHAR(50) falls to TEXT by its CHAR.
    const QString t = declared.toUpper();
    if (t.contains(QLatin1String("INT"))) return QStringLiteral("INTEGER");
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) ||
        t.contains(QLatin1String("TEXT")))
        return QStringLiteral("TEXT");
    // BLOB may stand anywhere in the declared type, while ANY counts only as the whole word.
    if (t.isEmpty() || t.contains(QLatin1String("BLOB")) || t == QLatin1String("ANY"))
        return QStringLiteral("BLOB");
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) ||
        t.contains(QLatin1String("DOUB")))
        return QStringLiteral("REAL");
    // Whatever matched nothing above ends here, such as DATETIME, BOOLEAN or DECIMAL(10,2).
    return QStringLiteral("NUMERIC");
}

// A column of affinity `actual` keeps what the program writes as `wanted`: text stays text, and a
// number stays a number. A column without a type keeps anything as given.
bool compatible(const QString& wanted, const QString& actual) {
    if (actual == QLatin1String("BLOB")) return true;
    // NUMERIC is refused for text because it would turn a value like 0123 into the number 123,
    // losing the leading zero of a telephone or case number.
    if (wanted == QLatin1String("TEXT")) return actual == QLatin1String("TEXT");
    // What is left is a wanted INTEGER or REAL, and any numeric affinity serves both: a fee of
    // 12.5 stays 12.5 even in an INTEGER column.
    return actual != QLatin1String("TEXT");
}
} // namespace

const std::vector<CaseHistory::Column>& CaseHistory::requiredColumns() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A table named here must also be in the list that checkFile loads, or its columns are
    // not found and every file is refused.
    static const std::vector<Column> columns{
        {"Patients", "CaseID", "TEXT"},       {"Patients", "FirstName", "TEXT"},
        {"Patients", "LastName", "TEXT"},     {"Patients", "Sex", "TEXT"},
        {"Patients", "BirthDate", "TEXT"},    {"Patients", "Telephone", "TEXT"},
        {"Patients", "FaxNumber", "TEXT"},    {"Patients", "Address", "TEXT"},
        {"Patients", "Email", "TEXT"},        {"Patients", "InsuranceCo", "TEXT"},
        {"Patients", "InsuranceNo", "TEXT"},  {"Patients", "Zipcode", "TEXT"},
        {"Patients", "City", "TEXT"},         {"Patients", "Remark", "TEXT"},
        {"Patients", "DiseaseName", "TEXT"},  {"Patients", "DiagDate", "TEXT"},
        {"Patients", "Pointers", "TEXT"},     {"Patients", "Earpoints", "TEXT"},
        {"Patients", "Herbs", "TEXT"},        {"Patients", "Dosage", "TEXT"},
        {"Patients", "Herbtype", "TEXT"},     {"Patients", "Agent", "INTEGER"},
        {"Patients", "Pmark", "TEXT"},        {"Patients", "totalfee", "REAL"},
        {"Patients", "InvoiceOk", "INTEGER"}, {"Patients", "FullPaid", "INTEGER"},
        {"Patients", "invoiceno", "INTEGER"}, {"Patients", "PartPay", "REAL"},
        {"Patients", "Balance", "REAL"},      {"Patients", "OtherMethod", "TEXT"},
        {"SecRec", "CaseID", "TEXT"},         {"SecRec", "DiseaseName", "TEXT"},
        {"SecRec", "Remark", "TEXT"},         {"SecRec", "DiagDate", "TEXT"},
        {"SecRec", "Pointers", "TEXT"},       {"SecRec", "Earpoints", "TEXT"},
        {"SecRec", "Herbs", "TEXT"},          {"SecRec", "HerbType", "TEXT"},
        {"SecRec", "Agent", "INTEGER"},       {"SecRec", "Dosage", "TEXT"},
        {"SecRec", "Pmark", "TEXT"},          {"SecRec", "totalfee", "REAL"},
        {"SecRec", "invoiceno", "INTEGER"},   {"SecRec", "InvoiceOk", "INTEGER"},
        {"SecRec", "FullPaid", "INTEGER"},    {"SecRec", "PartPay", "REAL"},
        {"SecRec", "Balance", "REAL"},        {"SecRec", "OtherMethod", "TEXT"},
    };
    return columns;
}

// Goes from the cheap tests to the costly one: first the tables, then the columns with their
// affinities, and only then SQLite's check of the file's contents. A file with other tables is
// thus told apart from a damaged case database.
CaseHistory::FileCheck CaseHistory::checkFile(const QString& path, QString* finding) {
    // Tells the catch block how far the check came, since the same kind of exception can arise
    // before and after the file is recognised.
    bool caseDatabase = false;
    try {
        db::Database file;
        file.open(path, db::Database::Mode::ReadOnly);
        // Each table's columns by name, without regard to case, with their affinity.
        QHash<QString, QHash<QString, QString>> tables;
        for (const char* table : {"Patients", "SecRec"}) {
            const QString name = QString::fromLatin1(table);
            if (!file.hasTable(name)) return FileCheck::NotCaseDatabase;
            auto& columns = tables[name];
            for (const db::Row& c :
                 file.rows(QStringLiteral("SELECT name, type FROM pragma_table_info(?1)"), {name}))
                columns.insert(c[0].toString().toLower(), affinity(c[1].toString()));
        }
        for (const Column& c : requiredColumns()) {
            const auto& columns = tables[QString::fromLatin1(c.table)];
            const auto it = columns.find(QString::fromLatin1(c.name).toLower());
            // A missing column or one of the wrong kind refuses the file; additional columns are
            // never looked at. Lower case on both sides makes Herbtype and HerbType the same name.
            if (it == columns.end() || !compatible(QString::fromLatin1(c.type), it.value()))
                return FileCheck::NotCaseDatabase;
        }
        caseDatabase = true;
        const auto findings = file.rows(QStringLiteral("PRAGMA quick_check"));
        // SQLite answers a good file with the single row "ok", and otherwise with one row for each
        // problem.
        if (findings.size() == 1 && findings.front()[0].toString() == QLatin1String("ok"))
            return FileCheck::Sound;
        // Only the first problem is reported, and a caller that passes null gets just the result.
        if (finding) *finding = findings.empty() ? QString() : findings.front()[0].toString();
        return FileCheck::Damaged;
    } catch (const AppError& e) {
        // The quick check itself may stop at a damaged page.
        if (finding) *finding = e.description();
        // An error before the columns were confirmed, as when the file is no SQLite database,
        // means NotCaseDatabase; the caller still gets the error's description.
        return caseDatabase ? FileCheck::Damaged : FileCheck::NotCaseDatabase;
    }
}
