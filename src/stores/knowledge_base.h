#pragma once
// basicdat.MDB: diseases, their prescriptions, points, herbs and the expert's rules.
#include "platform/sqlite/database.h"

#include <optional>

class KnowledgeBase {
  public:
    // Opens the file in the program folder; refuses a missing or non-SQLite file.
    void open(const QString& path, const QString& password);
    db::Database& db() { return m_db; }

    // A herb's name by its code (zymc "1"): the Pin Yin name ("5") or the Latin name ("2");
    // nothing when the herb table does not hold the code.
    std::optional<QString> herbName(const QString& code, bool pinYin);

  private:
    db::Database m_db;
};
