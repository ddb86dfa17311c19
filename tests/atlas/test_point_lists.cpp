// The point lists: their pages read from the pick lists, the search box and Enter, "Graphic" and
// the double click handing the point to the viewer, the pages read again when shown, missing or
// overlong pick lists reported with the window left usable, the sound, and Exit.
#include "atlas/chart_files.h"
#include "atlas/form1.h"
#include "atlas/point_entries.h"
#include "atlas/speaker_picture.h"
#include "atlas/sspoint.h"
#include "chart_fixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

class TestPointLists : public QObject {
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> folder;
    std::unique_ptr<FakeUi> ui;
    QStringList viewerCodes; // CurrentPointCode at each opening of the viewer

    template <class T> T& open() {
        T& w = forms::get<T>();
        w.Show(1);
        return w;
    }
    // Each opening of the viewer records the point it is given.
    void expectViewer() {
        for (int i = 0; i < 5; ++i)
            ui->onModal("grph", [this](Form&) {
                QCOMPARE(WindowSelectors.GraphPointIsEar, qint16(0));
                QCOMPARE(WindowSelectors.GraphOpenMode, qint16(2));
                QCOMPARE(CurrentPrescription.PrescriptionSource, qint16(3));
                viewerCodes << WindowSelectors.CurrentPointCode;
            });
    }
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
    void cleanup() {
        ui.reset();
        folder.reset();
        forms::unregisterForm("grph");
        resetProgram();
    }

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

    void searchBoxEnter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("a code in small letters") << "lu3" << QStringList{"LU3"};
        QTest::newRow("the whole entry") << "LU3 TIANFU" << QStringList{"LU3"};
        QTest::newRow("the beginning of codes") << "LU" << QStringList{};
        QTest::newRow("a name in the middle") << "Zhongfu" << QStringList{};
        QTest::newRow("several blanks after the code") << "sp6" << QStringList{"SP6"};
        QTest::newRow("an entry without a blank") << "kI1" << QStringList{"KI1"};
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
        f.Image1_Click();
        const QString lu1 = QDir(folder->path()).filePath("wav/LU1.wav");
        QCOMPARE(ui->system.sounds, (QStringList{lu1, lu1}));
        // A click in the list puts the entry in the search box.
        f.List1->setCurrentRow(3);
        QCOMPARE(f.Text1->text(), QString("LI4 Hegu"));
        f.Command1_Click();
        QCOMPARE(viewerCodes, (QStringList{"LU1", "LI4"}));
        QVERIFY(ui->messages.empty());
        f.Command2_Click();
        QCOMPARE(WindowSelectors.GraphOpenMode, qint16(0));
        QVERIFY(!forms::isLoaded("form1"));
    }

    void graphicUsesTheShownPage() {
        form1& f = open<form1>();
        expectViewer();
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
        folder->writeFile("extrap.pnt", pointListBytes("Extra points", {"EX3 Yuyao"}));
        // The tab of the shown page clicked again.
        emit f.SSTab2->tabBarClicked(1);
        QCOMPARE(itemTexts(f.List2), QStringList{"EX3 Yuyao"});
        QCOMPARE(f.Text2->text(), QString());
        QVERIFY(!f.List2->currentItem() || !f.List2->currentItem()->isSelected());
        // The first page keeps its list.
        f.SSTab2->setCurrentIndex(0);
        QCOMPARE(itemTexts(f.List1), fixtureMainPoints());
        QVERIFY(ui->messages.empty());
    }

    void missingOrOverlongPickLists_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("entries"); // -1: the file is missing
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("refused");
        QTest::newRow("points missing") << "mpoint.pnt" << -1 << 0 << true;
        QTest::newRow("370 points") << "mpoint.pnt" << 370 << 0 << false;
        QTest::newRow("371 points") << "mpoint.pnt" << 371 << 0 << true;
        QTest::newRow("extra points missing") << "extrap.pnt" << -1 << 1 << true;
        QTest::newRow("371 extra points") << "extrap.pnt" << 371 << 1 << true;
    }
    void missingOrOverlongPickLists() {
        QFETCH(QString, file);
        QFETCH(int, entries);
        QFETCH(int, page);
        QFETCH(bool, refused);
        if (entries < 0) {
            QVERIFY(QFile::remove(folder->file(file)));
        } else {
            QStringList many;
            for (int i = 1; i <= entries; ++i)
                many << QStringLiteral("P%1 Point").arg(i);
            folder->writeFile(file, pointListBytes("header", many));
        }
        form1& f = open<form1>();
        f.SSTab2->setCurrentIndex(page);
        QCOMPARE(ui->texts(),
                 refused ? QStringList{ChartFiles::MeridianDataMissingMessage()} : QStringList{});
        QCOMPARE(f.lists[size_t(page)]->count(), refused ? 0 : entries);
        // The window stays usable: an empty page opens nothing and says nothing more.
        f.Command1_Click();
        QCOMPARE(ui->messages.size(), size_t(refused ? 1 : 0));
        f.Command2_Click();
        QVERIFY(!forms::isLoaded("form1"));
    }

    void specificPoints() {
        sspoint& s = open<sspoint>();
        expectViewer();
        QCOMPARE(s.caption(), QString("Specific Points"));
        QCOMPARE(s.Text1->text(), QString());
        const QStringList titles{"Five Shu", "Yuan", "Luo", "Xi", "Jiao", "He"};
        for (int page = 0; page < 6; ++page) {
            QCOMPARE(s.SSTab2->tabText(page), titles[page]);
            s.SSTab2->setCurrentIndex(page);
            QCOMPARE(itemTexts(s.lists[size_t(page)]),
                     (QStringList{QStringLiteral("LU%1 Group %1 first").arg(page + 1),
                                  QStringLiteral("HT%1 Group %1 second").arg(page + 1)}));
        }
        s.SSTab2->setCurrentIndex(3);
        s.List4->setCurrentRow(1);
        s.Command1_Click();
        s.SSTab2->setCurrentIndex(5);
        s.List6->setCurrentRow(0);
        s.List_DblClick(5);
        QCOMPARE(s.Text6->text(), QString("LU6 Group 6 first"));
        s.SSTab2->setCurrentIndex(0);
        enter(s.Text1, "ht1");
        QCOMPARE(viewerCodes, (QStringList{"HT4", "LU6", "HT1"}));
        QCOMPARE(WindowSelectors.GraphOpenMode, qint16(2));
        QVERIFY(ui->messages.empty());
        // The title bar's close leaves as Exit does.
        s.close();
        QVERIFY(!forms::isLoaded("sspoint"));
        QCOMPARE(WindowSelectors.GraphOpenMode, qint16(0));
    }
};

QTEST_MAIN(TestPointLists)
#include "test_point_lists.moc"
