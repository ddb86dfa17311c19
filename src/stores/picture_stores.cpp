#include "stores/picture_stores.h"

void PictureStore::open(const QString& path, const QString& password) {
    m_db.open(path, db::Database::Mode::ReadWrite, password);
}
