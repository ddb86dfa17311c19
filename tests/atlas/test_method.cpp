// The point-selection window: each method at fixed instants with the texts exactly as the boxes
// show them, the refresh from the clock, the mode-3 choices, another method chosen while open,
// the chart file of mode 4, and failures reported once, not at every refresh.
#include "atlas/Method.h"
#include "atlas/chart_files.h"
#include "atlas/time_selection.h"
#include "controls/chameleonButton.h"
#include "shared/common.h"
#include "shared/program_state.h"
#include "shared/window_parts.h"
#include "shell/Acup.h"
#include "shell/windows_registry.h"
#include "support/test_support.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {
// This text has CRLF line ends and a quoted line with a comma in it. The mode-4 rows expect the
// quotes gone and the comma kept.
const QString kGallbladder =
    QStringLiteral("Gallbladder Meridian\r\nGB1 Tongziliao\r\n\"GB2 Tinghui, Hearing\"\r\n");
// Bare LF line ends and no quotes. The points box must still show these lines joined with CRLF.
const QString kLung = QStringLiteral("Lung Meridian\nLU1 Zhongfu\nLU2 Yunmen\n");

QDateTime at(int y, int mo, int d, int h, int mi, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}
} // namespace

// Qt Test runs the private slots as tests, with init() before and cleanup() after every test or
// data row. The tests steer the window through two shared values, the fake clock in ui and
// WindowSelectors.TimeSelectionMode, then compare the texts of its boxes.
class TestMethod : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> folder;
    std::unique_ptr<FakeUi> ui;

    // The clock and the mode must be set before forms::get, because creating the window already
    // works out the first result, even before Show. The form registry hands out the window, so the
    // reference must not be used once the window is closed.
    Method& open(int mode, const QDateTime& now) {
        ui->system.clock = now;
        WindowSelectors.TimeSelectionMode = qint16(mode);
        Method& m = forms::get<Method>();
        m.Show(0);
        return m;
    }
    // Moves the clock and calls the timer's handler directly, so a test can jump seconds or hours
    // without waiting for the real timer.
    void tick(Method& m, const QDateTime& now) {
        ui->system.clock = now;
        m.Timer1_Timer();
    }

  private slots:
    void init() {
        folder = std::make_unique<TempProgramFolder>();
        AppSettings.AppDir = folder->path();
        ui = std::make_unique<FakeUi>();
        // -1 is True in the Visual Basic manner. With it set, the tests expect the window to fill
        // SelectionClock from the fake clock.
        SelectionClock.UsePresentTime = -1;
    }
    void cleanup() {
        ui.reset();
        folder.reset();
        resetProgram();
    }

    // The values streamed into a row must follow the order and types of these columns, since
    // QFETCH reads them back by name and type.
    void eachMethodAtFixedInstants_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("text");
        // 8 December 2026 08:58: year Bing-Wu, day Bing-Chen (odd branch), hour Ren-Chen.
        const QDateTime worked = at(2026, 12, 8, 8, 58);
        QTest::newRow("1, Ren-Chen, odd day: the even cell") << 1 << worked << "        Kunlun(BL60)";
        QTest::newRow("1, 2000-01-01 00:00 Ren-Zi") << 1 << at(2000, 1, 1, 0, 0) << "        Guanchong(SJ1)";
        QTest::newRow("1, Geng-Zi day, Ren-Wu") << 1 << at(2008, 3, 1, 12, 0) << "        Zutonggu(BL66)";
        // 29 February 2008 is a Ji-Hai day and 1 March, in the row above, is the Geng-Zi day that
        // follows it in the cycle of sixty. The pair fails if the leap day is miscounted.
        QTest::newRow("1, Ji-Hai day, Geng-Wu") << 1 << at(2008, 2, 29, 12, 0) << "        Yangxi(LI5)";
        QTest::newRow("2, Ren-Chen, fifth 5") << 2 << worked << "        Quchi(LI11)";
        QTest::newRow("2, Jia day 23:30") << 2 << at(2024, 2, 10, 23, 30) << "        Jiangu(SI2)";
        // 00:40 and 23:30 of one date both lie in a Zi double hour, yet they expect different
        // points, BL40 and SI2. The method has to tell the two ends of the day apart.
        QTest::newRow("2, Jia day 00:40") << 2 << at(2024, 2, 10, 0, 40) << "        Weizhong(BL40)";
        QTest::newRow("2, Wu-Zi 23:30") << 2 << at(2026, 12, 8, 23, 30) << "        Erjian(LI2)";
        QTest::newRow("3, lung, neither syndrome")
            << 3 << worked << "        Chize(LU5)\r\n        Jingqu(LU8)\r\n";
        // The chart number follows the double hour: 03:00 gives M1, and 23:00 is ten double hours
        // later, which gives M11.
        QTest::newRow("4, 23:30 lists M11") << 4 << at(2026, 12, 8, 23, 30)
                                            << "        Gallbladder Meridian\r\n        GB1 Tongziliao\r\n"
                                               "        GB2 Tinghui, Hearing\r\n";
        QTest::newRow("4, 03:00 lists M1")
            << 4 << at(2026, 12, 9, 3, 0)
            << "        Lung Meridian\r\n        LU1 Zhongfu\r\n        LU2 Yunmen\r\n";
        QTest::newRow("5, Ren hour") << 5 << worked << "        Gongsun(SP4)";
        // Two minutes after the row above, 09:00 starts the next double hour. The stem moves from
        // Ren to Gui and the point changes with it.
        QTest::newRow("5, Gui hour") << 5 << at(2026, 12, 8, 9, 0) << "        Shenmai(BL62)";
        // 28 = 3 * 9 + 1, so the remainder 1 gives BL62. The Ji day below divides by 6 instead: 34
        // = 5 * 6 + 4, and 4 gives GB41.
        QTest::newRow("6, Bing day: 28 mod 9") << 6 << worked << "        Shenmai(BL62)";
        QTest::newRow("6, Ji day: 34 mod 6") << 6 << at(2008, 2, 29, 12, 0) << "        Zulinqi(GB41)";
    }
    void eachMethodAtFixedInstants() {
        QFETCH(int, mode);
        QFETCH(QDateTime, now);
        QFETCH(QString, text);
        // Both charts must be on disk before open(), which reads the current one at once in mode
        // 4.
        folder->writeFile("M11.PNT", kGallbladder.toUtf8());
        folder->writeFile("m1.pnt", kLung.toUtf8()); // found without regard to case
        Method& m = open(mode, now);
        QCOMPARE(m.Text1->text(), text);
        QCOMPARE(m.Label6->text(), MethodCaption(mode));
        QCOMPARE(m.Combo1->isVisible(), mode == 3);
        QCOMPARE(m.Frame1->isVisible(), mode == 3);
        QVERIFY(ui->messages.empty());
    }

    void clockBoxes() {
        Method& m = open(1, at(2026, 12, 8, 8, 58, 7));
        QCOMPARE(m.caption(), QString("Method to select points"));
        // The date is shown month first: 8 December is 12-08.
        QCOMPARE(m.Text2->text(), QString("12-08-2026"));
        QCOMPARE(m.Text3->text(), QString("08:58:07"));
        QCOMPARE(m.Text5->text(),
                 QString("        BingWu  Year\r\n        BingChen  Day\r\n        RenChen  Time\r\n"));
        // The casts give both sides of QCOMPARE the same type, which the macro needs to compare
        // them.
        QCOMPARE(SelectionClock.TimeYear, qint16(2026));
        QCOMPARE(SelectionClock.TimeMonth, qint16(12));
        QCOMPARE(SelectionClock.TimeDay, qint16(8));
        QCOMPARE(SelectionClock.TimeHour, qint16(8));
        QCOMPARE(SelectionClock.TimeMinute, qint16(58));
        QCOMPARE(SelectionClock.TimeSecond, qint16(7));
        QCOMPARE(WindowSelectors.NewLine, QString("\r\n"));
    }

    void refreshesEverySecondFromTheClock() {
        Method& m = open(1, at(2026, 12, 8, 22, 59, 59));
        QVERIFY(m.Timer1->isActive());
        QCOMPARE(m.Timer1->interval(), 1000);
        QCOMPARE(m.Text1->text(), QString("        Yinlingquan(SP9)")); // Ji-Hai
        tick(m, at(2026, 12, 8, 23, 0, 0));
        QCOMPARE(m.Text3->text(), QString("23:00:00"));
        // Section 2 is the third line, the hour. 23:00 on the 8th gives Wu-Zi, the Zi hour of that
        // Bing day. Had the day already turned to Ding, it would be Geng-Zi.
        QCOMPARE(m.Text5->text().section("\r\n", 2, 2), QString("        WuZi  Time"));
        QCOMPARE(m.Text1->text(), QString("        Zusanli(ST36)"));
        m.OKCommand->Click();
        QVERIFY(!forms::isLoaded("Method"));
    }

    void motherAndSonFollowsTheChoice() {
        Method& m = open(3, at(2026, 12, 8, 8, 58)); // a Chen double hour
        QCOMPARE(itemTexts(m.Combo1).size(), 12);
        QCOMPARE(m.Combo1->currentText(), QString("The Lung Meridian of Hand_Taiyin"));
        QVERIFY(m.Option3->isChecked());
        QVERIFY(m.Combo1->isEnabled() && m.Frame1->isEnabled() && m.Option1->isEnabled());

        // The click lands 5 pixels from the left edge, on the button's round mark. A click in the
        // centre can fall on empty space beside the text, which a radio button ignores.
        QTest::mouseClick(m.Option2, Qt::LeftButton, {}, QPoint(5, m.Option2->height() / 2));
        QCOMPARE(
            m.Text1->text(),
            QString("        Chize(LU5)\r\n        Jingqu(LU8)\r\n\r\n        at 5:00 adding Taiyuan(LU9)"));
        // The stomach meridian's own double hour is Chen: excess is reduced now.
        m.Combo1->setCurrentIndex(2);
        // Calling the handler directly keeps the check independent of whether setCurrentIndex
        // reaches it through a signal.
        m.Combo1_Change();
        QTest::mouseClick(m.Option1, Qt::LeftButton, {}, QPoint(5, m.Option1->height() / 2));
        QCOMPARE(m.Text1->text(), QString("        Dubi(ST35)\r\n"));
        // Deficiency of the stomach is reinforced at Si, from 09:00.
        QTest::mouseClick(m.Option2, Qt::LeftButton, {}, QPoint(5, m.Option2->height() / 2));
        QCOMPARE(
            m.Text1->text(),
            QString("        Dubi(ST35)\r\n        Zusanli(ST36)\r\n\r\n        at 9:00 adding Jiexi(ST41)"));
        tick(m, at(2026, 12, 8, 9, 0));
        // 09:00 has come, so the point announced two minutes earlier as "at 9:00 adding" is now
        // the whole result, and the advance notice is gone.
        QCOMPARE(m.Text1->text(), QString("        Jiexi(ST41)\r\n"));
        QCOMPARE(m.Combo1->currentIndex(), 2); // a refresh keeps the choice
        QVERIFY(m.Option2->isChecked());
    }

    void anotherMethodChosenWhileOpen() {
        Method& m = open(3, at(2026, 12, 8, 8, 58));
        // Index 4 and Option1 both differ from the defaults. The checks for index 0 and Option3
        // further down therefore prove that coming back to mode 3 resets the choices, while a
        // plain refresh keeps them.
        m.Combo1->setCurrentIndex(4);
        m.Option1->setChecked(true);
        // From the menu: the window is set up for the new method at once.
        WindowSelectors.TimeSelectionMode = 5;
        m.SetUpMode();
        QCOMPARE(m.Label6->text(), QString("Fei Teng Ba Fa"));
        QCOMPARE(m.Text1->text(), QString("        Gongsun(SP4)"));
        QVERIFY(!m.Combo1->isVisible() && !m.Combo1->isEnabled() && !m.Frame1->isVisible());
        // Any other change of the method is picked up by the next refresh.
        WindowSelectors.TimeSelectionMode = 3;
        tick(m, at(2026, 12, 8, 8, 59));
        QCOMPARE(m.Label6->text(), MethodCaption(3));
        QVERIFY(m.Combo1->isVisible() && m.Frame1->isVisible());
        // Still twelve after the second set-up: the list is not filled on top of the old entries.
        QCOMPARE(itemTexts(m.Combo1).size(), 12);
        QCOMPARE(m.Combo1->currentIndex(), 0);
        QVERIFY(m.Option3->isChecked());
        QCOMPARE(m.Text1->text(), QString("        Chize(LU5)\r\n        Jingqu(LU8)\r\n"));
        QCOMPARE(forms::find<Method>(), &m);
        QVERIFY(ui->messages.empty());
    }

    void anUnknownMethodLeavesTheResultAsItIs() {
        Method& m = open(0, at(2026, 12, 8, 8, 58));
        QCOMPARE(m.Label6->text(), QString());
        QCOMPARE(m.Text1->text(), QString());
        QCOMPARE(m.Text2->text(), QString("12-08-2026"));
        QVERIFY(!m.Combo1->isVisible());
        WindowSelectors.TimeSelectionMode = 6;
        tick(m, at(2026, 12, 8, 8, 58));
        QCOMPARE(m.Text1->text(), QString("        Shenmai(BL62)"));
        // With an unknown mode after a valid one, the caption and points of mode 6 stay on show
        // while the clock boxes move on to 09:00.
        WindowSelectors.TimeSelectionMode = 9;
        tick(m, at(2026, 12, 8, 9, 0));
        QCOMPARE(m.Label6->text(), QString("Ling Gui Ba Fa"));
        QCOMPARE(m.Text1->text(), QString("        Shenmai(BL62)"));
        QCOMPARE(m.Text3->text(), QString("09:00:00"));
    }

    void missingChartFileIsReportedOnce() {
        const QString said = " Meridian Data not Found !\r\n\r\n Check Your System Integrity.\r\n\r\n";
        const QString restore = " Installing the program again restores its chart files.";
        const QString missing = said + "The file " + folder->file("M1.PNT") + " is missing." + restore;
        Method* window = nullptr;
        int nested = 0;
        // The refresh goes on while the message is open.
        setMsgBoxHandler([&](const MsgBoxCall& call) {
            // This handler must record the call itself, because the checks below read
            // ui->messages.
            ui->messages.push_back(call);
            // window is still null while forms::get builds the window, so the first message starts
            // no nested refresh; the later ones do. The limit of 3 stops a repeated report from
            // recursing without end, so the test would fail on its counts instead.
            if (window && nested < 3) {
                ++nested;
                window->Timer1_Timer();
            }
            return int(vbOK);
        });
        ui->system.clock = at(2026, 12, 9, 3, 0);
        WindowSelectors.TimeSelectionMode = 4;
        window = &forms::get<Method>();
        Method& m = *window;
        QCOMPARE(ui->texts(), QStringList{missing});
        QCOMPARE(ui->messages.front().style, 0);
        for (int s = 1; s <= 5; ++s)
            tick(m, at(2026, 12, 9, 3, 0, s));
        QCOMPARE(ui->texts(), QStringList{missing});
        QCOMPARE(m.Text1->text(), QString());

        // The file appears while the window is open, and the next refresh must show it. An earlier
        // failure may silence the message but not the new attempt to read.
        folder->writeFile("M1.PNT", kLung.toUtf8());
        tick(m, at(2026, 12, 9, 3, 1));
        QCOMPARE(m.Text1->text().section("\r\n", 0, 0), QString("        Lung Meridian"));
        // A damaged file is refused whole: no points, one message that says what is wrong.
        folder->writeFile("M1.PNT", "Lung Meridian\r\nLU1 Zhongfu\r\nLU2 Yun\x01men\r\n");
        tick(m, at(2026, 12, 9, 3, 2));
        tick(m, at(2026, 12, 9, 3, 3));
        const QString damaged = said + "The file " + folder->file("M1.PNT") +
                                " is damaged: line 3 holds characters that are not text." + restore;
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(ui->texts(), (QStringList{missing, damaged}));
        QCOMPARE(m.Text1->text(), QString());
        // The next double hour's file missing too: its own message.
        tick(m, at(2026, 12, 9, 5, 0));
        QCOMPARE(ui->texts().size(), 3);
        window = nullptr;
    }

    void failingClockIsReportedOnce() {
        // A default QDateTime is invalid and stands for a clock that cannot be read.
        ui->system.clock = QDateTime();
        WindowSelectors.TimeSelectionMode = 1;
        Method& m = forms::get<Method>();
        QCOMPARE(ui->messages.size(), size_t(1));
        QVERIFY(ui->lastText().startsWith("Error #  5 was generated by Orvane\r"));
        QCOMPARE(m.Text2->text(), QString());
        QCOMPARE(m.Text1->text(), QString());
        for (int i = 0; i < 5; ++i)
            m.Timer1_Timer();
        QCOMPARE(ui->messages.size(), size_t(1));

        // A good refresh ends the silence after the first report, so the next failure counts as
        // new and brings the total to two, not three, over two more refreshes.
        tick(m, at(2026, 12, 8, 8, 58));
        QCOMPARE(m.Text1->text(), QString("        Kunlun(BL60)"));
        // A failure after a good run: nothing stale stays, and one more report.
        ui->system.clock = QDateTime();
        m.Timer1_Timer();
        m.Timer1_Timer();
        QCOMPARE(ui->messages.size(), size_t(2));
        QCOMPARE(m.Text1->text(), QString());
        QCOMPARE(m.Text3->text(), QString());
        QCOMPARE(m.Text5->text(), QString());
    }

    void opensFromTheMainWindow() {
        ui->system.clock = at(2026, 12, 8, 8, 58);
        // The menu opens windows through the registry, so they are registered before the main
        // window loads and zf3 is triggered.
        RegisterAllWindows();
        Acup& a = Acup::instance();
        a.MDIForm_Load(folder->path());
        QVERIFY(a.item("zf3")->isEnabled());
        a.item("zf3")->trigger();
        Method* m = forms::find<Method>();
        QVERIFY(m && m->isShown() && m->isMdiChild());
        QCOMPARE(forms::mdiArea()->subWindowList().size(), 1);
        QCOMPARE(m->Label6->text(), MethodCaption(3));
        // A choice other than the first, so that index 0 after zf5 and zf3 shows a fresh set-up.
        m->Combo1->setCurrentIndex(6);
        // Another method from the menu: the same window, set up for it at once.
        a.item("zf5")->trigger();
        QCOMPARE(forms::find<Method>(), m);
        QCOMPARE(WindowSelectors.TimeSelectionMode, qint16(5));
        QCOMPARE(m->Label6->text(), QString("Fei Teng Ba Fa"));
        QCOMPARE(m->Text1->text(), QString("        Gongsun(SP4)"));
        QVERIFY(!m->Combo1->isVisible());
        a.item("zf3")->trigger();
        QCOMPARE(m->Combo1->currentIndex(), 0);
        QVERIFY(ui->messages.empty());
        // cleanup() calls resetProgram again after the main window is destroyed, so it has to work
        // in that state too.
        resetProgram();
        Acup::destroyInstance();
    }

    void titleBarCloseEndsTheWindow() {
        Method& m = open(2, at(2026, 12, 8, 8, 58));
        // The QPointer turns null if the timer is deleted with the window, so the last check
        // accepts either a deleted timer or a stopped one.
        QPointer<QTimer> timer = m.Timer1;
        m.close();
        QVERIFY(!forms::isLoaded("Method"));
        QVERIFY(!timer || !timer->isActive());
    }
};

// QTEST_MAIN creates the QApplication that the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMethod)
#include "test_method.moc"
