// The invoice window's queries: the billing state of a case's visits, the next invoice number,
// writing payments back and marking the visits of a printed invoice.
#include "stores/case_history.h"

namespace {
// A visit's table and rowid, in the order the invoice window pairs visits with its grid rows.
const QString kVisitOrder = QStringLiteral(
    "SELECT 0 AS part, rowid AS id, DiagDate, DiseaseName, OtherMethod, totalfee, InvoiceOk, FullPaid, "
    "PartPay, Balance FROM Patients WHERE CaseID = ?1 "
    "UNION ALL "
    "SELECT 1, rowid, DiagDate, DiseaseName, OtherMethod, totalfee, InvoiceOk, FullPaid, PartPay, Balance "
    "FROM SecRec WHERE CaseID = ?1 "
    "ORDER BY part, DiagDate DESC, id DESC");

// Rowids are unique only within one table, so row 7 of Patients and row 7 of SecRec are told apart
// by the flag.
struct VisitKey {
    bool earlier = false; // SecRec, else Patients
    qint64 rowid = 0;
};

std::vector<VisitKey> visitKeys(db::Database& d, const QString& caseId) {
    std::vector<VisitKey> keys;
    // Columns 0 and 1 of kVisitOrder are the part and the rowid; the keys keep the query's order,
    // which is what makes a position in the window usable as an index.
    for (const auto& r : d.rows(kVisitOrder, {caseId}))
        keys.push_back({r[0].toInt() != 0, r[1].toInt()});
    return keys;
}

QString tableOf(const VisitKey& k) {
    return k.earlier ? QStringLiteral("SecRec") : QStringLiteral("Patients");
}

// The error the database engine gives when rows changed under an edit.
constexpr int kDataChanged = 3197;
// The error of a value that must be unique.
constexpr int kDuplicateValue = 3022;

// Payments and marks are matched to visits by position, so a visit added or removed since loading
// would shift them onto other rows. Callers run this before their first update.
void requireVisitCount(const std::vector<VisitKey>& keys, size_t expected, const QString& caseId) {
    if (keys.size() != expected)
        throw db::DbError(kDataChanged,
                          QStringLiteral("The visits of case %1 changed after the invoice window loaded them "
                                         "(%2 visits now, %3 loaded). Nothing was written.")
                              .arg(caseId)
                              .arg(keys.size())
                              .arg(expected));
}
} // namespace

std::vector<InvoiceVisit> CaseHistory::invoiceVisits(const QString& caseId) {
    std::vector<InvoiceVisit> out;
    // Skips the part and rowid. The fee and payment columns are passed on as database values
    // rather than converted, so a Null remains distinguishable from 0.
    for (const auto& r : m_db.rows(kVisitOrder, {caseId}))
        out.push_back({r[2].toString(), r[3].toString(), r[4], r[5], r[6], r[7], r[8], r[9]});
    return out;
}

// Takes the highest number of both tables plus one: 41 in Patients and 57 in SecRec give 58. With
// no numbers at all, coalesce turns the Null into 0 and the result is 1.
qint64 CaseHistory::nextInvoiceNumber() {
    return m_db
        .scalar(QStringLiteral("SELECT coalesce(max(m), 0) + 1 FROM (SELECT max(invoiceno) AS m FROM "
                               "Patients UNION ALL SELECT max(invoiceno) FROM SecRec)"))
        .toInt();
}

// The i-th payment belongs to the i-th visit as invoiceVisits returned it, so the caller must keep
// that order and pass one entry for every visit, changed or not.
void CaseHistory::writePayments(const QString& caseId, const std::vector<PaymentWrite>& payments) {
    // Reading the keys and all updates share one transaction, so the case's payments are written
    // together or not at all.
    db::Transaction t(m_db);
    const auto keys = visitKeys(m_db, caseId);
    requireVisitCount(keys, payments.size(), caseId);
    for (size_t i = 0; i < keys.size(); ++i) {
        const PaymentWrite& p = payments[i];
        m_db.execute(
            QStringLiteral("UPDATE %1 SET DiseaseName = ?1, OtherMethod = ?2, InvoiceOk = ?3, "
                           "FullPaid = ?4, totalfee = ?5, PartPay = ?6, Balance = ?7 WHERE rowid = ?8")
                .arg(tableOf(keys[i])),
            {p.diseaseName, p.otherMethod, p.invoiceOk, p.fullPaid, p.totalFee, p.partPay, p.balance,
             keys[i].rowid});
    }
    t.commit();
}

// Gives the visits at the zero-based positions one common invoice number; visitCount is the number
// of all visits loaded, not of those to be marked.
void CaseHistory::markInvoiced(const QString& caseId, int visitCount, const std::vector<int>& positions,
                               qint64 number) {
    db::Transaction t(m_db);
    const auto keys = visitKeys(m_db, caseId);
    // A negative count is taken as 0, as the cast to size_t would otherwise make it a huge number.
    requireVisitCount(keys, size_t(qMax(visitCount, 0)), caseId);
    // The number must lie above every number in use: if the highest is 57, then 57 is refused
    // while 58 or 60 passes.
    if (nextInvoiceNumber() > number)
        throw db::DbError(
            kDuplicateValue,
            QStringLiteral("The invoice number %1 is already in use. No visit was marked.").arg(number));
    for (int pos : positions) {
        // A position outside the list makes at() throw, which leaves the method before the commit.
        const VisitKey& k = keys.at(size_t(pos));
        m_db.execute(
            QStringLiteral("UPDATE %1 SET invoiceno = ?1, InvoiceOk = 1 WHERE rowid = ?2").arg(tableOf(k)),
            {number, k.rowid});
    }
    t.commit();
}
