// The disease tables the knowledge-base editors write: jbmc (diseases), bdcf (their point lists)
// and zycf (herbal prescriptions, one row per syndrome, or one row of the disease as a whole whose
// syndrome name is Null or empty), and what the editors read to build them.
#include "stores/knowledge_base.h"
#include "stores/knowledge_base_rows.h"

#include <limits>

namespace {
using kb_rows::diseaseKey;
using kb_rows::firstText;

// The rowid of the zycf row of a disease as a whole (no syndrome), or Null.
db::Value diseaseLevelHerbRow(db::Database& d, qint16 number) {
    return d.scalar(QStringLiteral(R"(SELECT rowid FROM zycf WHERE "1" = ?1 AND ("2" IS NULL OR "2" = '')
                                      ORDER BY rowid LIMIT 1)"),
                    {diseaseKey(number)});
}
} // namespace

qint16 KnowledgeBase::addDisease(const NewDisease& disease, std::optional<qint16> replacing) {
    db::Transaction t(m_db);
    qint16 number = 0;
    if (replacing) {
        number = *replacing;
    } else {
        const db::Value highest = m_db.scalar(QStringLiteral(R"(SELECT MAX("2") FROM jbmc)"));
        if (!highest.isNull() && highest.toInt() >= std::numeric_limits<qint16>::max())
            throw AppError(6, kErrorSource, QStringLiteral("Overflow"));
        number = highest.isNull() ? qint16(1) : qint16(highest.toInt() + 1);
    }

    const db::Value ears = disease.earPoints.isEmpty() ? db::Value() : db::Value(disease.earPoints);
    if (m_db.execute(QStringLiteral(R"(UPDATE bdcf SET "2" = ?2, "3" = ?3 WHERE "1" = ?1)"),
                     {int(number), disease.bodyPoints, ears}) == 0)
        m_db.execute(QStringLiteral(R"(INSERT INTO bdcf ("1", "2", "3") VALUES (?1, ?2, ?3))"),
                     {int(number), disease.bodyPoints, ears});

    // The herbs of the disease as a whole; the rows of its syndromes are never touched.
    const db::Value herbRow = diseaseLevelHerbRow(m_db, number);
    if (!disease.herbCodes.isEmpty()) {
        if (herbRow.isNull())
            m_db.execute(QStringLiteral(R"(INSERT INTO zycf ("1", "2", "3") VALUES (?1, NULL, ?2))"),
                         {diseaseKey(number), disease.herbCodes});
        else
            m_db.execute(QStringLiteral(R"(UPDATE zycf SET "3" = ?2 WHERE rowid = ?1)"),
                         {herbRow, disease.herbCodes});
    } else if (replacing && !herbRow.isNull()) {
        m_db.execute(QStringLiteral("DELETE FROM zycf WHERE rowid = ?1"), {herbRow});
    }

    // The disease row last: a replaced disease keeps its row, and so its place in table order.
    if (!replacing || m_db.execute(QStringLiteral(R"(UPDATE jbmc SET "1" = ?2, "3" = ?3 WHERE "2" = ?1)"),
                                   {int(number), disease.name, int(disease.diseaseClass)}) == 0)
        m_db.execute(QStringLiteral(R"(INSERT INTO jbmc ("1", "2", "3") VALUES (?1, ?2, ?3))"),
                     {disease.name, int(number), int(disease.diseaseClass)});
    t.commit();
    return number;
}

std::vector<KnowledgeBase::AtlasPoint> KnowledgeBase::atlasPoints() {
    std::vector<AtlasPoint> out;
    for (const auto& r : m_db.rows(QStringLiteral(R"(SELECT "2", "1" FROM xwtc ORDER BY rowid)")))
        out.push_back({r[0].toString(), r[1].toString()});
    return out;
}

std::vector<KnowledgeBase::SyndromeTitle> KnowledgeBase::syndromeTitles(qint16 disease) {
    std::vector<SyndromeTitle> out;
    for (const auto& r : m_db.rows(
             QStringLiteral(R"(SELECT "2", "3" FROM bxcfnew WHERE "1" = ?1 ORDER BY rowid)"), {int(disease)}))
        out.push_back({r[0].toString(), r[1].toString()});
    return out;
}

std::optional<QString> KnowledgeBase::syndromeNameByTitle(qint16 disease, const QString& title) {
    return firstText(m_db.rows(
        QStringLiteral(R"(SELECT "2" FROM bxcfnew WHERE "1" = ?1 AND "3" = ?2 ORDER BY rowid LIMIT 1)"),
        {int(disease), title}));
}

std::optional<QString> KnowledgeBase::diseaseHerbList(qint16 disease) {
    return firstText(
        m_db.rows(QStringLiteral(R"(SELECT "3" FROM zycf WHERE "1" = ?1 ORDER BY rowid LIMIT 1)"),
                  {diseaseKey(disease)}));
}

void KnowledgeBase::saveEditedPrescription(qint16 disease, const PrescriptionEdit& edit) {
    db::Transaction t(m_db);
    // The disease's bdcf row: the first of its number.
    const QString pointRow =
        QStringLiteral(R"((SELECT rowid FROM bdcf WHERE "1" = ?1 ORDER BY rowid LIMIT 1))");
    if (edit.bodyPoints)
        m_db.execute(QStringLiteral(R"(UPDATE bdcf SET "2" = ?2 WHERE rowid = %1)").arg(pointRow),
                     {int(disease), *edit.bodyPoints});
    if (edit.earPoints)
        m_db.execute(QStringLiteral(R"(UPDATE bdcf SET "3" = ?2 WHERE rowid = %1)").arg(pointRow),
                     {int(disease), *edit.earPoints});
    if (edit.herbCodes) {
        if (edit.syndrome)
            m_db.execute(QStringLiteral(R"(UPDATE zycf SET "3" = ?2 WHERE rowid =
                                           (SELECT rowid FROM zycf WHERE "1" = ?1 AND "2" = ?3 ORDER BY rowid LIMIT 1))"),
                         {diseaseKey(disease), *edit.herbCodes, *edit.syndrome});
        else
            m_db.execute(QStringLiteral(R"(UPDATE zycf SET "3" = ?2 WHERE rowid =
                                           (SELECT rowid FROM zycf WHERE "1" = ?1 ORDER BY rowid LIMIT 1))"),
                         {diseaseKey(disease), *edit.herbCodes});
    }
    t.commit();
}
