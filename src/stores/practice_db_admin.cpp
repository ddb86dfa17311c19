// The practitioner's data (table doctor), the invoice grid's working table ManaInvo and the
// columns the invoice prints stage.
#include "stores/practice_db.h"

namespace {
// The order of this list is shared: doctorParams and the fields array in doctorRow follow it
// position by position, so a new column has to go into the same place in all three. PriceUnit is
// absent, which is why saving the letterhead cannot change it.
const QStringList& doctorColumns() {
    static const QStringList c{"Addition1", "Title", "FirstName", "LastName", "Addition2",
                               "Street",    "Phone", "Zipcode",   "City",     "Fax",
                               "Bank",      "BLZ",   "Printfalg"};
    return c;
}

// Values for ?1 to ?13 in the order of doctorColumns; swapping two of them would store text in the
// wrong column without any error, since they are all strings.
db::Params doctorParams(const DoctorRow& d) {
    return {d.addition1, d.title, d.firstName, d.lastName, d.addition2, d.street,   d.phone,
            d.zipcode,   d.city,  d.fax,       d.bank,     d.blz,       d.printfalg};
}

// The first row of doctor in table order, or Null.
db::Value firstDoctorRowid(db::Database& d) {
    return d.scalar(QStringLiteral("SELECT rowid FROM doctor ORDER BY rowid LIMIT 1"));
}
} // namespace

std::optional<DoctorRow> PracticeDb::doctorRow() {
    const auto rows = m_db.rows(QStringLiteral("SELECT %1 FROM doctor ORDER BY rowid LIMIT 1")
                                    .arg(doctorColumns().join(QStringLiteral(", "))));
    if (rows.empty()) return std::nullopt;
    const db::Row& r = rows.front();
    DoctorRow d;
    // Pointers in column order let the loop below fill the struct by index; its bound of 13 must
    // grow with this array and with doctorColumns.
    QString* fields[] = {&d.addition1, &d.title, &d.firstName, &d.lastName, &d.addition2,
                         &d.street,    &d.phone, &d.zipcode,   &d.city,     &d.fax,
                         &d.bank,      &d.blz,   &d.printfalg};
    for (int i = 0; i < 13; ++i)
        *fields[i] = r[i].toString();
    return d;
}

void PracticeDb::saveDoctor(const DoctorRow& doctor) {
    // The transaction starts before the lookup, so the choice between insert and update and the
    // write that follows from it belong together.
    db::Transaction t(m_db);
    const db::Value first = firstDoctorRowid(m_db);
    db::Params values = doctorParams(doctor);
    QStringList marks;
    // The marks run from ?1 to ?13 and serve both statements: as the VALUES list of the insert, or
    // paired with the names as "Addition1 = ?1" in the update.
    for (int i = 0; i < doctorColumns().size(); ++i)
        marks << QStringLiteral("?%1").arg(i + 1);
    if (first.isNull()) {
        m_db.execute(QStringLiteral("INSERT INTO doctor (%1) VALUES (%2)")
                         .arg(doctorColumns().join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                     values);
    } else {
        QStringList sets;
        for (int i = 0; i < doctorColumns().size(); ++i)
            sets << doctorColumns()[i] + QStringLiteral(" = ") + marks[i];
        // The rowid goes behind the 13 column values, so it is bound as ?14, the number that
        // values.size() gives below.
        values.push_back(first);
        m_db.execute(QStringLiteral("UPDATE doctor SET %1 WHERE rowid = ?%2")
                         .arg(sets.join(QStringLiteral(", ")))
                         .arg(values.size()),
                     values);
    }
    t.commit();
}

void PracticeDb::savePriceUnit(const QString& priceUnit, const std::function<void()>& alsoDo) {
    db::Transaction t(m_db);
    // PriceUnit shares the row that doctorRow reads and saveDoctor writes, so it is found by the
    // same lowest-rowid rule; a different choice could split the settings over two rows.
    const db::Value first = firstDoctorRowid(m_db);
    if (first.isNull())
        m_db.execute(QStringLiteral("INSERT INTO doctor (PriceUnit) VALUES (?1)"), {priceUnit});
    else
        m_db.execute(QStringLiteral("UPDATE doctor SET PriceUnit = ?1 WHERE rowid = ?2"), {priceUnit, first});
    // Runs after the write but before the commit: an exception from it leaves this method with the
    // transaction uncommitted. An empty function is skipped, because calling one would throw.
    if (alsoDo) alsoDo();
    t.commit();
}

const QStringList& PracticeDb::invoiceGridColumns() {
    // The positions here are the column indexes that setInvoiceGridCells takes and the positions
    // in InvoiceGridRow::cells, whose size of 8 is repeated in the loops and in the insert's
    // marks.
    static const QStringList c{"DiagData",    "DiseaseName", "OtherMethod", "TotalFee",
                               "InvoiceMark", "FullPaid",    "PartPay",     "Balance"};
    return c;
}

std::vector<InvoiceGridRow> PracticeDb::invoiceGridRows() {
    std::vector<InvoiceGridRow> out;
    // With rowid selected first, grid cell i stands at result column i + 1: TotalFee is cell 3 and
    // r[4].
    for (const auto& r : m_db.rows(QStringLiteral("SELECT rowid, %1 FROM ManaInvo ORDER BY rowid")
                                       .arg(invoiceGridColumns().join(QStringLiteral(", "))))) {
        InvoiceGridRow g;
        g.rowid = r[0].toInt();
        for (int i = 0; i < 8; ++i)
            g.cells[size_t(i)] = r[i + 1];
        out.push_back(g);
    }
    return out;
}

void PracticeDb::fillInvoiceGrid(const std::vector<InvoiceGridRow>& rows) {
    db::Transaction t(m_db);
    // The old rows go inside the same transaction as the inserts, so a failing insert does not
    // leave an emptied grid behind.
    m_db.execute(QStringLiteral("DELETE FROM ManaInvo"));
    db::Statement insert(m_db,
                         QStringLiteral("INSERT INTO ManaInvo (%1) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
                             .arg(invoiceGridColumns().join(QStringLiteral(", "))));
    for (const InvoiceGridRow& g : rows) {
        insert.bindAll(db::Params(g.cells.begin(), g.cells.end()));
        // Stepping runs the insert to its end; the reset after it makes the one prepared statement
        // ready for the next row's values.
        while (insert.step()) {
        }
        insert.reset();
    }
    t.commit();
}

void PracticeDb::setInvoiceGridCells(qint64 rowid, const std::vector<std::pair<int, db::Value>>& cells) {
    // Without cells the SET list would be empty and the UPDATE would not be valid SQL.
    if (cells.empty()) return;
    QStringList sets;
    db::Params values;
    for (const auto& [column, value] : cells) {
        // The value is added before its number is taken, so marks start at ?1. Cells 5 and 7 give
        // "FullPaid = ?1, Balance = ?2", and the rowid added after the loop becomes ?3. A column
        // index must lie between 0 and 7.
        values.push_back(value);
        sets << invoiceGridColumns().at(column) + QStringLiteral(" = ?%1").arg(values.size());
    }
    values.push_back(rowid);
    m_db.execute(QStringLiteral("UPDATE ManaInvo SET %1 WHERE rowid = ?%2")
                     .arg(sets.join(QStringLiteral(", ")))
                     .arg(values.size()),
                 values);
}

// Looks up the columns one at a time and adds those not found, so a repeated call changes nothing.
// It opens no transaction of its own: if one ALTER fails outside a caller's transaction, the
// columns added before it stay and the next call goes on with the rest.
void PracticeDb::addMissingStagingColumns() {
    struct Added {
        const char* table;
        const char* column;
        const char* type;
    };
    static const Added added[] = {{"invoice", "DiseaseName", "TEXT"},
                                  {"invoice", "Paid", "REAL"},
                                  {"invoice", "Due", "REAL"},
                                  {"list", "Paid", "REAL"},
                                  {"list", "Due", "REAL"},
                                  {"Income", "MonthName", "TEXT"},
                                  {"Income", "TotalLine", "TEXT"},
                                  {"Income", "Bar1", "TEXT"},
                                  {"Income", "Bar2", "TEXT"},
                                  {"Income", "Bar3", "TEXT"},
                                  {"Income", "Bar4", "TEXT"},
                                  {"Income", "Bar5", "TEXT"}};
    for (const Added& a : added) {
        const QString table = QString::fromLatin1(a.table);
        // SQLite compares column names without regard to case, so a column "paid" must count as
        // "Paid"; adding it again would fail as a duplicate. A table that does not exist also
        // counts 0 here and then makes the ALTER fail, so the three tables must be there first.
        const bool present =
            m_db.scalar(QStringLiteral(
                            "SELECT count(*) FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE"),
                        {table, QString::fromLatin1(a.column)})
                .toInt() > 0;
        // Rows already in the table read NULL in the new column, as no default is given.
        if (!present)
            m_db.execute(QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN %2 %3")
                             .arg(table, QString::fromLatin1(a.column), QString::fromLatin1(a.type)));
    }
}
