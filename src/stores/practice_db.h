#pragma once
// manainv.MDB: the practitioner's settings (doctor) and the report staging tables. It has no
// handle kept open: every user opens it from the program folder and closes it again.
#include "platform/sqlite/database.h"

class PracticeDb {
  public:
    // Opens manainv.MDB in the given program folder (never from the current folder).
    explicit PracticeDb(const QString& appDir);
    db::Database& db() { return m_db; }

    // Adds the one doctor row with only PriceUnit set when the table has no row; true if added.
    bool seedDoctor(const QString& priceUnit);
    // Empties the invoice grid (table ManaInvo).
    void clearInvoiceGrid();

  private:
    db::Database m_db;
};
