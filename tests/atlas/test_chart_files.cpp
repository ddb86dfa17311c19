// The chart files: the item syntax, point lists, coordinates in twips, and the files refused.
#include "atlas/chart_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
void write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile f(QDir(dir.path()).filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QString path(const QTemporaryDir& dir, const QString& name) {
    return ChartFiles::chartFilePath(dir.path(), name);
}

long refusal(const std::function<void()>& read, QString* description = nullptr) {
    try {
        read();
    } catch (const AppError& e) {
        if (description) *description = e.description();
        return e.number();
    }
    return 0;
}
} // namespace

class TestChartFiles : public QObject {
    Q_OBJECT

  private slots:
    void items_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("one item a line, CRLF") << "Lung Meridian\r\nLU1 Zhongfu\r\nLU2 Yunmen\r\n"
                                               << QStringList{"Lung Meridian", "LU1 Zhongfu", "LU2 Yunmen"};
        QTest::newRow("LF") << "Lung Meridian\nLU1 Zhongfu\n" << QStringList{"Lung Meridian", "LU1 Zhongfu"};
        QTest::newRow("CR") << "a\rb\r" << QStringList{"a", "b"};
        QTest::newRow("no line end at the end") << "a\r\nb" << QStringList{"a", "b"};
        QTest::newRow("commas on a line") << "12,30\r\n40, 55" << QStringList{"12", "30", "40", "55"};
        QTest::newRow("blanks around an item")
            << "   LU1 Zhongfu   ,\t 7 " << QStringList{"LU1 Zhongfu", "7"};
        QTest::newRow("a comma inside quotes") << "\"LU7 Lieque, Broken Sequence\"\r\nLU8 Jingqu"
                                               << QStringList{"LU7 Lieque, Broken Sequence", "LU8 Jingqu"};
        QTest::newRow("blanks inside quotes stay") << "  \"  LU1  \"  ,b" << QStringList{"  LU1  ", "b"};
        QTest::newRow("an empty quoted item") << "\"\"\r\nb" << QStringList{"", "b"};
        QTest::newRow("blank lines hold no item") << "\r\nheader\r\n\r\n   \r\nLU1 Zhongfu\r\n\r\n\r\n"
                                                  << QStringList{"header", "LU1 Zhongfu"};
        QTest::newRow("empty items between commas") << "a,,b\r\nc," << QStringList{"a", "", "b", "c", ""};
        QTest::newRow("a quote inside an item is text")
            << "Gongsun(SP4) 5\"" << QStringList{"Gongsun(SP4) 5\""};
        QTest::newRow("byte-order mark")
            << QString(QChar(0xFEFF)) + "header\r\nLU1" << QStringList{"header", "LU1"};
        QTest::newRow("empty file") << "" << QStringList{};
    }
    void items() {
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        QCOMPARE(ChartFiles::parseItems(text, "M1.PNT"), items);
    }

    void malformedTextIsRefused_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("where");
        QTest::newRow("text after a closing quote") << "header\r\n\"LU1 Zhongfu\" x\r\n"
                                                    << "M1.PNT, line 2:";
        QTest::newRow("a quote not closed at the end") << "header\r\n\"LU1"
                                                       << "M1.PNT, line 2:";
        QTest::newRow("only a quote") << "\""
                                      << "M1.PNT, line 1:";
        QTest::newRow("a quote not closed on its line") << "\"LU1\r\nZhongfu\""
                                                        << "M1.PNT, line 1:";
        QTest::newRow("after blank lines") << "a\n\n\nb,\"c\"d"
                                           << "M1.PNT, line 4:";
    }
    void malformedTextIsRefused() {
        QFETCH(QString, text);
        QFETCH(QString, where);
        QString description;
        QCOMPARE(refusal([&] { ChartFiles::parseItems(text, "M1.PNT"); }, &description),
                 long(ChartFiles::BadFileFormat));
        QVERIFY2(description.startsWith(where), qPrintable(description));
    }

    void coordinatesInTwips_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("twips");
        QTest::newRow("whole pixels") << "20" << 300;
        QTest::newRow("12.5 rounds to the even 188") << "12.5" << 188;
        QTest::newRow("13.5 rounds to the even 202") << "13.5" << 202;
        QTest::newRow("0.1 rounds to the even 2") << "0.1" << 2;
        QTest::newRow("blanks trimmed") << "  40  " << 600;
        QTest::newRow("the leading number of the text") << "7px" << 105;
        QTest::newRow("not a number") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("a sign") << "-2" << -30;
        QTest::newRow("no leading digit") << ".5" << 8;
        QTest::newRow("an exponent") << "1.2e2" << 1800;
        QTest::newRow("the largest that fits") << "2184.4" << 32766;
    }
    void coordinatesInTwips() {
        QFETCH(QString, item);
        QFETCH(int, twips);
        QCOMPARE(int(ChartFiles::coordinateTwips(item)), twips);
    }

    void aCoordinateBeyond16BitsIsRefused() {
        QCOMPARE(refusal([] { ChartFiles::coordinateTwips("2184.5"); }), long(ChartFiles::Overflow));
        QCOMPARE(refusal([] { ChartFiles::coordinateTwips("-99999"); }), long(ChartFiles::Overflow));
    }

    void coordinateFile() {
        QTemporaryDir dir;
        // Meridian 3 with 20 items gives 10 points.
        QByteArray bytes;
        for (int i = 1; i <= 20; ++i)
            bytes += QByteArray::number(i * 3) + "\r\n";
        write(dir, "M3.Dat", bytes);
        const ChartFiles::ChartCoordinates c = ChartFiles::readCoordinates(path(dir, "M3.Dat"));
        QCOMPARE(c.count, 10);
        QCOMPARE(c.x[1], qint16(3 * 15));
        QCOMPARE(c.y[1], qint16(6 * 15));
        QCOMPARE(c.y[10], qint16(60 * 15));
        QCOMPARE(c.x[11], qint16(0));
        QCOMPARE(c.x[0], qint16(0));
        // One point written on one line or on two.
        write(dir, "a.Dat", "12.5,40\r\n");
        write(dir, "b.Dat", "12.5\n40\n");
        const auto a = ChartFiles::readCoordinates(path(dir, "a.Dat"));
        const auto b = ChartFiles::readCoordinates(path(dir, "b.Dat"));
        QCOMPARE(a.count, 1);
        QCOMPARE(b.count, 1);
        QCOMPARE(a.x[1], b.x[1]);
        QCOMPARE(a.y[1], b.y[1]);
        QCOMPARE(a.x[1], qint16(188));
    }

    void coordinateFilesRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<long>("number");
        QByteArray hundred, hundredAndOne;
        for (int i = 1; i <= 100; ++i)
            hundred += "1,2\r\n";
        hundredAndOne = hundred + "3,4\r\n";
        QTest::newRow("a last x without its y")
            << QByteArray("10,20\r\n30\r\n") << long(ChartFiles::BadFileFormat);
        QTest::newRow("101 points") << hundredAndOne << long(ChartFiles::SubscriptOutOfRange);
        QTest::newRow("100 points fit") << hundred << 0L;
        QTest::newRow("text after a quote")
            << QByteArray("\"10\"0,20\r\n") << long(ChartFiles::BadFileFormat);
        QTest::newRow("a value beyond the chart") << QByteArray("10,99999\r\n") << long(ChartFiles::Overflow);
    }
    void coordinateFilesRefused() {
        QFETCH(QByteArray, bytes);
        QFETCH(long, number);
        QTemporaryDir dir;
        write(dir, "M1.Dat", bytes);
        QCOMPARE(refusal([&] { ChartFiles::readCoordinates(path(dir, "M1.Dat")); }), number);
    }

    void pointLists_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("lastIndex");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<long>("number");
        QByteArray full = "header\r\n";
        for (int i = 1; i <= 60; ++i)
            full += "P" + QByteArray::number(i) + " Name\r\n";
        QTest::newRow("only the header")
            << QByteArray("Lung Meridian\r\n") << 200 << QStringList{"Lung Meridian"} << 0L;
        QTest::newRow("entries in order")
            << QByteArray("Lung Meridian\r\nLU1 Zhongfu\r\n\"LU7 Lieque, Broken Sequence\"\r\n") << 200
            << QStringList{"Lung Meridian", "LU1 Zhongfu", "LU7 Lieque, Broken Sequence"} << 0L;
        QTest::newRow("as many entries as kept") << full << 60 << QStringList{} << 0L;
        QTest::newRow("one entry more than kept")
            << full + "P61 Name\r\n"
            << 60 << QStringList{} << long(ChartFiles::SubscriptOutOfRange);
        QTest::newRow("no header") << QByteArray("\r\n\r\n") << 200 << QStringList{}
                                   << long(ChartFiles::BadFileFormat);
        QTest::newRow("malformed") << QByteArray("header\r\n\"LU1") << 200 << QStringList{}
                                   << long(ChartFiles::BadFileFormat);
    }
    void pointLists() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, lastIndex);
        QFETCH(QStringList, items);
        QFETCH(long, number);
        QTemporaryDir dir;
        write(dir, "M1.PNT", bytes);
        QStringList read;
        QCOMPARE(refusal([&] { read = ChartFiles::readPointList(path(dir, "M1.PNT"), lastIndex); }), number);
        if (number == 0 && !items.isEmpty()) QCOMPARE(read, items);
        if (number == 0 && items.isEmpty()) QCOMPARE(read.size(), lastIndex + 1);
    }

    void filesAreFoundWithoutRegardToCase() {
        QTemporaryDir dir;
        write(dir, "m12.pnt", "Liver Meridian\r\nLR1 Dadun\r\n");
        QCOMPARE(ChartFiles::readPointList(path(dir, ChartFiles::meridianPointListName(12))),
                 (QStringList{"Liver Meridian", "LR1 Dadun"}));
        QCOMPARE(ChartFiles::meridianPointListName(3), QString("M3.PNT"));
        QCOMPARE(ChartFiles::meridianCoordinateName(14), QString("M14.Dat"));
        QCOMPARE(refusal([&] { ChartFiles::readPointList(path(dir, "M1.PNT")); }), 53L);
        QCOMPARE(refusal([&] { ChartFiles::readCoordinates(path(dir, "M1.Dat")); }), 53L);
    }
};

QTEST_GUILESS_MAIN(TestChartFiles)
#include "test_chart_files.moc"
