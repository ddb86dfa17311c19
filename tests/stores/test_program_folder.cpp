// Assembling a program folder never overwrites a practitioner's databases or settings.
#include "platform/sqlite/database.h"
#include "stores/program_folder.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestProgramFolder : public QObject {
    Q_OBJECT
  private slots:
    void freshFolderHoldsEverything() {
        QTemporaryDir dir;
        // Given as relative paths, as a user types them.
        const QString before = QDir::currentPath();
        QDir::setCurrent(programFolderSource() + "/..");
        ProgramFolder::assemble("programfolder", QDir::current().relativeFilePath(dir.path()));
        QDir::setCurrent(before);
        for (const char* f : {"Dcode.RPT", "Patient.rpt", "record.rpt", "orvane.hlp", "theory.hlp", "basicdat.MDB", "his_case.MDB", "manainv.MDB", "idat.mdb", "pdat.mdb",
                              "acudemo.ini", "acup.ini", "herbname.ini"})
            QVERIFY2(QFile::exists(dir.filePath(f)), f);
        db::Database kb;
        kb.open(dir.filePath("basicdat.MDB"));
        QCOMPARE(kb.scalar("SELECT count(*) FROM bflc").toInt(), 6);
        QVERIFY(kb.scalar("SELECT count(*) FROM jbmc").toInt() >= 30);
        QVERIFY(kb.scalar("SELECT count(*) FROM zymc").toInt() >= 40);
        QCOMPARE(kb.scalar("SELECT \"2\" FROM jbmc WHERE \"1\" = ?1", {"bell's palsy"}).isNull(), false);
        QVERIFY(!QFile::exists(dir.filePath("his_case.MDB.new")));
    }

    void assemblingAgainKeepsCasesAndSettings() {
        QTemporaryDir dir;
        ProgramFolder::assemble(programFolderSource(), dir.path());
        {
            db::Database cases;
            cases.open(dir.filePath("his_case.MDB"));
            cases.execute(
                "INSERT INTO Patients (CaseID, FirstName, LastName, Sex, DiagDate, DiseaseName, Pmark) "
                "VALUES ('100001', 'Ann', 'Lee', 'Female', '2026-01-05', 'Headache', '3')");
        }
        QFile demo(dir.filePath("acudemo.ini"));
        QVERIFY(demo.open(QIODevice::WriteOnly));
        demo.write("0,1,CHF\r\n");
        demo.close();
        ProgramFolder::assemble(programFolderSource(), dir.path());
        db::Database cases;
        cases.open(dir.filePath("his_case.MDB"));
        QCOMPARE(cases.scalar("SELECT count(*) FROM Patients").toInt(), 1);
        QVERIFY(demo.open(QIODevice::ReadOnly));
        QCOMPARE(demo.readAll(), QByteArray("0,1,CHF\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestProgramFolder)
#include "test_program_folder.moc"
