/*
 * Looks up one herb or disease row by name through FindNamed and hands back a copy, or nullopt
 * when no row matches.
 */
#include "shared/knowledge_names.h"

#include "shared/text_compare.h"

std::optional<KnowledgeBase::HerbRow> FindHerb(const std::vector<KnowledgeBase::HerbRow>& herbs,
                                               const QString& name, bool pinYin) {
    const auto* herb = FindNamed(herbs, name, [pinYin](const KnowledgeBase::HerbRow& h) -> const QString& {
        return pinYin ? h.pinYin : h.latin;
    });
    if (!herb) return std::nullopt;
    return *herb;
}

std::optional<KnowledgeBase::HerbRow> HerbNamed(KnowledgeBase& kb, const QString& name, bool pinYin) {
    return FindHerb(kb.herbs(), name, pinYin);
}

std::optional<DiseaseRow> DiseaseNamed(KnowledgeBase& kb, const QString& name) {
    // Held in a local because FindNamed answers with a pointer to a row; the row is copied out
    // before the list goes.
    const auto diseases = kb.diseases();
    const DiseaseRow* disease =
        FindNamed(diseases, name, [](const DiseaseRow& d) -> const QString& { return d.name; });
    if (!disease) return std::nullopt;
    return *disease;
}
