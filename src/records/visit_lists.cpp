/*
 * Turns the comma-joined herb and dosage texts of a stored visit into pairs, and builds from the
 * pairs both the named lists in the prescription slots and the printed herb line.
 * PairHerbsWithDosages does the splitting for both paths, so they agree on which dosage belongs to
 * which herb. The other functions make single display texts: herb names, patient names, dates and
 * the doses number.
 */
#include "records/visit_lists.h"

#include "shared/common.h"
#include "shared/program_state.h"
#include "stores/knowledge_base.h"

#include <QDate>
#include <QVarLengthArray>

std::vector<HerbDose> PairHerbsWithDosages(const QString& herbs, const QString& dosages) {
    std::vector<HerbDose> out;
    if (herbs.isEmpty()) return out;
    const QStringList codes = herbs.split(QLatin1Char(','));
    const QStringList doses = dosages.isEmpty() ? QStringList() : dosages.split(QLatin1Char(','));
    out.reserve(size_t(codes.size()));
    // "A,B,C" with "10,6" gives (A, 10), (B, 6), (C, ""). The split keeps empty parts, so a blank
    // between two commas still takes its position and later pairs stay aligned.
    for (qsizetype i = 0; i < codes.size(); ++i)
        out.push_back({codes[i], i < doses.size() ? doses[i] : QString()});
    return out;
}

QString HerbDisplayName(const QString& code) {
    return DataHandles.KnowledgeDb->herbName(code, PinYinHerbNames()).value_or(code);
}

NamedHerbs PutVisitHerbsInSlots(const QString& herbs, const QString& dosages) {
    NamedHerbs out;
    const std::vector<HerbDose> pairs = PairHerbsWithDosages(herbs, dosages);
    if (pairs.empty()) return out;
    for (const HerbDose& h : pairs) {
        // A code that occurs twice is looked up in the knowledge base once; insert returns the new
        // entry, so the line after it reads both cases alike.
        auto known = out.nameByCode.constFind(h.code);
        if (known == out.nameByCode.cend()) known = out.nameByCode.insert(h.code, HerbDisplayName(h.code));
        out.names << *known;
        out.dosages << h.dosage;
    }
    auto& p = CurrentPrescription;
    fillSlots(p.PrescriptionHerbs, out.names);
    fillSlots(p.PrescriptionDosages, out.dosages);
    // The first element is not a slot to fill, hence size minus 1: with 21 elements, 25 herbs give
    // 20 slotted.
    out.slotted = int(qMin(out.names.size(), qsizetype(p.PrescriptionHerbs.size() - 1)));
    return out;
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

// The reference points into m_shown. Use or copy it before the next call, since an insert may move
// the entries.
const QString& StoredDateTexts::operator()(const QString& isoDate) {
    auto shown = m_shown.constFind(isoDate);
    if (shown == m_shown.cend()) shown = m_shown.insert(isoDate, StoredDateText(isoDate));
    return *shown;
}

QString NameItem(const CaseEntry& e) {
    return e.firstName + QLatin1Char('.') + e.lastName;
}

QString NameItem(std::string_view firstName, std::string_view lastName) {
    // Decoded at once, into the one text of the item.
    QVarLengthArray<char, 256> bytes;
    // Up to 256 bytes stay on the stack and longer names move to the heap. No zero byte ends the
    // text, so its length goes to fromUtf8 as well.
    bytes.append(firstName.data(), qsizetype(firstName.size()));
    bytes.append('.');
    bytes.append(lastName.data(), qsizetype(lastName.size()));
    return QString::fromUtf8(bytes.constData(), bytes.size());
}
