#pragma once
// What the general and the mark statistics share about the treatments of a range: which disease a
// treatment is of, and which treatment of a case is its latest.
#include <QString>
#include <QStringList>
#include <vector>

struct StatisticsVisit;

// Disease names are one disease when they differ only in letter case.
QString DiseaseKey(const QString& diseaseName);

// The diseases of some visits, numbered: `names` holds each disease once, in the order of its last
// occurrence and spelt as it first occurs (the latest visits come first), and `of[i]` is the index
// in `names` of the disease of visit i.
struct DiseaseGroups {
    QStringList names;
    std::vector<int> of;
};
DiseaseGroups GroupByDisease(const std::vector<const StatisticsVisit*>& visits);

// True when `later`, met after `earlier` in the statistics' order (latest visits first, then the
// earlier visits in the order of saving), is the case's later treatment: a case's latest visit
// (Patients) is later than any earlier visit; among earlier visits the later date wins, and on one
// date the visit saved last.
bool Supersedes(const StatisticsVisit& later, const StatisticsVisit& earlier);
