// The content the reference windows show, as the program folder gets it: every stored picture
// they name is in idat.mdb, decodes and fits the display it is shown in; the theory pictures and
// the thumbnail faces are files that decode; the six channel texts read in their encoding; and
// every help keyword of the theory pages reaches its topic.
#include "platform/help/help_engine.h"
#include "reference/text_file.h"
#include "reference_fixture.h"
#include "shared/stored_picture.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {
// Decoded as the windows decode them; a picture that does not decode fails the test.
QImage decode(const QByteArray& bytes, const QString& name) {
    return DecodePicture(bytes, name).toImage();
}

// The largest picture each kind of window shows without cutting it off, in pixels.
QSize displayFor(const QString& name) {
    if (name.startsWith(u'b')) return {289, 394};  // the bone-length picture box
    if (name.startsWith(u'x')) return {206, 345};  // the extra channel's picture
    if (name == u"eight1.jpg") return {377, 434};
    return {377, 425}; // the atlases' and theory pages' display images
}
} // namespace

class TestReferenceContent : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> m_folder;
    db::Database m_images;

  private slots:
    void initTestCase() {
        m_folder = std::make_unique<TempProgramFolder>(TempProgramFolder::Options{.sampleKnowledgeBase = true});
        m_images.open(m_folder->file("idat.mdb"), db::Database::Mode::ReadOnly);
    }
    void cleanup() { Help::closeWindow(); }

    void everyStoredPictureDecodesAndFits_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : reference_fixture::storedNames()) QTest::newRow(qPrintable(name)) << name;
    }
    void everyStoredPictureDecodesAndFits() {
        QFETCH(QString, name);
        const db::Value bytes = m_images.scalar("SELECT Image FROM images WHERE Name = ?1", {name});
        QVERIFY2(bytes.isBlob(), qPrintable(name));
        const QImage image = decode(bytes.toBlob(), name);
        QVERIFY2(!image.isNull(), qPrintable(name));
        const QSize room = displayFor(name);
        QVERIFY2(image.width() <= room.width() && image.height() <= room.height(),
                 qPrintable(QStringLiteral("%1 is %2 x %3").arg(name).arg(image.width()).arg(image.height())));
        // A drawing, not an empty canvas: it holds a good number of colours.
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
        QVERIFY(colours.size() > 20);
    }

    void picturesDifferFromEachOther() {
        QSet<QByteArray> seen;
        for (const QString& name : reference_fixture::storedNames()) {
            const QByteArray bytes = m_images.scalar("SELECT Image FROM images WHERE Name = ?1", {name}).toBlob();
            QVERIFY2(!seen.contains(bytes), qPrintable(name + " repeats another picture"));
            seen.insert(bytes);
        }
    }

    void folderPicturesDecode_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size"); // empty: any size that fits its display
        for (const QString& name : reference_fixture::folderPictures()) QTest::newRow(qPrintable(name)) << name << QSize();
        QTest::newRow("tongue.bmp") << "tongue.bmp" << QSize(17, 15);
        QTest::newRow("tongue1.bmp") << "tongue1.bmp" << QSize(17, 15);
    }
    void folderPicturesDecode() {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFile f(m_folder->file(name));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(name));
        const QImage image = decode(f.readAll(), name);
        QVERIFY(!image.isNull());
        if (size.isValid()) {
            QCOMPARE(image.size(), size);
        } else {
            const QSize room = displayFor(name);
            QVERIFY(image.width() <= room.width() && image.height() <= room.height());
        }
    }

    void channelTextsRead_data() {
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("title");
        const char* titles[6] = {"Chong", "Dai", "Yinwei", "Yangwei", "Yinqiao", "Yangqiao"};
        for (int n = 1; n <= 6; ++n) QTest::newRow(titles[n - 1]) << n << QString(titles[n - 1]);
    }
    void channelTextsRead() {
        QFETCH(int, channel);
        QFETCH(QString, title);
        const QString path = QDir(programFolderSource()).filePath(QStringLiteral("content/ex%1.txt").arg(channel));
        const QString text = ReadTextFile(path);
        QVERIFY(text.contains(title + " channel", Qt::CaseInsensitive) || text.contains(title + " Channel"));
        QVERIFY(!text.contains(QChar::ReplacementCharacter));
        QVERIFY(text.contains("\r\n")); // lines end as the text box expects them
        QVERIFY(text.size() > 400);
    }

    void oneChannelTextHoldsACharacterBeyondAscii() {
        bool found = false;
        for (int n = 1; n <= 6; ++n) {
            const QString text =
                ReadTextFile(QDir(programFolderSource()).filePath(QStringLiteral("content/ex%1.txt").arg(n)));
            for (QChar c : text) found = found || c.unicode() > 0x7F;
        }
        QVERIFY(found);
    }

    void helpKeywordsReachTheirTopics_data() {
        QTest::addColumn<QString>("keyword");
        for (const char* k : {"Yinyang", "Five", "Diff", "COLL"}) QTest::newRow(k) << QString(k);
    }
    void helpKeywordsReachTheirTopics() {
        QFETCH(QString, keyword);
        FakeUi ui;
        const QString help = QDir(programFolderSource()).filePath(QStringLiteral("help/theory.hlp"));
        QVERIFY(Help::show(help, Help::Key, keyword));
        QVERIFY(ui.messages.empty());
    }
};

QTEST_MAIN(TestReferenceContent)
#include "test_reference_content.moc"
