// The statistics windows opened from the real main window: Record > Mark Statistics and General
// Statistics, Management > Income Statistics and the toolbar keys, each window shown modally over
// the case history, and the menus and toolbar as the windows leave them; and the case history's
// page cache, kept for the name lists, as the windows leave it.
#include "admin/Incomest.h"
#include "admin/MarkSearch.h"
#include "admin/Sear_Form.h"
#include "controls/chameleonButton.h"
#include "shell/Acup.h"
#include "shell/windows_registry.h"
#include "statistics_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <sqlite3.h>

namespace {
// Earlier visits with long remarks, so that their table fills many pages, without mark or fee:
// they change no figure.
const QString kLongEarlierVisits =
    QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
                   "INSERT INTO SecRec (CaseID, DiseaseName, Remark, DiagDate, Pmark) "
                   "SELECT '100001', 'Headache', printf('%.2000c', 'x'), '2025-05-05', '0' FROM n;");

// How many times this process has the file open.
int timesOpen(const QString& path) {
    const QString file = QFileInfo(path).canonicalFilePath();
    int n = 0;
    for (const QFileInfo& fd :
         QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::AllEntries | QDir::System))
        n += fd.symLinkTarget() == file;
    return n;
}

// The bytes of the case history's page cache in use.
int pageCacheUsed() {
    int used = 0, highest = 0;
    sqlite3_db_status(DataHandles.CaseDb->db().handle(), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
    return used;
}
} // namespace

class TestStatisticsMenus : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> folder;
    std::unique_ptr<FakeUi> ui;

    Acup& start(const QString& cases = kStatisticsCases) {
        folder = openStatisticsFolder(cases);
        ui = std::make_unique<FakeUi>();
        RegisterAllWindows();
        Acup& a = Acup::instance();
        a.MDIForm_Load(folder->path());
        return a;
    }

    // The menu items that open the statistics windows, a row each.
    static void menuItems() {
        QTest::addColumn<QString>("command"); // a menu item, or a toolbar key
        QTest::addColumn<QString>("window");
        QTest::newRow("Record > Mark Statistics") << "Ma"
                                                  << "MarkSearch";
        QTest::newRow("Record > General Statistics") << "st"
                                                     << "Sear_Form";
        QTest::newRow("Management > Income Statistics") << "stin"
                                                        << "Incomest";
    }
    // The search of a statistics window over the range it opens with; the income statistics read on
    // opening.
    static void search(Form& f) {
        if (auto* m = qobject_cast<MarkSearch*>(&f)) m->Command1->Click();
        if (auto* s = qobject_cast<Sear_Form*>(&f)) s->Command1->Click();
    }

  private slots:
    void cleanup() {
        resetProgram();
        Acup::destroyInstance();
        ui.reset();
        DataHandles.CaseDb.reset();
        folder.reset();
    }

    void commandsOpenTheWindowsOverTheCaseHistory_data() {
        menuItems();
        QTest::newRow("toolbar: Mark statistic") << "5ms"
                                                 << "MarkSearch";
        QTest::newRow("toolbar: General statistic") << "6gs"
                                                    << "Sear_Form";
    }
    void commandsOpenTheWindowsOverTheCaseHistory() {
        QFETCH(QString, command);
        QFETCH(QString, window);
        Acup& a = start();
        const bool toolbar = command.front().isDigit();
        QVERIFY(toolbar ? a.toolButton(command)->isEnabled() : a.item(command)->isEnabled());
        bool menusWhileOpen = true, toolbarWhileOpen = true;
        QString shown;
        ui->onModal(window, [&](Form& f) {
            menusWhileOpen = a.menusEnabled();
            toolbarWhileOpen = a.toolbarEnabled();
            // What the window shows over the fixture's case history.
            if (auto* m = qobject_cast<MarkSearch*>(&f)) {
                m->Command1->Click();
                shown = m->Mark_grid->item(1, 1)->text();
            } else if (auto* s = qobject_cast<Sear_Form*>(&f)) {
                s->Command1->Click();
                shown = s->Text1->text();
            } else if (auto* i = qobject_cast<Incomest*>(&f)) {
                shown = i->Grid1->item(13, 3)->text();
            }
            f.Unload();
        });
        toolbar ? a.toolButton(command)->trigger() : a.item(command)->trigger();
        QCOMPARE(ui->modalShown, QStringList{window});
        QVERIFY2(ui->messages.empty(), qPrintable(ui->lastText()));
        // The mark statistics keep the menus locked while open; the toolbar key locks the toolbar.
        QCOMPARE(menusWhileOpen, window != "MarkSearch");
        QCOMPARE(toolbarWhileOpen, !toolbar);
        const QMap<QString, QString> expected{
            {"MarkSearch", "Insomnia"}, {"Sear_Form", " 6"}, {"Incomest", " 371.5"}};
        QCOMPARE(shown, expected.value(window));
        QVERIFY(a.menusEnabled() && a.toolbarEnabled());
    }

    // A statistics window reads the whole history through a connection of its own, open while the
    // window is and closed with it: the case history's page cache holds after it what it held before.
    void windowsLeaveTheCaseHistoryCacheAlone_data() { menuItems(); }
    void windowsLeaveTheCaseHistoryCacheAlone() {
        QFETCH(QString, command);
        QFETCH(QString, window);
        Acup& a = start(kStatisticsCases + kLongEarlierVisits);
        const QString file = folder->file("his_case.MDB");
        QCOMPARE(timesOpen(file), 1);
        const int cacheBefore = pageCacheUsed();
        int openWhileShown = 0;
        ui->onModal(window, [&](Form& f) {
            search(f);
            openWhileShown = timesOpen(file);
            f.Unload();
        });
        a.item(command)->trigger();
        QCOMPARE(ui->modalShown, QStringList{window});
        QVERIFY2(ui->messages.empty(), qPrintable(ui->lastText()));
        QCOMPARE(openWhileShown, 2);
        QCOMPARE(timesOpen(file), 1);
        QCOMPARE(pageCacheUsed(), cacheBefore);
    }

    // A case history that can no longer be opened (here: its file deleted while the program holds
    // it open) fails the statistics as any failing read does: reported, and the program goes on.
    void aCaseHistoryThatCannotBeOpenedAgainIsReported_data() { menuItems(); }
    void aCaseHistoryThatCannotBeOpenedAgainIsReported() {
        QFETCH(QString, command);
        QFETCH(QString, window);
        Acup& a = start();
        QVERIFY(QFile::remove(folder->file("his_case.MDB")));
        ui->onModal(window, [&](Form& f) {
            search(f);
            f.Unload();
        });
        a.item(command)->trigger();
        QCOMPARE(ui->modalShown, QStringList{window});
        QCOMPARE(ui->messages.size(), size_t(1));
        QCOMPARE(ui->lastText(), "Error #  14 was generated by SQLite\rhis_case.MDB is missing.");
        QVERIFY(a.menusEnabled() && a.toolbarEnabled());
    }
};

QTEST_MAIN(TestStatisticsMenus)
#include "test_statistics_menus.moc"
