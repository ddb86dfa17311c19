#include "stores/practice_db.h"

#include "platform/system/paths.h"
#include "stores/store_files.h"

PracticeDb::PracticeDb(const QString& appDir) {
    m_db.open(fileInDir(appDir, StoreFiles::Practice));
}

bool PracticeDb::seedDoctor(const QString& priceUnit) {
    db::Transaction t(m_db);
    if (m_db.scalar(QStringLiteral("SELECT count(*) FROM doctor")).toInt() > 0) return false;
    m_db.execute(QStringLiteral("INSERT INTO doctor (PriceUnit) VALUES (?1)"), {priceUnit});
    t.commit();
    return true;
}

void PracticeDb::clearInvoiceGrid() {
    m_db.execute(QStringLiteral("DELETE FROM ManaInvo"));
}
