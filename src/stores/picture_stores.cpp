#include "stores/picture_stores.h"

void PictureStore::open(const QString& path, const QString& password) {
    m_db.open(path, db::Database::Mode::ReadWrite, password);
}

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
