/*
 * Turns the rows of the herb table into the lists offered for choosing and looking up herbs, and
 * reads the function keywords that the lookup can search for. The list functions work only on the
 * rows passed to them and keep no state. Problems with the keyword file are returned as text
 * beside whatever could be read.
 */
#include "herbs/herb_data.h"

#include "atlas/chart_files.h"
#include "knowledgebase/prescription_lists.h"
#include "shared/text_compare.h"

std::vector<HerbChoice> HerbChoices(const std::vector<KnowledgeBase::HerbRow>& herbs, bool latinFirst) {
    std::vector<HerbChoice> out;
    for (const auto& h : herbs) {
        // The Latin name identifies the choice, so a herb without one can't be offered; a missing
        // Pin Yin name does not exclude it.
        if (h.latin.isEmpty()) continue;
        out.push_back({latinFirst ? HerbItem(h.latin, h.pinYin) : HerbItem(h.pinYin, h.latin), h.latin});
    }
    // Sorting uses the shown text, so latinFirst changes the order as well as the wording.
    SortByText(out, [](const HerbChoice& c) { return c.item; });
    return out;
}

QStringList HerbNames(const std::vector<KnowledgeBase::HerbRow>& herbs, bool pinYin) {
    QStringList names;
    for (const auto& h : herbs) {
        const QString& name = pinYin ? h.pinYin : h.latin;
        if (!name.isEmpty()) names << name;
    }
    return SortedTexts(names);
}

QStringList HerbsWithFunction(const std::vector<KnowledgeBase::HerbRow>& herbs, const QString& keyword,
                              bool pinYin) {
    QStringList names;
    const QString wanted = keyword.toLower();
    for (const auto& h : herbs) {
        const QString& name = pinYin ? h.pinYin : h.latin;
        // A herb that matches but has no name in the requested language is left out.
        if (!name.isEmpty() && h.function.toLower().contains(wanted)) names << name;
    }
    return names;
}

HerbKeywordFile ReadHerbKeywords(const QString& path) {
    HerbKeywordFile file;
    const ChartFiles::ItemsUpToFault read = ChartFiles::readItemsUpToFault(path);
    if (!read.items.isEmpty()) file.header = read.items.front();
    file.keywords = read.items.mid(1, kMaxHerbKeywords);
    // Fault 53 (file not found) with nothing read counts as missing; any other fault counts as
    // damage. The limit is tested last and leaves out the header: 51 items are 50 keywords and
    // pass, 52 bring the message. An empty file gives no keywords and no problem.
    if (read.fault && read.items.isEmpty() && read.fault->number() == 53)
        file.problem = QStringLiteral("The functions can not be offered: the file hfunc.txt is missing "
                                      "or can not be read.\r") +
                       read.fault->description();
    else if (read.fault)
        file.problem = QStringLiteral("The file hfunc.txt is damaged; only the functions before the "
                                      "damaged line are offered.\r") +
                       read.fault->description();
    else if (read.items.size() - 1 > kMaxHerbKeywords)
        file.problem = QStringLiteral("The file hfunc.txt holds more than %1 functions; only the first "
                                      "%1 are offered.")
                           .arg(kMaxHerbKeywords);
    return file;
}
