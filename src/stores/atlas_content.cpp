/*
 * Fills existing tables from generated files: chart positions go into knowledge base rows found by
 * point code, and picture files go as bytes into one of two picture tables. An unmatched code, a
 * missing picture folder or an unreadable picture stops the load with an AppError. Neither loader
 * opens a transaction, so a caller that needs all or nothing must hold one around the call.
 */
#include "stores/atlas_content.h"

#include "platform/app_error.h"
#include "stores/seed_tables.h"

#include <QDir>
#include <QFile>

namespace AtlasContent {

namespace {
AppError contentError(const QString& text) {
    return AppError(5, QStringLiteral("AtlasContent"), text);
}
} // namespace

void loadKnowledgeBase(db::Database& kb, const QString& kbDir) {
    const QDir dir(kbDir);
    const SeedTables::Table body = SeedTables::readCsv(dir.filePath(QStringLiteral("xwxc.csv")));
    for (const QStringList& r : body.rows) {
        // The column names are digits and need their double quotes: a bare 1 in SQL is the number,
        // not the column. A result of 0 means no row has this code, since SQLite counts a matched
        // row even when its value stays the same.
        if (kb.execute(QStringLiteral("UPDATE xwxc SET \"4\" = ?1 WHERE \"1\" = ?2"),
                       {body.field(r, "position"), body.field(r, "code")}) == 0) throw contentError(QStringLiteral("xwxc holds no point %1").arg(body.field(r, "code")));
    }
    const SeedTables::Table ear = SeedTables::readCsv(dir.filePath(QStringLiteral("earpoints.csv")));
    for (const QStringList& r : ear.rows) {
        if (kb.execute(QStringLiteral("UPDATE earpoints SET \"3\" = ?1 WHERE \"2\" = ?2"),
                       {ear.field(r, "position"), ear.field(r, "code")}) == 0) throw contentError(QStringLiteral("earpoints holds no point %1").arg(ear.field(r, "code")));
    }
    const SeedTables::Table atlas = SeedTables::readCsv(dir.filePath(QStringLiteral("xwtc.csv")));
    // These lines become new rows, not updates, so the table is expected not to hold them yet.
    for (const QStringList& r : atlas.rows)
        kb.execute(QStringLiteral("INSERT INTO xwtc (\"1\", \"2\", \"3\", \"4\") VALUES (?1, ?2, ?3, ?4)"),
                   {atlas.field(r, "name"), atlas.field(r, "code"), atlas.field(r, "picture"), atlas.field(r, "position")});
}

void loadPictures(db::Database& store, Store which, const QString& dirPath) {
    const QString sql = which == Store::Images ? QStringLiteral("INSERT INTO images (Name, Image) VALUES (?1, ?2)")
                                               : QStringLiteral("INSERT INTO imagesP (Name, Imagep) VALUES (?1, ?2)");
    const QDir dir(dirPath);
    // entryList gives an empty list for a missing folder, so without this test a wrong path would
    // pass as a load of no pictures.
    if (!dir.exists()) throw contentError(QStringLiteral("%1 does not exist").arg(dirPath));
    db::Statement insert(store, sql);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) throw contentError(QStringLiteral("Cannot read %1").arg(f.fileName()));
        // SQLite refuses new bindings on a stepped statement until it is reset, so the reset comes
        // before bindAll for each file.
        insert.reset();
        insert.bindAll({name, f.readAll()});
        insert.step();
    }
}

} // namespace AtlasContent
