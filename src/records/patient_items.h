#pragma once
// The patient items of the follow-up window's select bar (a combo box kept in the order of the
// program's one text comparison). An item ends with the case's CaseID, so the CaseID finds the item: two
// patients of the same name are told apart by it.
#include <QString>

class QComboBox;

// The item put back after the patient's data were edited: FirstName "." LastName, four blanks,
// "(" BirthDate ")", 57 blanks, CaseID.
QString EditedPatientItem(const QString& firstName, const QString& lastName, const QString& birthDate,
                          const QString& caseId);

// Adds an item at its sorted place (after equal items), found by binary search; returns its index.
int AddSortedItem(QComboBox* combo, const QString& item);

// The index of the item of the case `caseId`, or -1.
int FindPatientItem(const QComboBox* combo, const QString& caseId);

// Replaces the item of the case `caseId` by `newItem` at its alphabetical place and selects it;
// the combo's currentIndexChanged runs once, for the new item. Returns the new item's index, or
// -1 when no item belongs to the case (the list is left as it was).
int ReplacePatientItem(QComboBox* combo, const QString& caseId, const QString& newItem);
