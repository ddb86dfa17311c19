// The SQLite wrapper: files it refuses, Null apart from "", bound values, transactions, failures
// told in plain words.
#include "platform/sqlite/database.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <thread>

using db::Database;
using db::Value;

// Drives the SQLite wrapper against real files in temporary folders, checking both what a call
// returns or throws and what is left on disk. The ordinary cases build a small table t through one
// helper and reopen it, while the refusal and failure cases spoil a file first and then compare
// its bytes before and after. One folder serves the whole class, so each test uses its own file
// name. The busy timeout is static state shared by all Database objects, so a test that shortens
// it has to restore it on success and on failure alike.
class TestDatabase : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // The creating Database goes out of scope on return, so the caller opens the path afresh.
    // Tests rely on both table options: NOCASE lets o'brien match O'Brien, and STRICT makes text
    // in n an error instead of storing it. A name can be used once only, since CREATE TABLE fails
    // where t already exists.
    QString fresh(const QString& name) {
        const QString p = dir.filePath(name);
        Database d;
        d.open(p, Database::Mode::Create);
        d.execScript(QStringLiteral("CREATE TABLE t (name TEXT COLLATE NOCASE, n INTEGER) STRICT;"));
        return p;
    }

  private slots:
    void refusesWhatIsNotADatabase_data() {
        QTest::addColumn<QByteArray>("bytes");
        // SQLite itself takes a zero-length file for a new, empty database, so this refusal has to
        // come from the wrapper.
        QTest::newRow("empty file") << QByteArray();
        // The length is given because the literal holds zero bytes: 4 + 15 + 1 = 20. Without it
        // QByteArray would stop at the first byte and be empty.
        QTest::newRow("access file") << QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) +
                                            QByteArray(2000, 'x');
        QTest::newRow("picture") << QByteArray("BM") + QByteArray(500, '\x7f');
        // Ten bytes of the 16-byte string that begins every SQLite file, so a check of the opening
        // letters alone would be fooled.
        QTest::newRow("truncated header") << QByteArray("SQLite for");
    }
    void refusesWhatIsNotADatabase() {
        QFETCH(QByteArray, bytes);
        const QString p = dir.filePath(QStringLiteral("bad.MDB"));
        QFile f(p);
        // WriteOnly truncates, so each row replaces the previous row's bad.MDB.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        Database d;
        try {
            d.open(p);
            QFAIL("opened a file that is not a database");
        } catch (const db::DbError& e) {
            QVERIFY2(e.description().contains(QStringLiteral("bad.MDB")), qPrintable(e.description()));
        }
        // A failed open must not leave the object half open.
        QVERIFY(!d.isOpen());
        QFile check(p);
        QVERIFY(check.open(QIODevice::ReadOnly));
        QCOMPARE(check.readAll(), bytes); // never written
    }

    void missingFileIsNotCreated() {
        const QString p = dir.filePath(QStringLiteral("missing.MDB"));
        Database d;
        // Without Mode::Create a missing file is an error; plain SQLite would by default create
        // it.
        QVERIFY_THROWS_EXCEPTION(db::DbError, d.open(p));
        QVERIFY(!QFile::exists(p));
    }

    void nullIsApartFromEmptyText() {
        Database d;
        d.open(fresh(QStringLiteral("null.db")));
        d.execute(QStringLiteral("INSERT INTO t VALUES (?1, ?2)"), {Value(), 1});
        d.execute(QStringLiteral("INSERT INTO t VALUES (?1, ?2)"), {QString(""), 2});
        auto rows = d.rows(QStringLiteral("SELECT name, n FROM t ORDER BY rowid"));
        QCOMPARE(rows.size(), size_t(2));
        // Column names are found whatever their case: NAME, name and Name all reach the same
        // column.
        QVERIFY(rows[0]["NAME"].isNull());
        QVERIFY(!rows[1]["name"].isNull());
        // An empty and a null QString compare equal, so only the isNull checks above tell the two
        // rows apart.
        QCOMPARE(rows[1]["Name"].toString(), QString());
        QCOMPARE(rows[0][1].toInt(), 1);
    }

    // A column read straight into a plain value reads as the column's Value does.
    void columnsReadStraight() {
        Database d;
        d.open(fresh("straight.db"));
        QStringList texts;
        QList<qint64> numbers;
        QList<bool> nulls;
        // One column for each storage class, plus an empty text and a padded number. A failing
        // QCOMPARE in here leaves only the lambda; the list checks afterwards also fail if the
        // callback never ran.
        d.eachRow("SELECT NULL, '', 'Ménière', 42, 2.5, x'414243', ' 7 '", {}, [&](const db::Statement& r) {
            for (int i = 0; i < 7; ++i) {
                QCOMPARE(r.text(i), r.column(i).toString());
                QCOMPARE(r.integer(i), r.column(i).toInt());
                texts << r.text(i);
                numbers << r.integer(i);
                nulls << r.isNull(i);
            }
        });
        QCOMPARE(texts, (QStringList{"", "", "Ménière", "42", "2.5", "ABC", " 7 "}));
        // Conversion follows SQLite: 2.5 is cut to 2, ' 7 ' reads as 7, and text or a blob with no
        // leading number gives 0.
        QCOMPARE(numbers, (QList<qint64>{0, 0, 0, 42, 2, 0, 7}));
        QCOMPARE(nulls, (QList<bool>{true, false, false, false, false, false, false}));
    }

    void boundTextIsNeverSql() {
        Database d;
        d.open(fresh(QStringLiteral("bind.db")));
        // Spliced into the statement, the third name would close the string and drop t; the count
        // of 3 below shows the table survived.
        for (const char* name : {"O'Brien", "Bell's Palsy", "x'); DROP TABLE t; --"})
            d.execute(QStringLiteral("INSERT INTO t (name) VALUES (?1)"), {name});
        QCOMPARE(d.scalar(QStringLiteral("SELECT count(*) FROM t WHERE name = ?1"), {"o'brien"}).toInt(), 1);
        QCOMPARE(d.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 3);
    }

    void transactionRollsBackUnlessCommitted() {
        Database d;
        d.open(fresh(QStringLiteral("tx.db")));
        try {
            db::Transaction t(d);
            d.execute(QStringLiteral("INSERT INTO t (n) VALUES (1)"));
            // This throws before commit, so t is destroyed uncommitted and the valid first insert
            // goes too: the count is 0. Had the text been accepted, it would be 2.
            d.execute(QStringLiteral("INSERT INTO t (n) VALUES ('not a number')")); // STRICT refuses
            t.commit();
        } catch (const db::DbError&) {
        }
        QCOMPARE(d.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 0);
        {
            // The inner scope makes the destructor run before the count, showing that it leaves
            // committed work alone and that the connection still works after a rollback.
            db::Transaction t(d);
            d.execute(QStringLiteral("INSERT INTO t (n) VALUES (2)"));
            t.commit();
        }
        QCOMPARE(d.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 1);
    }

    void errorsCarryNumberSourceAndFile() {
        Database d;
        d.open(fresh(QStringLiteral("err.db")));
        try {
            d.rows(QStringLiteral("SELECT nothing FROM nowhere"));
            QFAIL("no error");
        } catch (const db::DbError& e) {
            QVERIFY(e.number() != 0);
            QCOMPARE(e.source(), QStringLiteral("SQLite"));
            QVERIFY(e.description().contains(QStringLiteral("err.db")));
        }
    }

    // Every kind of store failure is told in plain words that name the file and say what to do;
    // no SQL statement and none of SQLite's own words reach the user (but a refused value's).
    void failuresInPlainWords_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("description");
        // The numbers are SQLite's primary result codes, such as 13 for a full disk and 5 for a
        // busy database.
        QTest::newRow("disk full") << "full" << 13
                                   << "The disk holding plain.db is full. Free some space and try again.";
        QTest::newRow("read-only file")
            << "read-only" << 8
            << "plain.db is read-only, so nothing can be saved in it. Make the file writable and try again.";
        QTest::newRow("held by another program")
            << "locked" << 5 << "plain.db is in use by another program. Close that program and try again.";
        QTest::newRow("table missing") << "no table" << 1 << "plain.db is damaged: its table t is missing.";
        QTest::newRow("column missing in a query")
            << "no column" << 1 << "plain.db is damaged: its column nosuch is missing.";
        QTest::newRow("column missing in a write")
            << "no column to write" << 1 << "plain.db is damaged: its column nope is missing.";
        QTest::newRow("value of the wrong type")
            << "refused" << 19 << "plain.db refused a value: cannot store TEXT value in INTEGER column t.n.";
        QTest::newRow("damaged page")
            << "junk page" << 11 << "plain.db is damaged: the file is incomplete or its contents are broken.";
        QTest::newRow("cut off: refused at the open")
            << "truncated" << 11 << "plain.db is damaged: the file is incomplete or its contents are broken.";
        QTest::newRow("not a database: refused at the open")
            << "junk" << 26 << "plain.db is not a database: the file is damaged or is another kind of file.";
        QTest::newRow("missing: refused at the open") << "missing" << 14 << "plain.db is missing.";
    }
    void failuresInPlainWords() {
        QFETCH(QString, kind);
        QFETCH(int, number);
        QFETCH(QString, description);
        // A folder for each row, so one row's damage can't reach the next.
        QTemporaryDir here;
        const QString p = here.filePath(QStringLiteral("plain.db"));
        {
            Database d;
            d.open(p, Database::Mode::Create);
            d.execScript(QStringLiteral("CREATE TABLE t (name TEXT, n INTEGER) STRICT;"));
            db::Transaction t(d);
            // 200 rows of 200 letters make 40,000 bytes, more than nine pages of 4096, so the
            // offsets damaged below lie inside the file.
            for (int i = 0; i < 200; ++i)
                d.execute(QStringLiteral("INSERT INTO t VALUES (?1, ?2)"),
                          {QString(200, QChar('a' + i % 26)), i});
            t.commit();
        }
        // A negative size cuts the file to at bytes; otherwise size bytes from at are overwritten.
        // The block above has ended by now, so its connection is gone before the file is touched.
        auto damage = [&](qint64 at, qint64 size) {
            QFile f(p);
            QVERIFY(f.open(QIODevice::ReadWrite));
            if (size < 0) {
                QVERIFY(f.resize(at));
                return;
            }
            f.seek(at);
            f.write(QByteArray(size, '\x5a'));
        };
        // Declared out here so that its lock lasts through the attempt below.
        Database holder;
        // Leaves three pages, while the intact header still records the larger page count.
        if (kind == "truncated") damage(3 * 4096, -1);
        if (kind == "junk") damage(0, 4096);
        if (kind == "missing") QVERIFY(QFile::remove(p));
        // Spoils pages 2 to 4 and spares page 1, which holds the header and the schema, so the
        // harm lies in the table's contents.
        if (kind == "junk page") damage(4096, 3 * 4096);
        if (kind == "read-only") QVERIFY(QFile::setPermissions(p, QFile::ReadOwner | QFile::ReadGroup));
        if (kind == "locked") {
            holder.open(p);
            holder.execScript(QStringLiteral("BEGIN EXCLUSIVE; INSERT INTO t VALUES ('held', 1);"));
            // Shortened so that the locked row fails quickly instead of waiting out the default.
            Database::setBusyTimeout(50);
        }
        // Taken after the damage, so it is the state that the failing call must preserve. A
        // missing file gives an empty array.
        const QByteArray before = [&] {
            QFile f(p);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        try {
            Database d;
            d.open(p);
            // Reached only when the open succeeds; the catch restores the timeout when it throws.
            Database::setBusyTimeout(Database::DefaultBusyTimeout);
            if (kind == "full") {
                d.execScript(QStringLiteral("PRAGMA max_page_count = ") +
                             d.scalar(QStringLiteral("PRAGMA page_count")).toString());
                d.execute(QStringLiteral("INSERT INTO t (name) VALUES (?1)"), {QString(20000, 'x')});
            }
            if (kind == "read-only" || kind == "locked")
                d.execute(QStringLiteral("INSERT INTO t (name, n) VALUES ('x', 1)"));
            if (kind == "no table") d.execScript(QStringLiteral("DROP TABLE t; SELECT * FROM t;"));
            if (kind == "no column") d.rows(QStringLiteral("SELECT nosuch FROM t"));
            if (kind == "no column to write") d.execute(QStringLiteral("INSERT INTO t (nope) VALUES (1)"));
            if (kind == "refused") d.execute(QStringLiteral("INSERT INTO t (n) VALUES ('many')"));
            if (kind == "junk page") d.rows(QStringLiteral("SELECT * FROM t"));
            // Rows refused at the open match none of the statements above, so they land here if
            // the open wrongly succeeds.
            QFAIL("no failure");
        } catch (const db::DbError& e) {
            // Comes before the checks, since a failing QCOMPARE returns at once and would leave
            // later tests with the short timeout.
            Database::setBusyTimeout(Database::DefaultBusyTimeout);
            QCOMPARE(e.description(), description);
            QCOMPARE(int(e.number()), number);
            QCOMPARE(e.source(), QStringLiteral("SQLite"));
        }
        // The failed open or write changed nothing in the file.
        QFile after(p);
        // Two kinds are left out: the DROP TABLE really changes the file before its SELECT fails,
        // and the locked file has the holder's own write under way.
        if (kind != "locked" && kind != "no table" && after.open(QIODevice::ReadOnly))
            QCOMPARE(after.readAll(), before);
    }

    // Another program holding the database for a few seconds is waited for, not reported.
    void aLockOfAFewSecondsIsWaitedFor() {
        const QString p = fresh(QStringLiteral("busy.db"));
        Database holder;
        holder.open(p);
        holder.execScript(QStringLiteral("BEGIN EXCLUSIVE; INSERT INTO t VALUES ('held', 1);"));
        // The holder commits from a second thread while this one is blocked in the reader. The row
        // 'held' becomes visible only with that commit, so reading it proves the wait ended
        // properly.
        std::thread release([&holder] {
            std::this_thread::sleep_for(std::chrono::milliseconds(3000));
            holder.execScript(QStringLiteral("COMMIT;"));
        });
        QElapsedTimer waited;
        waited.start();
        Database reader;
        try {
            reader.open(p);
            QCOMPARE(reader.scalar(QStringLiteral("SELECT name FROM t")).toString(), QStringLiteral("held"));
        } catch (const db::DbError& e) {
            // Joined before QFAIL returns, because destroying a std::thread that is still joinable
            // ends the process.
            release.join();
            QFAIL(qPrintable(e.description()));
        }
        release.join();
        // The timer starts shortly after the thread's 3000 ms sleep may have begun, so the bound
        // leaves 500 ms of slack.
        QVERIFY(waited.elapsed() >= 2500);
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "test_database.moc"
