/*
 * Turns comma-joined herb lists into grid rows, and checks what was marked in the grid.
 * BuildHerbList resolves each entry through the lookups of a HerbSource, then pairs the listed
 * herbs with the earlier ones by name. CheckHerbSelection reads a grid back and yields the marked
 * names or the first reason to refuse, while JoinHerbCodes turns Latin names into a code list. The
 * lookups are passed in, so only KnowledgeBaseHerbs reaches for the open knowledge base.
 */
#include "herbs/herb_list.h"

#include "knowledgebase/prescription_lists.h"
#include "shared/knowledge_names.h"
#include "shared/program_state.h"
#include "shared/text_compare.h"

#include <memory>

namespace {
// One entry of a herb list with what the herb table says of it.
struct Entry {
    QString entry;
    std::optional<HerbRecord> herb;
    // The name the two lists are compared by: the Latin name, or the entry of an unknown herb
    // or of a list of names.
    QString name;
};

// The compared name starts as the entry itself and gives way to the Latin name only when a code
// was found.
Entry lookUp(const QString& entry, bool entriesAreNames, const HerbSource& herbs) {
    Entry e{entry, entriesAreNames ? herbs.byLatinName(entry) : herbs.byCode(entry), entry};
    if (e.herb && !entriesAreNames) e.name = e.herb->latin;
    return e;
}

HerbGridRow rowOf(const Entry& e, const QString& mark, const QString& dosage) {
    if (!e.herb) return {mark, e.entry, e.entry, QString(), QString(), dosage};
    return {mark, e.herb->latin, e.herb->pinYin, e.herb->function, e.herb->range, dosage};
}
} // namespace

HerbSource KnowledgeBaseHerbs() {
    // The herb table is read once for all the names a source is asked for.
    auto table = std::make_shared<std::optional<std::vector<HerbRecord>>>();
    return {[](const QString& code) { return DataHandles.KnowledgeDb->herbByCode(code); },
            [table](const QString& name) {
                // Copies of this function share the table through the pointer, so herbs changed
                // after the first name lookup are not seen by the same source.
                if (!*table) *table = DataHandles.KnowledgeDb->herbs();
                return FindHerb(**table, name, false);
            }};
}

HerbList BuildHerbList(const HerbListInput& input, const HerbSource& herbs) {
    HerbList out;
    std::vector<Entry> listed;
    for (const QString& item : input.herbs.split(QLatin1Char(','))) {
        // Splitting an empty string still yields one empty item, which must not become a row.
        if (item.isEmpty()) continue;
        listed.push_back(lookUp(item, input.entriesAreNames, herbs));
        out.names << listed.back().name;
        if (!listed.back().herb) out.unknown << item;
    }

    // The earlier herbs by their position in their own list; an empty position holds no herb.
    std::vector<std::optional<Entry>> earlier;
    if (!input.earlierHerbs.isEmpty()) {
        for (const QString& item : input.earlierHerbs.split(QLatin1Char(',')))
            earlier.push_back(item.isEmpty() ? std::nullopt
                                             : std::optional(lookUp(item, input.entriesAreNames, herbs)));
        out.earlierDosages = input.earlierDosages.split(QLatin1Char(','));
    }
    // A dosage list shorter than the herb list gives an empty dosage for the positions it lacks.
    auto dosageOf = [&](size_t j) {
        return j < size_t(out.earlierDosages.size()) ? out.earlierDosages[qsizetype(j)] : QString();
    };

    std::vector<bool> taken(earlier.size(), false);
    for (const Entry& e : listed) {
        QString mark, dosage;
        // With names "A,B,A" listed, "B,A" earlier and dosages "3,5", the first A is marked with
        // 5, B with 3, and the second A finds both taken and stays unmarked.
        for (size_t j = 0; j < earlier.size(); ++j) {
            if (taken[j] || !earlier[j] || !SameName(earlier[j]->name, e.name)) continue;
            taken[j] = true;
            mark = HerbPrescriptionGrid::kMark;
            dosage = dosageOf(j);
            break;
        }
        out.rows.push_back(rowOf(e, mark, dosage));
    }
    for (size_t j = 0; j < earlier.size(); ++j)
        if (earlier[j] && !taken[j])
            out.rows.push_back(rowOf(*earlier[j], HerbPrescriptionGrid::kMark, dosageOf(j)));
    return out;
}

HerbSelection CheckHerbSelection(const HerbPrescriptionGrid& grid) {
    HerbSelection s;
    if (grid.markedCount() == 0) {
        s.check = HerbCheck::NothingMarked;
        return s;
    }
    s.missingDosageRow = grid.firstMarkedWithoutDosage();
    // Row 0 stands for none, so the names are gathered only once no marked row lacks a dosage.
    if (s.missingDosageRow != 0) {
        s.check = HerbCheck::MissingDosage;
        return s;
    }
    s.names = grid.markedLatinNames();
    if (s.names.size() > EditorHerbLimit().items) s.check = HerbCheck::TooManyHerbs;
    return s;
}

QString JoinHerbCodes(const QStringList& latins, const HerbLookup& byLatinName) {
    QStringList codes;
    for (const QString& name : latins) {
        const auto herb = byLatinName(name);
        codes << (herb ? herb->code : name);
    }
    return JoinCodes(codes);
}

QString MissingDosageMessage(const QString& latin) {
    return QStringLiteral("You may write down the dosage of ") + latin;
}
