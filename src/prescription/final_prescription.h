#pragma once
// Plain logic of the final prescription: the joined point lists, the herbs taken from the herbal
// prescription grid, the checks of the fee and the doses, the effect mark, the caption, the
// treatment as it is saved and the row its print stages.
#include "herbs/herb_grid.h"
#include "stores/case_history.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The herbs of an accepted herbal prescription, each list in grid order.
struct FinalHerbs {
    QStringList names;   // as the user reads them: Pin Yin or Latin names
    QStringList dosages; // grams as typed
    QStringList codes;   // the herb table's codes; a name the table lacks stands for itself
};
// Finds a herb's code by the name shown; nothing when the herb table has no such name.
using HerbCodeLookup = std::function<std::optional<QString>(const QString& name, bool pinYin)>;
// The herbs of the grid's marked rows (HerbPrescriptionGrid::markedRows), in their order.
FinalHerbs TakeMarkedHerbs(const std::vector<HerbGridRow>& markedRows, bool pinYin,
                           const HerbCodeLookup& codeOf);

// The checks of OK, in the order they are made: the fee first, then the doses.
enum class SaveCheck { Passed, FeeMissing, FeeNotNumber, DosesNotNumber };
// The fee is a non-negative decimal as the locale lets it be typed (TypedDecimal) of at most 50
// characters that an invoice can bill; the doses a whole number from 0 of at most 5 digits.
SaveCheck CheckFeeAndDoses(const QString& fee, const QString& doses);
// The message of a failed check; a number refused says the form the box takes.
QString SaveCheckMessage(SaveCheck check);
inline constexpr int kFeeLength = 50;
inline constexpr int kDosesLength = 5;

// The effect mark of a mark item: its first character when that is a digit, else "0".
QString EffectMark(const QString& item);

// "Final Prescription for " and the patient as the prescriptions print name them (PrintedPatientName).
QString FinalPrescriptionCaption(const QString& sex, const QString& firstName, const QString& lastName);

// What the final prescription window holds when OK is pressed.
struct FinalPrescriptionInput {
    QString points, earPoints;    // as the boxes show them
    QString herbs, dosages;       // codes and grams joined by ","
    QString doses, fee, markItem; // the fee as typed, checked by CheckFeeAndDoses
};
// The treatment to save from the window and the current case. The herb type is the syndrome of
// the herbal prescription, empty without herbs.
CaseHistory::TreatmentRecord TreatmentToSave(const FinalPrescriptionInput& in);

// The columns and the one row of the staging table result.
const QStringList& ResultColumns();
// `herbText` is the printed herb line; the doses are left Null when they are "0".
db::Params ResultRow(const QString& patientName, const QString& points, const QString& earPoints,
                     const QString& herbText, const QString& doses, const QString& printDate,
                     const QString& diagnosis);

inline const QString kFeeMissing = QStringLiteral("You should input Treatment Fee!");
inline const QString kFeeNotNumber = QStringLiteral("You should input a number in Treatment Fee!");
inline const QString kDosesNotNumber = QStringLiteral("You should input a number in Doses!");
inline const QString kNoDiseaseToSave = QStringLiteral(
    "This treatment has no disease, so it cannot be saved. Please go back and choose the disease.");
inline const QString kHerbalPrescriptionGone =
    QStringLiteral("The herbal prescription of this treatment is no longer open. Please make it again with "
                   "the Herb button, or cancel it there.");
