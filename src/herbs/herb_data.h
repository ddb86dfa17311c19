#pragma once
// The lists of the herb picker and the herb lookup, and the lookup's keyword file hfunc.txt.
#include "stores/knowledge_base.h"

#include <QString>
#include <QStringList>
#include <vector>

// A herb as the picker offers it: the item shown, the shown name "(" the other name ")", and the
// Latin name it stands for, kept apart so that a name holding brackets comes back whole.
struct HerbChoice {
    QString item;
    QString latinName;
};
// Every herb with a Latin name, sorted by its item: Latin name first, or Pin Yin name first.
std::vector<HerbChoice> HerbChoices(const std::vector<KnowledgeBase::HerbRow>& herbs, bool latinFirst);

// The Latin names, or the Pin Yin names, of every herb that has one, sorted.
QStringList HerbNames(const std::vector<KnowledgeBase::HerbRow>& herbs, bool pinYin);
// The names of the herbs whose function holds the keyword anywhere, letter case ignored, in table
// order; a herb without a function text holds none.
QStringList HerbsWithFunction(const std::vector<KnowledgeBase::HerbRow>& herbs, const QString& keyword,
                              bool pinYin);

// hfunc.txt: a header item, then one function keyword per item (the chart files' item syntax).
inline constexpr int kMaxHerbKeywords = 50;
struct HerbKeywordFile {
    QString header;
    QStringList keywords; // in file order, at most kMaxHerbKeywords
    // Why the list is not the whole file: missing or unreadable, damaged (the keywords before the
    // damaged line are kept), or holding more keywords than are kept. Empty when all was read.
    QString problem;
};
HerbKeywordFile ReadHerbKeywords(const QString& path);
