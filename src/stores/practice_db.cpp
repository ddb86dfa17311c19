#include "stores/practice_db.h"

#include "platform/system/paths.h"
#include "stores/store_files.h"

PracticeDb::PracticeDb(const QString& appDir) {
    m_db.open(fileInDir(appDir, StoreFiles::Practice));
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
