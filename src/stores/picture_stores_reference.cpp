/*
 * Looks up a picture's bytes by name, taking the lowest rowid when names repeat.
 */
#include "stores/picture_stores.h"

std::optional<QByteArray> PictureStore::referencePicture(const QString& name) {
    const db::Value v =
        m_db.scalar(QStringLiteral("SELECT Image FROM images WHERE Name = ?1 ORDER BY rowid LIMIT 1"), {name});
    if (v.isNull()) return std::nullopt;
    return v.toBlob();
}
