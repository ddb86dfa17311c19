// The ear chart: each point's hover name and help keyword, the list, the pointer leaving the
// chart, and missing data reported once; the scalp pictures by number, going round.
#include "atlas/Scalp.h"
#include "atlas/chart_files.h"
#include "atlas/ear.h"
#include "chart_fixture.h"
#include "controls/chameleonButton.h"
#include "platform/help/help_engine.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

// Opens the ear and scalp windows on a temporary chart folder and calls their event handlers
// directly, then compares what the windows show with the fixture's own entries, positions and
// colours. Positions given to the chart are in twips, 15 to a pixel, so fixture pixels are
// multiplied by 15 first. Messages collect in the fake UI and help requests are read back through
// Help::lastRequest, so a test can also prove that nothing was said or asked for. Files and stored
// pictures have to be damaged before the window is fetched, because its data is loaded while it
// opens.
class TestEarChart : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> folder;
    std::unique_ptr<FakeUi> ui;

    // By the time this returns the chart data has been read and any fault reported; missingEarData
    // checks the messages straight afterwards.
    ear& openEar() {
        ear& e = forms::get<ear>();
        e.Show(1);
        return e;
    }
    // The centre must match exactly, in twips. When no marker lies there the result is an invalid
    // QColor, which equals none of the expected fills, so the comparison fails instead of passing
    // by accident.
    static QColor fillAt(const ear& e, const QPoint& centre) {
        for (const ChartMarker& m : e.Image1->markers())
            if (m.centre == centre) return m.fill;
        return QColor();
    }
    // One corner pixel is enough to tell the fixture's pictures apart by colour. Call it only
    // while a picture is shown: reading a pixel of a null image has no defined result, so the
    // missing-picture checks use isNull.
    static QRgb shownColour(const Scalp& s) { return s.Image1->pixmap().toImage().pixel(0, 0); }

  private slots:
    // Qt Test runs this before each test function and each data row, so a file removed or
    // overwritten by one row is back for the next.
    void init() {
        ui = std::make_unique<FakeUi>();
        folder = openChartFolder();
    }
    // This also runs after a failed check, which returns early from the test, so no window, help
    // request or selector leaks into the next one.
    void cleanup() {
        ui.reset();
        folder.reset();
        Help::closeWindow();
        resetProgram();
    }

    void earChart() {
        ear& e = openEar();
        QCOMPARE(e.caption(), QString("Auricular Points"));
        QStringList items;
        QList<ChartMarker> markers;
        for (int i = 1; i <= kEarPoints; ++i) {
            // Two blanks stand between number and entry, and row i - 1 holds point i.
            items << QStringLiteral("%1  ").arg(i) + fixtureEarEntry(i);
            // All markers start grey, point 1 included, although its name is already shown as the
            // current point. A pixel at (20, 30) would give a centre of (300, 450).
            markers << ChartMarker{earPixel(i) * 15, 38, QColor(128, 128, 128), QColor(255, 1, 255)};
        }
        QCOMPARE(itemTexts(e.List1), items);
        QCOMPARE(e.Image1->markers(), markers);
        QCOMPARE(e.currentpoint->text(), fixtureEarEntry(1));
        QCOMPARE(e.Image1->picture().size(), QSize(280, 360));
        QVERIFY(ui->messages.empty());
    }

    void eachPointsHoverAndHelp_data() {
        QTest::addColumn<int>("point");
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<int>("named");
        QTest::addColumn<QString>("keyword");
        // Points 5 and 6 are left out here because the pair has its own row below.
        for (int i : {1, 2, 3, 4, 7, 8})
            QTest::addRow("point %d", i) << i << earPixel(i) * 15 << i << QStringLiteral("MA%1").arg(i);
        // Points 5 and 6 are both within reach: the lower is named, and the topic shown is the
        // one asked for last.
        QTest::newRow("points 5 and 6 in reach") << 5 << QPoint(2280, 3000) << 5 << "MA6";
        // Reach is measured on each axis separately: 49 twips both ways is a hit although the
        // diagonal is about 69, while 50 on one axis alone is a miss in listAndLeavingTheChart.
        QTest::newRow("49 twips off") << 3 << earPixel(3) * 15 + QPoint(49, 49) << 3 << "MA3";
    }
    void eachPointsHoverAndHelp() {
        QFETCH(QPoint, pointer);
        QFETCH(int, named);
        QFETCH(QString, keyword);
        ear& e = openEar();
        e.Image1_MouseMove(pointer.x(), pointer.y());
        QCOMPARE(e.currentpoint->text(), fixtureEarEntry(named));
        QCOMPARE(e.Image1->toolTip(), fixtureEarEntry(named));
        QCOMPARE(fillAt(e, earPixel(named) * 15), QColor(255, 0, 0));
        QCOMPARE(e.Image1->cursor().shape(), Qt::UpArrowCursor);
        // The click does not simply reuse the hovered point: with 5 and 6 in reach the hover has
        // just named 5, yet the keyword is MA6.
        e.Image1_MouseDown(pointer.x(), pointer.y());
        QCOMPARE(Help::lastRequest().command, Help::Key);
        QCOMPARE(Help::lastRequest().keyword, keyword);
        QCOMPARE(Help::lastRequest().path, folder->file("h.hlp"));
        QCOMPARE(WindowSelectors.HelpFilePath, folder->file("h.hlp"));
        QVERIFY(ui->messages.empty());
    }

    void listAndLeavingTheChart() {
        ear& e = openEar();
        // 50 twips away is out of reach: no hover, no help.
        const QPoint p2 = earPixel(2) * 15;
        e.Image1_MouseMove(p2.x() + 50, p2.y());
        QVERIFY(!e.hoverActive());
        e.Image1_MouseDown(p2.x() + 50, p2.y());
        QCOMPARE(Help::lastRequest().keyword, QString());
        // Rows count from 0 and points from 1, so row 6 is point 7.
        e.List1->setCurrentRow(6);
        QCOMPARE(e.currentpoint->text(), fixtureEarEntry(7));
        QCOMPARE(fillAt(e, earPixel(7) * 15), QColor(255, 0, 0));
        e.List1_DblClick();
        QCOMPARE(Help::lastRequest().keyword, QString("MA7"));
        // The hover moves the highlight; the pointer on the window beside the chart puts the
        // marker back to normal and ends the hover.
        e.Image1_MouseMove(p2.x(), p2.y());
        QCOMPARE(fillAt(e, earPixel(7) * 15), QColor(128, 128, 128));
        QCOMPARE(fillAt(e, p2), QColor(255, 0, 0));
        QVERIFY(e.hoverActive());
        QTest::mouseMove(&e, QPoint(e.width() - 5, e.height() - 5));
        e.Form_MouseMove();
        QCOMPARE(fillAt(e, p2), QColor(128, 128, 128));
        QVERIFY(!e.hoverActive());
        QCOMPARE(e.Image1->cursor().shape(), Qt::ArrowCursor);
        // Highlighting recolours a marker in place; it neither adds nor removes one.
        QCOMPARE(e.Image1->markers().size(), kEarPoints);
    }

    // The ear chart's data missing or damaged: one message that names the ear file and what is
    // wrong with it ("%1" the file's path, "{dir}" the program folder), and nothing of a refused file on the
    // chart.
    void missingEarData_data() {
        QTest::addColumn<QString>("file");
        // Empty bytes mean that the file is removed, not that it is written empty.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("pointsShown");
        QTest::addColumn<QString>("fault");
        const QString restore = " Installing the program again restores its chart files.";
        QTest::newRow("picture missing")
            << "earp.bmp" << QByteArray() << true << "File not found: {dir}/earp.BMP";
        QTest::newRow("picture not a picture") << "earp.bmp" << QByteArray("BM not really") << true
                                               << "Invalid picture: earp.BMP (Unable to read image data)";
        QTest::newRow("coordinates missing")
            << "ear.Dat" << QByteArray() << false << "The file %1 is missing." + restore;
        QTest::newRow("point list missing")
            << "ear.PNT" << QByteArray() << false << "The file %1 is missing." + restore;
        // The length 16 is given because the bytes contain zeros; without it the array would end
        // at the first one, after seven bytes.
        QTest::newRow("point list of binary junk")
            << "ear.PNT" << QByteArray("GIF89a\x08\0\x08\0\x80\0\0\xff\xff\xff", 16) << false
            << "The file %1 is damaged: line 1 holds characters that are not text." + restore;
        QTest::newRow("an entry without its ear code")
            << "ear.PNT" << QByteArray("Auricular\r\nMA1 Ear Point 1\r\nEar Point 2\r\n") << false
            << "The file %1 is damaged: line 3 holds \"Ear Point 2\" where a point's code and name should "
               "stand." +
                   restore;
        QTest::newRow("a quote not closed")
            << "ear.PNT" << QByteArray("Auricular\r\n\"MA1 Ear Point 1\r\n") << false
            << "The file %1 is damaged: on line 2, a quoted item is not closed." + restore;
        QTest::newRow("odd coordinates")
            << "ear.Dat" << QByteArray("1,2,3") << false
            << "The file %1 is damaged: its last point has no y position." + restore;
        QTest::newRow("a coordinate that is not a number")
            << "ear.Dat" << QByteArray("30,40\r\n60,eighty\r\n") << false
            << "The file %1 is damaged: line 2 holds \"eighty\" where a position in pixels on the chart "
               "should "
               "stand." +
                   restore;
        // Seven positions stand against the fixture's eight names. Each file is well formed by
        // itself, so only comparing the counts reveals the fault, and both files are named.
        QTest::newRow("more names than positions")
            << "ear.Dat" << QByteArray("1,1\r\n2,2\r\n3,3\r\n4,4\r\n5,5\r\n6,6\r\n7,7\r\n") << false
            << "The point list %2 names 8 points, but the coordinate file %1 places only 7: one of them is "
               "damaged." +
                   restore;
    }
    void missingEarData() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, pointsShown);
        QFETCH(QString, fault);
        if (bytes.isEmpty())
            QVERIFY(QFile::remove(folder->file(file)));
        else
            folder->writeFile(file, bytes);
        ear& e = openEar();
        fault.replace("{dir}", folder->path());
        // QString::arg fills the lowest-numbered marker, so %1 must be filled before %2. The
        // checks skip texts that have no marker.
        if (fault.contains("%1")) fault = fault.arg(folder->file(file));
        if (fault.contains("%2")) fault = fault.arg(folder->file("ear.PNT"));
        QCOMPARE(
            ui->texts(),
            QStringList{" Meridian Data not Found !\r\n\r\n Check Your System Integrity.\r\n\r\n" + fault});
        QCOMPARE(e.List1->count(), pointsShown ? kEarPoints : 0);
        QCOMPARE(e.Image1->markers().size(), pointsShown ? kEarPoints : 0);
        // Each row loses either the picture or the points: a bad picture leaves the points usable,
        // and a refused point file leaves the picture in place.
        QCOMPARE(e.Image1->picture().isNull(), pointsShown);
        QCOMPARE(e.currentpoint->text(), pointsShown ? fixtureEarEntry(1) : QString());
        // Pointing at or clicking where a point was asks for nothing and says nothing more.
        if (!pointsShown) {
            const QPoint p1 = earPixel(1) * 15;
            e.Image1_MouseMove(p1.x(), p1.y());
            e.Image1_MouseDown(p1.x(), p1.y());
            e.List1_DblClick();
            QVERIFY(!e.hoverActive());
            QCOMPARE(Help::lastRequest().keyword, QString());
            QCOMPARE(ui->messages.size(), size_t(1));
        }
        QVERIFY(e.chameleonButton1->isEnabled());
        e.chameleonButton1_Click();
        QVERIFY(!forms::isLoaded("ear"));
    }

    void scalpPicturesGoRound() {
        Scalp& s = forms::get<Scalp>();
        s.Show(1);
        QCOMPARE(s.caption(), QString("Scalp Acupuncture"));
        QCOMPARE(s.ScalpPictureNumber(), 1);
        QCOMPARE(shownColour(s), meridianColour(1).rgb());
        QList<int> numbers;
        // Eight presses for seven pictures: the seventh returns to 1 and the eighth shows that the
        // round goes on to 2.
        for (int press = 1; press <= 8; ++press) {
            s.Command1_Click();
            numbers << s.ScalpPictureNumber();
            QCOMPARE(s.ScalpPictureName(), Scalp::pictureName(s.ScalpPictureNumber()));
            QCOMPARE(shownColour(s), meridianColour(s.ScalpPictureNumber()).rgb());
        }
        QCOMPARE(numbers, (QList<int>{2, 3, 4, 5, 6, 7, 1, 2}));
        QVERIFY(ui->messages.empty());
        // Closed and opened again: picture 1.
        s.Command2_Click();
        QVERIFY(!forms::isLoaded("Scalp"));
        // The window is not shown this time; picture 1 is already in place once forms::get has
        // made it.
        Scalp& again = forms::get<Scalp>();
        QCOMPARE(again.ScalpPictureNumber(), 1);
        QCOMPARE(shownColour(again), meridianColour(1).rgb());
    }

    void aMissingScalpPicture() {
        removeStoredPicture("head1.jpg");
        removeStoredPicture("head3.jpg");
        Scalp& s = forms::get<Scalp>();
        s.Show(1);
        // The first picture is missing: reported, and the window opens with no picture.
        QCOMPARE(
            ui->texts(),
            QStringList{"Error #  3021 was generated by Orvane\rThe picture head1.jpg is not in idat.mdb."});
        QVERIFY(s.Image1->pixmap().isNull());
        // The button's signal is emitted instead of calling the handler, so the connection between
        // them is tested too.
        emit s.Command1->Click();
        QCOMPARE(shownColour(s), meridianColour(2).rgb());
        emit s.Command1->Click();
        // Two messages in total: picture 1 at opening and picture 3 now. Picture 2 added none.
        QCOMPARE(ui->messages.size(), size_t(2));
        QCOMPARE(ui->lastText(),
                 QString("Error #  3021 was generated by Orvane\rThe picture head3.jpg is not in idat.mdb."));
        // Picture 2 must not stay on display under number 3.
        QVERIFY(s.Image1->pixmap().isNull());
        // A missing picture still takes its turn in the count, so the next press goes from 3 to 4.
        emit s.Command1->Click();
        QCOMPARE(s.ScalpPictureNumber(), 4);
        QCOMPARE(shownColour(s), meridianColour(4).rgb());
    }
};

QTEST_MAIN(TestEarChart)
#include "test_ear_chart.moc"
