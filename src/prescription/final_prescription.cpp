/*
 * Checks what the user typed for a final prescription and builds from it the treatment record to
 * save and the row to print. CheckFeeAndDoses has to pass before TreatmentToSave, which turns a
 * fee or doses it cannot read into 0 without reporting it. TreatmentToSave also reads the shared
 * CurrentCase and ExpertState, so both must still describe the same treatment.
 */
#include "prescription/final_prescription.h"

#include "admin/billing.h"
#include "prescription/treatment_state.h"
#include "shared/program_state.h"
#include "shared/typed_number.h"

#include <QRegularExpression>

FinalHerbs TakeMarkedHerbs(const std::vector<HerbGridRow>& markedRows, bool pinYin,
                           const HerbCodeLookup& codeOf) {
    FinalHerbs out;
    for (const HerbGridRow& row : markedRows) {
        const QString name = pinYin ? row.pinYinName : row.latinName;
        out.names << name;
        out.dosages << row.dosage;
        // Falling back to the name gives every herb an entry, so one index fits all three lists.
        out.codes << codeOf(name, pinYin).value_or(name);
    }
    return out;
}

SaveCheck CheckFeeAndDoses(const QString& fee, const QString& doses) {
    static const QRegularExpression whole(QStringLiteral("^[0-9]+$"));
    if (fee.isEmpty()) return SaveCheck::FeeMissing;
    if (fee.size() > kFeeLength || !ParseTypedMoney(fee, Sign::Refused)) return SaveCheck::FeeNotNumber;
    // The pattern needs at least one digit, so empty doses are refused here, as are "-1" and
    // "1.5"; "0" passes.
    if (doses.size() > kDosesLength || !whole.match(doses).hasMatch()) return SaveCheck::DosesNotNumber;
    return SaveCheck::Passed;
}

QString SaveCheckMessage(SaveCheck check) {
    switch (check) {
    case SaveCheck::FeeMissing:
        return kFeeMissing;
    case SaveCheck::FeeNotNumber:
        return kFeeNotNumber + NumberFormHint();
    case SaveCheck::DosesNotNumber:
        return kDosesNotNumber + WholeNumberFormHint();
    case SaveCheck::Passed:
        break;
    }
    return {};
}

QString EffectMark(const QString& item) {
    // The empty test must come first, as at(0) needs a character. "2 good" gives "2", "good" gives
    // "0".
    if (item.isEmpty() || item.at(0) < QLatin1Char('0') || item.at(0) > QLatin1Char('9'))
        return QStringLiteral("0");
    return item.left(1);
}

QString FinalPrescriptionCaption(const QString& sex, const QString& firstName, const QString& lastName) {
    return QStringLiteral("Final Prescription for ") + PrintedPatientName(sex, firstName, lastName);
}

CaseHistory::TreatmentRecord TreatmentToSave(const FinalPrescriptionInput& in) {
    const auto& c = CurrentCase;
    CaseHistory::TreatmentRecord t;
    t.diseaseName = c.CurDiseaseName;
    t.diagDate = c.CurDiagDate;
    t.remark = c.CurRemark;
    t.pointers = in.points;
    t.earpoints = in.earPoints;
    t.herbs = in.herbs;
    t.dosage = in.dosages;
    t.herbType = in.herbs.isEmpty() ? QString() : ExpertState.CurrentDiagnosis;
    t.pmark = EffectMark(in.markItem);
    t.agent = in.doses.toLongLong();
    t.totalFee = TypedDecimal(in.fee).value_or(QString()).toDouble();
    return t;
}

const QStringList& ResultColumns() {
    static const QStringList columns{"PatientName", "Prescription", "EarPrescription", "HerbPrescription",
                                     "Herbagent",   "Diagdate",     "Diagnosis"};
    return columns;
}

// The values must stand in the order of ResultColumns, since nothing but position ties them
// together.
db::Params ResultRow(const QString& patientName, const QString& points, const QString& earPoints,
                     const QString& herbText, const QString& doses, const QString& printDate,
                     const QString& diagnosis) {
    // The comparison is with the exact text, so "00" is staged as typed.
    const db::Value agent = doses == QLatin1String("0") ? db::Value() : db::Value(doses);
    return {patientName, points, earPoints, herbText, agent, printDate, diagnosis};
}
