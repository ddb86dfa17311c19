#pragma once
// idat.mdb (table images) and pdat.mdb (table imagesP): pictures stored by file name.
#include "platform/sqlite/database.h"

class PictureStore {
  public:
    void open(const QString& path, const QString& password);
    db::Database& db() { return m_db; }

  private:
    db::Database m_db;
};
