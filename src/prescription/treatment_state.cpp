/*
 * Empties parts of the shared prescription state in place and builds the patient's printed name.
 * One reset drops only the herbs, the other the whole prescription in progress; both write
 * straight to the globals, so each window reading them sees the change.
 */
#include "prescription/treatment_state.h"

#include "platform/forms/form.h"
#include "shared/program_state.h"

void DropHerbalPrescription() {
    auto& p = CurrentPrescription;
    forms::unloadByName(QStringLiteral("Herb"));
    // Slots are counted from 1, so slot 0 is left alone; the count below goes to 0 together with
    // them.
    for (int i = 1; i <= 40; ++i)
        p.PrescriptionHerbs[size_t(i)].clear();
    p.PrescriptionHerbCount = 0;
    p.CurHerbs.clear();
    ExpertState.CurrentDiagnosis.clear();
    p.HerbPrescriptionAccepted = 0;
}

void ResetPrescriptionOnCancel() {
    auto& p = CurrentPrescription;
    auto& x = ExpertState;
    auto& w = WindowSelectors;
    for (qint16* n :
         {&p.HerbPrescriptionAccepted, &p.PrescriptionSource, &x.ExpertSkipped, &p.PrescriptionHerbCount,
          &CurrentCase.CurAgent, &w.GraphPointCount, &p.PrescriptionEarPointCount, &x.LastCandidateIndex})
        *n = 0;
    for (QString* s : {&p.CurDosages, &p.CurHerbs, &x.CurrentDiagnosis, &p.CurCasePoints, &x.ChosenSyndrome,
                       &w.CurrentPointCode, &p.CurBodyPoints})
        s->clear();
    for (int i = 1; i <= 60; ++i)
        p.PrescriptionPoints[size_t(i)].clear();
    for (int i = 1; i <= 10; ++i) {
        p.DiseaseSyndromes[size_t(i)].clear();
        x.CandidateSyndromes[size_t(i)].clear();
    }
    for (int i = 1; i <= 20; ++i)
        p.PrescriptionEarPoints[size_t(i)].clear();
    for (int i = 1; i <= 40; ++i) {
        p.PrescriptionHerbs[size_t(i)].clear();
        // The slot gets a variant holding an empty text, not an invalid variant.
        p.PrescriptionDosages[size_t(i)] = QVariant(QString());
    }
}

QString PrintedPatientName(const QString& sex, const QString& firstName, const QString& lastName) {
    // First name "A" and last name "B" with sex "Male" give "Mr. A.B".
    return (sex == QLatin1String("Male") ? QStringLiteral("Mr. ") : QStringLiteral("Ms. ")) + firstName +
           QLatin1Char('.') + lastName;
}

QString PrintedPatientName() {
    const auto& c = CurrentCase;
    return PrintedPatientName(c.CurSex, c.CurFirstName, c.CurLastName);
}
