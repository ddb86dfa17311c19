/*
 * Copies patient data between the shared current case and a Patients row, in both directions. One
 * list of field pairs serves both, and the caller's visitor decides which side is written. Copying
 * from case to case goes through a row, so it follows the same rules.
 */
#include "records/patient_data.h"

namespace {
// The members of a case and the columns of a row that hold the same patient datum.
template <class Visit> void eachPatientText(CurrentCaseRec& c, PatientBasicsRow& row, Visit visit) {
    // A text field added here is copied both ways. The birth date stays out because it needs a
    // Null conversion, and the CaseID because TakePatientData leaves the case's own unchanged.
    visit(c.CurFirstName, row.firstName);
    visit(c.CurLastName, row.lastName);
    visit(c.CurSex, row.sex);
    visit(c.CurTelephone, row.telephone);
    visit(c.CurFaxNumber, row.faxNumber);
    visit(c.CurAddress, row.address);
    visit(c.CurEmail, row.email);
    visit(c.CurInsuranceCo, row.insuranceCo);
    visit(c.CurInsuranceNo, row.insuranceNo);
    visit(c.CurZipcode, row.zipcode);
    visit(c.CurCity, row.city);
    visit(c.CurRemark, row.remark);
}
} // namespace

void TakePatientData(CurrentCaseRec& c, const PatientBasicsRow& row) {
    // eachPatientText wants a row it may change, so the const row is copied first.
    PatientBasicsRow source = row;
    eachPatientText(c, source, [](QString& member, const QString& column) { member = column; });
    c.CurBirthDate = row.birthDate.toString();
}

void TakePatientData(CurrentCaseRec& c, const CurrentCaseRec& from) {
    TakePatientData(c, PatientDataOf(from));
}

PatientBasicsRow PatientDataOf(const CurrentCaseRec& c) {
    PatientBasicsRow row;
    CurrentCaseRec copy = c;
    eachPatientText(copy, row, [](const QString& member, QString& column) { column = member; });
    row.caseId = c.CurCaseId;
    row.birthDate = c.CurBirthDate.isEmpty() ? db::Value() : db::Value(c.CurBirthDate);
    return row;
}
