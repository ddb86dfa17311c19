// Stored pictures: found by name in either store and decoded from their content whatever the
// name's extension; a missing picture or bytes that do not decode fail with their own error and
// leave the target and the store as they were; nothing is written to the program folder. A store
// the start-up could not open leaves every window that would show its pictures with its own
// message.
#include "atlas/Scalp.h"
#include "atlas/atlas_fixture.h"
#include "atlas/grph.h"
#include "atlas/picAcccess.h"
#include "reference/Extra_Form.h"
#include "reference/Pulsenew.h"
#include "reference/frmtheo.h"
#include "reference/tongueNew.h"
#include "shared/stored_picture.h"
#include "shell/windows_registry.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>

namespace {
// Hidden and system entries are listed too, so a stray file of either kind changes the result.
// Only names are compared, so a test that cares about a file's content has to read it as well.
QStringList folderListing(const QString& path) {
    return QDir(path).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Writes straight into the open store, so openAtlasFolder() has to run first. Name and bytes are
// bound as parameters, which lets a name with a quote and a Null value through unchanged.
void store(PictureStoreId id, const QString& name, const db::Value& bytes) {
    if (id == PictureStoreId::Images)
        ImageStores.ImageStoreConnection->db().execute("INSERT INTO images (Name, Image) VALUES (?1, ?2)",
                                                       {name, bytes});
    else
        ImageStores.PictureStoreConnection->db().execute("INSERT INTO imagesP (Name, Imagep) VALUES (?1, ?2)",
                                                         {name, bytes});
}
} // namespace

class TestStoredPicture : public QObject {
    Q_OBJECT

  private slots:
    // Runs after each data row as well, also after a failed one, when the test's own folder object
    // is already destroyed.
    void cleanup() { resetProgram(); }

    void picturesByName_data() {
        QTest::addColumn<int>("store");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size"); // an invalid size: the lookup fails
        QTest::addColumn<int>("error");
        // The column holds a plain int, so the ids are converted here and turned back into
        // PictureStoreId at the lookup.
        const int images = int(PictureStoreId::Images), points = int(PictureStoreId::PointPictures);
        QTest::newRow("PNG under a .jpg name") << images << "body1.jpg" << QSize(300, 200) << 0;
        QTest::newRow("name in another case") << images << "BODY1.JPG" << QSize(300, 200) << 0;
        QTest::newRow("JPEG under a .bmp name") << images << "x1.bmp" << QSize(40, 30) << 0;
        QTest::newRow("bitmap under a .gif name") << images << "p1.gif" << QSize(20, 10) << 0;
        QTest::newRow("point picture") << points << "LU1.gif" << QSize(120, 160) << 0;
        QTest::newRow("extra point picture") << points << "EX-1.gif" << QSize(90, 80) << 0;
        QTest::newRow("not in the store") << images << "M1.JPG" << QSize() << int(PictureNotStored);
        // The same name is found in the images store by the first row, so a lookup must not fall
        // back from one store to the other.
        QTest::newRow("in the other store only") << points << "body1.jpg" << QSize() << int(PictureNotStored);
        // A row whose picture is Null counts as not stored, not as an invalid picture.
        QTest::newRow("Null bytes") << images << "empty.jpg" << QSize() << int(PictureNotStored);
        QTest::newRow("bytes that are no picture")
            << images << "broken.jpg" << QSize() << int(InvalidPicture);
        // Only the first 30 bytes of a real picture are stored: the beginning is genuine, but it
        // can not be decoded.
        QTest::newRow("cut-off picture") << images << "cut.jpg" << QSize() << int(InvalidPicture);
        QTest::newRow("a name with a quote") << images << "O'Brien.jpg" << QSize(7, 7) << 0;
    }
    // The fetched variable `store` hides the helper of that name inside this function, hence the
    // calls to `::store`.
    void picturesByName() {
        QFETCH(int, store);
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(int, error);
        auto folder = openAtlasFolder();
        ::store(PictureStoreId::Images, "x1.bmp", PictureBytes({40, 30}, Qt::red, "JPEG"));
        ::store(PictureStoreId::Images, "p1.gif", PictureBytes({20, 10}, Qt::blue, "BMP"));
        ::store(PictureStoreId::Images, "empty.jpg", nullptr);
        ::store(PictureStoreId::Images, "broken.jpg", QByteArray("this is not a picture"));
        ::store(PictureStoreId::Images, "cut.jpg", PictureBytes({50, 50}, Qt::darkCyan).left(30));
        ::store(PictureStoreId::Images, "O'Brien.jpg", PictureBytes({7, 7}, Qt::darkCyan));
        // Both outcomes end in a comparison with `error`. If a lookup that should fail returns a
        // picture, `QCOMPARE(error, 0)` fails; if one that should work throws, its number does not
        // match 0.
        try {
            const QPixmap p = StoredPicture(name, PictureStoreId(store));
            QCOMPARE(error, 0);
            QCOMPARE(p.size(), size);
        } catch (const AppError& e) {
            QCOMPARE(int(e.number()), error);
            QVERIFY(e.description().contains(name));
        }
    }

    // Found, missing, found again, undecodable, found again: the target keeps what it showed
    // after a failure, every later lookup works, and the folder is never written.
    void aFailureLeavesTheStoreUsable() {
        auto folder = openAtlasFolder();
        // The bytes start with a GIF signature, so looking at the signature alone would accept
        // them; the failure has to come from decoding.
        store(PictureStoreId::Images, "broken.jpg", QByteArray("GIF89a but nothing more"));
        // Written before the listing is taken, so it belongs to the expected files. Its content is
        // compared at the end, since a listing would not show that it was overwritten.
        folder->writeFile("Image2.bmp", "left over from another program");
        const QStringList before = folderListing(folder->path());
        QLabel target;
        ShowStoredPicture("body1.jpg", &target);
        QCOMPARE(target.pixmap().size(), QSize(300, 200));
        QCOMPARE(target.size(), QSize(300, 200));
        // After each failure the other store's 120 x 160 picture is shown before the 300 x 200
        // one. The sizes differ, so a target that merely kept its old picture would be noticed.
        for (const QString& failing : {QStringLiteral("M14.JPG"), QStringLiteral("broken.jpg")}) {
            QVERIFY_THROWS_EXCEPTION(AppError, ShowStoredPicture(failing, &target));
            QCOMPARE(target.pixmap().size(), QSize(300, 200));
            ShowStoredPicture("LU1.gif", &target, PictureStoreId::PointPictures);
            QCOMPARE(target.pixmap().size(), QSize(120, 160));
            ShowStoredPicture("body1.jpg", &target);
            QCOMPARE(target.pixmap().size(), QSize(300, 200));
        }
        QCOMPARE(folderListing(folder->path()), before);
        QCOMPARE(folder->readFile("Image2.bmp"), QByteArray("left over from another program"));
    }

    // A program folder that nobody may write: the stores and files are read-only, and every
    // picture still shows.
    void aReadOnlyProgramFolderShowsItsPictures() {
        auto folder = openAtlasFolder();
        const QString dir = folder->path();
        // The stores opened by the fixture are closed first, so that OpenPictureStores() below has
        // to open them anew under the read-only permissions.
        ImageStores.ImageStoreConnection.reset();
        ImageStores.PictureStoreConnection.reset();
        const QStringList before = folderListing(dir);
        const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        for (const QString& f : before)
            QVERIFY(QFile::setPermissions(QDir(dir).filePath(f), readOnly));
        // Runs on every way out, also when a check below fails. It is declared after `folder` and
        // so runs before the folder is destroyed, which needs write permission to remove its
        // files.
        const auto writable = qScopeGuard([&] {
            ImageStores.ImageStoreConnection.reset();
            ImageStores.PictureStoreConnection.reset();
            QFile::setPermissions(dir, readOnly | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup |
                                           QFile::ExeOther);
        });
        // The execute bits stay, since without them the files inside could not be reached. Without
        // the write bits no file can be created in the folder, not even a temporary one beside a
        // store.
        QVERIFY(QFile::setPermissions(dir, readOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));
        OpenPictureStores(*folder);

        QCOMPARE(StoredPicture("body1.jpg").size(), QSize(300, 200));
        QCOMPARE(StoredPicture("EX-1.gif", PictureStoreId::PointPictures).size(), QSize(90, 80));
        QCOMPARE(ProgramFolderPicture("EARP.BMP").size(), QSize(kEarChartWidth, kEarChartHeight));
        QVERIFY_THROWS_EXCEPTION(AppError, StoredPicture("M1.JPG"));
        QCOMPARE(StoredPicture("body1.jpg").size(), QSize(300, 200));
        QCOMPARE(folderListing(dir), before);
    }

    // Without its picture store each window opens and says what it says of a missing picture:
    // its own message where it has one, else the error report naming the picture and the reason
    // the start-up found.
    void windowsWithoutTheirPictureStore_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("messages");
        // `%1` takes the picture's name; the reason after the colon is the text the test puts into
        // ImageStoreProblem.
        const QString report =
            "Error #  91 was generated by Orvane\rThe picture %1 can not be shown: idat.mdb "
            "is missing.";
        QTest::newRow("tongue atlas") << "tongueNew" << QStringList{report.arg("01.jpg")};
        // This window shows two pictures, so the same reason is reported twice, in the order the
        // pictures are loaded.
        QTest::newRow("pulse atlas") << "Pulsenew" << QStringList{report.arg("p1.gif"), report.arg("p2.gif")};
        QTest::newRow("scalp pictures") << "Scalp" << QStringList{report.arg("head1.jpg")};
        QTest::newRow("bone-length measurement") << "frmtheo" << QStringList{"Can not find the file b1.jpg!"};
        QTest::newRow("extra channel") << "Extra_Form" << QStringList{kCanNotOpenFile};
        QTest::newRow("point viewer") << "grph" << QStringList{kCanNotOpenFile};
        QTest::newRow("point picture") << "picAcccess" << QStringList{kNoPointPicture};
    }
    void windowsWithoutTheirPictureStore() {
        QFETCH(QString, window);
        QFETCH(QStringList, messages);
        auto folder = openAtlasFolder();
        // The fixture opens both stores; dropping the connections and setting the reasons by hand
        // gives the state of a start-up that failed to open them.
        ImageStores.ImageStoreConnection.reset();
        ImageStores.ImageStoreProblem = "idat.mdb is missing.";
        ImageStores.PictureStoreConnection.reset();
        ImageStores.PictureStoreProblem = "pdat.mdb is missing.";
        WindowSelectors.CurrentExtraChannel = 1;
        WindowSelectors.CurrentPointCode = "LU1";
        WindowSelectors.GraphPointIsEar = 0;
        WindowSelectors.GraphOpenMode = 2;
        FakeUi ui;
        RegisterAllWindows();
        // Asking for the window by name loads it, so the selections, the FakeUi and the
        // registration must all be in place before this call.
        Form* f = forms::getByName(window);
        QVERIFY(f);
        QVERIFY(forms::isLoaded(window));
        QCOMPARE(ui.texts(), messages);
    }

    void programFolderPictures() {
        auto folder = openAtlasFolder();
        folder->writeFile("broken.bmp", "BM and nothing");
        // QFAIL returns from the test and throws nothing, so the handler below can not swallow it.
        try {
            ProgramFolderPicture("nothere.bmp");
            QFAIL("a missing file was shown");
        } catch (const AppError& e) {
            QCOMPARE(int(e.number()), 53);
        }
        try {
            ProgramFolderPicture("broken.bmp");
            QFAIL("a broken file was shown");
        } catch (const AppError& e) {
            QCOMPARE(int(e.number()), int(InvalidPicture));
        }
        // Comes after both failures, so it also shows that they do not disturb a later load from
        // the same folder.
        QCOMPARE(ProgramFolderPicture("cft.bmp").size(), QSize(kFullChartWidth, kFullChartHeight));
    }
};

QTEST_MAIN(TestStoredPicture)
#include "test_stored_picture.moc"
