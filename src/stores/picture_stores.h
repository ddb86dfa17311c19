#pragma once
// idat.mdb (table images) and pdat.mdb (table imagesP): pictures stored by file name.
#include "platform/sqlite/database.h"

#include <optional>

class PictureStore {
  public:
    void open(const QString& path, const QString& password);
    db::Database& db() { return m_db; }

    // --- Reference pictures (picture_stores_reference.cpp) ---
    // The bytes of the `images` row stored under a picture's file name (compared without regard
    // to case); nothing when no row has the name or its bytes are Null.
    std::optional<QByteArray> referencePicture(const QString& name);

  private:
    db::Database m_db;
};
