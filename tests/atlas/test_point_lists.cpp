// The point lists: their pages read from the pick lists, the search box and Enter, "Graphic" and
// the double click handing the point to the viewer, the pages read again when shown, missing or
// overlong or damaged pick lists reported with the window left usable, the sound, and Exit.
#include "atlas/chart_files.h"
#include "atlas/form1.h"
#include "atlas/point_entries.h"
#include "atlas/point_list_form.h"
#include "atlas/speaker_picture.h"
#include "atlas/sspoint.h"
#include "chart_fixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

// The tests drive the window through its controls and handlers, then read what it did from four
// places: viewerCodes, the messages and sounds kept by FakeUi, and the program-wide
// WindowSelectors and CurrentPrescription.
class TestPointLists : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> folder;
    // Declared after the folder, so it is destroyed before it, the same order in which cleanup
    // resets the two.
    std::unique_ptr<FakeUi> ui;
    QStringList viewerCodes; // CurrentPointCode at each opening of the viewer

    // The reference serves only while the form is loaded. Tests that close the window ask
    // forms::isLoaded by name afterwards instead of touching it.
    template <class T> T& open() {
        T& w = forms::get<T>();
        w.Show(1);
        return w;
    }
    // Each opening of the viewer records the point it is given.
    void expectViewer() {
        // No test here opens the viewer more than three times, so five registrations leave some
        // room. A test that opens it more often may need a higher count.
        for (int i = 0; i < 5; ++i)
            ui->onModal("grph", [this](Form&) {
                // A failed QCOMPARE returns from this handler only, before the code is appended,
                // so the caller's later comparison of viewerCodes sees an opening too few.
                QCOMPARE(WindowSelectors.GraphPointIsEar, qint16(0));
                QCOMPARE(WindowSelectors.GraphOpenMode, qint16(2));
                // The source is 3 only around the viewer: searchBoxEnter and
                // graphicUsesTheShownPage check that it is 0 again once the viewer has closed.
                QCOMPARE(CurrentPrescription.PrescriptionSource, qint16(3));
                viewerCodes << WindowSelectors.CurrentPointCode;
            });
    }
    // The key press goes to the box itself, so the form's own key handling is tested and not just
    // the handler behind it.
    static void enter(QLineEdit* box, const QString& typed) {
        box->setText(typed);
        QTest::keyClick(box, Qt::Key_Return);
    }

  private slots:
    void init() {
        ui = std::make_unique<FakeUi>();
        folder = openChartFolder();
        viewerCodes.clear();
        forms::registerForm("grph", [] { return new RecordingStandIn("grph", Form::Kind::TopLevel); });
    }
    // Qt Test runs init and cleanup around every data row as well, so no row sees a pick list that
    // another one rewrote or removed.
    void cleanup() {
        ui.reset();
        folder.reset();
        forms::unregisterForm("grph");
        resetProgram();
    }

    // The code is the text before the first blank, or the whole entry where there is none. What is
    // typed matches if it equals the code or the whole entry, letter case aside.
    void entries_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::newRow("code and name") << "LU1 Zhongfu"
                                       << "LU1"
                                       << "lu1" << true;
        QTest::newRow("the whole entry") << "LU1 Zhongfu"
                                         << "LU1"
                                         << "lu1 zhongfu" << true;
        QTest::newRow("several blanks") << "SP6   Sanyinjiao"
                                        << "SP6"
                                        << "SP6" << true;
        QTest::newRow("no blank: the whole text") << "KI1"
                                                  << "KI1"
                                                  << "ki1" << true;
        // "LU1" begins "LU10" but is not equal to it. Matching on beginnings would let a search
        // for LU1 stop at LU10 or its neighbours.
        QTest::newRow("the beginning of a code") << "LU10 Yuji"
                                                 << "LU10"
                                                 << "LU1" << false;
        QTest::newRow("a name alone") << "LU1 Zhongfu"
                                      << "LU1"
                                      << "Zhongfu" << false;
        QTest::newRow("nothing typed") << "LU1 Zhongfu"
                                       << "LU1"
                                       << "" << false;
    }
    void entries() {
        QFETCH(QString, entry);
        QFETCH(QString, code);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        QCOMPARE(PointCodeOf(entry), code);
        QCOMPARE(SearchBoxMatches(entry, typed), matches);
    }

    // The "opened" column lists the codes the viewer must be given, in capitals however they were
    // typed. An empty list means that Enter opens nothing, and the test also demands that it says
    // nothing.
    void searchBoxEnter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("a code in small letters") << "lu3" << QStringList{"LU3"};
        QTest::newRow("the whole entry") << "LU3 TIANFU" << QStringList{"LU3"};
        QTest::newRow("the beginning of codes") << "LU" << QStringList{};
        QTest::newRow("a name in the middle") << "Zhongfu" << QStringList{};
        QTest::newRow("several blanks after the code") << "sp6" << QStringList{"SP6"};
        QTest::newRow("a code in mixed letters") << "kI1" << QStringList{"KI1"};
        QTest::newRow("nothing") << "" << QStringList{};
    }
    void searchBoxEnter() {
        QFETCH(QString, typed);
        QFETCH(QStringList, opened);
        form1& f = open<form1>();
        expectViewer();
        enter(f.Text1, typed);
        QCOMPARE(viewerCodes, opened);
        QCOMPARE(CurrentPrescription.PrescriptionSource, qint16(0));
        QVERIFY(ui->messages.empty());
    }

    // Opening the window already puts the first entry in the search box, which is why Enter works
    // below before a point has been chosen or typed.
    void pointsOpenWithTheFirstPointReady() {
        form1& f = open<form1>();
        QCOMPARE(f.caption(), QString("Information of Points"));
        QCOMPARE(f.SSTab2->tabText(0), QString("Points"));
        QCOMPARE(f.SSTab2->tabText(1), QString("Extra Points"));
        QCOMPARE(itemTexts(f.List1), fixtureMainPoints());
        QCOMPARE(f.Text1->text(), QString("LU1 Zhongfu"));
        expectViewer();
        QTest::keyClick(f.Text1, Qt::Key_Return);
        QCOMPARE(viewerCodes, QStringList{"LU1"});
        // The sound of the point in the search box, found in any letter case.
        QTest::mousePress(f.Image1, Qt::LeftButton);
        QCOMPARE(f.Image1->face(), QString("wav1.bmp"));
        QTest::mouseRelease(f.Image1, Qt::LeftButton);
        QCOMPARE(f.Image1->face(), QString("wav.bmp"));
        f.Text1->setText("lu1");
        // This direct call adds a second sound to the one from the mouse click above. Both must
        // name LU1.wav, although the box now holds "lu1".
        f.Image1_Click();
        const QString lu1 = QDir(folder->path()).filePath("wav/LU1.wav");
        QCOMPARE(ui->system.sounds, (QStringList{lu1, lu1}));
        // A click in the list puts the entry in the search box.
        f.List1->setCurrentRow(3);
        // Rows count from 0, so row 3 is the fourth entry of the fixture's list.
        QCOMPARE(f.Text1->text(), QString("LI4 Hegu"));
        f.Command1_Click();
        QCOMPARE(viewerCodes, (QStringList{"LU1", "LI4"}));
        QVERIFY(ui->messages.empty());
        f.Command2_Click();
        // The viewer was opened with mode 2. Leaving the list window puts the mode back to 0.
        QCOMPARE(WindowSelectors.GraphOpenMode, qint16(0));
        QVERIFY(!forms::isLoaded("form1"));
    }

    void graphicUsesTheShownPage() {
        form1& f = open<form1>();
        expectViewer();
        // The first page still has "LU1 Zhongfu" in its own box, so a handler that looked at the
        // wrong page would open LU1 here.
        f.SSTab2->setCurrentIndex(1);
        QCOMPARE(itemTexts(f.List2), (QStringList{"EX1 Sishencong", "EX2 Yintang, Hall of Impression"}));
        // Nothing chosen on the shown page: the search box's point is not taken.
        f.Command1_Click();
        QCOMPARE(ui->texts(), QStringList{"Please select a point!"});
        QCOMPARE(ui->messages.front().style, 64);
        f.List2->setCurrentRow(1);
        f.Command1_Click();
        QCOMPARE(viewerCodes, QStringList{"EX2"});
        f.List2->setCurrentRow(0);
        // The argument is the page, counted from 0, not the row. The row is the one chosen in that
        // page's list, here row 0, and its entry goes to the page's box before the viewer opens.
        f.List_DblClick(1);
        QCOMPARE(f.Text2->text(), QString("EX1 Sishencong"));
        QCOMPARE(viewerCodes, (QStringList{"EX2", "EX1"}));
        QCOMPARE(CurrentPrescription.PrescriptionSource, qint16(0));
    }

    void aPageIsReadAgainWhenShown() {
        form1& f = open<form1>();
        f.SSTab2->setCurrentIndex(1);
        f.List2->setCurrentRow(0);
        f.Text2->setText("typed");
        // The file changes after the page has been read once, so a list kept from the first
        // reading would still show the two old entries.
        folder->writeFile("extrap.pnt", pointListBytes("Extra points", {"EX3 Yuyao"}));
        // The tab of the shown page clicked again.
        emit f.SSTab2->tabBarClicked(1);
        QCOMPARE(itemTexts(f.List2), QStringList{"EX3 Yuyao"});
        QCOMPARE(f.Text2->text(), QString());
        // Qt can keep a current item that is not selected, so either state counts as nothing
        // chosen.
        QVERIFY(!f.List2->currentItem() || !f.List2->currentItem()->isSelected());
        // The first page keeps its list.
        f.SSTab2->setCurrentIndex(0);
        QCOMPARE(itemTexts(f.List1), fixtureMainPoints());
        QVERIFY(ui->messages.empty());
    }

    // A pick list missing, overlong or damaged: its page stays empty, one message names the file
    // and what is wrong ("%1" its path), and the window stays usable.
    void missingOrDamagedPickLists_data() {
        QTest::addColumn<bool>("specific"); // sspoint, else form1
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("page");
        QTest::addColumn<QByteArray>("bytes"); // a null array: no file
        QTest::addColumn<int>("listed");
        QTest::addColumn<QString>("fault"); // empty: the list is taken
        const QString restore = " Installing the program again restores its chart files.";
        // Builds a list of n entries under one header line. The header does not count towards the
        // limit: entries(370) must give 370 listed points.
        auto entries = [](int n) {
            QStringList many;
            for (int i = 1; i <= n; ++i)
                many << QStringLiteral("LU%1 Point").arg(i);
            return pointListBytes("header", many);
        };
        QTest::newRow("points missing")
            << false << "mpoint.pnt" << 0 << QByteArray() << 0 << "The file %1 is missing." + restore;
        // The two sides of form1's limit: 370 points are taken, while 371 leave the page empty
        // instead of showing the first 370.
        QTest::newRow("370 points") << false << "mpoint.pnt" << 0 << entries(370) << 370 << QString();
        QTest::newRow("371 points") << false << "mpoint.pnt" << 0 << entries(371) << 0
                                    << "The file %1 is damaged: it lists more than 370 points." + restore;
        QTest::newRow("extra points missing")
            << false << "extrap.pnt" << 1 << QByteArray() << 0 << "The file %1 is missing." + restore;
        QTest::newRow("371 extra points")
            << false << "extrap.pnt" << 1 << entries(371) << 0
            << "The file %1 is damaged: it lists more than 370 points." + restore;
        // The length is given because the bytes include zeros, at which the constructor without a
        // length would stop. Eight bytes of junk and eight of "LU11 x" with its line end make 16.
        QTest::newRow("five shu of binary junk")
            << true << "fiveshu.pnt" << 0 << QByteArray("PK\x03\x04\x14\0\x06\0LU11 x\r\n", 16) << 0
            << "The file %1 is damaged: line 1 holds characters that are not text." + restore;
        QTest::newRow("luo with an entry that is no point")
            << true << "luo.pnt" << 2 << QByteArray("Luo\r\nLU7 Lieque\r\n@@@@ ####\r\n") << 0
            << "The file %1 is damaged: line 3 holds \"@@@@ ####\" where a point's code and name should "
               "stand." +
                   restore;
        // PointCodeOf accepts a bare code, but the file reader wants a name after it, which is how
        // a file cut off in mid-line is noticed.
        QTest::newRow("xi cut short")
            << true << "xi.pnt" << 3 << QByteArray("Xi\r\nLU6 Kongzui\r\nHT6") << 0
            << "The file %1 is damaged: line 3 holds \"HT6\" where a point's code and name "
               "should stand." +
                   restore;
        // QByteArray("") is empty but not null, so the test writes a file of no bytes, which must
        // be reported as empty and not as missing.
        QTest::newRow("he empty") << true << "he.pnt" << 5 << QByteArray("") << 0
                                  << "The file %1 is empty." + restore;
        // The pages of sspoint have a lower limit than those of form1: 60 points are taken and 61
        // are refused.
        QTest::newRow("60 specific points") << true << "yuan.pnt" << 1 << entries(60) << 60 << QString();
        QTest::newRow("61 specific points")
            << true << "jiao.pnt" << 4 << entries(61) << 0
            << "The file %1 is damaged: it lists more than 60 points." + restore;
    }
    void missingOrDamagedPickLists() {
        QFETCH(bool, specific);
        QFETCH(QString, file);
        QFETCH(int, page);
        QFETCH(QByteArray, bytes);
        QFETCH(int, listed);
        QFETCH(QString, fault);
        if (bytes.isNull())
            QVERIFY(QFile::remove(folder->file(file)));
        else
            folder->writeFile(file, bytes);
        // The cast gives both branches a common type, since sspoint and form1 do not convert to
        // each other. Only the chosen branch runs, so just one window opens.
        PointListForm& w = specific ? static_cast<PointListForm&>(open<sspoint>()) : open<form1>();
        w.SSTab2->setCurrentIndex(page);
        // This compares every message since the window opened, so a file reported twice, once on
        // opening and again on changing the page, would fail.
        QCOMPARE(ui->texts(),
                 fault.isEmpty()
                     ? QStringList{}
                     : QStringList{" Meridian Data not Found !\r\n\r\n Check Your System Integrity.\r\n\r\n" +
                                   fault.arg(folder->file(file))});
        QCOMPARE(w.lists[size_t(page)]->count(), listed);
        // The window stays usable: an empty page opens nothing and says nothing more.
        if (!fault.isEmpty()) {
            // An empty page stays silent here, unlike a filled page with nothing chosen, which
            // asks for a point in graphicUsesTheShownPage.
            w.Command1_Click();
            QCOMPARE(ui->messages.size(), size_t(1));
        }
        w.Command2_Click();
        QVERIFY(!forms::isLoaded(specific ? "sspoint" : "form1"));
    }

    void specificPoints() {
        sspoint& s = open<sspoint>();
        expectViewer();
        QCOMPARE(s.caption(), QString("Specific Points"));
        // Unlike form1, this window opens with an empty search box.
        QCOMPARE(s.Text1->text(), QString());
        const QStringList titles{"Five Shu", "Yuan", "Luo", "Xi", "Jiao", "He"};
        for (int page = 0; page < 6; ++page) {
            QCOMPARE(s.SSTab2->tabText(page), titles[page]);
            s.SSTab2->setCurrentIndex(page);
            // One arg call replaces both places marked %1, so page 2 must list "LU3 Group 3 first"
            // and "HT3 Group 3 second".
            QCOMPARE(itemTexts(s.lists[size_t(page)]),
                     (QStringList{QStringLiteral("LU%1 Group %1 first").arg(page + 1),
                                  QStringLiteral("HT%1 Group %1 second").arg(page + 1)}));
        }
        s.SSTab2->setCurrentIndex(3);
        // The lists are numbered from 1 and the pages from 0, so List4 belongs to page 3 and List6
        // to page 5.
        s.List4->setCurrentRow(1);
        s.Command1_Click();
        s.SSTab2->setCurrentIndex(5);
        s.List6->setCurrentRow(0);
        s.List_DblClick(5);
        QCOMPARE(s.Text6->text(), QString("LU6 Group 6 first"));
        s.SSTab2->setCurrentIndex(0);
        enter(s.Text1, "ht1");
        // HT4 came from the button on page 3, LU6 from the double click on page 5 and HT1 from
        // Enter on page 0.
        QCOMPARE(viewerCodes, (QStringList{"HT4", "LU6", "HT1"}));
        // The mode stays 2 after the viewer closes. Only leaving the list window sets it back to
        // 0, as checked below.
        QCOMPARE(WindowSelectors.GraphOpenMode, qint16(2));
        QVERIFY(ui->messages.empty());
        // The title bar's close leaves as Exit does.
        s.close();
        QVERIFY(!forms::isLoaded("sspoint"));
        QCOMPARE(WindowSelectors.GraphOpenMode, qint16(0));
    }
};

// The moc output is included below because the Q_OBJECT class is defined in a source file, not in
// a header. Without it the class's meta-object code would be missing at link time.
QTEST_MAIN(TestPointLists)
#include "test_point_lists.moc"
