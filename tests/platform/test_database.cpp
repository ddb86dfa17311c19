// The SQLite wrapper: files it refuses, Null apart from "", bound values, transactions.
#include "platform/sqlite/database.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <thread>

using db::Database;
using db::Value;

class TestDatabase : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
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
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("access file") << QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) +
                                            QByteArray(2000, 'x');
        QTest::newRow("picture") << QByteArray("BM") + QByteArray(500, '\x7f');
        QTest::newRow("truncated header") << QByteArray("SQLite for");
    }
    void refusesWhatIsNotADatabase() {
        QFETCH(QByteArray, bytes);
        const QString p = dir.filePath(QStringLiteral("bad.MDB"));
        QFile f(p);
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
        QVERIFY(!d.isOpen());
        QFile check(p);
        QVERIFY(check.open(QIODevice::ReadOnly));
        QCOMPARE(check.readAll(), bytes); // never written
    }

    void missingFileIsNotCreated() {
        const QString p = dir.filePath(QStringLiteral("missing.MDB"));
        Database d;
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
        QVERIFY(rows[0]["NAME"].isNull());
        QVERIFY(!rows[1]["name"].isNull());
        QCOMPARE(rows[1]["Name"].toString(), QString());
        QCOMPARE(rows[0][1].toInt(), 1);
    }

    void boundTextIsNeverSql() {
        Database d;
        d.open(fresh(QStringLiteral("bind.db")));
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
            d.execute(QStringLiteral("INSERT INTO t (n) VALUES ('not a number')")); // STRICT refuses
            t.commit();
        } catch (const db::DbError&) {
        }
        QCOMPARE(d.scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 0);
        {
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

    // Another program holding the database for a few seconds is waited for, not reported.
    void aLockOfAFewSecondsIsWaitedFor() {
        const QString p = fresh(QStringLiteral("busy.db"));
        Database holder;
        holder.open(p);
        holder.execScript(QStringLiteral("BEGIN EXCLUSIVE; INSERT INTO t VALUES ('held', 1);"));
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
            release.join();
            QFAIL(qPrintable(e.description()));
        }
        release.join();
        QVERIFY(waited.elapsed() >= 2500);
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "test_database.moc"
