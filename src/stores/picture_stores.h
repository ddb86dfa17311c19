#pragma once
// idat.mdb (table images) and pdat.mdb (table imagesP): pictures stored by file name.
#include "platform/sqlite/database.h"

#include <optional>

inline const QString kImagesTable = QStringLiteral("images");       // idat.mdb
inline const QString kPointImagesTable = QStringLiteral("imagesP"); // pdat.mdb

class PictureStore {
  public:
    // Opens the store and makes sure its picture table is there; a store that cannot be used
    // throws a DbError saying what is wrong with the file.
    void open(const QString& path, const QString& password, const QString& table,
              db::Database::Mode mode = db::Database::Mode::ReadWrite);
    db::Database& db() { return m_db; }

    // --- Stored pictures (picture_stores.cpp) ---
    // The bytes stored under a picture's file name (with its extension, compared without regard
    // to case): `images`.`Image` of idat.mdb, `imagesP`.`Imagep` of pdat.mdb. Nothing when no row
    // has the name or its bytes are Null. Each lookup is a statement of its own, so a failed one
    // leaves the store as it was.
    std::optional<QByteArray> image(const QString& name);
    std::optional<QByteArray> pointImage(const QString& name);

  private:
    std::optional<QByteArray> bytes(const QString& sql, const QString& name);
    db::Database m_db;
};
