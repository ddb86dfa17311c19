// The meridian chart: all fourteen meridians with the last and next meridian going round, each
// with exactly the names, markers and picture of its own files; the step-through on its timer,
// cancelled by closing or by another meridian; missing or malformed data reported once with the
// window left usable; the hover, the list, the point viewer, the sound and the course help; and
// the main window's menus opening the atlas windows.
#include "atlas/Circ.h"
#include "atlas/Scalp.h"
#include "atlas/chart_files.h"
#include "atlas/ear.h"
#include "atlas/form1.h"
#include "atlas/meridians.h"
#include "atlas/point_entries.h"
#include "atlas/speaker_picture.h"
#include "chart_fixture.h"
#include "controls/chameleonButton.h"
#include "platform/forms/twips.h"
#include "platform/help/help_engine.h"
#include "shell/Acup.h"
#include "shell/windows_registry.h"

#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>

namespace {
QStringList expectedItems(int n) {
    QStringList items;
    for (int i = 1; i <= fixturePointCount(n); ++i)
        items << QStringLiteral("%1  %2").arg(i).arg(fixtureEntry(n, i));
    return items;
}

QList<QPoint> centres(const ChartPicture* chart) {
    QList<QPoint> out;
    for (const ChartMarker& m : chart->markers())
        out << m.centre;
    return out;
}

QList<QPoint> expectedCentres(int n) {
    QList<QPoint> out;
    for (int i = 1; i <= fixturePointCount(n); ++i)
        out << fixturePixel(n, i) * 15;
    return out;
}

QRgb pictureColour(const ChartPicture* chart) {
    return chart->picture().isNull() ? 0 : chart->picture().toImage().pixel(0, 0);
}

// The selectors as the point viewer finds them when it opens.
struct ViewerSelectors {
    QString code;
    int isEar = -1, openMode = -1, source = -1;
};
} // namespace

class TestMeridianChart : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> folder;
    std::unique_ptr<FakeUi> ui;
    QList<ViewerSelectors> viewerOpenings;

    Circ& open(int index) {
        WindowSelectors.CurrentMeridianIndex = qint16(index);
        Circ& c = forms::get<Circ>();
        c.Show(1);
        return c;
    }
    static void finishSteps(Circ& c) {
        for (int guard = 0; c.stepping() && guard < 200; ++guard)
            c.StepTimer_Timer();
        QVERIFY(!c.stepping());
    }
    static bool buttonsEnabled(const Circ& c) {
        for (chameleonButton* b : c.Command1)
            if (!b->isEnabled()) return false;
        return c.Command2->isEnabled();
    }
    void checkMeridian(Circ& c, int n) {
        QCOMPARE(WindowSelectors.CurrentMeridianIndex, qint16(n - 1));
        QCOMPARE(c.MeridianNumber(), n);
        QCOMPARE(c.Frame3d1[1]->title(), MeridianTitle(n - 1));
        QCOMPARE(itemTexts(c.List1), expectedItems(n));
        QCOMPARE(centres(c.Image1), expectedCentres(n));
        for (const ChartMarker& m : c.Image1->markers()) {
            QCOMPARE(m.radius, 34);
            QCOMPARE(m.fill, QColor(255, 0, 0));
            QCOMPARE(m.outline, QColor(255, 1, 255));
        }
        QCOMPARE(pictureColour(c.Image1), meridianColour(n).rgb());
    }
    void expectViewer() {
        ui->onModal("grph", [this](Form&) {
            viewerOpenings << ViewerSelectors{WindowSelectors.CurrentPointCode,
                                              WindowSelectors.GraphPointIsEar, WindowSelectors.GraphOpenMode,
                                              CurrentPrescription.PrescriptionSource};
        });
    }

  private slots:
    void init() {
        ui = std::make_unique<FakeUi>();
        folder = openChartFolder();
        viewerOpenings.clear();
        forms::registerForm("grph", [] { return new RecordingStandIn("grph", Form::Kind::TopLevel); });
    }
    void cleanup() {
        ui.reset();
        folder.reset();
        forms::unregisterForm("grph");
        Help::closeWindow();
        resetProgram();
    }

    void meridianTable() {
        QCOMPARE(SteppedMeridianIndex(13, +1), 0);
        QCOMPARE(SteppedMeridianIndex(0, -1), 13);
        QCOMPARE(SteppedMeridianIndex(5, +1), 6);
        QCOMPARE(MeridianTitle(13), QString("Ren Meridian "));
        QCOMPARE(MeridianTitle(1), QString("Large lntestine Meridian of Hand-Yangming"));
        QCOMPARE(MeridianCourseKeyword(1), QString("LUcourse"));
        QCOMPARE(MeridianCourseKeyword(9), QString("PCcourse"));
        QCOMPARE(Circ::stepDelayMs(1), 5);
        QCOMPARE(Circ::stepDelayMs(100), 500);
    }

    void everyMeridianFromItsOwnFilesGoingRound() {
        Circ& c = open(13);
        QCOMPARE(c.caption(), QString("Meridians Circulation"));
        checkMeridian(c, 14);
        QCOMPARE(c.currentpoint->text(), fixtureEntry(14, 1));
        QVERIFY(ui->messages.empty());
        // Next goes round from the Ren meridian to the Lung meridian and on through all fourteen;
        // each drawn point by point, the current point ending at the last.
        for (int n = 1; n <= kMeridianCount; ++n) {
            c.Command1_Click(3);
            QVERIFY(c.stepping());
            QVERIFY(!buttonsEnabled(c));
            QVERIFY(c.Command1[4]->isEnabled());
            finishSteps(c);
            checkMeridian(c, n);
            QCOMPARE(c.currentpoint->text(), fixtureEntry(n, fixturePointCount(n)));
            QVERIFY(buttonsEnabled(c));
        }
        // Last goes round from the Lung meridian to the Ren meridian.
        c.Command1_Click(3);
        finishSteps(c);
        checkMeridian(c, 1);
        c.Command1_Click(0);
        finishSteps(c);
        checkMeridian(c, 14);
        c.Command1_Click(0);
        finishSteps(c);
        checkMeridian(c, 13);
        QVERIFY(ui->messages.empty());
        QCOMPARE(CurrentPrescription.PrescriptionSource, qint16(0));
    }

    void namesNeverComeFromTheMeridianBefore() {
        // Meridian 5 has two points but its list names only the first: its second point has no
        // name, and no name of meridian 4 stays in its place.
        folder->writeFile("M5.PNT", pointListBytes("HT Meridian", {fixtureEntry(5, 1)}));
        Circ& c = open(3); // meridian 4: six points
        QCOMPARE(c.List1->count(), 6);
        c.Command1_Click(3);
        finishSteps(c);
        QCOMPARE(c.List1->count(), 2);
        QCOMPARE(c.Image1->markers().size(), 2);
        QCOMPARE(c.chartPoints().entry(1), fixtureEntry(5, 1));
        QCOMPARE(c.chartPoints().entry(2), QString());
        QCOMPARE(c.chartPoints().entry(3), QString());
        QCOMPARE(ui->messages.size(), size_t(0));
    }

    void theStepThroughRunsOnItsTimer() {
        Circ& c = open(2); // meridian 3: five points
        c.Command1_Click(2);
        QVERIFY(c.stepping());
        QCOMPARE(itemTexts(c.List1), expectedItems(3).mid(0, 1));
        QCOMPARE(c.Image1->markers().size(), 1);
        QCOMPARE(c.currentpoint->text(), fixtureEntry(3, 1));
        QVERIFY(c.StepTimer->isActive());
        QCOMPARE(c.StepTimer->interval(), Circ::stepDelayMs(50));
        // The speed bar: "Fast" at its right end, from the next point on.
        c.HScroll1->setValue(100);
        QCOMPARE(c.StepSpeed(), 1);
        c.StepTimer_Timer();
        QCOMPARE(c.List1->count(), 2);
        QCOMPARE(c.StepTimer->interval(), Circ::stepDelayMs(1));
        // Hover, list choice and chart clicks wait for the end of the drawing.
        const QPoint p1 = fixturePixel(3, 1) * 15;
        c.Image1_MouseMove(p1.x(), p1.y());
        QVERIFY(!c.hoverActive());
        c.Image1_MouseDown(p1.x(), p1.y());
        QCOMPARE(ui->modalShown.count("grph"), 0);
        // The real timer draws the rest, then the buttons come back.
        QTRY_VERIFY(!c.stepping());
        QCOMPARE(itemTexts(c.List1), expectedItems(3));
        QVERIFY(buttonsEnabled(c));
        QVERIFY(!c.StepTimer->isActive());
    }

    void closingCancelsTheStepThrough_data() {
        QTest::addColumn<bool>("titleBar");
        QTest::newRow("Exit") << false;
        QTest::newRow("the title bar's close") << true;
    }
    void closingCancelsTheStepThrough() {
        QFETCH(bool, titleBar);
        Circ& c = open(2);
        c.Command1_Click(2);
        c.StepTimer_Timer();
        QCOMPARE(c.List1->count(), 2);
        QPointer<Circ> window(&c);
        QPointer<QTimer> timer = c.StepTimer;
        if (titleBar)
            c.close();
        else
            c.Command1_Click(4);
        QVERIFY(!forms::isLoaded("Circ"));
        QVERIFY(!c.stepping());
        QVERIFY(!timer->isActive());
        // A tick that was already due draws nothing more.
        c.StepTimer_Timer();
        QCOMPARE(c.List1->count(), 2);
        QCOMPARE(c.Image1->markers().size(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
        QVERIFY(!timer);
    }

    void anotherMeridianCancelsTheStepThrough() {
        Circ& c = open(2);
        c.Command1_Click(2);
        c.StepTimer_Timer();
        // The meridian changes while the old one is being drawn: it is drawn no further.
        c.Command1_Click(3);
        QCOMPARE(itemTexts(c.List1), expectedItems(4).mid(0, 1));
        finishSteps(c);
        checkMeridian(c, 4);
    }

    void theKeyboardGetsItsButtonBack_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("Last Meridian") << 0;
        QTest::newRow("Circulate") << 2;
        QTest::newRow("Next Meridian") << 3;
    }
    void theKeyboardGetsItsButtonBack() {
        QFETCH(int, index);
        Circ& c = open(2);
        c.show();
        c.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&c));
        chameleonButton* pressed = c.Command1[size_t(index)];
        pressed->setFocus();
        QCOMPARE(c.focusWidget(), pressed);
        c.Command1_Click(index);
        // While the points are drawn the pressed button is disabled and "Exit" holds the focus.
        QVERIFY(!pressed->isEnabled());
        QCOMPARE(c.focusWidget(), c.Command1[4]);
        finishSteps(c);
        QCOMPARE(c.focusWidget(), pressed);
        // Once the user has gone elsewhere, the end of the drawing leaves the focus there.
        c.Command1_Click(index);
        c.List1->setFocus();
        finishSteps(c);
        QCOMPARE(c.focusWidget(), c.List1);
    }

    // Meridian 4's data missing or damaged, when the window opens on it and when "Next Meridian"
    // comes to it: one message that names what is wrong ("%1" the file's path), and nothing of
    // a refused file on the chart.
    void missingOrMalformedData_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes"); // empty: the file or the picture is missing
        QTest::addColumn<bool>("onNext");
        QTest::addColumn<bool>("pointsShown");
        QTest::addColumn<QString>("fault");
        const QString restore = " Installing the program again restores its chart files.";
        QByteArray many = "header\r\n";
        for (int i = 1; i <= 201; ++i)
            many += "SP" + QByteArray::number(i) + " Name\r\n";
        QByteArray tooManyPoints;
        for (int i = 1; i <= 101; ++i)
            tooManyPoints += "1,2\r\n";
        for (bool onNext : {false, true}) {
            const char* when = onNext ? "on Next" : "on Load";
            QTest::addRow("picture missing, %s", when)
                << "M4.JPG" << QByteArray() << onNext << true << "The picture M4.JPG is not in idat.mdb.";
            QTest::addRow("coordinate file missing, %s", when)
                << "M4.Dat" << QByteArray() << onNext << false << "The file %1 is missing." + restore;
            QTest::addRow("point list missing, %s", when)
                << "M4.PNT" << QByteArray() << onNext << false << "The file %1 is missing." + restore;
            QTest::addRow("point list of binary junk, %s", when)
                << "M4.PNT" << QByteArray("\xff\xd8\xff\xe0\0\x10JFIF\0\x01SP1 Yinbai\r\n", 24) << onNext
                << false << "The file %1 is damaged: line 1 holds characters that are not text." + restore;
            QTest::addRow("an entry that is not a point, %s", when)
                << "M4.PNT" << QByteArray("SP Meridian\r\nSP1 Yinbai\r\n#~+!%\r\nSP3 Taibai\r\n") << onNext
                << false
                << "The file %1 is damaged: line 3 holds \"#~+!%\" where a point's code and name should "
                   "stand." +
                       restore;
            QTest::addRow("a coordinate that is not a number, %s", when)
                << "M4.Dat" << QByteArray("10,20\r\nx1,40\r\n") << onNext << false
                << "The file %1 is damaged: line 2 holds \"x1\" where a position in pixels on the chart "
                   "should "
                   "stand." +
                       restore;
            QTest::addRow("odd number of coordinates, %s", when)
                << "M4.Dat" << QByteArray("10,20\r\n30\r\n") << onNext << false
                << "The file %1 is damaged: its last point has no y position." + restore;
            QTest::addRow("101 points, %s", when)
                << "M4.Dat" << tooManyPoints << onNext << false
                << "The file %1 is damaged: it places more than 100 points." + restore;
            QTest::addRow("201 entries, %s", when)
                << "M4.PNT" << many << onNext << false
                << "The file %1 is damaged: it lists more than 200 points." + restore;
            QTest::addRow("text after a closing quote, %s", when)
                << "M4.PNT" << QByteArray("SP Meridian\r\n\"SP1 Yinbai\" x\r\n") << onNext << false
                << "The file %1 is damaged: on line 2, text after a closing quote." + restore;
            // Meridian 4 has six points.
            QTest::addRow("one position fewer than names, %s", when)
                << "M4.Dat" << QByteArray("1,1\r\n2,2\r\n3,3\r\n4,4\r\n5,5\r\n") << onNext << false
                << "The point list " + QString("%2") +
                       " names 6 points, but the coordinate file %1 places only 5: one "
                       "of them is damaged." +
                       restore;
        }
    }
    void missingOrMalformedData() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, onNext);
        QFETCH(bool, pointsShown);
        QFETCH(QString, fault);
        expectViewer();
        if (file.endsWith(".JPG"))
            removeStoredPicture(file);
        else if (bytes.isEmpty())
            QVERIFY(QFile::remove(folder->file(file)));
        else
            folder->writeFile(file, bytes);
        Circ& c = open(onNext ? 2 : 3);
        if (onNext) {
            QVERIFY(ui->messages.empty());
            c.Command1_Click(3);
            finishSteps(c);
        }
        if (fault.contains("%1")) fault = fault.arg(folder->file(file));
        if (fault.contains("%2")) fault = fault.arg(folder->file("M4.PNT"));
        QCOMPARE(
            ui->texts(),
            QStringList{" Meridian Data not Found !\r\n\r\n Check Your System Integrity.\r\n\r\n" + fault});
        QCOMPARE(ui->messages.front().style, 0);
        QCOMPARE(WindowSelectors.CurrentMeridianIndex, qint16(3));
        QCOMPARE(c.Frame3d1[1]->title(), MeridianTitle(3));
        QVERIFY(buttonsEnabled(c));
        if (pointsShown) {
            QVERIFY(c.Image1->picture().isNull());
            QCOMPARE(itemTexts(c.List1), expectedItems(4));
            QCOMPARE(centres(c.Image1), expectedCentres(4));
        } else {
            QCOMPARE(pictureColour(c.Image1), meridianColour(4).rgb());
            QCOMPARE(c.List1->count(), 0);
            QCOMPARE(c.Image1->markers().size(), 0);
            QCOMPARE(c.currentpoint->text(), QString());
            QCOMPARE(c.chartPoints().count(), 0);
            // The chart and the sound have nothing to offer, and say nothing more.
            const QPoint p1 = fixturePixel(4, 1) * 15;
            c.Image1_MouseMove(p1.x(), p1.y());
            c.Image1_MouseDown(p1.x(), p1.y());
            c.Image2_Click();
            QVERIFY(!c.hoverActive());
            QVERIFY(viewerOpenings.isEmpty());
        }
        // The window goes on: the next meridian is whole again.
        c.Command1_Click(3);
        finishSteps(c);
        checkMeridian(c, 5);
        QCOMPARE(ui->messages.size(), size_t(1));
    }

    void hoverReach_data() {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<bool>("hit");
        QTest::newRow("on the point") << 0 << 0 << true;
        QTest::newRow("49 twips on both axes") << 49 << -49 << true;
        QTest::newRow("50 twips to the right") << 50 << 0 << false;
        QTest::newRow("50 twips above") << 0 << -50 << false;
    }
    void hoverReach() {
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(bool, hit);
        Circ& c = open(0);
        const QPoint p2 = fixturePixel(1, 2) * 15;
        c.Image1_MouseMove(p2.x() + dx, p2.y() + dy);
        QCOMPARE(c.hoverActive(), hit);
        QCOMPARE(c.Label1->isVisible(), hit);
        QCOMPARE(c.currentpoint->text(), hit ? fixtureEntry(1, 2) : fixtureEntry(1, 1));
        QCOMPARE(c.marked(), hit ? 2 : 1);
    }

    void hoverHighlightsAndNames() {
        // Points 1 and 2 lie 45 twips apart; point 3 lies at the picture's right and lower edge.
        folder->writeFile("M1.Dat", "100,100\r\n103,100\r\n295,235\r\n");
        Circ& c = open(0);
        const QColor normal(255, 0, 0), yellow(255, 255, 0);
        auto fillAt = [&c](const QPoint& centre) {
            for (const ChartMarker& m : c.Image1->markers())
                if (m.centre == centre) return m.fill;
            return QColor();
        };
        // Two points within reach: the lower number is highlighted and named.
        c.Image1_MouseMove(1530, 1500);
        QCOMPARE(c.currentpoint->text(), fixtureEntry(1, 1));
        QCOMPARE(c.Image1->toolTip(), fixtureEntry(1, 1));
        QCOMPARE(c.Label1->text(), " " + fixtureEntry(1, 1));
        QCOMPARE(fillAt({1500, 1500}), yellow);
        QCOMPARE(c.Image1->cursor().shape(), Qt::UpArrowCursor);
        // The label opens to the lower right of the point.
        QCOMPARE(c.Label1->pos(), QPoint(twipsToPx(1500 + 130), twipsToPx(1500 + 130)));
        // Near the right and lower edges it opens to the left of and above the pointer.
        c.Image1_MouseMove(4425, 3525);
        QCOMPARE(c.currentpoint->text(), fixtureEntry(1, 3));
        QCOMPARE(fillAt({1500, 1500}), normal);
        QCOMPARE(fillAt({4425, 3525}), yellow);
        const int w = c.Label1->width() * 15, h = c.Label1->height() * 15;
        QCOMPARE(c.Label1->pos(), QPoint(twipsToPx(4425 - w - 130), twipsToPx(3525 - h)));
        QCOMPARE(c.Image1->markers().size(), 3);
        // While the label names the point, the chart's tool tip does not name it a second time.
        QHelpEvent ask(QEvent::ToolTip, QPoint(295, 235), c.Image1->mapToGlobal(QPoint(295, 235)));
        QCoreApplication::sendEvent(c.Image1, &ask);
        QVERIFY(!QToolTip::isVisible());
        // Off every point: the hover ends, the highlight stays until the next choice.
        c.Image1_MouseMove(10, 10);
        QVERIFY(!c.hoverActive());
        QCOMPARE(c.Image1->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(fillAt({4425, 3525}), yellow);
        // The hover timer hides the label at its tick and then rests.
        QVERIFY(c.Label1->isVisible() && c.Timer1->isActive());
        c.Timer1_Timer();
        QVERIFY(!c.Label1->isVisible());
        QVERIFY(!c.Timer1->isActive());
        QCoreApplication::sendEvent(c.Image1, &ask);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), fixtureEntry(1, 3));
        QToolTip::hideText();
        // The list choice moves the highlight and names the point for the viewer.
        c.List1->setCurrentRow(1);
        QCOMPARE(c.currentpoint->text(), fixtureEntry(1, 2));
        QCOMPARE(WindowSelectors.CurrentPointCode, QString("LU2"));
        QCOMPARE(fillAt({4425, 3525}), normal);
        QCOMPARE(fillAt({1545, 1500}), yellow);
        QVERIFY(!c.Label1->isVisible());
    }

    void thePointViewer_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("code");
        QTest::newRow("graph") << "graph"
                               << "LU3";
        QTest::newRow("list double click") << "list"
                                           << "LU2";
        QTest::newRow("click with two points in reach") << "chart"
                                                        << "LU1";
        QTest::newRow("typed code without a blank") << "typed"
                                                    << "LI4";
    }
    void thePointViewer() {
        QFETCH(QString, how);
        QFETCH(QString, code);
        folder->writeFile("M1.Dat", "100,100\r\n103,100\r\n200,200\r\n");
        Circ& c = open(0);
        expectViewer();
        if (how == "graph") {
            c.List1->setCurrentRow(2);
            c.Command1_Click(1);
        } else if (how == "list") {
            c.List1->setCurrentRow(1);
            c.List1_DblClick();
        } else if (how == "chart") {
            c.Image1_MouseDown(1530, 1500);
        } else {
            c.currentpoint->setText("LI4");
            c.Command1_Click(1);
        }
        QCOMPARE(ui->modalShown.count("grph"), 1);
        QCOMPARE(viewerOpenings.size(), 1);
        QCOMPARE(viewerOpenings[0].code, code);
        QCOMPARE(viewerOpenings[0].isEar, 0);
        QCOMPARE(viewerOpenings[0].openMode, 2);
        QCOMPARE(viewerOpenings[0].source, 3);
        QCOMPARE(CurrentPrescription.PrescriptionSource, qint16(0));
        QCOMPARE(WindowSelectors.GraphOpenMode, qint16(2));
        QVERIFY(ui->messages.empty());
    }

    void noPointNoViewer() {
        Circ& c = open(0);
        c.currentpoint->clear();
        c.Command1_Click(1);
        QCOMPARE(ui->texts(), QStringList{"Please select a point!"});
        QCOMPARE(ui->messages.front().style, 64);
        QCOMPARE(ui->modalShown.count("grph"), 0);
    }

    void soundAndCourseHelp() {
        Circ& c = open(8); // the Pericardium meridian
        c.currentpoint->setText(fixtureEntry(1, 1));
        // The speaker: pressed face while the button is down, the sound when it is let go.
        QTest::mousePress(c.Image2, Qt::LeftButton);
        QCOMPARE(c.Image2->face(), QString("wav1.bmp"));
        QTest::mouseRelease(c.Image2, Qt::LeftButton);
        QCOMPARE(c.Image2->face(), QString("wav.bmp"));
        const QString lu1 = QDir(folder->path()).filePath("wav/LU1.wav");
        QCOMPARE(ui->system.sounds, QStringList{lu1});
        // A typed code in another letter case finds the same file; a code without a file says
        // the data is missing, once, and plays nothing.
        c.currentpoint->setText("lu1");
        c.Image2_Click();
        QVERIFY(ui->messages.empty());
        c.currentpoint->setText("PC9 Zhongchong");
        c.Image2_Click();
        QCOMPARE(ui->system.sounds, (QStringList{lu1, lu1}));
        QCOMPARE(ui->texts(),
                 QStringList{" Meridian Data not Found !\r\n\r\n Check Your System Integrity.\r\n\r\n"
                             "The sound file " +
                             QDir(folder->path()).filePath("wav/PC9.wav") + " is missing."});
        ui->messages.clear();
        c.currentpoint->clear();
        c.Image2_Click();
        QCOMPARE(ui->system.sounds.size(), 2);

        c.Command2_Click();
        QCOMPARE(Help::lastRequest().command, Help::Key);
        QCOMPARE(Help::lastRequest().keyword, QString("PCcourse"));
        QCOMPARE(Help::lastRequest().path, folder->file("h.hlp"));
        QVERIFY(ui->messages.empty());
    }

    void theMenusOpenTheAtlasWindows() {
        RegisterAllWindows();
        forms::registerForm("grph", [] { return new RecordingStandIn("grph", Form::Kind::TopLevel); });
        Acup& a = Acup::instance();
        a.MDIForm_Load(folder->path());
        QStringList seen;
        ui->onModal("Circ", [&seen](Form& f) {
            auto& c = static_cast<Circ&>(f);
            seen << c.Frame3d1[1]->title() + " / " + c.List1->item(0)->text();
            c.Command1_Click(4);
        });
        ui->onModal("form1", [&seen](Form& f) {
            seen << "form1 / " + static_cast<form1&>(f).Text1->text();
            static_cast<form1&>(f).Command2_Click();
        });
        ui->onModal("sspoint", [&seen](Form& f) {
            seen << "sspoint / " + static_cast<PointListForm&>(f).lists[0]->item(0)->text();
            static_cast<PointListForm&>(f).Command2_Click();
        });
        ui->onModal("ear", [&seen](Form& f) {
            seen << "ear / " + static_cast<ear&>(f).List1->item(0)->text();
            static_cast<ear&>(f).chameleonButton1_Click();
        });
        ui->onModal("Scalp", [&seen](Form& f) {
            seen << "Scalp / " + static_cast<Scalp&>(f).ScalpPictureName() + "picture " +
                        QString::number(static_cast<Scalp&>(f).ScalpPictureNumber());
            static_cast<Scalp&>(f).Command2_Click();
        });
        QVERIFY(a.item("CYCLE_ITEM", 8)->isEnabled());
        QVERIFY(a.item("Point_ITEM", 1)->isEnabled());
        QVERIFY(a.item("Point_ITEM", 4)->isEnabled());
        QVERIFY(a.item("Point_ITEM", 5)->isEnabled());
        QVERIFY(a.item("scalp11")->isEnabled());
        a.item("CYCLE_ITEM", 8)->trigger();
        a.item("Point_ITEM", 1)->trigger();
        a.item("Point_ITEM", 4)->trigger();
        a.item("Point_ITEM", 5)->trigger();
        a.item("scalp11")->trigger();
        QCOMPARE(seen, (QStringList{"Pericardium Meridian of Hand-Jueyin / 1  " + fixtureEntry(9, 1),
                                    "form1 / LU1 Zhongfu", "sspoint / LU1 Group 1 first",
                                    "ear / 1  " + fixtureEarEntry(1), "Scalp / picture 1"}));
        QVERIFY(ui->messages.empty());
        resetProgram();
        Acup::destroyInstance();
    }
};

QTEST_MAIN(TestMeridianChart)
#include "test_meridian_chart.moc"
