#include "platform/sqlite/database.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace db {

namespace {
int g_busyTimeout = Database::DefaultBusyTimeout;
}

QString Value::toString() const {
    if (auto* s = std::get_if<QString>(&m_v)) return *s;
    if (auto* i = std::get_if<qint64>(&m_v)) return QString::number(*i);
    if (auto* d = std::get_if<double>(&m_v)) return QString::number(*d, 'g', 15);
    if (auto* b = std::get_if<QByteArray>(&m_v)) return QString::fromUtf8(*b);
    return {};
}

qint64 Value::toInt() const {
    if (auto* i = std::get_if<qint64>(&m_v)) return *i;
    if (auto* d = std::get_if<double>(&m_v)) return qint64(*d);
    if (auto* s = std::get_if<QString>(&m_v)) return s->trimmed().toLongLong();
    return 0;
}

double Value::toDouble() const {
    if (auto* i = std::get_if<qint64>(&m_v)) return double(*i);
    if (auto* d = std::get_if<double>(&m_v)) return *d;
    if (auto* s = std::get_if<QString>(&m_v)) return s->trimmed().toDouble();
    return 0;
}

QByteArray Value::toBlob() const {
    if (auto* b = std::get_if<QByteArray>(&m_v)) return *b;
    if (auto* s = std::get_if<QString>(&m_v)) return s->toUtf8();
    return {};
}

const Value& Row::operator[](const QString& name) const {
    for (int i = 0; i < m_names->size(); ++i)
        if (m_names->at(i).compare(name, Qt::CaseInsensitive) == 0) return m_values[size_t(i)];
    throw DbError(SQLITE_ERROR, QStringLiteral("no column named %1 in the result").arg(name));
}

bool Row::has(const QString& name) const {
    return m_names->contains(name, Qt::CaseInsensitive);
}

Statement::Statement(Database& db, const QString& sql) : m_db(db) {
    if (!db.isOpen()) throw DbError(SQLITE_MISUSE, QStringLiteral("the database is not open"));
    const QByteArray text = sql.toUtf8();
    int rc = sqlite3_prepare_v2(db.handle(), text.constData(), int(text.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK) db.fail(rc, sql);
}

Statement::~Statement() {
    sqlite3_finalize(m_stmt);
}

void Statement::bind(int index1, const Value& v) {
    int rc = SQLITE_OK;
    if (v.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index1);
    } else if (auto* i = std::get_if<qint64>(&v.m_v)) {
        rc = sqlite3_bind_int64(m_stmt, index1, *i);
    } else if (auto* d = std::get_if<double>(&v.m_v)) {
        rc = sqlite3_bind_double(m_stmt, index1, *d);
    } else if (auto* s = std::get_if<QString>(&v.m_v)) {
        const QByteArray u = s->toUtf8();
        rc = sqlite3_bind_text(m_stmt, index1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    } else if (auto* b = std::get_if<QByteArray>(&v.m_v)) {
        rc = sqlite3_bind_blob(m_stmt, index1, b->constData(), int(b->size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) m_db.fail(rc, QStringLiteral("bind"));
}

void Statement::bindAll(const Params& params) {
    for (size_t i = 0; i < params.size(); ++i)
        bind(int(i) + 1, params[i]);
}

bool Statement::step() {
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    m_db.fail(rc, QString::fromUtf8(sqlite3_sql(m_stmt)));
}

void Statement::reset() {
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

int Statement::columnCount() const {
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int i) const {
    return QString::fromUtf8(sqlite3_column_name(m_stmt, i));
}

Value Statement::column(int i) const {
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_INTEGER:
        return Value(qint64(sqlite3_column_int64(m_stmt, i)));
    case SQLITE_FLOAT:
        return Value(sqlite3_column_double(m_stmt, i));
    case SQLITE_TEXT:
        return Value(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i)),
                                       sqlite3_column_bytes(m_stmt, i)));
    case SQLITE_BLOB: {
        const void* p = sqlite3_column_blob(m_stmt, i);
        return Value(QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(m_stmt, i)));
    }
    default:
        return Value();
    }
}

std::string_view Statement::columnUtf8(int i) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
    return text ? std::string_view(text, size_t(sqlite3_column_bytes(m_stmt, i))) : std::string_view();
}

Row Statement::row() const {
    if (!m_names) {
        QStringList names;
        for (int i = 0; i < columnCount(); ++i)
            names << columnName(i);
        m_names = std::make_shared<const QStringList>(names);
    }
    std::vector<Value> values;
    values.reserve(size_t(columnCount()));
    for (int i = 0; i < columnCount(); ++i)
        values.push_back(column(i));
    return Row(m_names, std::move(values));
}

Database::~Database() {
    close();
}

void Database::setBusyTimeout(int milliseconds) {
    g_busyTimeout = milliseconds;
}

bool Database::looksLikeSqlite(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

void Database::open(const QString& path, Mode mode, const QString& password) {
    close();
    if (mode != Mode::Create) {
        if (!QFileInfo::exists(path))
            throw DbError(SQLITE_CANTOPEN, QStringLiteral("Could not find file '%1'.").arg(path));
        if (!looksLikeSqlite(path))
            throw DbError(SQLITE_NOTADB, QStringLiteral("'%1' is not a database file.").arg(path));
    }
    int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY
                : mode == Mode::Create ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                       : SQLITE_OPEN_READWRITE;
    sqlite3* h = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &h, flags, nullptr);
    if (rc != SQLITE_OK) {
        QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("out of memory");
        sqlite3_close(h);
        throw DbError(rc, QStringLiteral("Could not open '%1': %2").arg(path, msg));
    }
    m_db = h;
    m_path = path;
    m_password = password;
    sqlite3_busy_timeout(m_db, g_busyTimeout);
    sqlite3_extended_result_codes(m_db, 1);
    try {
        // Reading the schema proves the file is a usable database before anyone writes to it.
        execScript(QStringLiteral("PRAGMA foreign_keys = ON; SELECT count(*) FROM sqlite_master;"));
        if (mode != Mode::ReadOnly) execScript(QStringLiteral("PRAGMA journal_mode = DELETE;"));
    } catch (...) {
        close();
        throw;
    }
}

void Database::close() {
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

void Database::fail(int code, const QString& what) const {
    QString msg = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
    QString where = QFileInfo(m_path).fileName();
    throw DbError(code & 0xff, QStringLiteral("%1 (%2; %3)").arg(msg, where, what.left(200)));
}

void Database::execScript(const QString& sql) {
    if (!m_db) throw DbError(SQLITE_MISUSE, QStringLiteral("the database is not open"));
    char* err = nullptr;
    int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        QString msg = err ? QString::fromUtf8(err) : QString();
        sqlite3_free(err);
        throw DbError(rc & 0xff, QStringLiteral("%1 (%2)").arg(msg, QFileInfo(m_path).fileName()));
    }
}

int Database::execute(const QString& sql, const Params& params) {
    Statement st(*this, sql);
    st.bindAll(params);
    while (st.step()) {
    }
    return sqlite3_changes(m_db);
}

std::vector<Row> Database::rows(const QString& sql, const Params& params) {
    Statement st(*this, sql);
    st.bindAll(params);
    std::vector<Row> out;
    while (st.step())
        out.push_back(st.row());
    return out;
}

Value Database::scalar(const QString& sql, const Params& params) {
    Statement st(*this, sql);
    st.bindAll(params);
    if (st.step()) return st.column(0);
    return Value();
}

qint64 Database::lastInsertRowid() const {
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

bool Database::hasTable(const QString& name) {
    return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1 "
                                 "COLLATE NOCASE"),
                  {name})
               .toInt() > 0;
}

Transaction::Transaction(Database& db) : m_db(db) {
    m_db.execScript(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction() {
    if (!m_done && m_db.isOpen()) {
        try {
            m_db.execScript(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
    }
}

void Transaction::commit() {
    m_db.execScript(QStringLiteral("COMMIT"));
    m_done = true;
}

} // namespace db
