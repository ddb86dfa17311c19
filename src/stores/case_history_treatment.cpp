/*
 * Reads a case's past treatments of a disease and saves its new visits. Patients holds the latest
 * visit of a case together with the personal data, and SecRec the earlier ones. A first visit
 * therefore inserts a Patients row, while a follow-up copies that row's visit to SecRec and then
 * overwrites it, so it needs the case to exist already. Reading goes through the two tables
 * separately and returns the matching earlier visits apart from the latest one.
 */
#include "stores/case_history.h"

namespace {
// Reads by position, so both queries of diseaseTreatments must select these five columns first and
// in this order.
CaseHistory::EarlierTreatment treatmentOf(const db::Row& r) {
    CaseHistory::EarlierTreatment t;
    t.pointers = r[0].toString();
    t.earpoints = r[1].toString();
    t.herbs = r[2].toString();
    t.dosage = r[3].toString();
    // A Null herb type leaves the field as it was initialised, whereas a Null in the columns above
    // becomes an empty string.
    if (!r[4].isNull()) t.herbType = r[4].toString();
    return t;
}
} // namespace

CaseHistory::DiseaseTreatments
CaseHistory::diseaseTreatments(const QString& caseId, const std::function<bool(const QString&)>& ofDisease) {
    // The caller's predicate decides which disease names match, so different spellings can count
    // as one disease without the SQL knowing of it.
    DiseaseTreatments out;
    // A case has few visits: each is read and the disease told by its name. Body and ear points of
    // one visit come from one row; visits of one date keep their order of saving.
    for (const db::Row& r : m_db.rows(QStringLiteral("SELECT Pointers, Earpoints, Herbs, Dosage, HerbType, "
                                                     "DiseaseName FROM SecRec WHERE CaseID = ?1 ORDER BY "
                                                     "DiagDate, rowid"),
                                      {caseId}))
        if (ofDisease(r[5].toString())) out.earlier.push_back(treatmentOf(r));
    for (const db::Row& r : m_db.rows(QStringLiteral("SELECT Pointers, Earpoints, Herbs, Dosage, Herbtype, "
                                                     "DiseaseName FROM Patients WHERE CaseID = ?1 ORDER BY "
                                                     "DiagDate, rowid"),
                                      {caseId})) {
        if (!ofDisease(r[5].toString())) continue;
        // The first matching row in date and rowid order is taken and the rest are skipped. If
        // none matches, out.latest keeps its initial state.
        out.latest = treatmentOf(r);
        break;
    }
    return out;
}

void CaseHistory::saveFirstVisit(const PatientBasicsRow& p, const TreatmentRecord& t) {
    // The values are bound by position and mix fields of p and t, so a new column must be added at
    // the same place in the column list, the placeholders and the values. The new visit starts as
    // neither invoiced nor paid.
    m_db.execute(
        QStringLiteral(
            "INSERT INTO Patients (CaseID, BirthDate, Sex, Telephone, FaxNumber, Address, Email, "
            "DiseaseName, "
            "Remark, FirstName, LastName, DiagDate, Herbs, Herbtype, Dosage, Pointers, Agent, Pmark, "
            "Earpoints, totalfee, InvoiceOk, FullPaid, InsuranceCo, InsuranceNo, Zipcode, City) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, "
            "?20, 0, 0, ?21, ?22, ?23, ?24)"),
        {p.caseId,    p.birthDate,   p.sex,         p.telephone,   p.faxNumber, p.address,
         p.email,     t.diseaseName, t.remark,      p.firstName,   p.lastName,  t.diagDate,
         t.herbs,     t.herbType,    t.dosage,      t.pointers,    t.agent,     t.pmark,
         t.earpoints, t.totalFee,    p.insuranceCo, p.insuranceNo, p.zipcode,   p.city});
}

void CaseHistory::saveFollowUpVisit(const PatientBasicsRow& p, const TreatmentRecord& t) {
    // Archiving and overwriting belong together: the copy alone would leave the old visit in both
    // tables, and the update alone would lose it.
    db::Transaction transaction(m_db);
    // The previous treatment as the Patients row holds it, read before the row is overwritten.
    const int archived = m_db.execute(
        QStringLiteral(
            "INSERT INTO SecRec (CaseID, DiseaseName, Remark, DiagDate, Pointers, Earpoints, Herbs, "
            "HerbType, "
            "Agent, Dosage, Pmark, totalfee, invoiceno, InvoiceOk, FullPaid, PartPay, Balance, OtherMethod) "
            "SELECT CaseID, DiseaseName, Remark, DiagDate, Pointers, Earpoints, Herbs, Herbtype, Agent, "
            "Dosage, "
            "Pmark, totalfee, invoiceno, InvoiceOk, FullPaid, PartPay, Balance, OtherMethod FROM Patients "
            "WHERE CaseID = ?1 ORDER BY rowid LIMIT 1"),
        {p.caseId});
    // No copied row means that Patients has no such case. The update below would then match
    // nothing and the new visit would vanish without an error.
    if (archived == 0)
        throw db::DbError(
            kNoCurrentRecord,
            QStringLiteral("The case %1 is not in the case history. Nothing was saved.").arg(p.caseId));
    // The billing columns are reset because their old values went to SecRec with the archived
    // visit; kept here, the new visit would carry the previous one's invoice number and payments.
    // Sex and birth date are not updated, so they stay as the first visit saved them.
    m_db.execute(
        QStringLiteral(
            "UPDATE Patients SET DiseaseName = ?2, DiagDate = ?3, Remark = ?4, Telephone = ?5, "
            "FaxNumber = ?6, Address = ?7, Email = ?8, FirstName = ?9, LastName = ?10, Herbs = ?11, "
            "Herbtype = ?12, Agent = ?13, Dosage = ?14, Pointers = ?15, Pmark = ?16, Earpoints = ?17, "
            "totalfee = ?18, InsuranceCo = ?19, InsuranceNo = ?20, Zipcode = ?21, City = ?22, "
            "InvoiceOk = 0, FullPaid = 0, invoiceno = NULL, PartPay = NULL, Balance = NULL, "
            "OtherMethod = NULL WHERE CaseID = ?1"),
        {p.caseId,      t.diseaseName, t.diagDate,  t.remark,   p.telephone, p.faxNumber,
         p.address,     p.email,       p.firstName, p.lastName, t.herbs,     t.herbType,
         t.agent,       t.dosage,      t.pointers,  t.pmark,    t.earpoints, t.totalFee,
         p.insuranceCo, p.insuranceNo, p.zipcode,   p.city});
    transaction.commit();
}
