#pragma once
// The knowledge base's seed tables (programfolder/seed/*.csv): points, ear points and herbs, kept
// as text so that one row describes one point or herb everywhere it is used.
#include "platform/sqlite/database.h"

#include <QStringList>
#include <vector>

namespace SeedTables {

// A CSV file with a header line: comma-separated fields, a field in double quotes may hold commas,
// line breaks and doubled quotes. Rows are returned without the header, each with as many fields
// as the header names (missing fields read as ""). Throws when the file cannot be read or a quote
// is left open.
struct Table {
    QStringList header;
    std::vector<QStringList> rows;
    // The field of a row by header name; "" when the header has no such column.
    QString field(const QStringList& row, const QString& column) const;
};
Table readCsv(const QString& path);

// Fills the knowledge base's point, ear-point and herb tables (xwxc, earpoints, zymc) from the
// seed folder, in seed order.
void load(db::Database& knowledgeBase, const QString& seedDir);

} // namespace SeedTables
