/*
 * Supplies the data of the expert diagnosis: the symptoms offered for a disease, the rule rows of
 * its syndromes, and the treatment of a syndrome. The disease number leads to symptom codes and
 * rules, a symptom code to its text and group, and a syndrome name to its treatment. These methods
 * only read, and rows come in table order.
 */
#include "stores/knowledge_base.h"

// The value is passed on unconverted because a Null here has a meaning of its own, apart from the
// missing row that gives nullopt.
std::optional<db::Value> KnowledgeBase::diseaseSymptomCodes(qint16 disease) {
    const auto rows = m_db.rows(
        QStringLiteral(R"(SELECT "2" FROM zzfb WHERE "1" = ?1 ORDER BY rowid LIMIT 1)"), {int(disease)});
    if (rows.empty()) return std::nullopt;
    return rows.front()[0];
}

// COLLATE BINARY overrides any collation declared for the column, so "a1" and "A1" stay two
// different symptoms.
std::optional<SymptomRow> KnowledgeBase::symptomByCode(const QString& code) {
    const auto rows = m_db.rows(
        QStringLiteral(
            R"(SELECT "1", "2", "3" FROM zzzc1 WHERE "1" = ?1 COLLATE BINARY ORDER BY rowid LIMIT 1)"),
        {code});
    if (rows.empty()) return std::nullopt;
    const auto& r = rows.front();
    return SymptomRow{r[0].toString(), r[1].toString(), r[2].toInt()};
}

std::optional<QString> KnowledgeBase::symptomCodeByText(const QString& text) {
    const auto rows =
        m_db.rows(QStringLiteral(R"(SELECT "1" FROM zzzc1 WHERE "2" = ?1 ORDER BY rowid LIMIT 1)"), {text});
    if (rows.empty()) return std::nullopt;
    return rows.front()[0].toString();
}

std::vector<SyndromeRuleRow> KnowledgeBase::syndromeRules(qint16 disease) {
    std::vector<SyndromeRuleRow> out;
    for (const auto& r :
         m_db.rows(QStringLiteral(R"(SELECT "2", "3", "4", "5" FROM zyfx WHERE "1" = ?1 ORDER BY rowid)"),
                   {int(disease)}))
        out.push_back({r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString()});
    return out;
}

std::optional<QString> KnowledgeBase::firstSyndrome(qint16 disease) {
    const auto rows = m_db.rows(
        QStringLiteral(R"(SELECT "2" FROM zyfx WHERE "1" = ?1 ORDER BY rowid LIMIT 1)"), {int(disease)});
    if (rows.empty()) return std::nullopt;
    return rows.front()[0].toString();
}

// The name alone is the key: when two diseases have a syndrome of the same name, the first row in
// the table answers for both.
std::optional<SyndromeTreatmentRow> KnowledgeBase::syndromeTreatment(const QString& syndrome) {
    const auto rows =
        m_db.rows(QStringLiteral(
                      R"(SELECT "3", "4", "5", "6", "7" FROM bxcfnew WHERE "2" = ?1 ORDER BY rowid LIMIT 1)"),
                  {syndrome});
    if (rows.empty()) return std::nullopt;
    const auto& r = rows.front();
    return SyndromeTreatmentRow{r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(),
                                r[4].toString()};
}
