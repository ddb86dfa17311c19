#pragma once
// Texts shown whole: boxes, lists, trees, combo boxes and grids of every window show a name from
// its beginning, and let the user read all of it.
//
//   ShowFromStart(box)        a box shows its text from the first character whenever the user is
//                             not typing in it; when the text is wider than the box, its tool tip
//                             holds the whole text
//   ShowWholeTextTips(view)   an item of a list, tree or grid that is cut shows its whole text as
//                             a tool tip
//   FitPopupToItems(combo, texts)  the drop-down list is as wide as its longest items
//   FitColumnsToTexts(grid)   each column at least as wide as its title and its longest text
//   FitColumnToWidest(grid, column, width)  a column of amounts: `width` pixels, or as wide as its
//                             widest cell when that is wider; never cut, the grid scrolls sideways
#include <QStringList>

class QAbstractItemView;
class QComboBox;
class QLineEdit;
class QTableView;
class QTableWidget;

void ShowFromStart(QLineEdit* box);
void ShowWholeTextTips(QAbstractItemView* view);
// `texts`: the items the combo was filled with (a long list is not read back from it).
void FitPopupToItems(QComboBox* combo, const QStringList& texts);
void FitColumnsToTexts(QTableWidget* grid);
void FitColumnToWidest(QTableView* grid, int column, int width);
