#pragma once
// A small knowledge base for the herbal prescription: Headache (1) with two syndromes whose
// herb lists overlap, Toothache (2) with one syndrome, Bell's Palsy (3) with no syndromes and a
// herbal prescription of its own, and Migraine (5), whose syndrome shares a name with one of
// Headache's and comes first in zycf. A herb's name holds an apostrophe and brackets, and the
// Liver-yang list names a code the herb table lacks (HX9) in its middle.
#include "shared/program_state.h"
#include "stores/knowledge_base.h"
#include "support/test_support.h"

#include <QFile>
#include <memory>

inline const QString kHerbFixture =
    QStringLiteral("INSERT INTO zymc (\"1\", \"2\", \"3\", \"4\", \"5\") VALUES "
                   "('H1', 'Radix Alpha', 'Tonifies qi', '3-9g', 'A Shen'),"
                   "('H2', 'Radix Beta', 'Moves blood', '6-12g', 'Bei Gen'),"
                   "('H3', 'Semen Gamma', 'Calms the mind', '9-15g', 'Ga Zi'),"
                   "('H4', 'Herba O''Brien (Wild)', 'Clears heat', '3-6g', 'O''Bu Cao'),"
                   "('H5', 'Cortex Delta', 'Warms the middle', '1-3g', 'De Pi');"
                   "INSERT INTO bxcfnew (\"1\", \"2\", \"3\") VALUES "
                   "(5, 'Wind-cold', 'Wind-cold in the temples'),"
                   "(1, 'Wind-cold', 'Wind-cold attacking the head'),"
                   "(1, 'Liver-yang', 'Liver yang rising'),"
                   "(2, 'Stomach fire', 'Fire of the stomach');"
                   "INSERT INTO zycf (\"1\", \"2\", \"3\") VALUES "
                   "('5', 'Wind-cold', 'H5'),"
                   "('1', 'Wind-cold', 'H1,H2,H3'),"
                   "('1', 'Liver-yang', 'H3,HX9,H4'),"
                   "('2', 'Stomach fire', 'H2,H5'),"
                   "('3', NULL, 'H4,H1');");

inline const QString kDoctorFixture =
    QStringLiteral("INSERT INTO doctor (Title, FirstName, LastName, Street, Zipcode, City, Phone, PriceUnit) "
                   "VALUES ('Dr.', 'Lin', 'Wu', 'Linden Road 4', '10115', 'Berlin', '030 777', 'EUR');");

// A program folder with the fixture knowledge base and herb.rpt, the knowledge base open, and a
// patient in the current case.
inline std::unique_ptr<TempProgramFolder> openHerbFolder(const QString& herbName = QStringLiteral("0")) {
    auto folder = std::make_unique<TempProgramFolder>(TempProgramFolder::Options{
        .herbName = herbName,
        .fixtureSql = {{"basicdat.MDB", kHerbFixture}, {"manainv.MDB", kDoctorFixture}}});
    QFile::copy(programFolderSource() + "/reports/herb.rpt", folder->file("herb.rpt"));
    AppSettings.AppDir = folder->path();
    AppSettings.HerbNameMode = herbName;
    DataHandles.KnowledgeDb = std::make_unique<KnowledgeBase>();
    DataHandles.KnowledgeDb->open(folder->file("basicdat.MDB"), QString());
    auto& c = CurrentCase;
    c.CurFirstName = "Sean";
    c.CurLastName = "O'Brien";
    c.CurSex = "Male";
    return folder;
}
