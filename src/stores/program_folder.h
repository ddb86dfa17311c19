#pragma once
// Building a program folder's databases from the schema scripts (the build's sample folder and
// the tests' temporary folders).
#include <QString>
#include <functional>

namespace db {
class Database;
}

namespace ProgramFolder {
// The database file names with the schema script of each (basicdat.MDB -> basicdat.sql).
struct DbScript {
    QString fileName;
    QString scriptName;
};
const std::initializer_list<DbScript>& databases();

// Creates `dbPath` from `schemaFile`, then `fill` (may be empty), then `dataFile` (may be empty), in
// one transaction. An existing file is never touched; returns false then.
bool createDatabase(const QString& dbPath, const QString& schemaFile, const QString& dataFile = {},
                    const std::function<void(db::Database&)>& fill = {});

QString readTextFile(const QString& path);

// Assembles a program folder from the sources in `source` (schema/, seed/, sample/, reports/,
// help/, content/): databases and settings files are created only where none exists yet, so a
// practitioner's cases and settings are never overwritten; the program's own files are copied
// anew. Throws on failure.
void assemble(const QString& source, const QString& target);
} // namespace ProgramFolder
