/*
 * Opens a picture database and fetches a picture's bytes by its file name, through one shared
 * lookup.
 */
#include "stores/picture_stores.h"

// A table name cannot be bound, so it is put into the SQL text. The inner LIMIT 1 keeps the check
// short however many pictures there are, and an empty table passes.
void PictureStore::open(const QString& path, const QString& password, const QString& table,
                        db::Database::Mode mode) {
    m_db.open(path, mode, password);
    // The table is kImagesTable or kPointImagesTable, never user input; a missing one fails in plain words.
    m_db.scalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM \"%1\" LIMIT 1)").arg(table));
}

// The statement must select a single bytes column and take the name as ?1.
std::optional<QByteArray> PictureStore::bytes(const QString& sql, const QString& name) {
    const db::Value v = m_db.scalar(sql, {name});
    if (v.isNull()) return std::nullopt;
    return v.toBlob();
}

std::optional<QByteArray> PictureStore::image(const QString& name) {
    return bytes(QStringLiteral("SELECT Image FROM images WHERE Name = ?1 ORDER BY rowid LIMIT 1"), name);
}

std::optional<QByteArray> PictureStore::pointImage(const QString& name) {
    return bytes(QStringLiteral("SELECT Imagep FROM imagesP WHERE Name = ?1 ORDER BY rowid LIMIT 1"), name);
}
