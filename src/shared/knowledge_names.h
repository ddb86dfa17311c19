#pragma once
// Herbs and diseases found by the name a practitioner types or picks: compared as SameName
// compares names (trimmed, letter case folded away in full), the row spelt exactly so first,
// else the first in table order.
#include "stores/knowledge_base.h"

#include <optional>
#include <vector>

// The herb of this Latin name, or Pin Yin name with `pinYin`, among `herbs`.
std::optional<KnowledgeBase::HerbRow> FindHerb(const std::vector<KnowledgeBase::HerbRow>& herbs,
                                               const QString& name, bool pinYin);
// The same, reading the herb table for this one look-up.
std::optional<KnowledgeBase::HerbRow> HerbNamed(KnowledgeBase& kb, const QString& name, bool pinYin);
// The disease of this name.
std::optional<DiseaseRow> DiseaseNamed(KnowledgeBase& kb, const QString& name);
