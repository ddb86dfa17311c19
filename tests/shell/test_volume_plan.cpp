// The diskette volume plan shared by backup and restore: when a database is cut, into which
// volumes, moved in which blocks, under which names.
#include "shell/case_backup.h"

#include <QTest>

using namespace CaseBackup;

namespace {
const DisketteFormat kDiskette{1228800, 64000};
const DisketteFormat kSmall{1000, 300};
} // namespace

// Qt Test runs each _data method first to fill a table, then calls the method of the same name
// once for each row. Sizes go through needsVolumes, volumeSizes and transferBlocks, and file names
// through volumeName. The test itself touches no files.
class TestVolumePlan : public QObject {
    Q_OBJECT
  private slots:
    void plan_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("volumeSize");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<QList<qint64>>("volumes");
        QTest::addColumn<QList<qint64>>("lastBlocks");
        const qint64 v = kDiskette.volumeSize;
        // An empty database still gets one volume, of size 0, which moves no blocks. The qint64
        // cast is needed because a row value must have its column's type.
        QTest::newRow("empty") << qint64(0) << v << false << QList<qint64>{0} << QList<qint64>{};
        QTest::newRow("exactly one volume")
            << v << v << false << QList<qint64>{v} << (QList<qint64>(19, 64000) << 12800);
        QTest::newRow("one volume and a byte")
            << v + 1 << v << true << QList<qint64>{v, 1} << QList<qint64>{1};
        // 2,000,000 - 1,228,800 leaves 771,200: twelve blocks of 64,000 make 768,000, and 3,200
        // remain. Without the parentheses, 3200 would be streamed as another column.
        QTest::newRow("2,000,000 bytes")
            << qint64(2000000) << v << true << QList<qint64>{v, 771200} << (QList<qint64>(12, 64000) << 3200);
        // Twice v ends in a third, empty volume, whereas exactly v is not cut and has no such
        // volume.
        QTest::newRow("exact multiple: empty last volume")
            << 2 * v << v << true << QList<qint64>{v, v, 0} << QList<qint64>{};
        QTest::newRow("last volume of whole blocks")
            << v + 128000 << v << true << QList<qint64>{v, 128000} << QList<qint64>{64000, 64000};
        QTest::newRow("small volumes") << qint64(2500) << kSmall.volumeSize << true
                                       << QList<qint64>{1000, 1000, 500} << QList<qint64>{300, 200};
    }
    void plan() {
        QFETCH(qint64, size);
        QFETCH(qint64, volumeSize);
        QFETCH(bool, cut);
        QFETCH(QList<qint64>, volumes);
        QFETCH(QList<qint64>, lastBlocks);
        // Rows carry no block size, so it is derived from the volume size.
        const DisketteFormat f{volumeSize, volumeSize == kDiskette.volumeSize ? kDiskette.blockSize : 300};
        QCOMPARE(needsVolumes(size, f), cut);
        QCOMPARE(volumeSizes(size, f), volumes);
        QCOMPARE(transferBlocks(volumes.back(), f), lastBlocks);
    }

    void fullVolumeBlocks() {
        // 19 blocks of 64,000 and one of 12,800 make a diskette volume.
        QCOMPARE(transferBlocks(kDiskette.volumeSize, kDiskette), QList<qint64>(19, 64000) << 12800);
        // The outer parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        QCOMPARE(transferBlocks(kSmall.volumeSize, kSmall), (QList<qint64>{300, 300, 300, 100}));
    }

    void names_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("name");
        QTest::newRow("volume 1 is the chosen file")
            << "/media/floppy/CASES.acu" << 1 << "/media/floppy/CASES.acu";
        QTest::newRow("CASES.acu 2") << "/media/floppy/CASES.acu" << 2 << "/media/floppy/CASES.2";
        QTest::newRow("CASES.acu 12") << "/media/floppy/CASES.acu" << 12 << "/media/floppy/CASES.12";
        // Only the text after the last dot gives way to the volume number.
        QTest::newRow("my.cases.acu 2") << "/media/floppy/my.cases.acu" << 2 << "/media/floppy/my.cases.2";
        QTest::newRow("no extension") << "/media/floppy/CASES" << 3 << "/media/floppy/CASES.3";
        QTest::newRow("dot in the folder") << "/media/fd.0/CASES" << 2 << "/media/fd.0/CASES.2";
        // A leading dot does not start an extension, so the number is appended to the whole name.
        QTest::newRow("name starting with a dot") << "/media/floppy/.acu" << 2 << "/media/floppy/.acu.2";
    }
    void names() {
        QFETCH(QString, first);
        QFETCH(int, k);
        QFETCH(QString, name);
        QCOMPARE(volumeName(first, k), name);
    }
};

QTEST_GUILESS_MAIN(TestVolumePlan)
#include "test_volume_plan.moc"
