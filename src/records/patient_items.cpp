/*
 * Keeps the patient items of a combo box sorted while they are added, found and replaced. The
 * CaseID inside the item text is the key, so replacing an item first finds the old one by CaseID
 * and then adds the new text at its sorted place.
 */
#include "records/patient_items.h"

#include "shared/text_compare.h"
#include "shared/text_entry.h"

#include <QComboBox>
#include <QSignalBlocker>

QString EditedPatientItem(const QString& firstName, const QString& lastName, const QString& birthDate,
                          const QString& caseId) {
    return firstName + QLatin1Char('.') + lastName + QStringLiteral("    (") + birthDate + QLatin1Char(')') +
           QString(57, QLatin1Char(' ')) + caseId;
}

int AddSortedItem(QComboBox* combo, const QString& item) {
    const int at = SortedPlace(
        combo->count(), [combo](int i) { return combo->itemText(i); }, item);
    combo->insertItem(at, item);
    return at;
}

int FindPatientItem(const QComboBox* combo, const QString& caseId) {
    // The order follows the whole text, which starts with the names, so a CaseID can only be found
    // by going through the items.
    for (int i = 0; i < combo->count(); ++i)
        if (CaseIdOfItem(combo->itemText(i)) == caseId) return i;
    return -1;
}

int ReplacePatientItem(QComboBox* combo, const QString& caseId, const QString& newItem) {
    const int old = FindPatientItem(combo, caseId);
    if (old < 0) return -1;
    int at;
    {
        // Removing and inserting move the selection about; only the final choice is a selection.
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(-1);
        combo->removeItem(old);
        at = AddSortedItem(combo, newItem);
    }
    combo->setCurrentIndex(at);
    return at;
}
