#pragma once
// The grids of the prescription windows, addressed as flex grids are: row 0 holds the column
// titles, the data rows follow, and one cell is current. A CellGridModel keeps the current cell of
// its rows; a CellGridView shows one with row 0 as the fixed header that stays in view while the
// rows scroll, the titles and the marks in bold, and raises Click and DblClick with the clicked
// cell made current first. Space is a click on the current row's mark.
#include <QAbstractTableModel>
#include <QTableView>

class CellGridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // `columns`: the grid's columns; `markColumn`: the column whose cells are centred.
    CellGridModel(QObject* parent, int columns, int markColumn);

    // --- The layout: row 0 the titles, the data rows, and one blank last row.
    virtual int Rows() const = 0;
    bool isDataRow(int row) const { return row >= 1 && row < Rows() - 1; }
    // Cell text by grid row and column.
    virtual QString TextMatrix(int row, int column) const = 0;

    // --- The current cell; rows and columns outside the grid are taken to its edge.
    int Row() const { return m_row; }
    int Col() const { return m_col; }
    void setRow(int row);
    void setCol(int column);

    // --- QAbstractTableModel: the cell texts, row 0 on grey, and the whole text of a long cell
    // of a data row as its tip.
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // The titles of row 0, for a view that shows row 0 as its fixed header.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  signals:
    void currentCellChanged(int row, int column);

  protected:
    // After the rows changed: the current cell becomes (row, column), kept within the grid, and
    // the views are told.
    void placeCurrentCell(int row, int column);
    // Whether a data row's cell of this column shows its whole text as a tip.
    virtual bool tipsColumn(int column) const = 0;
    // The mark column centred, the rest on the left.
    virtual Qt::Alignment cellAlignment(int row, int column) const;

  private:
    int m_columns;
    int m_markColumn;
    int m_row = 1;
    int m_col = 0;
};

class CellGridView : public QTableView {
    Q_OBJECT
  public:
    // `markColumn`: the column whose cells show in bold and that Space clicks. The view takes a
    // model that has no parent as its own.
    CellGridView(QWidget* parent, const QString& name, CellGridModel* model, int markColumn);

  signals:
    void Click();
    void DblClick();

  protected:
    // Sets the column widths: called by the grid's own view when it is made, and again whenever
    // the rows are replaced or the view is resized.
    virtual void applyWidths() {}

    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

  private:
    // Makes the cell under a left button the grid's current cell; false elsewhere.
    bool takeCell(QMouseEvent* e);
    void showCurrentCell();
    CellGridModel* m_model;
    int m_markColumn;
    bool m_syncing = false;
};
