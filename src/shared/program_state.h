#pragma once
// The state every window shares for the whole run. Windows pass each other no arguments: an
// opener writes these members and shows the next window, which reads them when it loads.
// Every member starts empty or 0; arrays are addressed from the lower bound in their comments.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <memory>

class KnowledgeBase;
class CaseHistory;
class PictureStore;

// The case being treated or edited; members named after a Patients column hold its value.
struct CurrentCaseRec {
    QString CurCaseId; // six digits
    QString CurFirstName, CurLastName;
    QString CurSex; // "Male" or "Female"
    QString CurBirthDate;
    QString CurTelephone, CurFaxNumber, CurAddress, CurEmail;
    QString CurInsuranceCo, CurInsuranceNo;
    QString CurZipcode, CurCity;
    QString CurRemark;
    QString CurDiagDate;
    QString CurDiseaseName;
    qint16 CurDiseaseNo = 0;
    QString CurPmark;
    qint16 CurAgent = 0;
    qint16 IsFollowUpVisit = 0;     // 0 first visit, 1 follow-up visit
    qint16 EditExistingPatient = 0; // 1 while the patient window edits an existing patient
    qint16 HistoryFromInquiry = 0;  // 1 while the visit history was opened from the inquiry
};

// The prescription being built.
struct CurrentPrescriptionRec {
    QString CurEarPoints, DiseaseEarPoints, CurBodyPoints, CurCasePoints;
    QString CurHerbs, CurDosages;
    std::array<QString, 61> PrescriptionPoints{}; // 1 to 60
    qint16 PrescriptionPointCount = 0;
    std::array<QString, 41> PrescriptionEarPoints{}; // 1 to 40, at most 20 chosen
    qint16 PrescriptionEarPointCount = 0;
    qint16 ChosenEarPointCount = 0;
    std::array<QString, 41> PrescriptionHerbs{};    // 1 to 40
    std::array<QVariant, 41> PrescriptionDosages{}; // 1 to 40, grams
    qint16 PrescriptionHerbCount = 0;
    std::array<QString, 11> DiseaseSyndromes{}; // 1 to 10
    QString PrevVisitHerbsA, PrevVisitDosagesA, PrevVisitHerbsB, PrevVisitDosagesB;
    qint16 PrescriptionSource = 0; // 0 disease window, 1 expert result, 3 point viewer from the atlas
    qint16 HerbPrescriptionAccepted = 0;
};

struct ExpertStateRec {
    QStringList SymptomCodeList;  // the code of each entered symptom, from 0, in list order
    QStringList SyndromeNameList; // the syndrome of each rule row of the disease, in row order
    std::array<QString, 11> CandidateSyndromes{};    // 1 to 10
    std::array<QString, 11> CandidateMatchedCodes{}; // 1 to 10
    qint16 LastCandidateIndex = 0;
    QString ChosenSyndrome;
    QString CurrentDiagnosis; // saved as Herbtype
    QString DiseaseSymptomCodes;
    qint16 ExpertSkipped = 0;
    qint16 ListItemCount = 0;
};

struct WindowSelectorsRec {
    qint16 TimeSelectionMode = 0;    // 1 to 6
    qint16 CurrentMeridianIndex = 0; // 0 to 13
    qint16 CurrentExtraChannel = 0;  // 1 to 7
    QString CurrentPointCode;
    QString HelpFilePath;
    QString NewLine;
    qint16 GraphOpenMode = 0, GraphPointIsEar = 0, GraphPointCount = 0;
    qint16 ChartMode = 0;      // 1 body chart, 2 ear chart
    qint16 SelectPresMode = 0; // 0 points, 1 herbs, 2 ear points
    qint16 EditAddMode = 0, AddherbsForEditdis = 0;
    qint16 HerbsChanged = 0, PointsChanged = 0, EarPointsChanged = 0;
    QString DiseaseSystemName;
};

struct AppSettingsRec {
    QString AppDir;       // the program folder, no trailing separator
    QString CurrencyUnit; // third field of acudemo.ini
    QString HerbNameMode; // "0" Latin names, "1" Pin Yin names
    QString EnteredPassword;
    qint16 CaseTableEmpty = 0;
};

// The databases open for the whole run. manainv.MDB has no handle: each user opens and closes it.
struct DataHandlesRec {
    std::unique_ptr<KnowledgeBase> KnowledgeDb; // basicdat.MDB
    std::unique_ptr<CaseHistory> CaseDb;        // his_case.MDB
};

struct ImageStoresRec {
    QString ImageStoreConnectionString;
    std::unique_ptr<PictureStore> ImageStoreConnection; // idat.mdb
    QString PictureStoreConnectionString;
    std::unique_ptr<PictureStore> PictureStoreConnection; // pdat.mdb
    // What is wrong with a store's file when the start-up could not open it (its connection is
    // then empty for the run).
    QString ImageStoreProblem, PictureStoreProblem;
};

struct SelectionClockRec {
    qint32 SolarTimeCorrection = 0; // seconds
    qint16 TimeYear = 0, TimeMonth = 0, TimeDay = 0, TimeHour = 0, TimeMinute = 0, TimeSecond = 0;
    qint16 UsePresentTime = 0; // True (-1) from the start-up on
    qint16 ZoneMeridian = 0, MinuteOffset = 0, HourOffset = 0;
};

extern CurrentCaseRec CurrentCase;
extern CurrentPrescriptionRec CurrentPrescription;
extern ExpertStateRec ExpertState;
extern WindowSelectorsRec WindowSelectors;
extern AppSettingsRec AppSettings;
extern DataHandlesRec DataHandles;
extern ImageStoresRec ImageStores;
extern SelectionClockRec SelectionClock;

// True when herb names are shown and printed in Pin Yin: HerbNameMode taken as a number is not 0.
bool PinYinHerbNames();

// Puts `items` into the slots of a shared array from slot 1 up to slot `last` (the array's last slot
// unless given): item i into slot i, the slots after the last item emptied (empty text), items
// past `last` left out.
template <class T, size_t N>
void fillSlots(std::array<T, N>& array, const QStringList& items, size_t last = N - 1) {
    for (size_t i = 1; i <= last && i < N; ++i)
        array[i] = i <= size_t(items.size()) ? T(items[qsizetype(i - 1)]) : T(QString());
}

// Back to the state at program start (closes the databases); for tests and the end of the run.
void ResetProgramState();

// Forgets the current case and prescription between cases (exactly the members listed in the
// source; settings, handles and selectors keep their values).
void ClearCaseState();
