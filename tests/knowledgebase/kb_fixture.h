#pragma once
// A small knowledge base for the knowledge-base editors: diseases with and without syndromes, ear
// points and herbs; a name with an apostrophe; a syndrome title that two diseases share, the
// other disease's row first; a herb code the herb table lacks; a disease-level herb row and
// syndrome rows; and what the knowledge base holds, row by row, to compare before and after.
#include "platform/sqlite/database.h"
#include "shared/program_state.h"
#include "stores/knowledge_base.h"
#include "support/test_support.h"

#include <QCryptographicHash>
#include <QFile>
#include <QString>
#include <QStringList>

namespace KbFixture {

// Diseases (number, class): Headache 1 (two syndromes and a third whose herb H9 is missing),
// Bell's Palsy 2 (no syndromes, its own herbs, no ear points), Cough 3 (a syndrome titled like one
// of Headache's), Lumbago 4 (no herbal prescription), Stiff Neck 5 (one syndrome; the highest).
inline const QString KnowledgeBase = QStringLiteral(R"SQL(
INSERT INTO bflc ("1", "2") VALUES
  ('Internal Diseases', 1), ('Gynecopathy', 2), ('Pediatric Diseases', 3), ('Surgery', 4),
  ('Senes Organ Diseases', 5), ('Emergency', 6);
INSERT INTO jbmc ("1", "2", "3") VALUES
  ('Headache', 1, 1), ('Bell''s Palsy', 2, 1), ('Cough', 3, 1), ('Lumbago', 4, 1), ('Stiff Neck', 5, 4);
INSERT INTO bdcf ("1", "2", "3") VALUES
  (1, 'DU20,GB20,LI4', 'MA-AT4,MA-TF4'),
  (2, 'GB14,ST2', NULL),
  (3, 'LU7,LI4', 'MA-CO14'),
  (4, 'BL23,BL40', ''),
  (5, 'GB20,SI3', 'MA-TF4');
INSERT INTO bxcfnew ("1", "2", "3") VALUES
  (3, 'Wind-cold cough', 'Wind-Cold'),
  (1, 'Wind-cold headache', 'Wind-Cold'),
  (1, 'Liver-yang headache', 'Liver Yang'),
  (1, 'Phlegm headache', 'Phlegm'),
  (5, 'Stiff neck', 'Stiff Neck');
INSERT INTO zycf ("1", "2", "3") VALUES
  ('3', 'Wind-cold cough', 'H2,H5'),
  ('1', 'Wind-cold headache', 'H1,H2'),
  ('1', 'Liver-yang headache', 'H3,H4'),
  ('1', 'Phlegm headache', 'H3,H9,H4'),
  ('5', 'Stiff neck', 'H1'),
  ('2', NULL, 'H6,H7');
INSERT INTO zymc ("1", "2", "3", "4", "5") VALUES
  ('H1', 'Radix Ginseng', 'Tonifies qi', '3-9g', 'Ren Shen'),
  ('H2', 'Radix Astragali', 'Raises yang', '9-30g', 'Huang Qi'),
  ('H3', 'Poria', 'Drains dampness', '9-15g', 'Fu Ling'),
  ('H4', 'Rhizoma Pinelliae', 'Dries dampness', '3-9g', 'Ban Xia'),
  ('H5', 'Radix Platycodi', 'Opens the lung', '3-9g', 'Jie Geng'),
  ('H6', 'Ramulus Uncariae', 'Calms the liver', '9-15g', 'Gou Teng'),
  ('H7', 'Radix Saposhnikoviae', 'Expels wind', '6-9g', 'Fang Feng');
INSERT INTO xwtc ("1", "2") VALUES
  ('Baihui', 'DU20'), ('Fengchi', 'GB20'), ('Hegu', 'LI4'), ('Lieque', 'LU7'), ('Zusanli', 'ST36');
INSERT INTO xwxc ("1") VALUES ('DU20'), ('GB20'), (''), ('LI4'), (NULL), ('ST36'), ('SP6');
INSERT INTO earpoints ("1", "2") VALUES
  ('Shenmen', 'MA-TF4'), ('Subcortex', 'MA-AT4'), ('Lung', 'MA-CO14'), ('Stomach', 'MA-CO4'), ('None', NULL);
)SQL");

// Every row of the tables the editors touch, column by column, Null marked.
inline QStringList rows(const QString& table) {
    return RowTexts(DataHandles.KnowledgeDb->db(), "SELECT * FROM " + table + " ORDER BY rowid", {},
                    "<Null>");
}

// A checksum over every row of every table of the knowledge base, rowids included.
inline QByteArray tablesChecksum() {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    db::Database& d = DataHandles.KnowledgeDb->db();
    for (const auto& t : d.rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        hash.addData(t[0].toString().toUtf8());
        for (const auto& r : d.rows("SELECT rowid, * FROM \"" + t[0].toString() + "\" ORDER BY rowid")) {
            for (int i = 0; i < r.size(); ++i)
                hash.addData((r[i].isNull() ? QStringLiteral("<Null>") : r[i].toString()).toUtf8() + '\x1f');
            hash.addData("\n");
        }
    }
    return hash.result().toHex();
}

// The bytes of a file, hashed: a rolled-back write leaves the database file as it was.
inline QByteArray fileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

} // namespace KbFixture
