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
//   TailColumnCombo           a combo box whose items end in a column (a patient item's CaseID)
//                             that stays whole however narrow the box
#include <QComboBox>
#include <QStringList>

class QAbstractItemView;
class QFontMetrics;
class QLineEdit;
class QTableView;
class QTableWidget;

void ShowFromStart(QLineEdit* box);
void ShowWholeTextTips(QAbstractItemView* view);
// `texts`: the items the combo was filled with (a long list is not read back from it).
void FitPopupToItems(QComboBox* combo, const QStringList& texts);
void FitColumnsToTexts(QTableWidget* grid);
void FitColumnToWidest(QTableView* grid, int column, int width);

// What an item whose last `tailLength` characters form a column shows in `width` pixels: the item
// as it is where it fits; otherwise the column whole at the right, the blanks before it shortened
// to what fits (two at least) and, where that is not enough, the text before them with each run of
// blanks made one and its end cut with "…".
QString FitWithTail(const QString& item, int tailLength, const QFontMetrics& fm, int width);

// A combo box whose items end in a column of `tailLength` characters: the box and its drop-down
// list show each item by FitWithTail, and the list is never wider than the screen. The items
// themselves stay as they are.
class TailColumnCombo : public QComboBox {
  public:
    TailColumnCombo(QWidget* parent, int tailLength);
    // The item the box shows (ShownText), fitted to the box.
    QString shownText() const;
    void showPopup() override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int labelWidth() const;
    int m_tailLength;
};
