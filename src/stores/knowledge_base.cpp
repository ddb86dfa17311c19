#include "stores/knowledge_base.h"

void KnowledgeBase::open(const QString& path, const QString& password) {
    m_db.open(path, db::Database::Mode::ReadWrite, password);
}
