// The herb table zymc (every herb, a herb by its code, adding a herb under a new code) and
// the herbal prescriptions of the diseases and syndromes.
#include "stores/knowledge_base.h"
#include "stores/knowledge_base_rows.h"

namespace {
using kb_rows::diseaseKey;
using kb_rows::firstText;

// A row selected as "1", "2", "5", "3", "4".
KnowledgeBase::HerbRow herbRowOf(const db::Row& r) {
    // The third selected column is "5", the Pin Yin name, so that the values line up with the
    // fields of HerbRow and not with the table.
    return {r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString()};
}

std::optional<KnowledgeBase::HerbRow> firstHerb(const std::vector<db::Row>& rows) {
    if (rows.empty()) return std::nullopt;
    return herbRowOf(rows.front());
}

// The digits a "#" code's number is read from, without leading zeros ("" for 0).
QString numberDigits(const QString& code) {
    // Index 0 holds the "#", so reading starts at 1. For "#007a" end stops at 4 and from at 3,
    // which gives "7"; "#000" and "#x" both give "".
    qsizetype end = 1;
    while (end < code.size() && code[end] >= QLatin1Char('0') && code[end] <= QLatin1Char('9'))
        ++end;
    qsizetype from = 1;
    while (from < end && code[from] == QLatin1Char('0'))
        ++from;
    return code.mid(from, end - from);
}

// Numbers of any length, as digit strings without leading zeros.
bool numberLess(const QString& a, const QString& b) {
    // Without leading zeros a longer number is the larger one, so "9" comes before "10"; at equal
    // length text order is number order. The empty string, standing for 0, is less than any other.
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// Adds one by hand, from the last digit leftwards, so the length of a code cannot overflow an
// integer. "199" turns its two nines into zeros and ends as "200".
QString plusOne(QString digits) {
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != QLatin1Char('9')) {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = QLatin1Char('0');
    }
    // Reached when no digit is left to take the carry: "99" has become "00" and now gets its
    // leading 1, "100".
    return QLatin1Char('1') + digits;
}
} // namespace

QString NextHerbCode(const QStringList& codesInUse) {
    // Kept apart from highest, which stays empty for codes such as "#0" or "#x". Those must lead
    // to "#1", while "#0" is given only when no code begins with "#". For "#2", "#010" and "A7"
    // the result is "#11".
    bool any = false;
    QString highest;
    for (const QString& code : codesInUse) {
        if (!code.startsWith(QLatin1Char('#'))) continue;
        any = true;
        const QString digits = numberDigits(code);
        if (numberLess(highest, digits)) highest = digits;
    }
    if (!any) return QStringLiteral("#0");
    return QLatin1Char('#') + plusOne(highest.isEmpty() ? QStringLiteral("0") : highest);
}

std::vector<KnowledgeBase::HerbRow> KnowledgeBase::herbs() {
    std::vector<HerbRow> out;
    for (const auto& r : m_db.rows(QStringLiteral(R"(SELECT "1", "2", "5", "3", "4" FROM zymc ORDER BY rowid)")))
        out.push_back(herbRowOf(r));
    return out;
}

std::optional<KnowledgeBase::HerbRow> KnowledgeBase::herbByCode(const QString& code) {
    return firstHerb(m_db.rows(
        QStringLiteral(R"(SELECT "1", "2", "5", "3", "4" FROM zymc WHERE "1" = ?1 ORDER BY rowid LIMIT 1)"),
        {code}));
}

QString KnowledgeBase::addHerb(const QString& latinName, const QString& function, const QString& range,
                               const QString& pinYinName) {
    // The transaction spans both the reading of the codes and the insert; leaving before commit
    // adds no herb.
    db::Transaction t(m_db);
    QStringList codes;
    // The filter leaves out Null codes and those without "#", which have no bearing on the next
    // number.
    for (const auto& r : m_db.rows(QStringLiteral(R"(SELECT "1" FROM zymc WHERE substr("1", 1, 1) = '#')")))
        codes << r[0].toString();
    const QString code = NextHerbCode(codes);
    m_db.execute(QStringLiteral(R"(INSERT INTO zymc ("1", "2", "3", "4", "5") VALUES (?1, ?2, ?3, ?4, ?5))"),
                 {code, latinName, function, range, pinYinName});
    t.commit();
    return code;
}

std::optional<QString> KnowledgeBase::syndromeTitle(qint16 disease, const QString& syndrome) {
    return firstText(m_db.rows(
        QStringLiteral(R"(SELECT "3" FROM bxcfnew WHERE "1" = ?1 AND "2" = ?2 ORDER BY rowid LIMIT 1)"),
        {int(disease), syndrome}));
}

// SELECT EXISTS returns one row holding 0 or 1 even when nothing matches, so there is a number to
// read in either case.
bool KnowledgeBase::diseaseHasSyndromeRows(qint16 disease) {
    return m_db.scalar(QStringLiteral(R"(SELECT EXISTS (SELECT 1 FROM bxcfnew WHERE "1" = ?1))"),
                       {int(disease)})
               .toInt() != 0;
}

// zycf is searched with the number as text, "7" for 7, whereas bxcfnew above takes it as an
// integer.
std::optional<QString> KnowledgeBase::syndromeHerbs(qint16 disease, const QString& syndrome) {
    return firstText(m_db.rows(
        QStringLiteral(R"(SELECT "3" FROM zycf WHERE "1" = ?1 AND "2" = ?2 ORDER BY rowid LIMIT 1)"),
        {diseaseKey(disease), syndrome}));
}
