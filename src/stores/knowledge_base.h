#pragma once
// basicdat.MDB: diseases, their prescriptions, points, herbs and the expert's rules.
#include "platform/sqlite/database.h"

class KnowledgeBase {
  public:
    // Opens the file in the program folder; refuses a missing or non-SQLite file.
    void open(const QString& path, const QString& password);
    db::Database& db() { return m_db; }

  private:
    db::Database m_db;
};
