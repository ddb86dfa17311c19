#include "records/visit_lists.h"

#include "shared/common.h"
#include "shared/program_state.h"
#include "stores/knowledge_base.h"

#include <QDate>
#include <algorithm>

std::vector<HerbDose> PairHerbsWithDosages(const QString& herbs, const QString& dosages) {
    std::vector<HerbDose> out;
    if (herbs.isEmpty()) return out;
    const QStringList codes = herbs.split(QLatin1Char(','));
    const QStringList doses = dosages.isEmpty() ? QStringList() : dosages.split(QLatin1Char(','));
    out.reserve(size_t(codes.size()));
    for (qsizetype i = 0; i < codes.size(); ++i)
        out.push_back({codes[i], i < doses.size() ? doses[i] : QString()});
    return out;
}

QString HerbDisplayName(const QString& code) {
    return DataHandles.KnowledgeDb->herbName(code, PinYinHerbNames()).value_or(code);
}

QString HerbLine(const QString& herbs, const QString& dosages,
                 const std::function<QString(const QString&)>& nameOf) {
    QString line;
    for (const HerbDose& h : PairHerbsWithDosages(herbs, dosages)) {
        line += nameOf(h.code);
        if (!h.dosage.isEmpty()) line += QLatin1Char(' ') + h.dosage + QLatin1Char('g');
        line += QStringLiteral(", ");
    }
    return line;
}

QString DosesText(qint64 agent) {
    return NumberText(agent);
}

QString StoredDateText(const QString& isoDate) {
    const QDate d = QDate::fromString(isoDate, Qt::ISODate);
    return d.isValid() ? ShowDate(d) : isoDate;
}

QString NameItem(const CaseEntry& e) {
    return e.firstName + QLatin1Char('.') + e.lastName;
}

namespace {
bool itemLess(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}
} // namespace

std::vector<CaseEntry> SortedByNameItem(std::vector<CaseEntry> patients) {
    std::stable_sort(patients.begin(), patients.end(), [](const CaseEntry& a, const CaseEntry& b) {
        return itemLess(NameItem(a), NameItem(b));
    });
    return patients;
}

QStringList SortedItems(QStringList items) {
    std::stable_sort(items.begin(), items.end(), itemLess);
    return items;
}
