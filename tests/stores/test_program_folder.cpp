// Assembling a program folder never overwrites a practitioner's databases or settings.
#include "platform/sqlite/database.h"
#include "stores/program_folder.h"
#include "stores/seed_tables.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Most of the tests assemble a program folder in a temporary directory of their own, then look at
// the files and query the databases found there. To show what a second run keeps or restores, they
// change a file or a row between two calls of ProgramFolder::assemble and compare afterwards. The
// last tests leave the folder aside and pass small CSV texts to SeedTables::readCsv, the reader
// for seed tables.
class TestProgramFolder : public QObject {
    Q_OBJECT
  private slots:
    void freshFolderHoldsEverything() {
        QTemporaryDir dir;
        // Given as relative paths, as a user types them.
        const QString before = QDir::currentPath();
        // The current directory belongs to the whole process, so it is saved before and put back
        // after. It must change before the next line, because relativeFilePath works out the
        // target from the directory current at that moment.
        QDir::setCurrent(programFolderSource() + "/..");
        ProgramFolder::assemble("programfolder", QDir::current().relativeFilePath(dir.path()));
        QDir::setCurrent(before);
        for (const char* f : {"Dcode.RPT", "Patient.rpt", "record.rpt", "orvane.hlp", "theory.hlp", "basicdat.MDB", "his_case.MDB", "manainv.MDB", "idat.mdb", "pdat.mdb",
                              "acudemo.ini", "acup.ini", "herbname.ini"})
            QVERIFY2(QFile::exists(dir.filePath(f)), f);
        db::Database kb;
        kb.open(dir.filePath("basicdat.MDB"));
        // The bflc count is exact, while jbmc and zymc need only reach a minimum, so rows can be
        // added to those two without changing this test.
        QCOMPARE(kb.scalar("SELECT count(*) FROM bflc").toInt(), 6);
        QVERIFY(kb.scalar("SELECT count(*) FROM jbmc").toInt() >= 30);
        QVERIFY(kb.scalar("SELECT count(*) FROM zymc").toInt() >= 40);
        // Column names here are digits and need the double quotes: a bare 2 would be the number 2
        // in SQL. Binding the value as ?1 avoids escaping the apostrophe in "bell's palsy".
        QCOMPARE(kb.scalar("SELECT \"2\" FROM jbmc WHERE \"1\" = ?1", {"bell's palsy"}).isNull(), false);
        // Points, ear points and herbs come from the seed tables.
        QCOMPARE(kb.scalar("SELECT count(*) FROM xwxc WHERE \"1\" NOT LIKE 'EX%'").toInt(), 361);
        QCOMPARE(kb.scalar("SELECT \"3\" FROM xwxc WHERE \"1\" = 'SJ5'").toString().isEmpty(), false);
        QCOMPARE(kb.scalar("SELECT \"1\" FROM earpoints WHERE \"2\" = 'MA-TF4'").toString(), QString("Shenmen"));
        QCOMPARE(kb.scalar("SELECT \"5\" FROM zymc WHERE \"1\" = 'H001'").toString(), QString("Ren Shen"));
        // No file with the .new suffix may be left beside the finished case database.
        QVERIFY(!QFile::exists(dir.filePath("his_case.MDB.new")));
    }

    // The generated atlas content, named by a relative path: its files land at the top of the
    // folder, its pictures and positions in the new databases; assembling again restores the
    // files but leaves the existing databases as they are.
    void atlasContentIsInstalledOnceIntoTheDatabases() {
        QTemporaryDir dir;
        const QString before = QDir::currentPath();
        QDir::setCurrent(atlasContentDir() + "/..");
        ProgramFolder::assemble(programFolderSource(), dir.path(), QDir::current().relativeFilePath(atlasContentDir()));
        QDir::setCurrent(before);
        for (const char* f : {"cft.bmp", "earp.bmp", "wav.bmp", "wav1.bmp", "h.hlp", "M1.PNT", "M14.Dat", "ear.PNT",
                              "mpoint.pnt", "he.pnt", "wav/LU1.wav"})
            QVERIFY2(QFile::exists(dir.filePath(f)), f);
        {
            db::Database kb, images, pictures;
            kb.open(dir.filePath("basicdat.MDB"));
            images.open(dir.filePath("idat.mdb"));
            pictures.open(dir.filePath("pdat.mdb"));
            QCOMPARE(kb.scalar("SELECT \"3\" FROM xwtc WHERE \"2\" = 'LU1'").toString(), QString("M1"));
            // With the atlas content given, no row of xwxc may lack column 4, and no row of
            // earpoints column 3.
            QCOMPARE(kb.scalar("SELECT count(*) FROM xwxc WHERE \"4\" IS NULL").toInt(), 0);
            QCOMPARE(kb.scalar("SELECT count(*) FROM earpoints WHERE \"3\" IS NULL").toInt(), 0);
            QCOMPARE(images.scalar("SELECT count(*) FROM images WHERE Name IN ('M1.JPG', 'head7.jpg', 'ex.jpg')").toInt(), 3);
            QCOMPARE(pictures.scalar("SELECT count(*) FROM imagesP WHERE Name IN ('LU1.gif', 'EX-1.gif')").toInt(), 2);
            // These two edits are markers for the second run: one stored picture is deleted and
            // one name is changed. If assembling filled or replaced the databases again, the
            // picture would return and the name would be lost.
            images.execute("DELETE FROM images WHERE Name = 'M1.JPG'");
            kb.execute("UPDATE xwtc SET \"1\" = 'my own name' WHERE \"2\" = 'LU1'");
        }
        // With the file gone, its presence after the next call can come only from that call.
        QVERIFY(QFile::remove(dir.filePath("cft.bmp")));
        ProgramFolder::assemble(programFolderSource(), dir.path(), atlasContentDir());
        QVERIFY(QFile::exists(dir.filePath("cft.bmp")));
        db::Database kb, images;
        kb.open(dir.filePath("basicdat.MDB"));
        images.open(dir.filePath("idat.mdb"));
        QCOMPARE(kb.scalar("SELECT \"1\" FROM xwtc WHERE \"2\" = 'LU1'").toString(), QString("my own name"));
        QCOMPARE(images.scalar("SELECT count(*) FROM images WHERE Name = 'M1.JPG'").toInt(), 0);
    }

    // A meridian chart's files go with its stored picture: a kept picture store whose chart picture
    // is not this build's keeps the chart files of that picture, while a damaged file of a chart
    // whose picture is this build's is restored, and a new picture store gets new files.
    void chartFilesStayWithTheirStoredPicture() {
        QTemporaryDir dir;
        ProgramFolder::assemble(programFolderSource(), dir.path(), atlasContentDir());
        // Opening with WriteOnly truncates, so the bytes given become the whole content. The
        // lambda returns nothing because QVERIFY leaves it with a plain return on failure.
        auto write = [&](const char* name, const QByteArray& bytes) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        // A file that cannot be opened reads as an empty array, so a missing file shows up as a
        // failed comparison.
        auto read = [&](const char* name) {
            QFile f(dir.filePath(name));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        // The built contents must be read before anything is changed, since they are the reference
        // for both later checks.
        const QByteArray builtM7 = read("M7.Dat"), builtM1 = read("M1.Dat");
        {
            db::Database images;
            images.open(dir.filePath("idat.mdb"));
            // Only M7's stored picture is replaced; M1's stays as assembled. That difference
            // decides the outcome below, where both .Dat files are altered but only M1.Dat is
            // restored.
            images.execute("UPDATE images SET Image = ?1 WHERE Name = 'M7.JPG'", {QByteArray("an earlier chart")});
        }
        write("M7.Dat", "10\r\n20\r\n");
        write("M1.Dat", "junk");
        ProgramFolder::assemble(programFolderSource(), dir.path(), atlasContentDir());
        QCOMPARE(read("M7.Dat"), QByteArray("10\r\n20\r\n"));
        QCOMPARE(read("M1.Dat"), builtM1);

        // M7.Dat still holds the 10 and 20 written above. Once the picture store is removed, the
        // next run creates a new one and must bring back the built M7.Dat as well.
        QVERIFY(QFile::remove(dir.filePath("idat.mdb")));
        ProgramFolder::assemble(programFolderSource(), dir.path(), atlasContentDir());
        QCOMPARE(read("M7.Dat"), builtM7);
    }

    void assemblingAgainKeepsCasesAndSettings() {
        QTemporaryDir dir;
        ProgramFolder::assemble(programFolderSource(), dir.path());
        {
            // The inner block ends this database object's life before the folder is assembled
            // again.
            db::Database cases;
            cases.open(dir.filePath("his_case.MDB"));
            cases.execute(
                "INSERT INTO Patients (CaseID, FirstName, LastName, Sex, DiagDate, DiseaseName, Pmark) "
                "VALUES ('100001', 'Ann', 'Lee', 'Female', '2026-01-05', 'Headache', '3')");
        }
        QFile demo(dir.filePath("acudemo.ini"));
        QVERIFY(demo.open(QIODevice::WriteOnly));
        demo.write("0,1,CHF\r\n");
        // Closing flushes the text to disk before the second run, and lets the same QFile be
        // reopened for reading below.
        demo.close();
        ProgramFolder::assemble(programFolderSource(), dir.path());
        db::Database cases;
        cases.open(dir.filePath("his_case.MDB"));
        // A count of 1 shows that the inserted patient survived and that the second run added no
        // other.
        QCOMPARE(cases.scalar("SELECT count(*) FROM Patients").toInt(), 1);
        QVERIFY(demo.open(QIODevice::ReadOnly));
        // Neither open uses text mode, so the comparison is byte for byte, including the CRLF.
        QCOMPARE(demo.readAll(), QByteArray("0,1,CHF\r\n"));
    }

    void seedTablesAreReadAsCsv_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<QStringList>>("rows");
        // The first line, a,b, is the header and does not appear among the expected rows.
        QTest::newRow("plain, LF") << QByteArray("a,b\n1,2\n3,4\n") << QList<QStringList>{{"1", "2"}, {"3", "4"}};
        QTest::newRow("CRLF, no last line end")
            << QByteArray("a,b\r\n1,2\r\n3,4") << QList<QStringList>{{"1", "2"}, {"3", "4"}};
        // A comma inside quotes belongs to the field, and a doubled quote stands for one: "say
        // ""hi""" is read as say "hi".
        QTest::newRow("quoted comma, doubled quote")
            << QByteArray("a,b\n\"Chimai, Qimai\",\"say \"\"hi\"\"\"\n")
            << QList<QStringList>{{"Chimai, Qimai", "say \"hi\""}};
        QTest::newRow("missing and empty fields, blank line")
            << QByteArray("a,b,c\n1,,\n\n2\n") << QList<QStringList>{{"1", "", ""}, {"2", "", ""}};
        QTest::newRow("UTF-8") << QByteArray("a\nM\xc3\xa9ni\xc3\xa8re\n") << QList<QStringList>{{"Ménière"}};
    }
    void seedTablesAreReadAsCsv() {
        QFETCH(QByteArray, text);
        QFETCH(QList<QStringList>, rows);
        QTemporaryDir dir;
        QFile f(dir.filePath("t.csv"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        const SeedTables::Table t = SeedTables::readCsv(f.fileName());
        // The rows are copied into a QList so that both sides of the comparison have the same
        // type.
        QCOMPARE(QList<QStringList>(t.rows.begin(), t.rows.end()), rows);
    }

    void openQuoteIsRefused() {
        QTemporaryDir dir;
        QFile f(dir.filePath("t.csv"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The quote before 1 is never closed, so the comma and the line end fall inside the field
        // and the text ends there. Reading must throw AppError rather than return a partial table.
        f.write("a,b\n\"1,2\n");
        f.close();
        QVERIFY_THROWS_EXCEPTION(AppError, SeedTables::readCsv(f.fileName()));
    }
};

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "test_program_folder.moc"
