/*
 * Defines the single instance of each shared state record and the two ways to empty them.
 * ResetProgramState puts all the records back to their starting values and closes the databases.
 * ClearCaseState works member by member instead, so that the open databases and nearly all
 * settings outlive a change of patient.
 */
#include "shared/program_state.h"

#include "stores/case_history.h"
#include "stores/knowledge_base.h"
#include "stores/picture_stores.h"
#include "stores/practice_db.h"

CurrentCaseRec CurrentCase;
CurrentPrescriptionRec CurrentPrescription;
ExpertStateRec ExpertState;
WindowSelectorsRec WindowSelectors;
AppSettingsRec AppSettings;
DataHandlesRec DataHandles;
ImageStoresRec ImageStores;
SelectionClockRec SelectionClock;

void ResetProgramState() {
    CurrentCase = {};
    CurrentPrescription = {};
    ExpertState = {};
    WindowSelectors = {};
    AppSettings = {};
    // Destroying a store through its unique_ptr needs the complete class. The header only declares
    // these classes, so the store headers are included in this source.
    DataHandles.KnowledgeDb.reset();
    DataHandles.CaseDb.reset();
    ImageStores.ImageStoreConnection.reset();
    ImageStores.PictureStoreConnection.reset();
    ImageStores = {};
    SelectionClock = {};
    PracticeDb::forgetStartUp();
}

void ClearCaseState() {
    auto& c = CurrentCase;
    auto& p = CurrentPrescription;
    auto& x = ExpertState;
    // The empty state of the dosages is the text "0", so this member is set here and stays out of
    // the list that is cleared.
    p.CurDosages = QStringLiteral("0");
    // A member that is not listed, such as CurDiagDate or CurPmark, carries its value into the
    // next case. A new text member that belongs to one patient has to be added here, a new counter
    // or flag to the list after it.
    for (QString* s : {&c.CurDiseaseName,
                       &c.CurBirthDate,
                       &c.CurFirstName,
                       &c.CurLastName,
                       &c.CurSex,
                       &c.CurAddress,
                       &c.CurTelephone,
                       &c.CurFaxNumber,
                       &c.CurRemark,
                       &c.CurCaseId,
                       &x.CurrentDiagnosis,
                       &c.CurInsuranceCo,
                       &c.CurInsuranceNo,
                       &c.CurZipcode,
                       &c.CurCity,
                       &c.CurEmail,
                       &p.CurHerbs,
                       &p.CurCasePoints,
                       &x.ChosenSyndrome,
                       &AppSettings.EnteredPassword,
                       &WindowSelectors.CurrentPointCode,
                       &p.CurBodyPoints,
                       &p.PrevVisitHerbsA,
                       &p.PrevVisitDosagesA,
                       &p.PrevVisitHerbsB,
                       &p.PrevVisitDosagesB})
        s->clear();
    for (qint16* n :
         {&c.CurAgent, &c.CurDiseaseNo, &p.PrescriptionPointCount, &p.PrescriptionEarPointCount,
          &p.PrescriptionHerbCount, &x.LastCandidateIndex, &p.PrescriptionSource, &c.IsFollowUpVisit,
          &c.HistoryFromInquiry, &x.ExpertSkipped, &WindowSelectors.GraphPointCount, &c.EditExistingPatient})
        *n = 0;
    for (int i = 1; i <= 60; ++i)
        p.PrescriptionPoints[i].clear();
    for (int i = 1; i <= 10; ++i)
        p.DiseaseSyndromes[i].clear();
    // Only the twenty chosen ear-point slots; 21 to 40 keep what an earlier split put there.
    for (int i = 1; i <= 20; ++i)
        p.PrescriptionEarPoints[i].clear();
    for (int i = 1; i <= 40; ++i) {
        p.PrescriptionHerbs[i].clear();
        p.PrescriptionDosages[i] = QVariant(QString()); // an empty text, not an empty variant
    }
    for (int i = 1; i <= 10; ++i)
        x.CandidateSyndromes[i].clear();
    x.SymptomCodeList.clear();
}

// Text that is not a number, and empty text, convert to 0 and so mean Latin names; " 1 " is
// trimmed and means Pin Yin.
bool PinYinHerbNames() {
    return AppSettings.HerbNameMode.trimmed().toInt() != 0;
}
