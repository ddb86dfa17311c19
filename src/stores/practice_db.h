#pragma once
// manainv.MDB: the practitioner's settings (doctor) and the report staging tables. It has no
// handle kept open: every user opens it from the program folder and closes it again.
#include "platform/sqlite/database.h"

#include <QMap>
#include <QStringList>

class PracticeDb {
  public:
    // Opens manainv.MDB in the given program folder (never from the current folder).
    explicit PracticeDb(const QString& appDir);
    db::Database& db() { return m_db; }

    // Adds the one doctor row with only PriceUnit set when the table has no row; true if added.
    bool seedDoctor(const QString& priceUnit);
    // Empties the invoice grid (table ManaInvo).
    void clearInvoiceGrid();

    // Replaces the rows of a report staging table by `rows` (values in the order of `columns`), in
    // one transaction: afterwards the table holds exactly these rows, in this order.
    void replaceStagingRows(const QString& table, const QStringList& columns,
                            const std::vector<db::Params>& rows);

    // The practitioner's letterhead (the first doctor row), column name -> text; every column is
    // there, empty without a row.
    QMap<QString, QString> doctorValues();

    // --- Practitioner data and the invoice grid (practice_db_admin.cpp) ---


  private:
    db::Database m_db;
};
