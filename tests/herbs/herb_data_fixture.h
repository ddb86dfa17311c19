#pragma once
// A small herb table for the herb data windows, not in name order: a name with an apostrophe and
// brackets, a herb without function and range, and two diseases whose herbal prescriptions the
// prescription editor shows (Headache by its syndrome, Bell's Palsy as a whole).
#include "shared/program_state.h"
#include "shell/Acup.h"
#include "shell/windows_registry.h"
#include "stores/knowledge_base.h"
#include "support/test_support.h"

#include <memory>

namespace HerbDataFixture {

inline const QString Herbs = QStringLiteral(R"SQL(
INSERT INTO zymc ("1", "2", "3", "4", "5") VALUES
  ('H1', 'Radix Ginseng', 'Tonifies original qi, calms the mind', '3-9g', 'Ren Shen'),
  ('H2', 'Radix Astragali', 'Tonifies qi and raises yang', '9-30g', 'Huang Qi'),
  ('H3', 'Poria', 'Drains dampness, CALMS THE MIND', '9-15g', 'Fu Ling'),
  ('H4', 'Herba O''Brien (Wild)', 'Clears heat, dries dampness', '3-6g', 'O''Bu Cao'),
  ('H5', 'Rhizoma Pinelliae', 'Dries dampness, transforms phlegm', '3-9g', 'Ban Xia'),
  ('H6', 'Cortex Nullus', NULL, NULL, 'Wu Gong');
)SQL");

// Herbs whose names hold accents, ß and Greek letters, to meet in other letter cases.
inline const QString OtherLetters = QStringLiteral(R"SQL(
INSERT INTO zymc ("1", "2", "3", "4", "5") VALUES
  ('N1', 'Herba Ménière', 'Calms the ear', '3-9g', 'Mei Ni'),
  ('N2', 'Radix Straußwurz', 'Moves qi', '3-9g', 'Da Si'),
  ('N3', 'Κρόκος', 'Moves blood', '1-3g', 'Zang Hong Hua'),
  ('N4', 'Radix Rhei', 'Purges', '3-12g', 'Dà Huáng');
)SQL");

inline const QString Diseases = QStringLiteral(R"SQL(
INSERT INTO jbmc ("1", "2", "3") VALUES ('Headache', 1, 1), ('Bell''s Palsy', 2, 1);
INSERT INTO bdcf ("1", "2", "3") VALUES (1, 'DU20,LI4', 'MA-TF4'), (2, 'GB14', NULL);
INSERT INTO bxcfnew ("1", "2", "3") VALUES (1, 'Wind-cold headache', 'Wind-Cold');
INSERT INTO zycf ("1", "2", "3") VALUES ('1', 'Wind-cold headache', 'H1,H2'), ('2', NULL, 'H3');
)SQL");

// A program folder with these rows (and `extraSql`), the knowledge base open, the herb windows
// registered.
inline std::unique_ptr<TempProgramFolder> open(const QString& extraSql = Herbs + Diseases,
                                               const QString& herbName = QStringLiteral("0")) {
    TempProgramFolder::Options o;
    o.herbName = herbName;
    o.fixtureSql.insert("basicdat.MDB", extraSql);
    auto folder = std::make_unique<TempProgramFolder>(o);
    AppSettings.AppDir = folder->path();
    AppSettings.HerbNameMode = herbName;
    DataHandles.KnowledgeDb = std::make_unique<KnowledgeBase>();
    DataHandles.KnowledgeDb->open(folder->file("basicdat.MDB"), QString());
    RegisterHerbWindows();
    return folder;
}

// The real main window over a program folder with the fixture herbs, started as the program does.
inline std::unique_ptr<TempProgramFolder> startMainWindow() {
    TempProgramFolder::Options o;
    o.fixtureSql.insert("basicdat.MDB", Herbs);
    auto folder = std::make_unique<TempProgramFolder>(o);
    RegisterHerbWindows();
    Acup::instance().MDIForm_Load(folder->path());
    return folder;
}

// Closes what a test opened: the program state, the main window and every window registered.
inline void closeAll() {
    resetProgram();
    Acup::destroyInstance();
    for (const char* name : {"HerbDate", "Addherbs", "inquherb", "Herb", "InputDos", "Add_Form", "SelectPres",
                             "editdis", "editadd"})
        forms::unregisterForm(name);
}

// Every herb row, "1|2|3|4|5", Null marked.
inline QStringList herbRows() {
    return RowTexts(DataHandles.KnowledgeDb->db(), R"(SELECT * FROM zymc ORDER BY rowid)", {}, "<Null>");
}

} // namespace HerbDataFixture
