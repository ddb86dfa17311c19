// The herb grid's layout and click rules, and the grammar of a dosage.
#include "herbs/herb_grid.h"
#include "support/test_support.h"

#include <QTest>

namespace {
using G = HerbPrescriptionGrid;

// The fields go in column order: mark, Latin, Pin Yin, function, range, dosage. The Pin Yin name
// is made from the Latin one, so herb("Radix Alpha") has "Radix Alpha py" in column 2 and a whole
// row can be foretold from one name.
HerbGridRow herb(const QString& latin, const QString& mark = {}, const QString& dosage = {}) {
    return {mark, latin, latin + " py", "function", "3-9g", dosage};
}

// Joins the cells with bars, so one comparison covers a whole row and an empty cell still shows
// its place: six empty cells read as five bars.
QString rowText(const G& g, int row) {
    QStringList cells;
    for (int c = 0; c < G::kColumns; ++c)
        cells << g.TextMatrix(row, c);
    return cells.join('|');
}
} // namespace

class TestHerbGrid : public QObject {
    Q_OBJECT

  private slots:
    void layoutKeepsOneEmptyLastRow() {
        G g;
        // The row count is the header plus the herbs plus the empty last row: 2 with no herb, 4
        // with two, 5 after one more.
        QCOMPARE(g.Rows(), 2);
        QCOMPARE(rowText(g, 0), QString("|Herb |Chinese Name |Function|Range of Dosage|Dosage(g)"));
        g.setHerbs({herb("Radix Alpha"), herb("Radix Beta")});
        QCOMPARE(g.Rows(), 4);
        // The herb picker's way: one more row, written before the empty last row.
        g.addHerb(herb("Semen Gamma", "**"));
        QCOMPARE(g.Rows(), 5);
        // Row 3 was the empty row until now. The added herb takes its place and keeps the mark it
        // came with, and the empty row moves down to 4.
        QCOMPARE(rowText(g, 3), QString("**|Semen Gamma|Semen Gamma py|function|3-9g|"));
        QCOMPARE(rowText(g, 4), QString("|||||"));
        // The empty row and the header are never written.
        g.setTextMatrix(4, G::LatinColumn, "Stray");
        g.setTextMatrix(0, G::MarkColumn, "**");
        QCOMPARE(rowText(g, 4), QString("|||||"));
        QCOMPARE(g.TextMatrix(0, G::MarkColumn), QString());
        g.clear();
        QCOMPARE(g.Rows(), 2);
    }

    void clickRules_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<QString>("markAfter");
        QTest::addColumn<QString>("dosageAfter");
        QTest::addColumn<int>("result");
        const QString m = "**";
        // The results go through the table as int, so HerbClick needs no metatype declaration to
        // be a column.
        const int nothing = int(HerbClick::Nothing), marks = int(HerbClick::Marked),
                  unmarks = int(HerbClick::Unmarked), dosage = int(HerbClick::Dosage);
        QTest::newRow("mark column, unmarked") << 0 << false << m << "" << marks;
        QTest::newRow("mark column, marked: unmarked, dosage gone") << 0 << true << ""
                                                                    << "" << unmarks;
        QTest::newRow("Latin name, unmarked") << 1 << false << m << "" << marks;
        QTest::newRow("Latin name, marked") << 1 << true << ""
                                            << "" << unmarks;
        QTest::newRow("Pin Yin name, unmarked") << 2 << false << ""
                                                << "" << nothing;
        // The Pin Yin name does not act as the Latin one does: a click there leaves mark and
        // dosage alone in either state.
        QTest::newRow("Pin Yin name, marked") << 2 << true << m << "10" << nothing;
        QTest::newRow("function, marked") << 3 << true << m << "10" << nothing;
        QTest::newRow("range, unmarked") << 4 << false << ""
                                         << "" << nothing;
        QTest::newRow("dosage, unmarked") << 5 << false << ""
                                          << "" << nothing;
        // The click only reports that the dosage cell was hit; the mark and the 10 stay as they
        // were.
        QTest::newRow("dosage, marked: the dosage entry") << 5 << true << m << "10" << dosage;
    }
    void clickRules() {
        QFETCH(int, column);
        QFETCH(bool, marked);
        QFETCH(QString, markAfter);
        QFETCH(QString, dosageAfter);
        QFETCH(int, result);
        G g;
        // Row 2 is the herb clicked, below the header and Radix Alpha. When marked it starts with
        // the dosage 10, so a kept dosage can be told from an erased one.
        g.setHerbs({herb("Radix Alpha"), marked ? herb("Radix Beta", "**", "10") : herb("Radix Beta")});
        QCOMPARE(int(g.click(2, column)), result);
        QCOMPARE(g.TextMatrix(2, G::MarkColumn), markAfter);
        QCOMPARE(g.TextMatrix(2, G::DosageColumn), dosageAfter);
        // The other herb is untouched.
        QCOMPARE(rowText(g, 1), QString("|Radix Alpha|Radix Alpha py|function|3-9g|"));
        // Marking again after an unmark gives a herb without a dosage.
        if (result == int(HerbClick::Unmarked)) {
            // The first click must have erased the 10, not just hidden it, or it would come back
            // with the mark.
            QCOMPARE(int(g.click(2, column)), int(HerbClick::Marked));
            QCOMPARE(g.TextMatrix(2, G::DosageColumn), QString());
        }
    }

    void clicksOutsideTheHerbRowsChangeNothing() {
        G g;
        g.setHerbs({herb("Radix Alpha", "**", "6")});
        for (int column = 0; column < G::kColumns; ++column) {
            QCOMPARE(int(g.click(0, column)), int(HerbClick::Nothing));
            QCOMPARE(int(g.click(g.lastRow(), column)), int(HerbClick::Nothing));
        }
        QCOMPARE(rowText(g, 1), QString("**|Radix Alpha|Radix Alpha py|function|3-9g|6"));
        QCOMPARE(rowText(g, 2), QString("|||||"));
    }

    // A dosage as the dosage entry takes it, and the form the grid keeps (empty: refused).
    void dosageGrammar_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        auto row = [](const char* name, const char* locale, const QString& text, const QString& kept) {
            QTest::newRow(name) << locale << text << kept;
        };
        row("whole grams", "en_US", "10", "10");
        row("zero", "en_US", "0", "0");
        row("decimal", "en_US", "7.5", "7.5");
        row("trailing zero kept", "en_US", "7.50", "7.50");
        // Five characters are the limit, and the point counts as one: 12345 passes, 1234.5 has six
        // and is refused.
        row("five digits", "en_US", "12345", "12345");
        row("six characters", "en_US", "123456", "");
        row("six with a point", "en_US", "1234.5", "");
        row("empty", "en_US", "", "");
        row("sign", "en_US", "-3", "");
        row("plus", "en_US", "+3", "");
        row("exponent", "en_US", "1e2", "");
        row("leading blank", "en_US", " 5", "");
        row("trailing blank", "en_US", "5 ", "");
        row("no digits before the point", "en_US", ".5", "");
        row("no digits after the point", "en_US", "5.", "");
        row("comma where the point is the decimal separator", "en_US", "1,5", "");
        row("two points", "en_US", "1.2.3", "");
        row("letters", "en_US", "ten", "");
        // U+0663 is a digit to QChar::isDigit(), so a check built on that would let it through.
        row("other digits", "en_US", QString::fromUtf8("\u0663"), "");
        row("decimal comma", "de_DE", "7,50", "7.50");
        row("decimal point where the comma is the separator", "de_DE", "7.5", "7.5");
        // Where the comma is the decimal separator, a point before three digits could group
        // thousands, so 1.125 might mean 1125 and is refused. 7.5 has one digit after the point
        // and 0.125 starts with a nought, so neither can be read that way.
        row("a point before three digits there", "de_DE", "1.125", "");
        row("a comma before three digits", "de_DE", "1,125", "1.125");
        row("a point after a nought, no thousand", "de_DE", "0.125", "0.125");
        row("no digits before the comma", "de_DE", ",5", "");
        row("two commas", "fr_FR", "1,2,3", "");
    }
    void dosageGrammar() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QString, kept);
        // TypedDosage() gets only the text, so the locale has to be set before the call. A refusal
        // comes back without a value and becomes the empty string the table expects.
        LocaleScope scope(locale);
        QCOMPARE(TypedDosage(text).value_or(QString()), kept);
    }
};

QTEST_MAIN(TestHerbGrid)
#include "test_herb_grid.moc"
