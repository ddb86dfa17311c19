// The reference windows: the tongue and pulse atlases, the theory pages, the bone-length pictures
// and the extra channels. Which picture each tab, thumbnail and button shows; the thumbnails'
// faces and their left-button-only pressing; the rings of "Next" and "Last"; what a missing
// picture or text leaves on screen; and the main window's menus opening them.
#include "controls/chameleonButton.h"
#include "platform/help/help_engine.h"
#include "reference/Extra_Form.h"
#include "reference/Pulsenew.h"
#include "reference/frmtheo.h"
#include "reference/theory.h"
#include "reference/thumbnail.h"
#include "reference/tongueNew.h"
#include "reference_fixture.h"
#include "shared/window_parts.h"
#include "shell/Acup.h"
#include "shell/windows_registry.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>

using namespace reference_fixture;

namespace {
// Reads the captions in tab order, so one comparison with a list checks the number of tabs, their
// order and their wording together.
QStringList tabCaptions(const QTabWidget* tabs) {
    QStringList out;
    for (int i = 0; i < tabs->count(); ++i) out << tabs->tabText(i);
    return out;
}

// Presses and releases at the widget's centre, so the event goes through the widget's own mouse
// handling. The tests use it for thumbnails. For command buttons they emit Click() instead, which
// runs only what is connected to that signal.
void click(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(w, button, {}, w->rect().center());
}

// Fetches the program's window of this type and shows it. Show(0) returns while the window is
// still up, so the test can go on working with it. After a window has been closed by its exit
// button, the next call starts from the window's opening state, which several tests rely on.
template <class Window> Window& open() {
    Window& f = forms::get<Window>();
    f.Show(0);
    return f;
}
} // namespace

// Each test calls start() first, then opens a window, works it and reads the result. The picture
// on screen is judged by its size: shown() gives the size of what a label displays and sizeOf()
// the size belonging to a file name. Two pictures can be told apart only while their sizes differ.
class TestReferenceWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> complete; // every file in place; built once, never changed
    std::unique_ptr<TempProgramFolder> own;      // a test's folder with files left out
    // Points to the folder in use, either complete or own, without owning it. It is null until
    // start() has run, so noTemporaryFile() and any direct use of it must come after start().
    TempProgramFolder* folder = nullptr;
    // Made anew for each test, so the recorded messages and modal windows start from none and
    // exact counts can be checked.
    std::unique_ptr<FakeUi> ui;

    // Chooses the program folder. Without options the test shares the complete folder; with a file
    // left out or a text replaced it gets one of its own. A test that writes, renames or deletes
    // files must therefore pass such an option, or it would change the folder the later tests
    // share. start({.leaveOut = {"b1.jpg"}}), for example, builds a separate folder.
    void start(const Options& o = {}) {
        if (o.leaveOut.isEmpty() && o.texts.isEmpty()) {
            if (!complete) complete = openReferenceFolder();
            // Needed on each start, not just the first: cleanup() has reset the program and
            // dropped the picture store's connection after the test before.
            useReferenceFolder(*complete);
            folder = complete.get();
        } else {
            own = openReferenceFolder(o);
            folder = own.get();
        }
        // Comes after the folder is set up, so the record of messages holds what the test itself
        // causes.
        ui = std::make_unique<FakeUi>();
    }
    // Looks for this one name in the program folder. Tests call it after a picture has been shown,
    // to make sure that showing it left no such file behind.
    bool noTemporaryFile() const { return !QFile::exists(folder->file("Image2.bmp")); }

  private slots:
    // Qt runs this after each test and each data row, also after a failed one. The order matters:
    // windows and program state go first, then the store's connection, then the recorder, and the
    // test's own folder last, so that nothing still uses a folder that is gone. The complete
    // folder is kept for the next test.
    void cleanup() {
        Help::closeWindow();
        resetProgram();
        Acup::destroyInstance();
        ImageStores.ImageStoreConnection.reset();
        ui.reset();
        own.reset();
        // May point to the folder just destroyed, so it must not survive into the next test.
        folder = nullptr;
    }

    // --- Observation of the Tongue ---

    void tongueOpensOnTheNormalTongue() {
        start();
        tongueNew& f = open<tongueNew>();
        QCOMPARE(f.windowTitle(), QStringLiteral("Observation of the Tongue"));
        QCOMPARE(tabCaptions(f.SSTab1),
                 (QStringList{"Normal Tongue", "Color of Tongue Proper", "Form of Tongue Proper", "Tongue State",
                              "Color of Tongue Coating", "Tongue Proper"}));
        QCOMPARE(f.SSTab1->currentIndex(), 0);
        // Only the first tab has its picture at opening. The other five stay without one until
        // their tab is selected, which the loop below checks.
        QCOMPARE(shown(f.DisplayImages[0]), sizeOf("01.jpg"));
        for (int tab = 1; tab < 6; ++tab) QVERIFY(shown(f.DisplayImages[size_t(tab)]).isEmpty());
        QCOMPARE(f.Labels.value("Label2")->text(),
                 QStringLiteral("Slightly red tongue proper, thin and white tongue coating."));
        // The thumbnails are keyed by number, from 7 to 31. That would be 25, but 26 is not used,
        // which leaves 24.
        QCOMPARE(f.Thumbnails.size(), 24);
        QVERIFY(!f.Thumbnails.contains(26));
        QVERIFY(noTemporaryFile());

        // Reopened after it was closed on another tab, it starts on "Normal Tongue" again.
        f.SSTab1->setCurrentIndex(4);
        // Closes from the fifth tab with that tab's own exit button. The window must really be
        // unloaded: if the old one were merely hidden, opening it again would show it still on tab
        // 4.
        emit f.ExitButtons[4]->Click();
        QVERIFY(!forms::findLoaded("tongueNew"));
        tongueNew& again = open<tongueNew>();
        QCOMPARE(again.SSTab1->currentIndex(), 0);
        QVERIFY(ui->messages.empty());
    }

    // One row for each of the 24 thumbnails. The numbers do not always follow the pictures: on tab
    // 1 the second picture belongs to thumbnail 10 and the third to 8. The label beginnings must
    // match the window's text to the letter, including a missing blank as in "1.White coating:",
    // and be long enough to single out one label on the tab.
    void tongueThumbnailShowsItsPicture_data() {
        QTest::addColumn<int>("thumbnail");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("label"); // the text it stands beside begins so
        const struct {
            int number, tab;
            const char *picture, *label;
        } rows[] = {
            {7, 1, "1.1.jpg", "1. Pale tongue:"},
            {10, 1, "1.2.jpg", "2. Red tongue:"},
            {8, 1, "1.3.jpg", "3. Deep red tongue:"},
            {9, 1, "1.4.jpg", "4. Purple tongue:"},
            {11, 2, "2.1.jpg", "Swollen tongue with pale color"},
            {12, 2, "2.2.jpg", "Thin tongue with pale color"},
            {13, 2, "2.3.jpg", "Thin tongue:Thin tongue with deep red color"},
            {14, 2, "2.4.jpg", "Cracked tongue with deep red color"},
            {15, 2, "2.5.jpg", "Cracked tongue:Cracked tongue with pale color"},
            {16, 2, "2.6.jpg", "4. Thorny tongue:"},
            {17, 2, "2.7.jpg", "5. Teeth mark tongue:"},
            {18, 3, "3.1.jpg", "1. Rigid tongue:"},
            {19, 3, "3.2.jpg", "2. Flaccid tongue:"},
            {20, 3, "3.3.jpg", "3. Deviated tongue:"},
            {21, 4, "4.1.jpg", "1.White coating:"},
            {22, 4, "4.2.jpg", "2. Yellow coating:"},
            {23, 4, "4.3.jpg", "Grey and dry coating"},
            {24, 4, "4.4.jpg", "Grey and moistened coating"},
            {25, 4, "4.5.jpg", "4. Black coating:"},
            {27, 5, "5.1.jpg", "1. Thin coating:"},
            {28, 5, "5.2.jpg", "2. Thick coating:"},
            {29, 5, "5.3.jpg", "3. Moist coating:"},
            {30, 5, "5.4.jpg", "4. Peeled coating:"},
            {31, 5, "5.5.jpg", "5.Mirror coating:"},
        };
        for (const auto& r : rows)
            QTest::newRow(r.picture) << r.number << r.tab << QString(r.picture) << QString(r.label);
    }
    void tongueThumbnailShowsItsPicture() {
        QFETCH(int, thumbnail);
        QFETCH(int, tab);
        QFETCH(QString, picture);
        QFETCH(QString, label);
        start();
        tongueNew& f = open<tongueNew>();
        f.SSTab1->setCurrentIndex(tab);
        QLabel* display = f.DisplayImages[size_t(tab)];
        // Checked before the click because selecting a tab already loads its first picture. For
        // thumbnail 7 the picture is 1.1.jpg both before and after the click; for thumbnail 10 it
        // changes from 1.1.jpg to 1.2.jpg.
        QCOMPARE(shown(display), sizeOf(tongueNew::FirstPicture(tab)));

        Thumbnail* t = f.Thumbnails.value(thumbnail);
        QVERIFY(t);
        // Positions are relative to the parent widget, so the comparisons with the label below
        // make sense only if the thumbnail sits in the same frame.
        QCOMPARE(t->parentWidget(), f.TextFrames[size_t(tab)]);
        // A thumbnail has no face name until it is first pressed.
        QVERIFY(t->face().isEmpty());
        // It stands level with the text it illustrates, at the frame's right edge.
        QLabel* beside = nullptr;
        for (QLabel* l : f.TextFrames[size_t(tab)]->findChildren<QLabel*>())
            if (l->text().startsWith(label)) beside = l;
        QVERIFY(beside);
        // True when the two overlap vertically by at least one pixel. Beside a text at y 100 that
        // is 40 high, a thumbnail 20 high may stand anywhere from y 81 to y 139.
        QVERIFY(t->y() + t->height() > beside->y() && t->y() < beside->y() + beside->height());
        QVERIFY(t->x() >= beside->x() + beside->width());

        click(t);
        QCOMPARE(shown(display), sizeOf(picture));
        // A whole click ends with the normal face; the pressed one is seen only between press and
        // release.
        QCOMPARE(t->face(), QStringLiteral("tongue.bmp"));
        QVERIFY(noTemporaryFile());
        QVERIFY(ui->messages.empty());
    }

    // Selecting a tab loads its first picture every time, not just the first time. The reset
    // happens on coming back, not on leaving, so tab 1 still holds 1.4.jpg while tab 2 is in
    // front.
    void tongueTabShowsItsFirstPictureAgain() {
        start();
        tongueNew& f = open<tongueNew>();
        f.SSTab1->setCurrentIndex(1);
        click(f.Thumbnails.value(9));
        QCOMPARE(shown(f.DisplayImages[1]), sizeOf("1.4.jpg"));
        f.SSTab1->setCurrentIndex(2);
        QCOMPARE(shown(f.DisplayImages[2]), sizeOf("2.1.jpg"));
        QCOMPARE(shown(f.DisplayImages[1]), sizeOf("1.4.jpg")); // a tab not selected keeps its picture
        f.SSTab1->setCurrentIndex(1);
        QCOMPARE(shown(f.DisplayImages[1]), sizeOf("1.1.jpg"));
    }

    void thumbnailsAnswerTheLeftButtonOnly() {
        start();
        tongueNew& f = open<tongueNew>();
        f.SSTab1->setCurrentIndex(1);
        Thumbnail* t = f.Thumbnails.value(10);
        // With the other buttons not even the face may change: it is still empty after the click,
        // so neither the pressed nor the normal face was ever set.
        for (Qt::MouseButton other : {Qt::RightButton, Qt::MiddleButton}) {
            click(t, other);
            QVERIFY(t->face().isEmpty());
            QCOMPARE(shown(f.DisplayImages[1]), sizeOf("1.1.jpg"));
        }
        // Pressed, it shows the pressed face; let go outside it, the normal face and no picture.
        QTest::mousePress(t, Qt::LeftButton, {}, t->rect().center());
        QCOMPARE(t->face(), QStringLiteral("tongue1.bmp"));
        // The point is 30 pixels past the right edge but still within the thumbnail's height, so
        // it is the horizontal position alone that cancels the press. Press and release are sent
        // separately because a click would do both at one point.
        QTest::mouseRelease(t, Qt::LeftButton, {}, QPoint(t->width() + 30, 2));
        QCOMPARE(t->face(), QStringLiteral("tongue.bmp"));
        QCOMPARE(shown(f.DisplayImages[1]), sizeOf("1.1.jpg"));
        // Space with the focus on it presses it like the left button.
        QTest::keyClick(t, Qt::Key_Space);
        // The picture of thumbnail 10, which the cancelled press above did not load.
        QCOMPARE(shown(f.DisplayImages[1]), sizeOf("1.2.jpg"));
    }

    // Leaves out two pictures in different roles: 1.3.jpg is asked for by a click, 2.1.jpg is
    // loaded by selecting its tab. The options also give the test a folder of its own, so the face
    // file can be deleted from it.
    void missingPictureLeavesThePreviousOne() {
        // A picture not in the store, or a face file missing, leaves what is shown; the window
        // goes on working.
        start({.leaveOut = {"1.3.jpg", "2.1.jpg"}});
        // The face set on release is now missing, while the pressed face, tongue1.bmp, is still
        // there.
        QFile::remove(folder->file("tongue.bmp"));
        tongueNew& f = open<tongueNew>();
        f.SSTab1->setCurrentIndex(1);
        click(f.Thumbnails.value(8));
        QCOMPARE(shown(f.DisplayImages[1]), sizeOf("1.1.jpg"));
        // One message, although the click met two missing files: the picture is reported and the
        // face is not.
        QCOMPARE(ui->messages.size(), size_t(1));
        QVERIFY(ui->lastText().contains("1.3.jpg"));
        QCOMPARE(f.Thumbnails.value(8)->face(), QStringLiteral("tongue1.bmp")); // its last face stays
        f.SSTab1->setCurrentIndex(2);
        // Nothing had been shown on this tab yet, so what stays is an empty display and not the
        // picture of another tab.
        QVERIFY(shown(f.DisplayImages[2]).isEmpty());
        QVERIFY(ui->lastText().contains("2.1.jpg"));
        // A later click loads its picture normally after both failures.
        click(f.Thumbnails.value(12));
        QCOMPARE(shown(f.DisplayImages[2]), sizeOf("2.2.jpg"));
        QVERIFY(noTemporaryFile());
    }

    // --- Pulse Diagnosis ---

    void pulseOpensWithBothPictures() {
        start();
        Pulsenew& f = open<Pulsenew>();
        QCOMPARE(f.windowTitle(), QStringLiteral("Pulse Diagnosis"));
        QCOMPARE(tabCaptions(f.SSTab1), (QStringList{"Methods", "Pulse"}));
        QCOMPARE(f.SSTab1->currentIndex(), 0);
        // Both pictures are loaded at opening, unlike in the tongue window, where a tab waits for
        // its selection.
        QCOMPARE(shown(f.Image1), sizeOf("p1.gif"));
        QCOMPARE(shown(f.Image2), sizeOf("p2.gif"));
        // Puts p9.gif in place of p2.gif, so that a reload caused by switching tabs would be
        // noticed.
        click(f.Thumbnails.value(10));
        // Switching tabs loads nothing.
        f.SSTab1->setCurrentIndex(1);
        f.SSTab1->setCurrentIndex(0);
        QCOMPARE(shown(f.Image2), sizeOf("p9.gif"));
        QCOMPARE(shown(f.Image1), sizeOf("p1.gif"));
        emit f.Command3->Click();
        QVERIFY(!forms::findLoaded("Pulsenew"));
        // The picture chosen before closing is not remembered.
        QCOMPARE(shown(open<Pulsenew>().Image2), sizeOf("p2.gif"));
    }

    // Three numberings run side by side. For row k, counted from 0, the thumbnail is k + 3 and the
    // picture k + 2, while the label number comes from a table. "Thin pulse" is row 8: thumbnail
    // 11, p10.gif and Label15.
    void pulseRowShowsItsPicture_data() {
        QTest::addColumn<int>("thumbnail");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("picture");
        const char* captions[12] = {"Superficial pulse", "Deep pulse",         "Slow pulse",
                                    "Rapid pulse",       "Pulse of deficiency type", "Pulse of excess type",
                                    "String-taut pulse", "Rolling pulse",      "Thin pulse",
                                    "Abrupt pulse",      "Knotted pulse",      "Intermittent pulse"};
        // A table and not a sum, because the numbers skip 14: the first eight labels are 6 to 13,
        // the last four 15 to 18.
        const int labels[12] = {6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18};
        for (int k = 0; k < 12; ++k)
            QTest::newRow(captions[k]) << k + 3 << QStringLiteral("Label%1").arg(labels[k]) << QString(captions[k])
                                       << QStringLiteral("p%1.gif").arg(k + 2);
    }
    void pulseRowShowsItsPicture() {
        QFETCH(int, thumbnail);
        QFETCH(QString, label);
        QFETCH(QString, caption);
        QFETCH(QString, picture);
        start();
        Pulsenew& f = open<Pulsenew>();
        f.SSTab1->setCurrentIndex(1);
        QLabel* name = f.Labels.value(label);
        Thumbnail* t = f.Thumbnails.value(thumbnail);
        QVERIFY(name && t);
        QCOMPARE(name->text(), caption);
        // Name and thumbnail of a row must start at exactly the same height, where the tongue
        // window asks only for an overlap.
        QCOMPARE(t->y(), name->y());
        // Allows an overlap of one pixel. With a name at x 10 that is 100 wide, the thumbnail may
        // start at 109 or later.
        QVERIFY(t->x() > name->x() + name->width() - 2);
        // Thumbnail 3 shows p2.gif, which is also the picture at opening. Clicking 14 first brings
        // up p13.gif, so the check below cannot pass on a click that did nothing.
        if (thumbnail == 3) click(f.Thumbnails.value(14)); // so that the first row's picture changes it
        click(t);
        QCOMPARE(shown(f.Image2), sizeOf(picture));
        QCOMPARE(t->face(), QStringLiteral("tongue.bmp"));
        QVERIFY(noTemporaryFile());
        QVERIFY(ui->messages.empty());
    }

    // --- Theory ---

    void theoryTabsShowTheirPictures() {
        start();
        theory& f = open<theory>();
        QCOMPARE(f.windowTitle(), QStringLiteral("Theory"));
        QCOMPARE(tabCaptions(f.SSTab1), (QStringList{"Yin Yang", "Five Elements", "Eight Principles"}));
        QCOMPARE(shown(f.Image1), sizeOf("yinyang1.jpg"));
        // The third tab's picture is there from the start, but the second tab's waits until that
        // tab is selected.
        QCOMPARE(shown(f.Image14), sizeOf("eight1.jpg"));
        QVERIFY(shown(f.Image2).isEmpty());

        click(f.Thumbnails.value(5));
        QCOMPARE(shown(f.Image1), sizeOf("yinyang2.jpg"));
        f.SSTab1->setCurrentIndex(1);
        QCOMPARE(shown(f.Image2), sizeOf("wu1.jpg"));
        f.SSTab1->setCurrentIndex(2);
        QCOMPARE(shown(f.Image14), sizeOf("eight1.jpg"));
        f.SSTab1->setCurrentIndex(0);
        // Coming back to the first tab puts yinyang1.jpg in place of the yinyang2.jpg chosen
        // before.
        QCOMPARE(shown(f.Image1), sizeOf("yinyang1.jpg"));
        // Thumbnail 5 goes first so that thumbnail 3 has something to change; yinyang1.jpg is
        // already on screen here.
        click(f.Thumbnails.value(5));
        click(f.Thumbnails.value(3));
        QCOMPARE(shown(f.Image1), sizeOf("yinyang1.jpg"));
        QVERIFY(ui->messages.empty());
    }

    // Covers both ways a picture gets loaded: wu1.jpg by selecting a tab and yinyang2.jpg by a
    // thumbnail. Leaving out wu1.jpg also gives the test its own folder, which it may rename files
    // in.
    void theoryFilesAreFoundWhateverTheirCase() {
        start({.leaveOut = {"wu1.jpg"}});
        // The picture keeps the size that belongs to wu1.jpg, so the comparison below recognises
        // it under its new name.
        folder->writeFile("WU1.JPG", PictureBytes(sizeOf("wu1.jpg"), Qt::darkCyan));
        QFile::rename(folder->file("yinyang2.jpg"), folder->file("YinYang2.Jpg"));
        theory& f = open<theory>();
        f.SSTab1->setCurrentIndex(1);
        QCOMPARE(shown(f.Image2), sizeOf("wu1.jpg"));
        f.SSTab1->setCurrentIndex(0);
        click(f.Thumbnails.value(5));
        QCOMPARE(shown(f.Image1), sizeOf("yinyang2.jpg"));
        QVERIFY(ui->messages.empty());
    }

    void theoryMoreOpensItsHelpTopic_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("keyword");
        QTest::newRow("Yin Yang") << 0 << "Yinyang";
        QTest::newRow("Five Elements") << 1 << "Five";
        QTest::newRow("Eight Principles") << 2 << "Diff";
    }
    void theoryMoreOpensItsHelpTopic() {
        QFETCH(int, tab);
        QFETCH(QString, keyword);
        start();
        theory& f = open<theory>();
        f.SSTab1->setCurrentIndex(tab);
        // Indexed by tab, as each page has a "More" button of its own.
        chameleonButton* more[3] = {f.Command2, f.Command4, f.Command5};
        QCOMPARE(more[tab]->Caption(), QStringLiteral("More"));
        emit more[tab]->Click();
        // The request is looked up by keyword in theory.hlp of the folder in use. The theory
        // window must stay open beside the help window.
        QCOMPARE(Help::lastRequest().command, Help::Key);
        QCOMPARE(Help::lastRequest().keyword, keyword);
        QCOMPARE(Help::lastRequest().path, folder->file("theory.hlp"));
        QVERIFY(Help::window() && Help::window()->isVisible());
        QVERIFY(f.isShown());
        QVERIFY(ui->messages.empty());
    }

    // --- Bone-Length Measurement ---

    void bonePicturesFormARing() {
        start();
        frmtheo& f = open<frmtheo>();
        QCOMPARE(f.windowTitle(), QStringLiteral("Bone-Length Measurement"));
        QCOMPARE(shown(f.Picture1), sizeOf("b1.jpg"));
        // Four presses: two reach b3.jpg, the third wraps round to b1.jpg, and the fourth shows
        // that the ring goes on from there.
        for (const char* next : {"b2.jpg", "b3.jpg", "b1.jpg", "b2.jpg"}) {
            emit f.Command1->Click();
            QCOMPARE(shown(f.Picture1), sizeOf(next));
            QCOMPARE(f.BonePictureName, QString(next));
        }
        // Moves on to b3.jpg before closing, so that starting again at index 1 shows the position
        // is not carried over.
        emit f.Command1->Click();
        emit f.Command2->Click();
        QVERIFY(!forms::findLoaded("frmtheo"));
        frmtheo& again = open<frmtheo>();
        QCOMPARE(again.BonePictureIndex, qint16(1));
        QCOMPARE(shown(again.Picture1), sizeOf("b1.jpg"));
        QVERIFY(ui->messages.empty());
        QVERIFY(noTemporaryFile());
    }

    // The index follows the picture asked for, not the one on screen. In the second row b1.jpg is
    // still showing, yet the index is already 2.
    void boneMissingPictureNamesIt_data() {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<int>("nexts");       // presses of "Next" after the window opens
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("showing"); // what the picture box shows afterwards
        QTest::addColumn<int>("index");
        QTest::newRow("at opening") << "b1.jpg" << 0 << "Can not find the file b1.jpg!" << "" << 1;
        QTest::newRow("on Next") << "b2.jpg" << 1 << "Can not find the file b2.jpg!" << "b1.jpg" << 2;
    }
    void boneMissingPictureNamesIt() {
        QFETCH(QString, missing);
        QFETCH(int, nexts);
        QFETCH(QString, message);
        QFETCH(QString, showing);
        QFETCH(int, index);
        start({.leaveOut = {missing}});
        frmtheo& f = open<frmtheo>();
        for (int i = 0; i < nexts; ++i) emit f.Command1->Click();
        // Exactly one message, with this wording: a missing picture is reported once.
        QCOMPARE(ui->texts(), QStringList{message});
        QCOMPARE(ui->messages.back().style, int(vbInformation));
        QCOMPARE(shown(f.Picture1), sizeOf(showing));
        QCOMPARE(f.BonePictureIndex, qint16(index));
        QVERIFY(f.isShown());
        emit f.Command1->Click(); // goes on from the picture asked for
        // With b2.jpg missing the index is 2, so the next press shows b3.jpg. Counting from the
        // picture on screen would ask for b2.jpg again and get stuck.
        QCOMPARE(shown(f.Picture1), sizeOf(QStringLiteral("b%1.jpg").arg(index + 1)));
    }

    // --- Extra Channel ---

    void extraChannelsStepInARing_data() {
        // The channels run from 1 to 6. "there and back" goes from 2 to 3 and 4, then back to 3.
        QTest::addColumn<int>("first");
        QTest::addColumn<QString>("presses"); // N: Next, L: Last
        QTest::addColumn<int>("channel");
        QTest::newRow("next from 6") << 6 << "N" << 1;
        QTest::newRow("last from 1") << 1 << "L" << 6;
        QTest::newRow("six nexts") << 3 << "NNNNNN" << 3;
        QTest::newRow("there and back") << 2 << "NNL" << 3;
    }
    void extraChannelsStepInARing() {
        QFETCH(int, first);
        QFETCH(QString, presses);
        QFETCH(int, channel);
        start();
        // The window takes its channel from this shared selector, so it must be set before
        // opening. The buttons write the new channel back to it.
        WindowSelectors.CurrentExtraChannel = qint16(first);
        Extra_Form& f = open<Extra_Form>();
        QCOMPARE(f.windowTitle(), QStringLiteral("Extra Channel"));
        // "Next" has the focus at opening.
        QCOMPARE(f.focusWidget(), f.Command2);
        QCOMPARE(shown(f.Image1), sizeOf(Extra_Form::ChannelPicture(first)));
        for (QChar p : presses) emit (p == u'N' ? f.Command2 : f.Command3)->Click();
        QCOMPARE(WindowSelectors.CurrentExtraChannel, qint16(channel));
        QCOMPARE(shown(f.Image1), sizeOf(QStringLiteral("x%1.jpg").arg(channel)));
        // The line ending is part of the comparison: the text arrives with the carriage return the
        // file holds.
        QCOMPARE(f.Text1->text(), QStringLiteral("Channel %1\r\nCourse").arg(channel));
        QVERIFY(ui->messages.empty());
        QVERIFY(noTemporaryFile());
    }

    // The two rows show the order of loading: the picture first, then the text, and a failure ends
    // the step. Without ex4.txt the new picture is already up beside the old text. Without x4.jpg
    // the old picture stays and the text is not replaced either, although ex4.txt is there.
    void extraChannelFailureKeepsWhatItDidNotReplace_data() {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("picture"); // shown beside the text of channel 3
        QTest::newRow("text file") << "ex4.txt" << "x4.jpg";
        QTest::newRow("stored picture") << "x4.jpg" << "x3.jpg";
    }
    void extraChannelFailureKeepsWhatItDidNotReplace() {
        QFETCH(QString, missing);
        QFETCH(QString, picture);
        start({.leaveOut = {missing}});
        WindowSelectors.CurrentExtraChannel = 3;
        Extra_Form& f = open<Extra_Form>();
        emit f.Command2->Click();
        QCOMPARE(ui->texts(), QStringList{"Can not open file!"});
        QCOMPARE(ui->messages.back().style, int(vbInformation));
        // The channel has moved on in spite of the failure, so the next press leads to 5 and does
        // not try 4 again.
        QCOMPARE(WindowSelectors.CurrentExtraChannel, qint16(4));
        QCOMPARE(shown(f.Image1), sizeOf(picture));
        QCOMPARE(f.Text1->text(), QStringLiteral("Channel 3\r\nCourse"));
        emit f.Command2->Click();
        QCOMPARE(WindowSelectors.CurrentExtraChannel, qint16(5));
        QCOMPARE(f.Text1->text(), QStringLiteral("Channel 5\r\nCourse"));
        QCOMPARE(ui->messages.size(), size_t(1));
    }

    // With no earlier text to keep, the text box stays empty. The picture still appears and the
    // window stays open.
    void extraChannelMissingTextAtOpening() {
        start({.leaveOut = {"ex2.txt"}});
        WindowSelectors.CurrentExtraChannel = 2;
        Extra_Form& f = open<Extra_Form>();
        QCOMPARE(ui->texts(), QStringList{"Can not open file!"});
        QCOMPARE(shown(f.Image1), sizeOf("x2.jpg"));
        QVERIFY(f.Text1->text().isEmpty());
        QVERIFY(f.isShown());
    }

    void extraChannelTextsInTheirEncoding_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("UTF-8") << QByteArray("Ch\xC5\x8Dng M\xC3\xA0i\r\n") << QString::fromUtf8("Chōng Mài\r\n");
        // The literal is split because C is a hexadecimal digit: written together, the escape
        // would swallow it. The byte order mark must not appear in the text.
        QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF" "Ch\xC5\x8Dng") << QString::fromUtf8("Chōng");
        // These bytes are not valid UTF-8, so they can only be read by the code page, where E9 is
        // é and 93 and 94 are the curly quotes.
        QTest::newRow("Windows code page") << QByteArray("Caf\xE9 \x93quoted\x94") << QString::fromUtf8("Café “quoted”");
        // The length has to be given, as the text contains zero bytes and would otherwise end
        // after the D: two bytes of mark and three letters of two bytes make 8.
        QTest::newRow("UTF-16") << QByteArray("\xFF\xFE" "D\0a\0i\0", 8) << QStringLiteral("Dai");
        // An empty file is a valid text, so it brings no message.
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void extraChannelTextsInTheirEncoding() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        start({.texts = {{"ex1.txt", bytes}}});
        WindowSelectors.CurrentExtraChannel = 1;
        Extra_Form& f = open<Extra_Form>();
        QCOMPARE(f.Text1->text(), text);
        QVERIFY(f.Text1->isReadOnly());
        QVERIFY(ui->messages.empty());
    }

    void extraChannelFileNamesWhateverTheirCase() {
        // Text files and stored pictures alike.
        start({.leaveOut = {"ex5.txt", "x5.jpg"}});
        folder->writeFile("EX5.TXT", "Yinqiao");
        // Goes straight into the picture store under an upper-case name. It must come after
        // start(), which sets up the connection, and before the window opens and asks for its
        // picture.
        ImageStores.ImageStoreConnection->db().execute(
            "INSERT INTO images (Name, Image) VALUES ('X5.JPG', ?1)",
            {PictureBytes(sizeOf("x5.jpg"), Qt::darkCyan)});
        WindowSelectors.CurrentExtraChannel = 5;
        Extra_Form& f = open<Extra_Form>();
        QCOMPARE(f.Text1->text(), QStringLiteral("Yinqiao"));
        QCOMPARE(shown(f.Image1), sizeOf("x5.jpg"));
        QVERIFY(ui->messages.empty());
    }

    // --- The main window's menus ---

    void menusOpenTheWindows() {
        start();
        // The other tests name the window's type themselves; here the menus have to find the
        // windows, so they are registered before the main window loads.
        RegisterAllWindows();
        Acup::instance().MDIForm_Load(folder->path());
        Acup& a = Acup::instance();
        // Menu items by name and index. -1 goes with the items that stand alone, which are fetched
        // by name only further down.
        const std::pair<const char*, int> items[] = {{"Yy", 0}, {"bone", 0}, {"ot", -1}, {"pulsem", -1},
                                                     {"Cm", 1},  {"Cm", 2},   {"Cm", 3},  {"Cm", 4},
                                                     {"Cm", 5},  {"Cm", 6},   {"Cm", 7}};
        for (const auto& [name, index] : items) QVERIFY2(a.item(name, index)->isEnabled(), name);

        QString text;
        // Runs while the window is up, during trigger(). The text is copied out there, because the
        // window need not exist any more once trigger() has returned.
        ui->onModal("Extra_Form", [&](Form& f) { text = static_cast<Extra_Form&>(f).Text1->text(); });
        a.item("Cm", 2)->trigger();
        // The item's index is the channel: item 2 opens the window on channel 2.
        QCOMPARE(text, QStringLiteral("Channel 2\r\nCourse"));
        QSize tongue;
        ui->onModal("tongueNew", [&](Form& f) { tongue = shown(static_cast<tongueNew&>(f).DisplayImages[0]); });
        a.item("ot")->trigger();
        QCOMPARE(tongue, sizeOf("01.jpg"));
        a.item("pulsem")->trigger();
        a.item("Yy", 0)->trigger();
        a.item("bone", 0)->trigger();
        // Checks the order as well as the names, so each item opened its own window, once.
        QCOMPARE(ui->modalShown, (QStringList{"Extra_Form", "tongueNew", "Pulsenew", "theory", "frmtheo"}));
        QVERIFY(ui->messages.empty());
    }
};

QTEST_MAIN(TestReferenceWindows)
#include "test_reference_windows.moc"
