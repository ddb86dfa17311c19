#pragma once
// Pieces the expert windows share: the point help file and the key of a point's topic in it, the
// windows reached by name, and a value shown whole in a box too short for it.
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;

// The point help file: "h.hlp" in the program folder.
QString PointHelpFile();

// An extra point "EX12" is asked for as "EX-12", an ear point by its code from "MA" on
// ("R-MA-TF4" as "MA-TF4"); any other code as it stands.
QString PointHelpKey(const QString& code);

// True when the window can be shown; otherwise says that it is not part of this version.
bool WindowAvailable(const QString& name);

// Shows the text from its start, with the whole text in the tip.
void ShowValue(QLineEdit* box, const QString& text);
void ShowValue(QLabel* label, const QString& text);
// Adds the texts as items, each with its whole text in the tip.
void AddListItems(QListWidget* list, const QStringList& texts);
