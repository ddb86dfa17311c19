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

// What a new database of the sample gets after its schema: the seed tables and the generated
// positions for the knowledge base, the generated pictures for the picture stores. `generated`
// is the atlas generator's output folder (may be empty: no generated content).
std::function<void(db::Database&)> sampleFill(const QString& dbFileName, const QString& source,
                                              const QString& generated);

// Copies one file's bytes, replacing `to` (without syncing it to disk, unlike QFile::copy: the
// program's own files are copied anew on every assembly anyway).
bool copyFile(const QString& from, const QString& to);
// Copies the files of `from` and its subfolders into `to`, skipping those already there and
// up to date, and those already there that `keep` (given the path relative to `from`) keeps;
// false when a file could not be copied.
bool copyFiles(const QString& from, const QString& to, const std::function<bool(const QString&)>& keep = {});

// Assembles a program folder from the sources in `source` (schema/, seed/, sample/, reports/,
// help/, content/) and the generated atlas content in `generated` (its files/ copied, its
// pictures and positions loaded into new databases): databases and settings files are created
// only where none exists yet, so a practitioner's cases and settings are never overwritten; the
// program's own files are copied anew, but for the meridian chart files of a kept idat.mdb whose
// chart picture differs from this build's. Throws on failure.
void assemble(const QString& source, const QString& target, const QString& generated = QString());
} // namespace ProgramFolder
