#pragma once
// What the case inquiry finds by disease and by name. Names are compared regardless of case as
// everywhere in the program (FoldedText): "Ménière" and "MÉNIÈRE", "Straße" and "STRASSE" are one
// disease, "Élodie.Martin" and "ÉLODIE.MARTIN" namesakes.
#include "stores/case_history.h"

#include <QString>
#include <QStringList>
#include <vector>

// The diseases the inquiry offers: each disease of the case history once, whichever spellings its
// visits use. A disease is listed under the spelling of its first visit as the search lists the
// visits: its first latest visit in table order, else its first earlier visit in the order of
// saving; the statistics, which meet the visits in that order, spell it so too.
QStringList InquiryDiseases(const std::vector<CaseHistory::DiseaseSpelling>& spellings);

// The visits of a disease in every spelling that is the same regardless of case: the cases whose
// latest visit carries it, in table order, and the earlier visits that carry it, in the order of
// saving.
struct DiseaseVisits {
    std::vector<CaseEntry> latest, earlier;
};
DiseaseVisits VisitsOfDisease(CaseHistory& cases, const QString& disease);

// The cases whose first and last names are the same as these regardless of case, in table order.
std::vector<CaseEntry> PatientsNamed(CaseHistory& cases, const QString& firstName, const QString& lastName);
