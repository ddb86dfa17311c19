// The knowledge base delivered with the program: every code a prescription names can be looked
// up, every point and herb carries its texts, the herb keywords find herbs, and the expert's
// rules are well formed and complete for every disease the expert diagnoses.
#include "atlas/chart_files.h"
#include "platform/sqlite/database.h"
#include "stores/program_folder.h"
#include "support/test_support.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// A threshold list: N followed by codes in round or square brackets.
struct Threshold {
    // The count a list asks for. ruleParts() only reads it; rulesFollowTheGrammar() checks that it
    // can be reached.
    int n = 0;
    QStringList codes;
};

// Reads the whole text as one list. With square false, "2(a,b,c)" gives n = 2 and three codes,
// while "2[a,b,c]" gives nullopt, so the caller learns which bracket was used from the call that
// succeeds.
std::optional<Threshold> threshold(const QString& text, bool square) {
    // An item may hold no comma, bracket or white space and may not be empty, so "2()", "2(a,,b)"
    // and "2(a, b)" are all refused.
    static const QRegularExpression round(QStringLiteral(R"(^(\d+)\(([^,()\[\]\s]+(?:,[^,()\[\]\s]+)*)\)$)"));
    static const QRegularExpression squared(
        QStringLiteral(R"(^(\d+)\[([^,()\[\]\s]+(?:,[^,()\[\]\s]+)*)\]$)"));
    const auto m = (square ? squared : round).match(text);
    if (!m.hasMatch()) return std::nullopt;
    // The pattern has ruled out empty items, so a plain split is enough. A number too large for
    // int becomes 0 here, which the range check on rules later reports.
    return Threshold{m.captured(1).toInt(), m.captured(2).split(u',')};
}

// The parts of a rule text, or nullopt when the text breaks the grammar of its column. Column 3
// (differentiating) allows N(codes), N[codes] and N[codes] + one separator + M(codes); the main
// rule and the prerequisite allow N(codes) only.
std::optional<std::vector<Threshold>> ruleParts(const QString& text, bool differentiating) {
    // The round form is valid in each rule column, so it is tried before the column matters.
    if (auto t = threshold(text, false)) return std::vector<Threshold>{*t};
    if (!differentiating) return std::nullopt;
    if (auto t = threshold(text, true)) return std::vector<Threshold>{*t};
    // The combined form is cut after the first "]". In "1[a,b]+2(c,d)" close is 5, so the parts
    // are "1[a,b]" and "2(c,d)", and the character at index 6 is stepped over.
    const qsizetype close = text.indexOf(u']');
    if (close < 0) return std::nullopt;
    auto bracket = threshold(text.left(close + 1), true);
    auto round = threshold(text.mid(close + 2), false);
    if (!bracket || !round) return std::nullopt;
    // The square list comes first and the round one second; the threshold check relies on this
    // order through front() and back().
    return std::vector<Threshold>{*bracket, *round};
}

// Passes when a list of faults is empty, and names them when not.
#define VERIFY_NONE(list)                                                                                    \
    do {                                                                                                     \
        const QStringList faults_ = (list);                                                                  \
        QVERIFY2(faults_.isEmpty(), qPrintable(faults_.join(QStringLiteral("; "))));                         \
    } while (false)

// Returns the first selected column as text. Many queries below select only the offending rows, so
// that the result serves directly as the list of faults.
QStringList column(db::Database& kb, const QString& sql) {
    QStringList out;
    for (const db::Row& r : kb.rows(sql))
        out << r.at(0).toString();
    return out;
}

} // namespace

// The slots share one assembled program folder and one connection. They only read, so no slot
// depends on another having run before it.
class TestSampleKnowledgeBase : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Declared after m_dir so that it is destroyed first, before the directory holding its file is
    // removed.
    db::Database m_kb;

  private slots:
    // Qt Test runs this once before the other slots. The folder has to be assembled before the
    // database in it can be opened.
    void initTestCase() {
        ProgramFolder::assemble(programFolderSource(), m_dir.path());
        m_kb.open(m_dir.filePath("basicdat.MDB"), db::Database::Mode::ReadOnly);
    }

    void everyNamedCodeIsKnown() {
        // The known codes go into sets first, because each item of each list below is looked up in
        // one of them.
        const QStringList pointList = column(m_kb, "SELECT \"1\" FROM xwxc");
        const QSet<QString> points(pointList.begin(), pointList.end());
        const QStringList earList = column(m_kb, "SELECT \"2\" FROM earpoints");
        const QSet<QString> ear(earList.begin(), earList.end());
        const QStringList herbList = column(m_kb, "SELECT \"1\" FROM zymc");
        const QSet<QString> herbs(herbList.begin(), herbList.end());
        QStringList unknown;
        // A list that names nothing is Null or empty; otherwise every item is a known code.
        auto check = [&](const QString& where, const db::Value& list, const QSet<QString>& known) {
            // Splitting an empty string would give one empty item, which would then be reported as
            // an unknown code.
            if (list.isNull() || list.toString().isEmpty()) return;
            // Items are compared as they stand, without trimming, so a space after a comma makes a
            // code unknown.
            for (const QString& code : list.toString().split(u','))
                if (!known.contains(code)) unknown << where + ": '" + code + "'";
        };
        for (const db::Row& r : m_kb.rows("SELECT \"1\", \"2\", \"3\" FROM bdcf")) {
            check("bdcf " + r.at(0).toString() + " points", r.at(1), points);
            check("bdcf " + r.at(0).toString() + " ear points", r.at(2), ear);
        }
        for (const db::Row& r : m_kb.rows("SELECT \"2\", \"7\" FROM bxcfnew"))
            check("bxcfnew " + r.at(0).toString(), r.at(1), points);
        for (const db::Row& r : m_kb.rows("SELECT \"1\", \"2\", \"3\" FROM zycf"))
            check("zycf " + r.at(0).toString() + " " + r.at(1).toString(), r.at(2), herbs);
        // Faults from all three tables are collected first, so one failing run names them
        // together.
        VERIFY_NONE(unknown);
        // A comma inside an ear code would break it in two when a prescription's list is split.
        for (const QString& code : earList)
            QVERIFY2(code.contains("MA") && !code.contains(u','), qPrintable(code));
        QVERIFY(ear.size() >= 40);
    }

    void everyPointHasItsTexts() {
        // coalesce turns Null into an empty string; without it the comparison would yield Null and
        // the row would slip through. trim makes a text of spaces count as missing.
        VERIFY_NONE(column(
            m_kb,
            "SELECT \"1\" FROM xwxc WHERE trim(coalesce(\"2\", '')) = '' OR trim(coalesce(\"3\", '')) = ''"));
        // SQLite's LIKE ignores ASCII case by default, so a code such as "ex7" is selected too and
        // then refused by the pattern below.
        const QStringList extra = column(m_kb, "SELECT \"1\" FROM xwxc WHERE \"1\" LIKE 'EX%'");
        QVERIFY(extra.size() >= 20);
        // "EX7" and "EX12" pass; "EX0" and "EX07" do not, since the number may not start with
        // zero.
        for (const QString& code : extra)
            QVERIFY2(QRegularExpression("^EX[1-9][0-9]*$").match(code).hasMatch(), qPrintable(code));
        // count(DISTINCT) leaves out Null while count(*) does not, so equal counts rule out both
        // repeated and Null codes.
        QCOMPARE(m_kb.scalar("SELECT count(DISTINCT \"1\") FROM xwxc").toInt(),
                 m_kb.scalar("SELECT count(*) FROM xwxc").toInt());
    }

    // The length limits are inclusive: a text of exactly 100 characters in column 2 passes and one
    // of 101 is reported. A code starting with "#" is reported as well.
    void herbsAreCompleteAndTellApart() {
        QVERIFY(m_kb.scalar("SELECT count(*) FROM zymc").toInt() >= 80);
        // All five columns filled, within the lengths the herb entry allows.
        VERIFY_NONE(column(
            m_kb, "SELECT \"1\" FROM zymc WHERE coalesce(\"2\", '') = '' OR coalesce(\"3\", '') = '' OR "
                  "coalesce(\"4\", '') = '' OR coalesce(\"5\", '') = '' OR length(\"2\") > 100 OR "
                  "length(\"3\") > 200 OR length(\"4\") > 20 OR length(\"5\") > 50 OR \"1\" LIKE '#%'"));
        // A name finds one herb, whatever its case.
        VERIFY_NONE(column(m_kb, "SELECT lower(\"2\") FROM zymc GROUP BY lower(\"2\") HAVING count(*) > 1"));
        // Column 5 has to be unique in the same way, and each clashing value is listed once.
        VERIFY_NONE(column(m_kb, "SELECT lower(\"5\") FROM zymc GROUP BY lower(\"5\") HAVING count(*) > 1"));
    }

    void herbKeywordsFindHerbs() {
        // Item 0 is the header.
        const QStringList keywords = ChartFiles::readItems(m_dir.filePath("hfunc.txt")).mid(1);
        QVERIFY(keywords.size() >= 15);
        QVERIFY(keywords.size() <= 50);
        // Both sides are lower-cased, so case does not matter. A keyword may match anywhere inside
        // a text, not only as a whole word.
        const QStringList functions = column(m_kb, "SELECT lower(\"3\") FROM zymc");
        QStringList unmatched;
        for (const QString& k : keywords)
            if (std::none_of(functions.begin(), functions.end(),
                             [&](const QString& fn) { return fn.contains(k.toLower()); }))
                unmatched << k;
        VERIFY_NONE(unmatched);
        // At least one keyword must itself hold a comma. The search above treats such a keyword as
        // one phrase, comma included.
        QVERIFY(
            std::any_of(keywords.begin(), keywords.end(), [](const QString& k) { return k.contains(u','); }));
    }

    // Works in two passes: it first gathers the codes each disease offers, then reads each rule
    // and holds its codes and counts against them.
    void rulesFollowTheGrammar() {
        QMap<QString, QSet<QString>> offered; // disease -> the codes it offers
        // A disease with a Null list gets no entry, so the later lookup finds an empty set and
        // reports any code its rules use.
        for (const db::Row& r : m_kb.rows("SELECT \"1\", \"2\" FROM zzfb WHERE \"2\" IS NOT NULL")) {
            const QStringList codes = r.at(1).toString().split(u',');
            offered[r.at(0).toString()] = QSet<QString>(codes.begin(), codes.end());
        }
        QStringList faults;
        for (const db::Row& r : m_kb.rows("SELECT \"1\", \"2\", \"3\", \"4\", \"5\" FROM zyfx")) {
            const QString where = "disease " + r.at(0).toString() + " '" + r.at(1).toString() + "' ";
            // col is the zero-based position in the row, so 2 stands for the database column "3".
            struct Rule {
                int col;
                bool differentiating;
            };
            for (const Rule rule : {Rule{2, true}, Rule{3, false}, Rule{4, false}}) {
                const db::Value& v = r.at(rule.col);
                if (v.isNull() || (rule.col != 4 && v.toString().isEmpty())) continue;
                // Null and empty differ in this column only. The early continue keeps an empty
                // text from being reported a second time as unreadable.
                if (rule.col == 4 && v.toString().isEmpty()) {
                    faults << where + "empty prerequisite (Null means none)";
                    continue;
                }
                const auto parts = ruleParts(v.toString(), rule.differentiating);
                if (!parts) {
                    faults << where + "cannot read '" + v.toString() + "'";
                    continue;
                }
                // Counts the codes of both lists. For "2[a,b,c]+4(d,e)" it reaches 5, so the
                // second count may lie between 2 and 5, and 4 passes where 1 or 6 would not.
                int total = 0;
                for (const Threshold& t : *parts) {
                    total += int(t.codes.size());
                    for (const QString& c : t.codes)
                        if (!offered.value(r.at(0).toString()).contains(c))
                            faults << where + "'" + c + "' is not offered";
                }
                // A threshold that no entry can reach makes the rule dead.
                if (parts->front().n < 1 || parts->front().n > parts->front().codes.size() ||
                    (parts->size() == 2 && (parts->back().n < parts->front().n || parts->back().n > total)))
                    faults << where + "threshold out of reach in '" + v.toString() + "'";
            }
        }
        VERIFY_NONE(faults);
    }

    // Checks each disease of zzfb by itself first, then runs queries across whole tables for
    // missing or ambiguous entries.
    void everyDiagnosedDiseaseIsComplete() {
        QStringList faults;
        const QStringList symptoms = column(m_kb, "SELECT \"1\" FROM zzzc1");
        const QSet<QString> known(symptoms.begin(), symptoms.end());
        for (const db::Row& r : m_kb.rows("SELECT \"1\", \"2\" FROM zzfb")) {
            const QString d = r.at(0).toString();
            const int rules = m_kb.scalar("SELECT count(*) FROM zyfx WHERE \"1\" = ?1", {r.at(0)}).toInt();
            const int syndromes =
                m_kb.scalar("SELECT count(*) FROM bxcfnew WHERE \"1\" = ?1", {r.at(0)}).toInt();
            if (rules < 1 || rules > 10)
                faults << "disease " + d + ": " + QString::number(rules) + " rule rows";
            // rowid order decides which row is first, so changing the order in which a disease's
            // rules are inserted can fail this check.
            if (m_kb.scalar("SELECT \"6\" FROM zyfx WHERE \"1\" = ?1 ORDER BY rowid LIMIT 1", {r.at(0)})
                    .toString() != "Y")
                faults << "disease " + d + ": the first rule row is not the common syndrome";
            // A Null list marks a disease that passes through without a choice of symptoms, so it
            // needs exactly one syndrome and there is nothing to split.
            if (r.at(1).isNull()) {
                if (syndromes != 1)
                    faults << "disease " + d + " passes through but has " + QString::number(syndromes) +
                                  " syndromes";
                continue;
            }
            const QStringList codes = r.at(1).toString().split(u',');
            if (codes.size() > 50)
                faults << "disease " + d + " offers " + QString::number(codes.size()) + " symptoms";
            for (const QString& c : codes)
                if (!known.contains(c)) faults << "disease " + d + " offers unknown '" + c + "'";
        }
        // Every syndrome a rule names has its treatment and its herbs; syndromes are found by name alone.
        faults << column(m_kb, "SELECT 'no treatment for ' || \"2\" FROM zyfx z WHERE NOT EXISTS "
                               "(SELECT 1 FROM bxcfnew b WHERE b.\"1\" = z.\"1\" AND b.\"2\" = z.\"2\")");
        // The cast brings both keys to text, because SQLite does not treat an integer and a text
        // value as equal without a conversion.
        faults << column(
            m_kb, "SELECT 'no herbs for ' || \"2\" FROM bxcfnew b WHERE NOT EXISTS "
                  "(SELECT 1 FROM zycf z WHERE z.\"1\" = CAST(b.\"1\" AS TEXT) AND z.\"2\" = b.\"2\")");
        // Names must be unique across all diseases, whereas the titles in the next query need to
        // differ only within one disease.
        faults << column(
            m_kb, "SELECT 'two syndromes named ' || \"2\" FROM bxcfnew GROUP BY \"2\" HAVING count(*) > 1");
        faults << column(
            m_kb, "SELECT 'two titles ' || \"3\" FROM bxcfnew GROUP BY \"1\", \"3\" HAVING count(*) > 1");
        faults << column(
            m_kb, "SELECT 'two symptoms named ' || \"2\" FROM zzzc1 GROUP BY \"2\" HAVING count(*) > 1");
        // The syndrome choice joins symptom texts with ",".
        faults << column(m_kb, "SELECT 'comma in ' || \"2\" FROM zzzc1 WHERE instr(\"2\", ',') > 0");
        faults << column(m_kb, "SELECT 'symptom group of ' || \"1\" FROM zzzc1 WHERE \"3\" NOT IN (1, 2, 3)");
        VERIFY_NONE(faults);
        // The sample has a pass-through disease and diseases the expert does not diagnose.
        QCOMPARE(m_kb.scalar("SELECT count(*) FROM zzfb WHERE \"2\" IS NULL").toInt(), 1);
        // NOT IN selects nothing if the inner list holds a Null, so a Null disease in zzfb would
        // fail this too.
        QVERIFY(m_kb.scalar("SELECT count(*) FROM jbmc WHERE \"2\" NOT IN (SELECT \"1\" FROM zzfb)").toInt() >
                0);
        QVERIFY(m_kb.scalar("SELECT count(*) FROM zzfb WHERE \"2\" IS NOT NULL").toInt() >= 8);
    }
};

// Runs with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(TestSampleKnowledgeBase)
#include "test_sample_knowledge_base.moc"
