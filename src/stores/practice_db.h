#pragma once
// manainv.MDB: the practitioner's settings (doctor) and the report staging tables. It has no
// handle kept open: every user opens it from the program folder and closes it again.
#include "platform/sqlite/database.h"

#include <QMap>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

// The practitioner's row of table doctor; a Null column reads as "".
struct DoctorRow {
    QString addition1, title, firstName, lastName, addition2, street, phone, zipcode, city, fax;
    QString bank; // the practitioner's e-mail address
    QString blz;  // the practitioner's web page
    QString printfalg;
};

// One row of the invoice grid's working table ManaInvo, its cells in the grid's column order
// (DiagData, DiseaseName, OtherMethod, TotalFee, InvoiceMark, FullPaid, PartPay, Balance).
struct InvoiceGridRow {
    qint64 rowid = 0;
    std::array<db::Value, 8> cells;
};

class PracticeDb {
  public:
    // Opens manainv.MDB in the given program folder (never from the current folder). When the
    // start-up found the file unusable it is not opened again: the DbError says what is wrong
    // with it and what needs it.
    explicit PracticeDb(const QString& appDir);
    db::Database& db() { return m_db; }

    // What the start-up found wrong with manainv.MDB: nothing (`problem` empty), a failure of the
    // moment, or a file the run goes on without (`unusable`).
    struct StartUpFinding {
        QString problem;
        bool unusable = false;
    };
    // The start-up's look at manainv.MDB. A file that is missing, is not a database, is damaged or
    // lacks table doctor is left as it is and not used for the rest of the run; a staging table
    // that is missing is made again from the schema, and the doctor row is added when the table
    // has none (not in a read-only file).
    static StartUpFinding startUp(const QString& appDir, const QString& priceUnit);
    // Forgets what the start-up found.
    static void forgetStartUp();

    // Adds the one doctor row with only PriceUnit set when the table has no row; true if added.
    bool seedDoctor(const QString& priceUnit);
    // Empties the invoice grid (table ManaInvo).
    void clearInvoiceGrid();

    // Replaces the rows of a report staging table by `rows` (values in the order of `columns`), in
    // one transaction: afterwards the table holds exactly these rows, in this order. The staging
    // columns a program folder lacks are added first (addMissingStagingColumns).
    void replaceStagingRows(const QString& table, const QStringList& columns,
                            const std::vector<db::Params>& rows);

    // The practitioner's letterhead (the first doctor row), column name -> text; every column is
    // there, empty without a row.
    QMap<QString, QString> doctorValues();

    // --- Practitioner data and the invoice grid (practice_db_admin.cpp) ---
    // The first doctor row; nothing when the table has none.
    std::optional<DoctorRow> doctorRow();
    // Writes the letterhead columns and Printfalg into the first row, or adds a row when there is
    // none; PriceUnit is left as it is.
    void saveDoctor(const DoctorRow& doctor);
    // Sets PriceUnit of the first row, or adds a row holding only PriceUnit. `alsoDo` runs inside
    // the same transaction before it commits: when it throws, PriceUnit keeps its old value.
    void savePriceUnit(const QString& priceUnit, const std::function<void()>& alsoDo = {});

    // The columns of ManaInvo in the grid's order.
    static const QStringList& invoiceGridColumns();
    // Every ManaInvo row in table order.
    std::vector<InvoiceGridRow> invoiceGridRows();
    // Replaces the rows of ManaInvo by `rows` (their rowids are ignored), in one transaction.
    void fillInvoiceGrid(const std::vector<InvoiceGridRow>& rows);
    // Writes cells of one ManaInvo row: column index (grid order) -> value.
    void setInvoiceGridCells(qint64 rowid, const std::vector<std::pair<int, db::Value>>& cells);
    // Adds to the staging tables invoice, list and Income the columns that a program folder made
    // before they existed lacks.
    void addMissingStagingColumns();

  private:
    // Makes again, from the schema, every table that the file lacks; only staging tables can be
    // missing in a file that passed the start-up's check.
    void makeMissingTables();
    db::Database m_db;
};
