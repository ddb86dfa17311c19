/*
 * Parses the seed CSV files and inserts their rows into the knowledge base. load has readCsv turn
 * a file into a Table, whose first record becomes the header, and then picks values by header name
 * through Table::field, so the column order in a file does not matter. No transaction is opened
 * here: a caller that wants all three tables or none must hold one, as createDatabase does around
 * its fill.
 */
#include "stores/seed_tables.h"

#include "stores/program_folder.h"

#include <QDir>

namespace SeedTables {

QString Table::field(const QStringList& row, const QString& column) const {
    const int i = header.indexOf(column);
    return i < 0 || i >= row.size() ? QString() : row.at(i);
}

Table readCsv(const QString& path) {
    const QString text = ProgramFolder::readTextFile(path);
    std::vector<QStringList> records;
    QStringList record;
    QString fieldText;
    // fieldStarted lets a quote open a quoted field only at the field's start: ab"c keeps its
    // quote as text. The input "a ""b"", c",d gives the two fields a "b", c and d.
    bool quoted = false, fieldStarted = false;
    auto endField = [&] {
        record << fieldText;
        fieldText.clear();
        fieldStarted = false;
    };
    auto endRecord = [&] {
        endField();
        // A blank line ends as one empty field and is dropped, so it does not become an empty row.
        if (!(record.size() == 1 && record.front().isEmpty())) records.push_back(record);
        record.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                    fieldText += u'"';
                    // Skips the second quote of a doubled pair, which would otherwise be taken for
                    // the closing one.
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // Commas and line breaks are plain text inside quotes, carriage returns included;
                // outside quotes a carriage return is dropped, so both kinds of line ending work.
                fieldText += c;
            }
        } else if (c == u'"' && !fieldStarted) {
            quoted = fieldStarted = true;
        } else if (c == u',') {
            endField();
        } else if (c == u'\n') {
            endRecord();
        } else if (c != u'\r') {
            fieldText += c;
            fieldStarted = true;
        }
    }
    if (quoted) throw AppError(5, QStringLiteral("SeedTables"), QStringLiteral("%1: a quote is not closed").arg(path));
    // Saves a last record that has no line break after it; after a final line break both are empty
    // and nothing is added.
    if (!fieldText.isEmpty() || !record.isEmpty()) endRecord();
    Table t;
    if (records.empty()) return t;
    t.header = records.front();
    for (size_t r = 1; r < records.size(); ++r) {
        QStringList row = records[r];
        while (row.size() < t.header.size()) row << QString();
        t.rows.push_back(row);
    }
    return t;
}

namespace {
// Used for the optional columns, so that an empty field is stored as NULL; codes and names go in
// as they are, even when empty.
db::Value textOrNull(const QString& s) {
    return s.isEmpty() ? db::Value() : db::Value(s);
}
} // namespace

// The tables' column names are digits and must stay in double quotes, as SQL would read a bare 1
// as a number.
void load(db::Database& kb, const QString& seedDir) {
    const QDir dir(seedDir);
    const Table points = readCsv(dir.filePath(QStringLiteral("points.csv")));
    for (const QStringList& r : points.rows)
        kb.execute(QStringLiteral("INSERT INTO xwxc (\"1\", \"2\", \"3\", \"4\") VALUES (?1, ?2, ?3, NULL)"),
                   {points.field(r, "code"), textOrNull(points.field(r, "location")),
                    textOrNull(points.field(r, "function"))});
    const Table ear = readCsv(dir.filePath(QStringLiteral("ear_points.csv")));
    for (const QStringList& r : ear.rows)
        kb.execute(QStringLiteral("INSERT INTO earpoints (\"1\", \"2\", \"3\") VALUES (?1, ?2, NULL)"),
                   {ear.field(r, "name"), ear.field(r, "code")});
    const Table herbs = readCsv(dir.filePath(QStringLiteral("herbs.csv")));
    for (const QStringList& r : herbs.rows)
        kb.execute(QStringLiteral("INSERT INTO zymc (\"1\", \"2\", \"3\", \"4\", \"5\") VALUES (?1, ?2, ?3, ?4, ?5)"),
                   {herbs.field(r, "code"), herbs.field(r, "latin"), textOrNull(herbs.field(r, "function")),
                    textOrNull(herbs.field(r, "dosage")), herbs.field(r, "pinyin")});
}

} // namespace SeedTables
