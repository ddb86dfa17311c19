#pragma once
// A thin RAII wrapper over the SQLite C library. Values are always bound, never pasted into SQL.
#include "platform/app_error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class DbError : public AppError {
  public:
    DbError(int code, const QString& description) : AppError(code, QStringLiteral("SQLite"), description) {}
};

// Something other than a file (a named pipe, a folder) stands where a database keeps its journal,
// its unfinished changes: the database cannot be used until it is removed, but nothing is wrong
// with the database itself.
class JournalBlocked : public DbError {
  public:
    using DbError::DbError;
};

// The failure of a database file: SQLite's primary result code, and in plain words for the user
// what is wrong with the file named `fileName` and what to do, from the result code and, where it
// says more (a missing table or column, a refused value), SQLite's message. Never an SQL statement.
DbError fileFailure(int code, const QString& fileName, const QString& sqliteMessage = {});

// A column value: Null is distinct from the empty text.
class Value {
  public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : m_v(qint64(v)) {}
    Value(long v) : m_v(qint64(v)) {}
    Value(long long v) : m_v(qint64(v)) {}
    Value(double v) : m_v(v) {}
    Value(const QString& v) : m_v(v) {}
    Value(const char* v) : m_v(QString::fromUtf8(v)) {}
    Value(const QByteArray& v) : m_v(v) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(m_v); }
    bool isInteger() const { return std::holds_alternative<qint64>(m_v); }
    bool isReal() const { return std::holds_alternative<double>(m_v); }
    bool isText() const { return std::holds_alternative<QString>(m_v); }
    bool isBlob() const { return std::holds_alternative<QByteArray>(m_v); }

    // Null reads as "" and 0; numbers read as their decimal text.
    QString toString() const;
    qint64 toInt() const;
    double toDouble() const;
    QByteArray toBlob() const;

    bool operator==(const Value& o) const { return m_v == o.m_v; }

  private:
    friend class Statement;
    std::variant<std::monostate, qint64, double, QString, QByteArray> m_v;
};

using Params = std::vector<Value>;

// One result row; columns are found by position or by name without regard to case.
class Row {
  public:
    Row(std::shared_ptr<const QStringList> names, std::vector<Value> values)
        : m_names(std::move(names)), m_values(std::move(values)) {}
    int size() const { return int(m_values.size()); }
    const Value& at(int i) const { return m_values.at(size_t(i)); }
    const Value& operator[](int i) const { return at(i); }
    const Value& operator[](const QString& name) const;
    const Value& operator[](const char* name) const { return (*this)[QString::fromUtf8(name)]; }
    bool has(const QString& name) const;

  private:
    std::shared_ptr<const QStringList> m_names;
    std::vector<Value> m_values;
};

class Database;

// A prepared statement; finalized when it leaves its scope.
class Statement {
  public:
    Statement(Database& db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int index1, const Value& v);
    void bindAll(const Params& params);
    // Steps once; true while a row is ready.
    bool step();
    void reset();
    int columnCount() const;
    QString columnName(int i) const;
    Value column(int i) const;
    // A column's text as UTF-8 bytes, without a copy: valid until the next step; for Null the empty
    // text, whose data() is no null pointer.
    std::string_view columnUtf8(int i) const;
    Row row() const;
    // The current row's column read straight into a plain value, without a Value or a Row: Null
    // reads as "" and 0, a number as its decimal text.
    QString text(int i) const;
    qint64 integer(int i) const;
    bool isNull(int i) const;

  private:
    Database& m_db;
    sqlite3_stmt* m_stmt = nullptr;
    mutable std::shared_ptr<const QStringList> m_names;
};

class Database {
  public:
    enum class Mode { ReadWrite, ReadOnly, Create };
    // The threads that use a connection: any (SQLite then locks it on every call), or only the one
    // that opened it, which spares those locks.
    enum class Threads { Any, OpeningThreadOnly };

    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing SQLite file. A missing file, or one that is not an SQLite database,
    // is refused with a DbError naming the file; such a file is never written. A file marked
    // read-only is opened for reading only. Create makes a new file (used only to build a program
    // folder).
    void open(const QString& path, Mode mode = Mode::ReadWrite, const QString& password = {},
              Threads threads = Threads::Any);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    // True when nothing can be written: opened for reading, or the file is read-only.
    bool isReadOnly() const;
    const QString& path() const { return m_path; }
    // The connect password the store was opened with; SQLite files carry none.
    const QString& password() const { return m_password; }

    // Runs one or more statements without parameters (schema scripts).
    void execScript(const QString& sql);
    // Runs one statement with bound parameters; returns the number of rows changed.
    int execute(const QString& sql, const Params& params = {});
    std::vector<Row> rows(const QString& sql, const Params& params = {});
    // Runs a query and hands each result row to `read` (reading it with text(), integer(), ...).
    template <class Read> void eachRow(const QString& sql, const Params& params, Read&& read) {
        Statement st(*this, sql);
        st.bindAll(params);
        while (st.step())
            read(static_cast<const Statement&>(st));
    }
    // The first column of the first row, or Null when there is none.
    Value scalar(const QString& sql, const Params& params = {});
    qint64 lastInsertRowid() const;
    bool hasTable(const QString& name);

    sqlite3* handle() const { return m_db; }
    // Throws the DbError of a failed call: SQLite's code, and the failure in plain words; a
    // JournalBlocked when something other than a file stands at the journal's name.
    [[noreturn]] void fail(int code) const;

    // True when the file starts with the SQLite header; a missing or short file is not SQLite.
    static bool looksLikeSqlite(const QString& path);

    // How long a statement waits for a database that another connection or program has locked
    // before it fails, in milliseconds; for the connections opened afterwards (a test shortens it).
    static constexpr int DefaultBusyTimeout = 5000;
    static void setBusyTimeout(int milliseconds);

  private:
    [[noreturn]] void fail(int code, const QString& sqliteMessage) const;

    sqlite3* m_db = nullptr;
    QString m_path;
    QString m_password;
};

// Begins on construction; rolls back unless commit() was called.
class Transaction {
  public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

  private:
    Database& m_db;
    bool m_done = false;
};

} // namespace db
