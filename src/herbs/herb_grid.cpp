#include "herbs/herb_grid.h"

#include "platform/forms/twips.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>

namespace {
const std::array<QString, HerbPrescriptionGrid::kColumns> kHeaders{QString(),
                                                                   QStringLiteral("Herb "),
                                                                   QStringLiteral("Chinese Name "),
                                                                   QStringLiteral("Function"),
                                                                   QStringLiteral("Range of Dosage"),
                                                                   QStringLiteral("Dosage(g)")};

// A cell of a herb row by its column.
template <class Row> auto& cellOf(Row& r, int column) {
    switch (column) {
    case HerbPrescriptionGrid::MarkColumn:
        return r.mark;
    case HerbPrescriptionGrid::LatinColumn:
        return r.latinName;
    case HerbPrescriptionGrid::PinYinColumn:
        return r.pinYinName;
    case HerbPrescriptionGrid::FunctionColumn:
        return r.function;
    case HerbPrescriptionGrid::RangeColumn:
        return r.range;
    default:
        return r.dosage;
    }
}
using G = HerbPrescriptionGrid;
} // namespace

HerbPrescriptionGrid::HerbPrescriptionGrid(QObject* parent) : QAbstractTableModel(parent) {}

bool HerbPrescriptionGrid::isHerbRow(int row) const {
    return isDataRow(row) && !m_rows[size_t(row - 1)].latinName.isEmpty();
}

QString HerbPrescriptionGrid::TextMatrix(int row, int column) const {
    if (column < 0 || column >= kColumns) return {};
    if (row == 0) return kHeaders[size_t(column)];
    if (!isDataRow(row)) return {};
    return cellOf(m_rows[size_t(row - 1)], column);
}

void HerbPrescriptionGrid::setTextMatrix(int row, int column, const QString& text) {
    if (!isDataRow(row) || column < 0 || column >= kColumns) return;
    cellOf(m_rows[size_t(row - 1)], column) = text;
    const QModelIndex i = index(row, column);
    emit dataChanged(i, i);
}

QString HerbPrescriptionGrid::herbName(int row, bool pinYin) const {
    return TextMatrix(row, pinYin ? PinYinColumn : LatinColumn);
}

void HerbPrescriptionGrid::setRow(int row) {
    row = std::clamp(row, 0, lastRow());
    if (row == m_row) return;
    m_row = row;
    emit currentCellChanged(m_row, m_col);
}

void HerbPrescriptionGrid::setCol(int column) {
    column = std::clamp(column, 0, kColumns - 1);
    if (column == m_col) return;
    m_col = column;
    emit currentCellChanged(m_row, m_col);
}

void HerbPrescriptionGrid::clear() {
    setHerbs({});
}

void HerbPrescriptionGrid::setHerbs(const std::vector<HerbGridRow>& rows) {
    beginResetModel();
    m_rows = rows;
    m_row = 1;
    m_col = 0;
    endResetModel();
    emit currentCellChanged(m_row, m_col);
}

void HerbPrescriptionGrid::addHerb(const HerbGridRow& row) {
    const int at = lastRow();
    beginInsertRows({}, at, at);
    m_rows.push_back(row);
    endInsertRows();
}

HerbClick HerbPrescriptionGrid::click(int row, int column) {
    if (!isHerbRow(row)) return HerbClick::Nothing;
    if (column == MarkColumn || column == LatinColumn) {
        if (TextMatrix(row, MarkColumn) == kMark) {
            // Unmarking drops the dosage.
            setTextMatrix(row, MarkColumn, QString());
            setTextMatrix(row, DosageColumn, QString());
            return HerbClick::Unmarked;
        }
        if (TextMatrix(row, MarkColumn).isEmpty()) {
            setTextMatrix(row, MarkColumn, kMark);
            return HerbClick::Marked;
        }
        return HerbClick::Nothing;
    }
    if (column == DosageColumn && isMarked(row)) return HerbClick::Dosage;
    return HerbClick::Nothing;
}

int HerbPrescriptionGrid::markedCount() const {
    int n = 0;
    for (int row = 1; row <= lastRow(); ++row)
        if (isMarked(row)) ++n;
    return n;
}

int HerbPrescriptionGrid::dosageRowCount() const {
    int n = 0;
    for (int row = 1; row <= lastRow(); ++row)
        if (TextMatrix(row, MarkColumn) == kMark && !TextMatrix(row, PinYinColumn).isEmpty()) ++n;
    return n;
}

int HerbPrescriptionGrid::nextMarkedRow(int row) const {
    for (int r = std::max(row + 1, 1); r <= lastRow(); ++r)
        if (isMarked(r)) return r;
    return 0;
}

int HerbPrescriptionGrid::firstMarkedWithoutDosage() const {
    for (int row = 1; row <= lastRow(); ++row)
        if (isMarked(row) && TextMatrix(row, DosageColumn).isEmpty()) return row;
    return 0;
}

QStringList HerbPrescriptionGrid::markedLatinNames() const {
    QStringList names;
    for (int row = 1; row <= lastRow() && !TextMatrix(row, LatinColumn).isEmpty(); ++row)
        if (isMarked(row)) names << TextMatrix(row, LatinColumn);
    return names;
}

int HerbPrescriptionGrid::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Rows();
}

int HerbPrescriptionGrid::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant HerbPrescriptionGrid::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return TextMatrix(row, column);
    case Qt::ToolTipRole:
        // Names, functions and ranges are often longer than their columns.
        if (isDataRow(row) && column >= LatinColumn && column <= RangeColumn) return TextMatrix(row, column);
        return {};
    case Qt::BackgroundRole:
        if (row == 0) return QBrush(QColor(212, 208, 200));
        return {};
    case Qt::FontRole:
        if (row == 0 || (column == MarkColumn && isDataRow(row))) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::TextAlignmentRole:
        if (column == MarkColumn) return int(Qt::AlignCenter);
        if (column == DosageColumn && row > 0) return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool IsDosage(const QString& text) {
    static const QRegularExpression grammar(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    return text.size() <= kDosageLength && grammar.match(text).hasMatch();
}

HerbGridView::HerbGridView(QWidget* parent, const QString& name)
    : QTableView(parent), m_grid(new HerbPrescriptionGrid(this)) {
    setObjectName(name);
    setModel(m_grid);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(18);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    horizontalHeader()->setMinimumSectionSize(0);
    QFont f = font();
    f.setPointSize(8);
    setFont(f);
    fitColumns();
    connect(m_grid, &HerbPrescriptionGrid::currentCellChanged, this, [this] { showCurrentCell(); });
    connect(m_grid, &QAbstractItemModel::modelReset, this, [this] { showCurrentCell(); });
    showCurrentCell();
}

void HerbGridView::fitColumns() {
    QFont title = font();
    title.setBold(true);
    const QFontMetrics metrics(title);
    std::array<int, G::kColumns> widths{};
    int used = 0;
    for (int c = 0; c < G::kColumns; ++c) {
        const QString title = c == G::MarkColumn ? G::kMark : kHeaders[size_t(c)].trimmed();
        widths[size_t(c)] = std::max(twipsToPx(G::kWidths[size_t(c)]), metrics.horizontalAdvance(title) + 12);
        used += widths[size_t(c)];
    }
    // Room for the vertical scroll bar, which appears as herbs are added.
    const int room = width() - 2 * frameWidth() - verticalScrollBar()->sizeHint().width();
    if (room > used) widths[G::LatinColumn] += room - used;
    for (int c = 0; c < G::kColumns; ++c)
        setColumnWidth(c, widths[size_t(c)]);
}

void HerbGridView::resizeEvent(QResizeEvent* e) {
    QTableView::resizeEvent(e);
    fitColumns();
}

void HerbGridView::showCurrentCell() {
    m_syncing = true;
    const QModelIndex cell = m_grid->index(m_grid->Row(), m_grid->Col());
    setCurrentIndex(cell);
    scrollTo(cell);
    m_syncing = false;
}

void HerbGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (m_syncing || !current.isValid()) return;
    // Keys move the current cell of the grid.
    m_syncing = true;
    m_grid->setRow(current.row());
    m_grid->setCol(current.column());
    m_syncing = false;
}

void HerbGridView::mousePressEvent(QMouseEvent* e) {
    const QModelIndex cell = indexAt(e->position().toPoint());
    QTableView::mousePressEvent(e);
    if (!cell.isValid() || e->button() != Qt::LeftButton) return;
    m_grid->setRow(cell.row());
    m_grid->setCol(cell.column());
    emit Click();
}

void HerbGridView::keyPressEvent(QKeyEvent* e) {
    if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
        if (e->key() == Qt::Key_Space) {
            // The keyboard's way to choose a herb: a click on its mark.
            m_grid->setCol(HerbPrescriptionGrid::MarkColumn);
            emit Click();
            e->accept();
            return;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            emit Click();
            e->accept();
            return;
        }
    }
    QTableView::keyPressEvent(e);
}
