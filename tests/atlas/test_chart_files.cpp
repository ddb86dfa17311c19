// The chart files: the item syntax, point lists, coordinates in twips, a chart's two files read
// together, and damaged or missing files refused whole with a description that names them.
#include "atlas/chart_files.h"
#include "atlas/chart_points.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The bytes land in the test's own temporary directory under exactly the given name, so its letter
// case is part of what a test sets up. QVERIFY needs a function that returns void, which is why
// nothing is returned here.
void write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile f(QDir(dir.path()).filePath(name));
    // Without QIODevice::Text no line end is translated on the way to disk, so a row with CRLF, LF
    // or stray control bytes is read back byte for byte.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Used both for the call under test and for the path expected inside a description, so the two
// agree on how the file's name is spelled.
QString path(const QTemporaryDir& dir, const QString& name) {
    return ChartFiles::chartFilePath(dir.path(), name);
}

// Starts with a blank because it is appended to a finished sentence. Descriptions of refused chart
// files end with it; those thrown by parseItems on bare text are only checked at their start.
const QString kRestore = QStringLiteral(" Installing the program again restores its chart files.");

// Turns a throwing read into a number that QCOMPARE can check: the AppError's number when the read
// is refused, 0 when it returns normally. On 0 the description is left untouched, and an exception
// of another type passes through and fails the test.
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

// Qt Test runs a slot once for each row of the slot with the same name plus "_data", and QFETCH
// takes the row's values by column name. Tests that need files create their own QTemporaryDir, so
// no state passes from one row or test to the next.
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
        // A comma and a line end separate items alike, and the result is one flat list: nothing in
        // it tells that 30 and 40 stood on different lines.
        QTest::newRow("commas on a line") << "12,30\r\n40, 55" << QStringList{"12", "30", "40", "55"};
        QTest::newRow("blanks around an item")
            << "   LU1 Zhongfu   ,\t 7 " << QStringList{"LU1 Zhongfu", "7"};
        QTest::newRow("a comma inside quotes") << "\"LU7 Lieque, Broken Sequence\"\r\nLU8 Jingqu"
                                               << QStringList{"LU7 Lieque, Broken Sequence", "LU8 Jingqu"};
        // Only the blanks outside the quotes are trimmed; the two on each side of LU1 belong to
        // the item.
        QTest::newRow("blanks inside quotes stay") << "  \"  LU1  \"  ,b" << QStringList{"  LU1  ", "b"};
        // Quotes make an empty item count even when it is alone on its line, where a blank line
        // would give none.
        QTest::newRow("an empty quoted item") << "\"\"\r\nb" << QStringList{"", "b"};
        // A line of blanks only counts as a blank line, so it cannot shift the index of the
        // entries after it.
        QTest::newRow("blank lines hold no item") << "\r\nheader\r\n\r\n   \r\nLU1 Zhongfu\r\n\r\n\r\n"
                                                  << QStringList{"header", "LU1 Zhongfu"};
        // Once a line holds a comma, each side of it is an item: "a,,b" gives three and "c," gives
        // two, the last one empty.
        QTest::newRow("empty items between commas") << "a,,b\r\nc," << QStringList{"a", "", "b", "c", ""};
        // A quote opens a quoted item only as its first character; further in, it is kept as it
        // stands and needs no partner.
        QTest::newRow("a quote inside an item is text")
            << "Gongsun(SP4) 5\"" << QStringList{"Gongsun(SP4) 5\""};
        // The text is already decoded here, so the mark arrives as the single character U+FEFF and
        // must not become part of the header.
        QTest::newRow("byte-order mark")
            << QString(QChar(0xFEFF)) + "header\r\nLU1" << QStringList{"header", "LU1"};
        // No text means no items, not one empty item; the file readers' "is empty" refusals are
        // tested further down.
        QTest::newRow("empty file") << "" << QStringList{};
    }
    void items() {
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        // The name is only there for error descriptions; the text comes from the first argument
        // and no file is opened.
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
        // BadFileFormat is cast to long because QCOMPARE wants both sides to have the same type as
        // refusal's result.
        QCOMPARE(refusal([&] { ChartFiles::parseItems(text, "M1.PNT"); }, &description),
                 long(ChartFiles::BadFileFormat));
        // Only the file name and line are pinned here; the full wording is checked in the tests
        // that read files. On failure the actual description is printed.
        QVERIFY2(description.startsWith(where), qPrintable(description));
    }

    void coordinatesInTwips_data() {
        QTest::addColumn<QString>("item");
        // -1 can stand for "no value" because negative positions are refused, so no accepted item
        // ever yields it.
        QTest::addColumn<int>("twips"); // -1: not a position on the chart
        QTest::newRow("whole pixels") << "20" << 300;
        // A pixel is 15 twips, and an exact half goes to the even neighbour: 12.5 * 15 = 187.5
        // becomes 188.
        QTest::newRow("12.5 rounds to the even 188") << "12.5" << 188;
        // 13.5 * 15 = 202.5 goes down to 202; rounding halves up would give 203, so this row tells
        // the two rules apart.
        QTest::newRow("13.5 rounds to the even 202") << "13.5" << 202;
        QTest::newRow("0.1 rounds to the even 2") << "0.1" << 2;
        QTest::newRow("blanks trimmed") << "  40  " << 600;
        QTest::newRow("no leading digit") << ".5" << 8;
        // 2184.4 * 15 = 32766, just below 32767, the largest qint16.
        QTest::newRow("the largest that fits") << "2184.4" << 32766;
        // 2184.5 * 15 = 32767.5, whose even neighbour 32768 no longer fits a qint16. The item is
        // refused rather than wrapped or clamped.
        QTest::newRow("beyond 16 bits") << "2184.5" << -1;
        QTest::newRow("a number followed by text") << "7px" << -1;
        QTest::newRow("not a number") << "abc" << -1;
        QTest::newRow("empty") << "" << -1;
        // -2 * 15 = -30 would fit a qint16, so this refusal is a rule about positions and not a
        // matter of range.
        QTest::newRow("left of the picture") << "-2" << -1;
    }
    void coordinatesInTwips() {
        QFETCH(QString, item);
        QFETCH(int, twips);
        const std::optional<qint16> read = ChartFiles::coordinateTwips(item);
        QCOMPARE(read ? int(*read) : -1, twips);
    }

    void coordinateFile() {
        QTemporaryDir dir;
        // Meridian 3 with 20 items gives 10 points.
        QByteArray bytes;
        // The items are 3, 6, 9 up to 60, one a line. Read in pairs, point i gets x = 3 * (2i - 1)
        // and y = 6i, so point 1 is (3, 6) and point 10 is (57, 60).
        for (int i = 1; i <= 20; ++i)
            bytes += QByteArray::number(i * 3) + "\r\n";
        write(dir, "M3.Dat", bytes);
        const ChartFiles::ChartCoordinates c = ChartFiles::readCoordinates(path(dir, "M3.Dat"));
        QCOMPARE(c.count, 10);
        QCOMPARE(c.x[1], qint16(3 * 15));
        QCOMPARE(c.y[1], qint16(6 * 15));
        QCOMPARE(c.y[10], qint16(60 * 15));
        // Points are numbered from 1. Slot 0 and the slots after count hold 0, so a caller must go
        // by count and not by the values.
        QCOMPARE(c.x[11], qint16(0));
        QCOMPARE(c.x[0], qint16(0));
        // One point written on one line or on two.
        write(dir, "a.Dat", "12.5,40\r\n");
        write(dir, "b.Dat", "12.5\n40\n");
        const auto a = ChartFiles::readCoordinates(path(dir, "a.Dat"));
        const auto b = ChartFiles::readCoordinates(path(dir, "b.Dat"));
        QCOMPARE(a.count, 1);
        QCOMPARE(b.count, 1);
        // Pairing follows the order of the items, not the lines, so both spellings give the same
        // point.
        QCOMPARE(a.x[1], b.x[1]);
        QCOMPARE(a.y[1], b.y[1]);
        QCOMPARE(a.x[1], qint16(188));
    }

    // A damaged coordinate file is refused whole, with a description that names it and says what
    // is wrong; "%1" stands for the file's path.
    void coordinateFilesRefused_data() {
        QTest::addColumn<QByteArray>("bytes"); // a null array: no file
        QTest::addColumn<long>("number");
        QTest::addColumn<QString>("description");
        QByteArray hundred;
        for (int i = 1; i <= 100; ++i)
            hundred += "1,2\r\n";
        const QByteArray hundredAndOne = hundred + "3,4\r\n";
        // The limit is inclusive: 200 items make 100 points and are accepted.
        QTest::newRow("100 points fit") << hundred << 0L << QString();
        QTest::newRow("missing") << QByteArray() << 53L << "The file %1 is missing.";
        // QByteArray("") is empty but not null, so a file of zero bytes is written; only the null
        // array of the row above leaves the file out.
        QTest::newRow("empty") << QByteArray("") << 321L << "The file %1 is empty.";
        QTest::newRow("only blank lines") << QByteArray("\r\n  \r\n") << 321L << "The file %1 is empty.";
        QTest::newRow("binary junk") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << 321L
                                     << "The file %1 is damaged: line 1 holds characters that are not text.";
        QTest::newRow("bytes that are not UTF-8")
            << QByteArray("10,20\r\n3\xff,4\r\n") << 321L
            << "The file %1 is damaged: line 2 holds characters that are not text.";
        // The last character is the letter O, not a zero. The description quotes the item as it
        // stands in the file.
        QTest::newRow("a value that is not a number") << QByteArray("10,20\r\n30,4O\r\n") << 321L
                                                      << "The file %1 is damaged: line 2 holds \"4O\" where "
                                                         "a position in pixels on the chart should stand.";
        // The comma makes an empty first item, which is refused instead of being read as 0 or
        // skipped; skipping it would shift every later x and y by one.
        QTest::newRow("an empty value")
            << QByteArray("10,20\r\n,40\r\n") << 321L
            << "The file %1 is damaged: line 2 holds \"\" where a position in pixels "
               "on the chart should stand.";
        QTest::newRow("a negative value")
            << QByteArray("10,-20\r\n") << 321L
            << "The file %1 is damaged: line 1 holds \"-20\" where a position in "
               "pixels on the chart should stand.";
        QTest::newRow("a value beyond the chart") << QByteArray("10,99999\r\n") << 321L
                                                  << "The file %1 is damaged: line 1 holds \"99999\" where a "
                                                     "position in pixels on the chart should stand.";
        // Three items leave the second point half done. The description names no line, as the
        // fault is in the number of items.
        QTest::newRow("a truncated line: a last x without its y")
            << QByteArray("10,20\r\n30\r\n") << 321L
            << "The file %1 is damaged: its last point has no y position.";
        // Too many points give number 9, not the 321 of the other damaged files, so a caller can
        // tell the two apart.
        QTest::newRow("101 points") << hundredAndOne << 9L
                                    << "The file %1 is damaged: it places more than 100 points.";
        QTest::newRow("text after a quote")
            << QByteArray("10,20\r\n\"10\"0,20\r\n") << 321L
            << "The file %1 is damaged: on line 2, text after a closing quote.";
    }
    void coordinateFilesRefused() {
        QFETCH(QByteArray, bytes);
        QFETCH(long, number);
        QFETCH(QString, description);
        QTemporaryDir dir;
        // isNull, not isEmpty: an empty but non-null array must still produce a file.
        if (!bytes.isNull()) write(dir, "M1.Dat", bytes);
        QString said;
        QCOMPARE(refusal([&] { ChartFiles::readCoordinates(path(dir, "M1.Dat")); }, &said), number);
        // Accepted rows have no description to compare. For the others the whole text must match,
        // including the path and the closing sentence.
        if (number) QCOMPARE(said, description.arg(path(dir, "M1.Dat")) + kRestore);
    }

    // A point list is taken whole when every entry is a code of its kind, a blank and a name, and
    // refused whole otherwise; "%1" stands for the file's path.
    void pointLists_data() {
        QTest::addColumn<QByteArray>("bytes"); // a null array: no file
        // The kind travels through the table as an int and is cast back to PointCodes for the
        // call.
        QTest::addColumn<int>("codes");        // ChartFiles::PointCodes
        QTest::addColumn<int>("lastIndex");
        QTest::addColumn<QStringList>("items"); // empty: lastIndex + 1 items
        QTest::addColumn<long>("number");
        QTest::addColumn<QString>("description");
        const int body = int(ChartFiles::PointCodes::Body), ear = int(ChartFiles::PointCodes::Ear);
        // A header and 60 entries, LU1 to LU60, shared by the row that just fits and the one that
        // is one too long. Only the form of a code counts: the meridian itself has far fewer
        // points.
        QByteArray full = "header\r\n";
        for (int i = 1; i <= 60; ++i)
            full += "LU" + QByteArray::number(i) + " Name\r\n";
        // The header is item 0, so a list without entries is still complete.
        QTest::newRow("only the header") << QByteArray("Lung Meridian\r\n") << body << 200
                                         << QStringList{"Lung Meridian"} << 0L << QString();
        // Quotes are removed, but the entry is otherwise kept as written: a code in small letters
        // is accepted, and "lu8" is neither raised to capitals nor are its three blanks reduced to
        // one.
        QTest::newRow("entries in order")
            << QByteArray(
                   "Lung Meridian\r\nLU1 Zhongfu\r\n\"LU7 Lieque, Broken Sequence\"\r\nlu8   Jingqu\r\n")
            << body << 200
            << QStringList{"Lung Meridian", "LU1 Zhongfu", "LU7 Lieque, Broken Sequence", "lu8   Jingqu"}
            << 0L << QString();
        // One entry for each accepted prefix apart from LU, which other rows cover. The last shows
        // that a name may hold blanks and brackets.
        QTest::newRow("every meridian and the extra points")
            << QByteArray("All\r\nLI4 Hegu\r\nST36 Zusanli\r\nSP6 Sanyinjiao\r\nHT7 Shenmen\r\nSI3 Houxi\r\n"
                          "BL67 Zhiyin\r\nKI1 Yongquan\r\nPC6 Neiguan\r\nSJ5 Waiguan\r\nGB20 Fengchi\r\n"
                          "LR3 Taichong\r\nDU20 Baihui\r\nRN12 Zhongwan\r\nEX12 Sifeng (Four Seams)\r\n")
            << body << 370 << QStringList{} << 0L << QString();
        QTest::newRow("ear entries") << QByteArray(
                                            "Auricular Points\r\nMA-HX1 Ear Centre\r\nMA-TF1 Shenmen\r\n")
                                     << ear << 200
                                     << QStringList{"Auricular Points", "MA-HX1 Ear Centre", "MA-TF1 Shenmen"}
                                     << 0L << QString();
        // lastIndex is the highest index, not the number of items: with 60, the header at 0 and
        // entries 1 to 60 fit, 61 items in all.
        QTest::newRow("as many entries as kept") << full << body << 60 << QStringList{} << 0L << QString();

        QTest::newRow("missing") << QByteArray() << body << 200 << QStringList{} << 53L
                                 << "The file %1 is missing.";
        QTest::newRow("empty") << QByteArray("") << body << 200 << QStringList{} << 321L
                               << "The file %1 is empty.";
        QTest::newRow("no header") << QByteArray("\r\n\r\n") << body << 200 << QStringList{} << 321L
                                   << "The file %1 is empty.";
        // E is written as \x45 because a hex escape takes in every hex digit that follows, so
        // "\x7fE" would be read as one escape. The length, 15, keeps the zeros and the text after
        // them.
        QTest::newRow("binary junk") << QByteArray("\x7f\x45LF\x02\x01\x01\0\0\0LU1 x", 15) << body << 200
                                     << QStringList{} << 321L
                                     << "The file %1 is damaged: line 1 holds characters that are not text.";
        QTest::newRow("junk after good entries")
            << QByteArray("Lung\r\nLU1 Zhongfu\r\nLU2 Yun\x01\x02men\r\n") << body << 200 << QStringList{}
            << 321L << "The file %1 is damaged: line 3 holds characters that are not text.";
        QTest::newRow("a truncated line: a code without its name")
            << QByteArray("Lung\r\nLU1 Zhongfu\r\nLU2\r\n") << body << 200 << QStringList{} << 321L
            << "The file %1 is damaged: line 3 holds \"LU2\" where a point's code and name should stand.";
        QTest::newRow("a truncated line: a code cut short")
            << QByteArray("Lung\r\nLU1 Zhongfu\r\nL") << body << 200 << QStringList{} << 321L
            << "The file %1 is damaged: line 3 holds \"L\" where a point's code and name should stand.";
        QTest::newRow("a quote not closed")
            << QByteArray("Lung\r\n\"LU1 Zhongfu") << body << 200 << QStringList{} << 321L
            << "The file %1 is damaged: on line 2, a quoted item is not closed.";
        // The form is right, two letters and a number, but the letters must also be a known
        // prefix.
        QTest::newRow("a code of no meridian")
            << QByteArray("Lung\r\nXY1 Zhongfu\r\n") << body << 200 << QStringList{} << 321L
            << "The file %1 is damaged: line 2 holds \"XY1 Zhongfu\" where a "
               "point's code and name should stand.";
        QTest::newRow("a code without its number")
            << QByteArray("Lung\r\nLU Zhongfu\r\n") << body << 200 << QStringList{} << 321L
            << "The file %1 is damaged: line 2 holds \"LU Zhongfu\" where a point's code and name should "
               "stand.";
        QTest::newRow("a number with a leading zero")
            << QByteArray("Lung\r\nLU01 Zhongfu\r\n") << body << 200 << QStringList{} << 321L
            << "The file %1 is damaged: line 2 holds \"LU01 Zhongfu\" where a point's code and name should "
               "stand.";
        QTest::newRow("a name without its code")
            << QByteArray("Lung\r\nZhongfu\r\n") << body << 200 << QStringList{} << 321L
            << "The file %1 is damaged: line 2 holds \"Zhongfu\" where a point's code and name should stand.";
        // The kind passed by the caller decides: the same entry is accepted in the ear list above.
        // The next row checks the opposite case.
        QTest::newRow("an ear code among body points")
            << QByteArray("Lung\r\nMA-HX1 Ear Centre\r\n") << body << 200 << QStringList{} << 321L
            << "The file %1 is damaged: line 2 holds \"MA-HX1 Ear Centre\" where a point's code and name "
               "should "
               "stand.";
        QTest::newRow("a body code among ear points")
            << QByteArray("Auricular\r\nLU1 Zhongfu\r\n") << ear << 200 << QStringList{} << 321L
            << "The file %1 is damaged: line 2 holds \"LU1 Zhongfu\" where a point's code and name should "
               "stand.";
        // The description quotes the first 40 characters, up to "code", and then adds three dots,
        // so a damaged file cannot fill the message with one long line.
        QTest::newRow("a long item is cut short in the message")
            << QByteArray("Lung\r\nThis line is far too long to be the code of any point at all\r\n") << body
            << 200 << QStringList{} << 321L
            << "The file %1 is damaged: line 2 holds \"This line is far too long to be the code...\" where a "
               "point's code and name should stand.";
        // 61 entries against a lastIndex of 60: the list is refused as a whole, not cut to the
        // first 60.
        QTest::newRow("one entry more than kept")
            << full + "LU61 Name\r\n"
            << body << 60 << QStringList{} << 9L << "The file %1 is damaged: it lists more than 60 points.";
    }
    void pointLists() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, codes);
        QFETCH(int, lastIndex);
        QFETCH(QStringList, items);
        QFETCH(long, number);
        QFETCH(QString, description);
        QTemporaryDir dir;
        if (!bytes.isNull()) write(dir, "M1.PNT", bytes);
        QStringList read;
        QString said;
        QCOMPARE(refusal(
                     [&] {
                         read = ChartFiles::readPointList(path(dir, "M1.PNT"), ChartFiles::PointCodes(codes),
                                                          lastIndex);
                     },
                     &said),
                 number);
        if (number) QCOMPARE(said, description.arg(path(dir, "M1.PNT")) + kRestore);
        if (number == 0 && !items.isEmpty()) QCOMPARE(read, items);
        // For rows that give no items, this only shows that at least one entry came after the
        // header.
        if (number == 0 && items.isEmpty()) QVERIFY(read.size() > 1);
        // When the call throws, the assignment does not take place, so read keeps its initial
        // empty value.
        if (number) QVERIFY(read.isEmpty());
    }

    // Entry i of a chart's point list names point i of its coordinate file: a list that ends early
    // leaves the points beyond it without a name, a list of more points than the chart places is
    // refused.
    void aChartsTwoFilesMatch_data() {
        QTest::addColumn<QByteArray>("names");
        QTest::addColumn<QByteArray>("positions");
        QTest::addColumn<QString>("secondName");  // the entry of point 2 when the chart is read
        QTest::addColumn<QString>("description"); // empty: the chart is read
        QTest::newRow("as many names as points")
            << QByteArray("Lung\r\nLU1 Zhongfu\r\nLU2 Yunmen\r\n") << QByteArray("10,20\r\n30,40\r\n")
            << "LU2 Yunmen" << QString();
        // The coordinate file sets the number of points: count stays 2, and entry(2) is an empty
        // string rather than an error.
        QTest::newRow("fewer names") << QByteArray("Lung\r\nLU1 Zhongfu\r\n")
                                     << QByteArray("10,20\r\n30,40\r\n") << QString() << QString();
        QTest::newRow("only the header")
            << QByteArray("Lung\r\n") << QByteArray("10,20\r\n30,40\r\n") << QString() << QString();
        // The header is not counted, so four lines give 3 names against 1 point. Either file may
        // be the damaged one, so the description names both.
        QTest::newRow("more names") << QByteArray("Lung\r\nLU1 Zhongfu\r\nLU2 Yunmen\r\nLU3 Tianfu\r\n")
                                    << QByteArray("10,20\r\n") << QString()
                                    << "The point list %1 names 3 points, but the coordinate file %2 places "
                                       "only 1: one of them is damaged.";
    }
    void aChartsTwoFilesMatch() {
        QFETCH(QByteArray, names);
        QFETCH(QByteArray, positions);
        QFETCH(QString, secondName);
        QFETCH(QString, description);
        QTemporaryDir dir;
        write(dir, "M1.PNT", names);
        write(dir, "M1.Dat", positions);
        QString said;
        ChartPoints read;
        // The names are passed in small letters while the files on disk are M1.Dat and M1.PNT, so
        // both must be found without regard to case. The coordinate file comes first, the point
        // list second.
        const long number = refusal(
            [&] { read = ReadChartPoints(dir.path(), "m1.dat", "m1.pnt", ChartFiles::PointCodes::Body); },
            &said);
        if (description.isEmpty()) {
            QCOMPARE(number, 0L);
            QCOMPARE(read.count(), 2);
            QCOMPARE(read.entry(2), secondName);
            // The accepted rows all place point 2 at 30,40 pixels, which in twips is 30 * 15 = 450
            // and 40 * 15 = 600.
            QCOMPARE(read.position(2), QPoint(450, 600));
        } else {
            QCOMPARE(number, long(ChartFiles::BadFileFormat));
            // %1 is the point list and %2 the coordinate file. Passing both to one arg call fills
            // them in a single pass, so a percent sign in the first path is not taken for a
            // placeholder.
            QCOMPARE(said, description.arg(path(dir, "M1.PNT"), path(dir, "M1.Dat")) + kRestore);
        }
    }

    void filesAreFoundWithoutRegardToCase() {
        QTemporaryDir dir;
        write(dir, "m12.pnt", "Liver Meridian\r\nLR1 Dadun\r\n");
        // The file is written as m12.pnt and looked up by the built name in capitals. The extra
        // parentheses around the expected list keep the macro from splitting it at its comma.
        QCOMPARE(ChartFiles::readPointList(path(dir, ChartFiles::meridianPointListName(12)),
                                           ChartFiles::PointCodes::Body),
                 (QStringList{"Liver Meridian", "LR1 Dadun"}));
        QCOMPARE(ChartFiles::meridianPointListName(3), QString("M3.PNT"));
        QCOMPARE(ChartFiles::meridianCoordinateName(14), QString("M14.Dat"));
    }

    // The fixed text stays as it stands; each fault follows it in a paragraph of its own.
    void theMessageNamesWhatIsWrong() {
        // Without faults nothing is appended, not even a line end. The blank at the start of the
        // text and the one before the "!" belong to it.
        QCOMPARE(ChartFiles::MeridianDataMissingMessage({}),
                 QString(" Meridian Data not Found !\r\n\r\n Check Your System Integrity."));
        // Each fault is preceded by an empty line, "\r\n\r\n", and nothing follows the last one.
        QCOMPARE(ChartFiles::MeridianDataMissingMessage(
                     {"The picture M4.JPG is not in idat.mdb.", "The file x is empty."}),
                 QString(" Meridian Data not Found !\r\n\r\n Check Your System Integrity.\r\n\r\n"
                         "The picture M4.JPG is not in idat.mdb.\r\n\r\nThe file x is empty."));
    }
};

// Guiless gives the tests a QCoreApplication, which is enough as no window or picture is used. The
// moc file is included below because the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_GUILESS_MAIN(TestChartFiles)
#include "test_chart_files.moc"
