/*
 * Wraps SQLite connections, statements, values and transactions, and turns SQLite's result codes
 * into exceptions that name the file and say what the user can do. A Database must be open before
 * a Statement is prepared on it; parameters are bound, step() walks the rows, and columns are read
 * from the current row. Failures on an open connection meet in Database::fail, which looks at the
 * journal's name before blaming the database file. Opening also replaces SQLite's own call for
 * opening files, once for the whole process.
 */
#include "platform/sqlite/database.h"

#include "platform/system/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {
int g_busyTimeout = Database::DefaultBusyTimeout;

// SQLite opens its files (a database, its journal, the folder holding them) through the system call
// set here. A named pipe at a journal's name would hold that open until a writer came: nothing is
// opened so that it can wait, and what is neither a file nor a folder is refused like a file that
// cannot be opened, whose failure then names it (Database::fail). The system's own devices in /dev
// stay open to SQLite, which reads its randomness from /dev/urandom.
using OpenCall = int (*)(const char*, int, int);
OpenCall g_systemOpen = nullptr;

int openWithoutWaiting(const char* path, int flags, int mode) {
    // O_NONBLOCK makes the open of a named pipe return at once instead of waiting for the other
    // end.
    const int fd = g_systemOpen(path, flags | O_NONBLOCK, mode);
    if (fd < 0) return fd;
    struct stat st {};
    // Folders must pass, because SQLite opens the folder of a database to flush a new or deleted
    // journal's entry to disk.
    const bool usable =
        ::fstat(fd, &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode) ||
                                  (S_ISCHR(st.st_mode) && std::strncmp(path, "/dev/", 5) == 0));
    if (!usable) {
        ::close(fd);
        // Set after close(), which may change errno itself. SQLite reads errno to report why the
        // open failed.
        errno = ENXIO;
        return -1;
    }
    // The flag was only meant for the open itself: it is taken off again, unless the caller asked
    // for it.
    if (!(flags & O_NONBLOCK)) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

void keepOpensFromWaiting() {
    // A static initialiser runs once even when several threads open databases at the same time. A
    // false result is kept as well: SQLite then goes on with its own open call.
    static const bool set = [] {
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        if (!vfs || vfs->iVersion < 3 || !vfs->xGetSystemCall || !vfs->xSetSystemCall) return false;
        // The real call is saved before the replacement is installed, because openWithoutWaiting
        // calls it from the first open on.
        g_systemOpen = reinterpret_cast<OpenCall>(vfs->xGetSystemCall(vfs, "open"));
        return g_systemOpen &&
               vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&openWithoutWaiting)) ==
                   SQLITE_OK;
    }();
    (void)set;
}

// The name of a missing table or column in SQLite's message ("no such table: doctor", "table x has
// no column named y"), or "" when the message is about something else.
QString missingName(const QString& message, const char* pattern) {
    const auto m = QRegularExpression(QString::fromLatin1(pattern)).match(message);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString describeFailure(int code, const QString& fileName, const QString& sqliteMessage) {
    const QString& f = fileName;
    // Extended codes keep the primary code in the low byte: a failed write, 778, is 3 * 256 + 10,
    // and 10 is SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_FULL:
        return QStringLiteral("The disk holding %1 is full. Free some space and try again.").arg(f);
    case SQLITE_READONLY:
        return QStringLiteral("%1 is read-only, so nothing can be saved in it. Make the file writable and "
                              "try again.")
            .arg(f);
    case SQLITE_CORRUPT:
        return QStringLiteral("%1 is damaged: the file is incomplete or its contents are broken.").arg(f);
    case SQLITE_NOTADB:
        return QStringLiteral("%1 is not a database: the file is damaged or is another kind of file.").arg(f);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("%1 is in use by another program. Close that program and try again.").arg(f);
    case SQLITE_IOERR:
        return QStringLiteral("%1 can not be read or written: the disk reported an error.").arg(f);
    case SQLITE_CANTOPEN:
        // Also a write whose journal cannot be made beside the file.
        return QStringLiteral("%1 can not be used: the file or the folder holding it can not be reached or "
                              "written.")
            .arg(f);
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("%1 can not be used: access to it is denied.").arg(f);
    case SQLITE_NOMEM:
        return QStringLiteral("There is not enough memory to work with %1.").arg(f);
    case SQLITE_TOOBIG:
        return QStringLiteral("A value is too large to be stored in %1.").arg(f);
    case SQLITE_CONSTRAINT:
        return QStringLiteral("%1 refused a value: %2.").arg(f, sqliteMessage);
    default:
        break;
    }
    // These failures share the general error code, so only the message tells them apart. "no such
    // table: main.doctor" yields "doctor".
    if (const QString table = missingName(sqliteMessage, "^no such table: (?:main\\.)?(\\S+)$");
        !table.isEmpty())
        return QStringLiteral("%1 is damaged: its table %2 is missing.").arg(f, table);
    QString column = missingName(sqliteMessage, "^no such column: (\\S+)$");
    // SQLite words a missing column differently when an INSERT names it.
    if (column.isEmpty()) column = missingName(sqliteMessage, "^table \\S+ has no column named (\\S+)$");
    if (!column.isEmpty()) return QStringLiteral("%1 is damaged: its column %2 is missing.").arg(f, column);
    return QStringLiteral("%1 could not be used: %2.").arg(f, sqliteMessage);
}
} // namespace

DbError fileFailure(int code, const QString& fileName, const QString& sqliteMessage) {
    return DbError(code & 0xff, describeFailure(code, fileName, sqliteMessage));
}

QString Value::toString() const {
    if (auto* s = std::get_if<QString>(&m_v)) return *s;
    if (auto* i = std::get_if<qint64>(&m_v)) return QString::number(*i);
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 reads "0.3". From 1e15 on, the
    // text takes an exponent.
    if (auto* d = std::get_if<double>(&m_v)) return QString::number(*d, 'g', 15);
    if (auto* b = std::get_if<QByteArray>(&m_v)) return QString::fromUtf8(*b);
    return {};
}

qint64 Value::toInt() const {
    if (auto* i = std::get_if<qint64>(&m_v)) return *i;
    // Cuts towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (auto* d = std::get_if<double>(&m_v)) return qint64(*d);
    // Text must be a whole number: " 42 " gives 42, but "2.5" gives 0, as does other text that
    // does not parse.
    if (auto* s = std::get_if<QString>(&m_v)) return s->trimmed().toLongLong();
    return 0;
}

double Value::toDouble() const {
    if (auto* i = std::get_if<qint64>(&m_v)) return double(*i);
    if (auto* d = std::get_if<double>(&m_v)) return *d;
    // The decimal sign is a point whatever the system's language; text that is no number gives 0.
    if (auto* s = std::get_if<QString>(&m_v)) return s->trimmed().toDouble();
    return 0;
}

QByteArray Value::toBlob() const {
    if (auto* b = std::get_if<QByteArray>(&m_v)) return *b;
    // Numbers are not converted: like Null, they give an empty array.
    if (auto* s = std::get_if<QString>(&m_v)) return s->toUtf8();
    return {};
}

const Value& Row::operator[](const QString& name) const {
    // The first of several equal names wins. The reference points into this row and is valid only
    // as long as the row is.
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
    // Only the first statement of the text is prepared, and anything after it is ignored; scripts
    // go through execScript. On failure SQLite hands back no statement, so nothing is left to
    // finalize although the destructor does not run.
    int rc = sqlite3_prepare_v2(db.handle(), text.constData(), int(text.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK) db.fail(rc);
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
        // SQLITE_TRANSIENT makes SQLite take its own copy, which it needs: the converted text is
        // gone at the end of this block.
        rc = sqlite3_bind_text(m_stmt, index1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    } else if (auto* b = std::get_if<QByteArray>(&v.m_v)) {
        rc = sqlite3_bind_blob(m_stmt, index1, b->constData(), int(b->size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) m_db.fail(rc);
}

void Statement::bindAll(const Params& params) {
    // SQLite counts parameters from 1, so params[0] goes to ?1. A parameter beyond the end of the
    // list stays unbound and reads as Null.
    for (size_t i = 0; i < params.size(); ++i)
        bind(int(i) + 1, params[i]);
}

bool Statement::step() {
    int rc = sqlite3_step(m_stmt);
    // True means a row is ready to be read, false that the statement has finished; anything else
    // leaves through an exception.
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    m_db.fail(rc);
}

void Statement::reset() {
    // Resetting alone would keep the old parameters, so they are cleared too and must be bound
    // again before the next step. The result code is not checked: it repeats the failure of the
    // last step, which step() has already reported.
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
    // The stored type of this row's value decides, not the declared type of the column, so the
    // same column may give different kinds from row to row.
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
        // For a blob of length zero SQLite gives a null pointer, which with size 0 makes an empty
        // array.
        return Value(QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(m_stmt, i)));
    }
    default:
        return Value();
    }
}

QString Statement::text(int i) const {
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_FLOAT:
        // Goes through Value so that both ways of reading a number agree: a real 2.0 reads "2"
        // here, where SQLite's own text would be "2.0".
        return column(i).toString();
    default:
        // Text, blob and integer all read as the text SQLite gives for them.
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i)),
                                 sqlite3_column_bytes(m_stmt, i));
    }
}

qint64 Statement::integer(int i) const {
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_INTEGER:
        return sqlite3_column_int64(m_stmt, i);
    case SQLITE_NULL:
        return 0;
    default:
        // Reals and text follow the rules of Value::toInt: 2.9 gives 2, and text that is no whole
        // number gives 0.
        return column(i).toInt();
    }
}

bool Statement::isNull(int i) const {
    // Ask before reading the column as another type: after a conversion SQLite no longer defines
    // what the type call returns.
    return sqlite3_column_type(m_stmt, i) == SQLITE_NULL;
}

std::string_view Statement::columnUtf8(int i) const {
    // The view points into SQLite's memory and is not a copy. It ends with the next step, reset or
    // destruction of the statement, or when the column is read as another type. The text is
    // fetched before its length, so that the length belongs to the UTF-8 form.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
    // SQLite gives no text for Null: the empty text then, whose bytes may be read like any other's.
    return text ? std::string_view(text, size_t(sqlite3_column_bytes(m_stmt, i))) : std::string_view("");
}

Row Statement::row() const {
    // The names are collected for the first row and then shared by the later ones. Because the
    // rows share ownership, they can be used after the statement is gone.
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
    // Read when a database is opened, so connections already open keep their old timeout.
    g_busyTimeout = milliseconds;
}

bool Database::looksLikeSqlite(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    // The size is given because the signature ends in a zero byte that belongs to it. An empty or
    // shorter file fails the comparison, although SQLite itself would take an empty file for a new
    // database.
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

void Database::open(const QString& path, Mode mode, const QString& password, Threads threads) {
    // Must come before SQLite opens anything, so that the first file already goes through the
    // replaced call.
    keepOpensFromWaiting();
    // An earlier connection ends here, so a failed open leaves the object closed and not on its
    // old file.
    close();
    const QString name = QFileInfo(path).fileName();
    // SQLite reads a file only when it is first used, so a missing or foreign file is caught here
    // with a clear message. Create skips the checks, since the file may not exist yet.
    if (mode != Mode::Create) {
        if (!QFileInfo::exists(path))
            throw DbError(SQLITE_CANTOPEN, QStringLiteral("%1 is missing.").arg(name));
        if (!looksLikeSqlite(path)) throw fileFailure(SQLITE_NOTADB, name);
        // A file marked read-only is only read, also where the system would let the program write it.
        if (isReadOnlyFile(path)) mode = Mode::ReadOnly;
    }
    int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY
                : mode == Mode::Create ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                       : SQLITE_OPEN_READWRITE;
    // Without SQLite's own locking, two threads must not use this connection at the same time.
    if (threads == Threads::OpeningThreadOnly) flags |= SQLITE_OPEN_NOMUTEX;
    sqlite3* h = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &h, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails. The message lives in it and
        // is copied before the handle is closed.
        QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString();
        sqlite3_close(h);
        throw fileFailure(rc, name, msg);
    }
    m_db = h;
    m_path = path;
    m_password = password;
    sqlite3_busy_timeout(m_db, g_busyTimeout);
    // From here on result codes carry details in their upper bits, which is why error handling
    // masks them with 0xff.
    sqlite3_extended_result_codes(m_db, 1);
    try {
        // Reading the schema proves the file is a usable database before anyone writes to it.
        execScript(QStringLiteral("PRAGMA foreign_keys = ON; SELECT count(*) FROM sqlite_master;"));
        // Changing the journal mode may have to write to the file, so it is left out on a
        // read-only connection.
        if (!isReadOnly()) execScript(QStringLiteral("PRAGMA journal_mode = DELETE;"));
    } catch (...) {
        // The failure has already been described while the connection was open; closing now keeps
        // a half-prepared database from being used.
        close();
        throw;
    }
}

void Database::close() {
    if (m_db) {
        // With this variant, statements still alive do not make the close fail: SQLite frees the
        // connection when the last of them is finalized.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

bool Database::isReadOnly() const {
    // Asks SQLite rather than remembering the mode, because it falls back to reading when the
    // system refuses write access. A closed database gives false.
    return m_db && sqlite3_db_readonly(m_db, "main") == 1;
}

void Database::fail(int code) const {
    // The message belongs to the latest call on the connection, so it must be taken before any
    // other call is made.
    fail(code, m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString());
}

void Database::fail(int code, const QString& sqliteMessage) const {
    const QString name = QFileInfo(m_path).fileName();
    // SQLite says only that it could not open a file: what stands at the journal's name is named.
    const char* journal = m_db ? sqlite3_filename_journal(sqlite3_db_filename(m_db, "main")) : nullptr;
    struct stat st {};
    // Checked for any failure code: a folder standing at the journal's name, for example, is
    // reported as the cause whatever SQLite said. A missing journal is normal and falls through to
    // the general message.
    if (journal && *journal && ::stat(journal, &st) == 0 && !S_ISREG(st.st_mode))
        throw JournalBlocked(
            code & 0xff,
            QStringLiteral("%1 can not be used: %2 beside it, where the database keeps its "
                           "unfinished changes, is %3, not a file. Remove %2 (not %1 itself) "
                           "and try again.")
                .arg(name, QFileInfo(QFile::decodeName(journal)).fileName(), notAFileKind(st.st_mode)));
    throw fileFailure(code, name, sqliteMessage);
}

void Database::execScript(const QString& sql) {
    if (!m_db) throw DbError(SQLITE_MISUSE, QStringLiteral("the database is not open"));
    char* err = nullptr;
    int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        // SQLite allocated this text. It is copied and freed before fail() throws, otherwise it
        // would leak.
        QString msg = err ? QString::fromUtf8(err) : QString();
        sqlite3_free(err);
        fail(rc, msg);
    }
}

int Database::execute(const QString& sql, const Params& params) {
    Statement st(*this, sql);
    st.bindAll(params);
    // Steps to the end, so that the statement completes; rows it returns are dropped.
    while (st.step()) {
    }
    // Counts the rows of the latest INSERT, UPDATE or DELETE. Other statements do not reset it, so
    // after a CREATE TABLE the figure is still an earlier one.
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
    // No row gives Null, just as a row holding Null does; callers can not tell the two apart.
    return Value();
}

qint64 Database::lastInsertRowid() const {
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

bool Database::hasTable(const QString& name) {
    // Views are not counted. The comparison ignores case for the letters A to Z only.
    return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1 "
                                 "COLLATE NOCASE"),
                  {name})
               .toInt() > 0;
}

Transaction::Transaction(Database& db) : m_db(db) {
    // Takes the write lock at once, so another writer shows up here, before any work is done, and
    // not halfway through. SQLite refuses a BEGIN inside a transaction, so these can not be nested
    // on one connection.
    m_db.execScript(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction() {
    if (!m_done && m_db.isOpen()) {
        // SQLite may already have rolled back by itself, after a full disk for instance, and
        // ROLLBACK then fails. An exception leaving a destructor would end the program, so it is
        // dropped.
        try {
            m_db.execScript(QStringLiteral("ROLLBACK"));
        } catch (...) {
        }
    }
}

void Transaction::commit() {
    m_db.execScript(QStringLiteral("COMMIT"));
    // Reached only when COMMIT succeeded; after a failed one the destructor still rolls back.
    m_done = true;
}

} // namespace db
