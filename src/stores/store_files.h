#pragma once
// The five database files of the program folder and their connect passwords. SQLite files carry
// no password; the stores accept and keep them so that a store opens as the program expects.
#include <QString>

namespace StoreFiles {
inline const QString KnowledgeBase = QStringLiteral("basicdat.MDB");
inline const QString CaseHistory = QStringLiteral("his_case.MDB");
inline const QString Practice = QStringLiteral("manainv.MDB");
inline const QString ImageStore = QStringLiteral("idat.mdb");
inline const QString PictureStore = QStringLiteral("pdat.mdb");

inline const QString KnowledgeBasePassword = QStringLiteral("meridian");
inline const QString ImageStorePassword = QStringLiteral("tongue");
inline const QString PictureStorePassword = QStringLiteral("acupoint");
} // namespace StoreFiles
