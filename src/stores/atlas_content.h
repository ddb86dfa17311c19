#pragma once
// Loads the generated atlas content into a new program folder's databases: the chart positions
// and the atlas table of the knowledge base, and the pictures of the two picture stores.
#include "platform/sqlite/database.h"

#include <QString>

namespace AtlasContent {

// From the generator's kb/ folder: xwxc "4" (body chart position) of every point in xwxc.csv,
// earpoints "3" (ear chart position) of every ear point in earpoints.csv, and one xwtc row per
// line of xwtc.csv (name, code, chart picture, position). Throws when a file is missing or names a
// point the tables do not hold.
void loadKnowledgeBase(db::Database& knowledgeBase, const QString& kbDir);

enum class Store { Images, PointPictures };
// Every file of `dir` as one row: the file name as Name, its bytes as the picture, in name order.
void loadPictures(db::Database& store, Store which, const QString& dir);

} // namespace AtlasContent
