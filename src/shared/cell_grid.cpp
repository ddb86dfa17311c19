/*
 * Shows a table whose row 0 holds the column titles and keeps one current cell in step between
 * model and view. The model owns the current row and column, clamps them to the table and
 * announces changes; the view follows by selecting and scrolling to that cell. Keys and clicks
 * travel the other way, from the view into the model. The m_syncing flag stops the view from
 * answering its own updates, and Click and DblClick are raised after the model has the new cell.
 */
#include "shared/cell_grid.h"

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <algorithm>

CellGridModel::CellGridModel(QObject* parent, int columns, int markColumn)
    : QAbstractTableModel(parent), m_columns(columns), m_markColumn(markColumn) {}

// A valid parent means a cell, and cells have no children in a flat table, hence 0; columnCount
// follows the same rule.
int CellGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Rows();
}

int CellGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

Qt::Alignment CellGridModel::cellAlignment(int, int column) const {
    return column == m_markColumn ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
}

// Tooltips leave out the header row and columns that tipsColumn refuses, and drop blanks at both
// ends of the text. Roles not listed give an empty value, which leaves the view's default in
// force.
QVariant CellGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return TextMatrix(row, column);
    case Qt::ToolTipRole:
        if (isDataRow(row) && tipsColumn(column)) return TextMatrix(row, column).trimmed();
        return {};
    case Qt::BackgroundRole:
        if (row == 0) return QBrush(QColor(212, 208, 200));
        return {};
    case Qt::TextAlignmentRole:
        return int(cellAlignment(row, column));
    default:
        return {};
    }
}

// Out-of-range rows are pulled to the nearest end: with 5 rows, 9 becomes 4 and -1 becomes 0. An
// empty table gives 0, as the inner max keeps the upper bound from falling below the lower. An
// unchanged row sends no signal.
void CellGridModel::setRow(int row) {
    row = std::clamp(row, 0, std::max(rowCount() - 1, 0));
    if (row == m_row) return;
    m_row = row;
    emit currentCellChanged(m_row, m_col);
}

void CellGridModel::setCol(int column) {
    column = std::clamp(column, 0, std::max(columnCount() - 1, 0));
    if (column == m_col) return;
    m_col = column;
    emit currentCellChanged(m_row, m_col);
}

// Moves both at once with a single signal, where setRow and setCol could send two. It signals even
// if the cell is the same, so the view scrolls back to it.
void CellGridModel::placeCurrentCell(int row, int column) {
    m_row = std::clamp(row, 0, std::max(rowCount() - 1, 0));
    m_col = std::clamp(column, 0, std::max(columnCount() - 1, 0));
    emit currentCellChanged(m_row, m_col);
}

// Column titles are read from row 0, so changing that row's text changes the header as well.
QVariant CellGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return data(index(0, section), Qt::DisplayRole);
    return QAbstractTableModel::headerData(section, orientation, role);
}

namespace {
// The header row and the marks in bold, in the grid's own face.
class GridCellDelegate : public QStyledItemDelegate {
  public:
    GridCellDelegate(QObject* parent, int markColumn)
        : QStyledItemDelegate(parent), m_markColumn(markColumn) {}

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        // The base fills the option first; bold is then added to the font it has settled on.
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.row() == 0 || index.column() == m_markColumn) option->font.setBold(true);
    }

  private:
    int m_markColumn;
};
} // namespace

CellGridView::CellGridView(QWidget* parent, const QString& name, CellGridModel* model, int markColumn)
    : QTableView(parent), m_model(model), m_markColumn(markColumn) {
    // A model made for this view alone lives as long as the view.
    if (!m_model->parent()) m_model->setParent(this);
    setObjectName(name);
    setModel(m_model);
    setItemDelegate(new GridCellDelegate(this, markColumn));
    // Row 0 shows as the fixed header, which stays in view while the rows scroll.
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setMinimumSectionSize(8);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(18);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    QFont f = font();
    f.setPointSize(8);
    setFont(f);
    horizontalHeader()->setFont(f);
    // Row 0 already shows as the header and would otherwise appear twice.
    setRowHidden(0, true);
    connect(m_model, &CellGridModel::currentCellChanged, this, [this] { showCurrentCell(); });
    // A reset can drop the view's hidden rows, widths and current cell, so all three are set
    // again. setModel connected the view's own reset handling earlier, so this runs after it.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        setRowHidden(0, true);
        applyWidths();
        showCurrentCell();
    });
    showCurrentCell();
}

void CellGridView::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    applyWidths();
}

// setCurrentIndex calls currentChanged in turn; the flag makes that call return before it writes
// the cell back to the model.
void CellGridView::showCurrentCell() {
    m_syncing = true;
    const QModelIndex cell = m_model->index(m_model->Row(), m_model->Col());
    setCurrentIndex(cell);
    scrollTo(cell);
    m_syncing = false;
}

void CellGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Passes over changes made by showCurrentCell, and the invalid index that comes when the view
    // has no current cell.
    if (m_syncing || !current.isValid()) return;
    // Keys move the current cell of the grid.
    m_syncing = true;
    m_model->setRow(current.row());
    m_model->setCol(current.column());
    m_syncing = false;
}

// Moves the model to the cell under the mouse and tells whether the press counts: it must be the
// left button, on a cell. The callers raise their signal after this, so a handler can read the new
// row and column from the model.
bool CellGridView::takeCell(QMouseEvent* e) {
    const QModelIndex cell = indexAt(e->position().toPoint());
    if (!cell.isValid() || e->button() != Qt::LeftButton) return false;
    m_model->setRow(cell.row());
    m_model->setCol(cell.column());
    return true;
}

void CellGridView::mousePressEvent(QMouseEvent* e) {
    QTableView::mousePressEvent(e);
    if (takeCell(e)) emit Click();
}

void CellGridView::mouseDoubleClickEvent(QMouseEvent* e) {
    QTableView::mouseDoubleClickEvent(e);
    if (takeCell(e)) emit DblClick();
}

void CellGridView::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier) {
        // The keyboard's way to choose a row: a click on its mark.
        m_model->setCol(m_markColumn);
        emit Click();
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}
