// The statistics windows opened from the real main window: Record > Mark Statistics and General
// Statistics, Management > Income Statistics and the toolbar keys, each window shown modally over
// the case history, and the menus and toolbar as the windows leave them.
#include "admin/Incomest.h"
#include "admin/MarkSearch.h"
#include "admin/Sear_Form.h"
#include "controls/chameleonButton.h"
#include "shell/Acup.h"
#include "shell/windows_registry.h"
#include "statistics_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

class TestStatisticsMenus : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> folder;
    std::unique_ptr<FakeUi> ui;

    Acup& start() {
        folder = openStatisticsFolder();
        ui = std::make_unique<FakeUi>();
        RegisterAllWindows();
        Acup& a = Acup::instance();
        a.MDIForm_Load(folder->path());
        return a;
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
        QTest::addColumn<QString>("command"); // a menu item, or a toolbar key
        QTest::addColumn<QString>("window");
        QTest::newRow("Record > Mark Statistics") << "Ma"
                                                  << "MarkSearch";
        QTest::newRow("Record > General Statistics") << "st"
                                                     << "Sear_Form";
        QTest::newRow("Management > Income Statistics") << "stin"
                                                        << "Incomest";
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
};

QTEST_MAIN(TestStatisticsMenus)
#include "test_statistics_menus.moc"
