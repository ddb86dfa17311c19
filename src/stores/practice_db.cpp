#include "stores/practice_db.h"

#include "platform/system/paths.h"
#include "stores/store_files.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace {
// What the start-up found wrong with the file, when it is not to be used for the run.
std::optional<db::DbError> g_unusable;

const QString kNeededFor =
    QStringLiteral("Printing, invoices, Doctor Information and Set Currency Unit need this file: repair or "
                   "replace it, then start Orvane again.");

// The tables of manainv.MDB as its schema makes them, name -> CREATE statement.
std::vector<std::pair<QString, QString>> schemaTables() {
    QFile f(QStringLiteral(":/schema/manainv.sql"));
    if (!f.open(QIODevice::ReadOnly)) throw FileErrors::fileNotFound(f.fileName());
    db::Database schema;
    schema.open(QStringLiteral(":memory:"), db::Database::Mode::Create);
    schema.execScript(QString::fromUtf8(f.readAll()));
    std::vector<std::pair<QString, QString>> out;
    for (const db::Row& r : schema.rows(
             QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY rowid")))
        out.emplace_back(r[0].toString(), r[1].toString());
    return out;
}
} // namespace

PracticeDb::PracticeDb(const QString& appDir) {
    if (g_unusable)
        throw db::DbError(int(g_unusable->number()),
                          g_unusable->description() + QLatin1Char(' ') + kNeededFor);
    m_db.open(fileInDir(appDir, StoreFiles::Practice));
}

void PracticeDb::forgetStartUp() {
    g_unusable.reset();
}

PracticeDb::StartUpFinding PracticeDb::startUp(const QString& appDir, const QString& priceUnit) {
    forgetStartUp();
    std::optional<PracticeDb> practice;
    try {
        practice.emplace(appDir);
        db::Database& d = practice->m_db;
        const auto findings = d.rows(QStringLiteral("PRAGMA quick_check"));
        if (findings.size() != 1 || findings.front()[0].toString() != QLatin1String("ok"))
            throw db::fileFailure(SQLITE_CORRUPT, QFileInfo(d.path()).fileName());
        d.scalar(QStringLiteral("SELECT count(*) FROM doctor"));
    } catch (const db::JournalBlocked& e) {
        // Nothing is wrong with the file: once what stands at its journal's name is removed, a later
        // use finds it usable.
        return {e.description(), false};
    } catch (const db::DbError& e) {
        // A file held by another program is only busy: a later use may find it free.
        if (e.number() == SQLITE_BUSY || e.number() == SQLITE_LOCKED) return {e.description(), false};
        g_unusable = e;
        return {e.description(), true};
    }
    if (practice->m_db.isReadOnly()) return {};
    try {
        practice->makeMissingTables();
        practice->seedDoctor(priceUnit);
    } catch (const db::DbError& e) {
        return {e.description(), false};
    }
    return {};
}

void PracticeDb::makeMissingTables() {
    db::Transaction t(m_db);
    for (const auto& [name, sql] : schemaTables())
        if (!m_db.hasTable(name)) m_db.execScript(sql);
    t.commit();
}

bool PracticeDb::seedDoctor(const QString& priceUnit) {
    db::Transaction t(m_db);
    if (m_db.scalar(QStringLiteral("SELECT count(*) FROM doctor")).toInt() > 0) return false;
    m_db.execute(QStringLiteral("INSERT INTO doctor (PriceUnit) VALUES (?1)"), {priceUnit});
    t.commit();
    return true;
}

void PracticeDb::clearInvoiceGrid() {
    m_db.execute(QStringLiteral("DELETE FROM ManaInvo"));
}

namespace {
// Table and column names of the staging tables are the program's own constants, never user input;
// they are quoted as identifiers all the same.
QString identifier(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}
} // namespace

void PracticeDb::replaceStagingRows(const QString& table, const QStringList& columns,
                                    const std::vector<db::Params>& rows) {
    QStringList names, marks;
    for (int i = 0; i < columns.size(); ++i) {
        names << identifier(columns[i]);
        marks << QStringLiteral("?%1").arg(i + 1);
    }
    // A program folder made before some staging columns existed gets them before its first print.
    addMissingStagingColumns();
    db::Transaction t(m_db);
    m_db.execute(QStringLiteral("DELETE FROM %1").arg(identifier(table)));
    db::Statement insert(
        m_db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(identifier(table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    for (const db::Params& row : rows) {
        insert.bindAll(row);
        while (insert.step()) {
        }
        insert.reset();
    }
    t.commit();
}

QMap<QString, QString> PracticeDb::doctorValues() {
    QMap<QString, QString> out;
    db::Statement st(m_db, QStringLiteral("SELECT * FROM doctor ORDER BY rowid LIMIT 1"));
    const bool hasRow = st.step();
    for (int i = 0; i < st.columnCount(); ++i)
        out.insert(st.columnName(i), hasRow ? st.column(i).toString() : QString());
    return out;
}
