#pragma once
// The herb lists of the herbal prescription window as plain functions: the rows built from a herb
// list and an earlier treatment, and the checks and the code list of its OK.
#include "herbs/herb_grid.h"
#include "stores/knowledge_base.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

using HerbRecord = KnowledgeBase::HerbRow;
// Finds a herb by its code, or by its Latin name; nothing when the herb table has none.
using HerbLookup = std::function<std::optional<HerbRecord>(const QString&)>;
struct HerbSource {
    HerbLookup byCode;
    HerbLookup byLatinName;
};
// The herb table of the open knowledge base.
HerbSource KnowledgeBaseHerbs();

// What the grid is built from.
struct HerbListInput {
    QString herbs;          // the listed herbs joined by ","
    QString earlierHerbs;   // the earlier treatment's herbs joined by ","; empty for none
    QString earlierDosages; // its dosages joined by ",", each at the position of its herb
    // The entries are taken as names (looked up by Latin name), not as codes.
    bool entriesAreNames = false;
};

// A herb list without an earlier treatment.
inline HerbListInput ListedHerbs(const QString& herbs) {
    HerbListInput in;
    in.herbs = herbs;
    return in;
}

struct HerbList {
    // The grid rows: the listed herbs in list order, the earlier herbs among them marked with
    // their own dosages, then the earlier herbs that the list lacks, marked, in their order.
    std::vector<HerbGridRow> rows;
    QStringList names;          // the name of each listed herb (its entry when unknown)
    QStringList earlierDosages; // the earlier dosages by the position of their herb
    QStringList unknown;        // listed entries that the herb table lacks, in list order
};

// Builds the rows. A herb the table lacks keeps its entry as both names, with empty function and
// range, so no row is left without a name. Each earlier herb goes with its own dosage: a listed
// herb takes the first earlier herb of the same name (without regard to case) not yet taken, so
// the orders of the two lists need not agree. Empty entries are skipped; dosages keep positions.
HerbList BuildHerbList(const HerbListInput& input, const HerbSource& herbs);

// The checks of OK over the grid, in the order they are made.
// The limits and their messages are the knowledge-base editor's (EditorHerbLimit, kMaxListLength):
// the count is checked here, the length of the joined code list once it is built.
enum class HerbCheck { Passed, NothingMarked, MissingDosage, TooManyHerbs };

struct HerbSelection {
    HerbCheck check = HerbCheck::Passed;
    int missingDosageRow = 0; // the first marked row without a dosage
    QStringList names;        // the marked Latin names in grid order
};
HerbSelection CheckHerbSelection(const HerbPrescriptionGrid& grid);

// The stored herb list: each name's code, or the name itself when the table lacks it, joined by
// "," with no trailing comma.
QString JoinHerbCodes(const QStringList& latinNames, const HerbLookup& byLatinName);

inline const QString kNoHerbChosen = QStringLiteral("You do not choose herb Prescription!");
// "You may write down the dosage of " & the herb's Latin name.
QString MissingDosageMessage(const QString& latinName);
