#pragma once
// The sorted patient list of the contact card and the printed record: one item per case,
// FirstName "." LastName, each item standing for its own CaseID, so that namesakes stay apart.
// The list is filled once; the CaseIDs are kept with the list, row by row.
#include <QString>

class QListWidget;
class QListWidgetItem;

// Fills the list with every patient of the case history, sorted by the item texts.
void FillPatientList(QListWidget* list);
// The CaseID the item stands for.
QString CaseIdOf(const QListWidgetItem* item);
