#pragma once
// What the knowledge base's query files share (internal to src/stores).
#include "platform/sqlite/database.h"

#include <QString>
#include <optional>
#include <vector>

namespace kb_rows {
// zycf keeps the disease number as its decimal text.
inline QString diseaseKey(qint16 disease) {
    return QString::number(disease);
}

// The first column of the first row; nothing without rows.
inline std::optional<QString> firstText(const std::vector<db::Row>& rows) {
    if (rows.empty()) return std::nullopt;
    return rows.front()[0].toString();
}
} // namespace kb_rows
