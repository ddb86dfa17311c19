#pragma once
// The disease prescription's fixture (prescription_fixture.h) with what the end of a treatment
// needs besides: herbs (one Pin Yin name with an apostrophe), the points of the syndrome Wind Cold
// for the expert's road, case 100001 with the billing state of an invoiced, partly paid treatment
// and a birth date, and the layout Result.rpt.
#include "prescription/point_grid.h"
#include "prescription_fixture.h"

#include <QFile>

namespace FinalFixture {

inline const QString KnowledgeBase = QStringLiteral(R"SQL(
INSERT INTO zymc ("1", "2", "3", "4", "5") VALUES
  ('H1', 'Radix Ginseng', 'Tonifies qi', '3-9g', 'Ren Shen'),
  ('H2', 'Rhizoma Zingiberis', 'Warms the middle', '3-9g', 'Gan Jiang'),
  ('H3', 'Radix Panacis Quinquefolii', 'Nourishes yin', '3-6g', 'Xi''yang Shen');
UPDATE zycf SET "3" = 'H1,H2,H3' WHERE "2" = 'Wind Cold';
UPDATE bxcfnew SET "4" = 'Dispel wind and cold', "5" = 'Local points', "6" = 'Even method',
  "7" = 'GB20,ST2,LI4' WHERE "2" = 'Wind Cold';
)SQL");

inline const QString Cases = QStringLiteral(R"SQL(
UPDATE Patients SET BirthDate = '1980-03-04', Telephone = '030 1234', Remark = 'Sleeps badly', Agent = 3,
  totalfee = 45.5, InvoiceOk = 1, FullPaid = 0, invoiceno = 7, PartPay = 20, Balance = 25.5,
  OtherMethod = 'Cupping' WHERE CaseID = '100001';
)SQL");

// A program folder with both fixtures and Result.rpt, its stores open.
inline std::unique_ptr<TempProgramFolder> openFolder(const QString& herbName = QStringLiteral("0")) {
    auto folder = std::make_unique<TempProgramFolder>(TempProgramFolder::Options{
        .herbName = herbName,
        .fixtureSql = {{"basicdat.MDB", PresFixture::KnowledgeBase + KnowledgeBase},
                       {"his_case.MDB", PresFixture::Cases + Cases}}});
    for (const char* layout : {"Result.rpt", "point.rpt"}) {
        QFile f(programFolderSource() + "/reports/" + layout);
        if (f.open(QIODevice::ReadOnly)) folder->writeFile(layout, f.readAll());
    }
    AppSettings.HerbNameMode = herbName;
    openStoresOf(*folder);
    return folder;
}

// Ticks the rows of these point codes in a prescription's point grid.
inline void tick(PrescriptionPointGrid& g, const QStringList& codes) {
    for (const QString& code : codes)
        for (int r = 1; r < g.blankRow(); ++r)
            if (g.code(r) == code) g.click(r, PrescriptionPointGrid::MarkColumn);
}

// The rows of a case-history query, each row's cells joined by "|" (Null as "<null>").
inline QStringList queryRows(const QString& sql, const db::Params& params = {}) {
    return RowTexts(DataHandles.CaseDb->db(), sql, params, "<null>");
}

// Every row of a case-history table.
inline QStringList tableRows(const QString& table) {
    return queryRows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
}

// The rows of a query of the staging database manainv.MDB of `folder`.
inline QStringList stagingRows(const TempProgramFolder& folder, const QString& sql) {
    return RowTexts(folder.file(QStringLiteral("manainv.MDB")), sql, {}, "<null>");
}

} // namespace FinalFixture
