/*
 * Holds the herb rows of a prescription and applies the rules for marking them and entering
 * dosages. Grid row r is m_rows[r - 1], since the header and the empty last row are not stored but
 * produced by TextMatrix. Single cells are changed through setTextMatrix, which tells the view;
 * whole rows change inside the model's reset or insert calls. The view adds column widths and the
 * Enter key, and click() reports what happened so that its caller can react.
 */
#include "herbs/herb_grid.h"

#include "platform/forms/twips.h"
#include "shared/typed_number.h"

#include <QFont>
#include <QKeyEvent>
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
    // As a template it gives a read-only cell for a const row and a writable one otherwise.
    // Unknown columns end at the dosage, so callers check the range first.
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

HerbPrescriptionGrid::HerbPrescriptionGrid(QObject* parent) : CellGridModel(parent, kColumns, MarkColumn) {}

bool HerbPrescriptionGrid::isHerbRow(int row) const {
    // isDataRow comes first because it keeps the index within m_rows.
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

void HerbPrescriptionGrid::clear() {
    setHerbs({});
}

void HerbPrescriptionGrid::setHerbs(const std::vector<HerbGridRow>& rows) {
    beginResetModel();
    m_rows = rows;
    endResetModel();
    // Placed after the reset, when the new rows are in force. Row 1 exists even with no herbs, as
    // Rows() is then 2.
    placeCurrentCell(1, MarkColumn);
}

void HerbPrescriptionGrid::addHerb(const HerbGridRow& row) {
    // The position must be taken before the push. With 3 herbs the last row is 4: the new herb
    // takes row 4 and the empty row moves to 5.
    const int at = lastRow();
    beginInsertRows({}, at, at);
    m_rows.push_back(row);
    endInsertRows();
}

HerbClick HerbPrescriptionGrid::click(int row, int column) {
    if (!isHerbRow(row)) return HerbClick::Nothing;
    if (column == MarkColumn || column == LatinColumn) {
        // Only the exact mark is toggled off. Other text in the mark column counts as marked in
        // isMarked, yet a click leaves it alone.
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

// Row 0 is the header, so 0 is free to mean none. With marks on rows 2 and 5, 0 gives 2, 2 gives 5
// and 5 gives 0.
int HerbPrescriptionGrid::nextMarkedRow(int row) const {
    for (int r = std::max(row + 1, 1); r <= lastRow(); ++r)
        if (isMarked(r)) return r;
    return 0;
}

// Looks through the whole grid, while markedRows stops at the first row without a Latin name.
int HerbPrescriptionGrid::firstMarkedWithoutDosage() const {
    for (int row = 1; row <= lastRow(); ++row)
        if (isMarked(row) && TextMatrix(row, DosageColumn).isEmpty()) return row;
    return 0;
}

// Returns copies, so later clicks in the grid do not alter a list already taken.
std::vector<HerbGridRow> HerbPrescriptionGrid::markedRows() const {
    std::vector<HerbGridRow> marked;
    for (const HerbGridRow& row : m_rows) {
        if (row.latinName.isEmpty()) break;
        if (!row.mark.isEmpty()) marked.push_back(row);
    }
    return marked;
}

QStringList HerbPrescriptionGrid::markedLatinNames() const {
    QStringList names;
    for (const HerbGridRow& row : markedRows())
        names << row.latinName;
    return names;
}

Qt::Alignment HerbPrescriptionGrid::cellAlignment(int row, int column) const {
    if (column == DosageColumn && row > 0) return Qt::AlignRight | Qt::AlignVCenter;
    return CellGridModel::cellAlignment(row, column);
}

std::optional<QString> TypedDosage(const QString& text) {
    // The length is that of the raw text, separator included: "12.50" fits, "100.25" does not.
    if (text.size() > kDosageLength) return std::nullopt;
    return TypedDecimal(text);
}

HerbGridView::HerbGridView(QWidget* parent, const QString& name)
    : CellGridView(parent, name, new HerbPrescriptionGrid(), G::MarkColumn),
      m_grid(static_cast<HerbPrescriptionGrid*>(model())) {
    // Called here because a virtual call made in the base constructor would not reach this
    // override.
    applyWidths();
}

void HerbGridView::applyWidths() {
    QFont title = font();
    title.setBold(true);
    const QFontMetrics metrics(title);
    std::array<int, G::kColumns> widths{};
    int used = 0;
    for (int c = 0; c < G::kColumns; ++c) {
        const QString text = c == G::MarkColumn ? G::kMark : kHeaders[size_t(c)].trimmed();
        widths[size_t(c)] = std::max(twipsToPx(G::kWidths[size_t(c)]), metrics.horizontalAdvance(text) + 12);
        used += widths[size_t(c)];
    }
    // Room for the vertical scroll bar, which appears as herbs are added.
    const int room = width() - 2 * frameWidth() - verticalScrollBar()->sizeHint().width();
    // Only surplus is handed out: with 800 pixels used and room for 900, the Latin column gains
    // 100; with room for 700, no column shrinks.
    if (room > used) widths[G::LatinColumn] += room - used;
    for (int c = 0; c < G::kColumns; ++c)
        setColumnWidth(c, widths[size_t(c)]);
}

void HerbGridView::keyPressEvent(QKeyEvent* e) {
    // Enter on the number pad carries KeypadModifier, so both Enter keys work; with Shift or Ctrl
    // the key goes to the base class.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier)) {
        emit Click();
        e->accept();
        return;
    }
    CellGridView::keyPressEvent(e);
}
