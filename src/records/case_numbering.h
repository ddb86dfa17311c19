#pragma once
// Case numbering: a case is known by its CaseID, six digits held as text. A new case takes the
// CaseID of the last case plus one; the first case is "100001". The number is taken only when the
// treatment is saved, so an abandoned case leaves no gap.
#include <QString>

inline const QString kFirstCaseId = QStringLiteral("100001");

// The CaseID proposed after `lastCaseId` (empty when there is no case yet): its leading number
// plus one, as plain digits.
QString NextCaseId(const QString& lastCaseId);
