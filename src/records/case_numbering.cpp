#include "records/case_numbering.h"

QString NextCaseId(const QString& lastCaseId) {
    if (lastCaseId.isEmpty()) return kFirstCaseId;
    // The leading digits after blanks count; anything after them is ignored.
    const QString t = lastCaseId.trimmed();
    qsizetype digits = 0;
    while (digits < t.size() && t[digits].isDigit())
        ++digits;
    const qint64 last = digits ? t.left(digits).toLongLong() : 0;
    return QString::number(last + 1);
}
