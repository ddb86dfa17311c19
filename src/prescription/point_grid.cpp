/*
 * Holds the rows of a prescription's body and ear points, lets the user mark them and copies the
 * marked ones into the prescription record. Row changes go through changeRows, which keeps body
 * rows ahead of ear rows only because its callers do, and which resets the views and places the
 * current cell again. A separate pointer, set by ScopedGridOpener, lends a window's grid to the
 * point viewer or adder while that is open. PrescriptionGridView sizes the columns from the
 * model's widths and texts.
 */
#include "prescription/point_grid.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "shared/main_menus.h"
#include "shared/program_state.h"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>

namespace {
const std::array<QString, 4> kHeaders{QString(), QStringLiteral("Points"), QStringLiteral("Location"),
                                      QStringLiteral("Function")};

// Points into the innermost living ScopedGridOpener, which owns the GridOpener; null when no grid
// is lent.
const GridOpener* g_opener = nullptr;

bool sameCode(const QString& a, const QString& b) {
    return a.toUpper() == b.toUpper();
}
} // namespace

QStringList SplitCodeList(const QString& list, int capacity) {
    QStringList items;
    for (const QString& item : list.split(QLatin1Char(','))) {
        // The capacity counts kept items, not commas: "a,,b,c" with capacity 2 gives a and b.
        if (int(items.size()) >= capacity) break;
        if (!item.isEmpty()) items << item;
    }
    return items;
}

// The database handle is read at each lookup, not when the function is made, so the knowledge base
// must be open whenever the result is called.
PointLookup KnowledgeBasePoints() {
    return [](const QString& code) { return DataHandles.KnowledgeDb->pointText(code); };
}

// A stored empty text becomes a single blank, so it still differs from a Null text, which gives an
// empty cell.
QString PointCellText(const std::optional<QString>& stored) {
    return stored ? QStringLiteral(" ") + *stored : QString();
}

PrescriptionPointGrid::PrescriptionPointGrid(const GridWidths& filledWidths, QObject* parent)
    : CellGridModel(parent, kColumns, MarkColumn), m_widths(filledWidths) {}

QString PrescriptionPointGrid::TextMatrix(int row, int column) const {
    if (column < 0 || column >= kColumns) return {};
    if (row == 0) return kHeaders[size_t(column)];
    if (!isDataRow(row)) return {};
    // Grid row 0 is the header, so grid row 1 is m_rows[0]; the blank last row has no entry and
    // was answered above.
    const PointRow& r = m_rows[size_t(row - 1)];
    switch (column) {
    case MarkColumn:
        return r.mark;
    case CodeColumn:
        return r.code;
    case LocationColumn:
        return r.location;
    default:
        return r.function;
    }
}

PointKind PrescriptionPointGrid::kind(int row) const {
    return isDataRow(row) ? m_rows[size_t(row - 1)].kind : PointKind::Body;
}

int PrescriptionPointGrid::bodyRowCount() const {
    return int(std::count_if(m_rows.begin(), m_rows.end(),
                             [](const PointRow& r) { return r.kind == PointKind::Body; }));
}

// Relies on there being just two kinds; a third kind would be counted as ear rows.
int PrescriptionPointGrid::earRowCount() const {
    return int(m_rows.size()) - bodyRowCount();
}

int PrescriptionPointGrid::markedRowCount() const {
    return int(
        std::count_if(m_rows.begin(), m_rows.end(), [](const PointRow& r) { return !r.mark.isEmpty(); }));
}

int PrescriptionPointGrid::exactMarkCount() const {
    return int(
        std::count_if(m_rows.begin(), m_rows.end(), [](const PointRow& r) { return r.mark == kMark; }));
}

// The change must happen between the two reset calls, so that views drop what they knew of the old
// rows. The current cell is placed afterwards because its old row may no longer exist once rows
// are removed.
void PrescriptionPointGrid::changeRows(const std::function<void()>& change, bool firstRowCurrent) {
    beginResetModel();
    change();
    endResetModel();
    placeCurrentCell(firstRowCurrent ? 1 : Row(), Col());
}

void PrescriptionPointGrid::setWidths(const GridWidths& widths) {
    // Equal widths raise no signal, which spares the view from measuring its texts again.
    if (widths == m_widths) return;
    m_widths = widths;
    emit columnWidthsChanged();
}

PrescriptionPointGrid::PointRow PrescriptionPointGrid::bodyRow(const QString& code,
                                                               const PointLookup& lookup) const {
    PointRow row{QString(), code, QString(), QString(), PointKind::Body};
    // Without a lookup, or for a code it does not find, the row is still made, with empty location
    // and function; calling an empty std::function would throw.
    if (const auto text = lookup ? lookup(code) : std::nullopt) {
        row.location = PointCellText(text->location);
        row.function = PointCellText(text->function);
    }
    return row;
}

void PrescriptionPointGrid::fillBody(const QStringList& codes, const PointLookup& lookup,
                                     const QStringList& earlier) {
    changeRows(
        [&] {
            // This clears the ear rows as well, so a caller that wants them must call addEarRows
            // after fillBody.
            m_rows.clear();
            for (const QString& c : codes) {
                PointRow row = bodyRow(c, lookup);
                // The comparison regards case, unlike the duplicate test of insertChosen.
                if (earlier.contains(c)) row.mark = kMark;
                m_rows.push_back(row);
            }
            // With codes A, B and earlier B, C the grid reads A unmarked, B marked, C marked, so
            // an earlier choice is kept even when the new list lacks it.
            for (const QString& c : earlier) {
                if (codes.contains(c)) continue;
                PointRow row = bodyRow(c, lookup);
                row.mark = kMark;
                m_rows.push_back(row);
            }
        },
        true);
}

void PrescriptionPointGrid::addEarRows(const QStringList& codes, const QStringList& earlier) {
    // removeEarRows does not undo these widths.
    setWidths(kEarGridWidths);
    changeRows([&] {
        // Ear rows carry no location or function, so no lookup is needed. Appending at the end
        // keeps them behind the body rows.
        auto add = [this](const QString& c, bool marked) {
            m_rows.push_back({marked ? kMark : QString(), c, QString(), QString(), PointKind::Ear});
        };
        for (const QString& c : codes)
            add(c, earlier.contains(c));
        for (const QString& c : earlier)
            if (!codes.contains(c)) add(c, true);
    });
}

void PrescriptionPointGrid::removeEarRows() {
    // Nothing to remove means no model reset, so the views stay undisturbed.
    if (earRowCount() == 0) return;
    changeRows([this] { std::erase_if(m_rows, [](const PointRow& r) { return r.kind == PointKind::Ear; }); });
}

bool PrescriptionPointGrid::click(int row, int column) {
    if (!isDataRow(row)) return false;
    if (column == MarkColumn) {
        QString& mark = m_rows[size_t(row - 1)].mark;
        // A mark that is neither "**" nor empty matches neither branch and is left alone.
        if (mark == kMark)
            mark.clear();
        else if (mark.isEmpty())
            mark = kMark;
        // One cell changed, so only that cell is announced; a full reset is kept for changes of
        // the rows themselves.
        const QModelIndex cell = index(row, MarkColumn);
        emit dataChanged(cell, cell);
    }
    return true;
}

bool PrescriptionPointGrid::containsCode(const QString& code) const {
    return std::any_of(m_rows.begin(), m_rows.end(),
                       [&](const PointRow& r) { return sameCode(r.code, code); });
}

// All refusals come before the first change, so either every chosen point goes in or the grid
// stays as it was.
Insertion PrescriptionPointGrid::insertChosen(const QString& point, const PointText& pointText,
                                              const QString& earPoint) {
    if (point.isEmpty() && earPoint.isEmpty()) return Insertion::NothingChosen;
    if (!point.isEmpty() && containsCode(point)) return Insertion::PointPresent;
    // The second test catches the same code chosen as both point and ear point, which the grid
    // cannot show yet because neither has been inserted.
    if (!earPoint.isEmpty() && (containsCode(earPoint) || sameCode(earPoint, point)))
        return Insertion::EarPointPresent;
    changeRows([&] {
        if (!point.isEmpty()) {
            PointRow row{kMark, point, PointCellText(pointText.location), PointCellText(pointText.function),
                         PointKind::Body};
            const auto lastBody = std::find_if(m_rows.rbegin(), m_rows.rend(),
                                               [](const PointRow& r) { return r.kind == PointKind::Body; });
            // base() of a reverse iterator is the position after the element found: with B1, B2,
            // E1 the search stops at B2 and the row goes in before E1. Without body rows it is the
            // beginning, so the new row still precedes the ear rows.
            m_rows.insert(lastBody.base(), row);
        }
        if (!earPoint.isEmpty()) {
            PointRow row{kMark, earPoint, QString(), QString(), PointKind::Ear};
            m_rows.push_back(row);
        }
    });
    return Insertion::Inserted;
}

MarkedPoints PrescriptionPointGrid::markedPoints() const {
    MarkedPoints marked;
    for (const PointRow& r : m_rows) {
        // Any mark that is not empty counts as chosen here, not just "**".
        if (r.mark.isEmpty() || r.code.isEmpty()) continue;
        (r.kind == PointKind::Body ? marked.body : marked.ear) << r.code;
    }
    return marked;
}

// Reports the first check that fails, so the order decides which message the user sees when
// several limits are exceeded.
CollectionCheck CheckMarkedPoints(const MarkedPoints& marked, bool herbsAccepted) {
    if (marked.body.isEmpty() && marked.ear.isEmpty() && !herbsAccepted)
        return CollectionCheck::NothingChosen;
    if (marked.body.size() > kMaxPrescriptionPoints) return CollectionCheck::TooManyPoints;
    if (marked.ear.size() > kMaxPrescriptionEarPoints) return CollectionCheck::TooManyEarPoints;
    // The commas count too: 60 codes of 4 characters pass the limit on points but join to 240 + 59
    // = 299 characters and fail here.
    if (marked.body.join(QLatin1Char(',')).size() > kMaxCodeListLength) return CollectionCheck::PointsTooLong;
    if (marked.ear.join(QLatin1Char(',')).size() > kMaxCodeListLength)
        return CollectionCheck::EarPointsTooLong;
    return CollectionCheck::Passed;
}

QString CollectionMessage(CollectionCheck check) {
    switch (check) {
    case CollectionCheck::NothingChosen:
        return kSelectPrescription;
    case CollectionCheck::TooManyPoints:
        return QStringLiteral(
            "Selcect points too more. The maximum numbers of points is 60! Please re-select.");
    case CollectionCheck::TooManyEarPoints:
        return QStringLiteral(
            "Selcect ear points too more. The maximum numbers of ear points is 20! Please re-select.");
    case CollectionCheck::PointsTooLong:
        return QStringLiteral(
            "Selcect points too more. The maximum bytes of points is 255! Please re-select.");
    case CollectionCheck::EarPointsTooLong:
        return QStringLiteral(
            "Selcect ear points too more. The maximum bytes of ear points is 255! Please re-select.");
    case CollectionCheck::Passed:
        break;
    }
    return {};
}

// With nothing chosen the record keeps its former points. The limit checks are reported only after
// the record has been filled, so the caller must go by the return value and not by the stored
// counts.
bool CollectMarkedPoints(const PrescriptionPointGrid& grid, CurrentPrescriptionRec& p, bool herbsAccepted) {
    const MarkedPoints marked = grid.markedPoints();
    const CollectionCheck check = CheckMarkedPoints(marked, herbsAccepted);
    if (check == CollectionCheck::NothingChosen) {
        MsgBox(CollectionMessage(check), vbInformation);
        return false;
    }
    // Slots are numbered from 1; slot 0 is left untouched, and the first marked row goes to slot
    // 1.
    for (int i = 1; i <= kMaxPrescriptionPoints; ++i)
        p.PrescriptionPoints[size_t(i)].clear();
    for (int i = 1; i <= kMaxPrescriptionEarPoints; ++i)
        p.PrescriptionEarPoints[size_t(i)].clear();
    // Rows beyond a list's slots are counted, not stored.
    for (int i = 0; i < marked.body.size() && i + 1 < int(p.PrescriptionPoints.size()); ++i)
        p.PrescriptionPoints[size_t(i + 1)] = marked.body[i];
    for (int i = 0; i < marked.ear.size() && i + 1 < int(p.PrescriptionEarPoints.size()); ++i)
        p.PrescriptionEarPoints[size_t(i + 1)] = marked.ear[i];
    p.PrescriptionPointCount = qint16(marked.body.size());
    p.ChosenEarPointCount = qint16(marked.ear.size());
    if (check != CollectionCheck::Passed) {
        MsgBox(CollectionMessage(check), vbInformation);
        return false;
    }
    return true;
}

// The former pointer is saved before it is replaced, so lendings can nest. The pointer leads to
// the member copy, not to the caller's argument, and stays valid because the class cannot be
// copied.
ScopedGridOpener::ScopedGridOpener(GridOpener opener) : m_previous(g_opener), m_opener(std::move(opener)) {
    g_opener = &m_opener;
}

// Restoring the saved pointer is right only if scopes end in the reverse order of their start,
// which local variables ensure.
ScopedGridOpener::~ScopedGridOpener() {
    g_opener = m_previous;
}

// The pointer is good for as long as the lending scope lives, so a window should not keep it
// beyond its own closing.
const GridOpener* CurrentGridOpener() {
    return g_opener;
}

void ShowPointViewer(const GridOpener& opener, const QString& noCodeMessage) {
    PrescriptionPointGrid& grid = *opener.grid;
    auto& w = WindowSelectors;
    // The selector is written before the test, so it is left empty when the current row has no
    // code.
    w.CurrentPointCode = grid.code(grid.Row());
    if (w.CurrentPointCode.isEmpty()) {
        MsgBox(noCodeMessage, vbInformation);
        return;
    }
    w.GraphPointIsEar = grid.kind(grid.Row()) == PointKind::Ear ? 1 : 0;
    // Counts rows marked exactly "**", which can be fewer than markedPoints would collect.
    w.GraphPointCount = qint16(grid.exactMarkCount());
    // 0: the viewer steps through the lent grid.
    w.GraphOpenMode = 0;
    // Must be a named local that outlives the OpenWindow call; a temporary would end the lending
    // before the window could ask for the grid.
    ScopedGridOpener lent(opener);
    OpenWindow(QStringLiteral("grph"), 1);
}

void ShowPointAdder(const GridOpener& opener) {
    ScopedGridOpener lent(opener);
    OpenWindow(QStringLiteral("Addpoint"), 1);
}

// The base class receives the new model first, which is why model() can be cast to the grid type
// for m_grid. The widths are applied once here, since the signal reports later changes only.
PrescriptionGridView::PrescriptionGridView(QWidget* parent, const QString& name,
                                           const GridWidths& filledWidths)
    : CellGridView(parent, name, new PrescriptionPointGrid(filledWidths), PrescriptionPointGrid::MarkColumn),
      m_grid(static_cast<PrescriptionPointGrid*>(model())) {
    applyWidths();
    connect(m_grid, &PrescriptionPointGrid::columnWidthsChanged, this, [this] { applyWidths(); });
}

void PrescriptionGridView::applyWidths() {
    const GridWidths& w = m_grid->columnWidths();
    for (int c = 0; c < PrescriptionPointGrid::kColumns; ++c) {
        int px = twipsToPx(w[size_t(c)]);
        // Covers the mark and code columns; location and function keep their given widths, and the
        // grid offers tips for those instead.
        if (c <= PrescriptionPointGrid::CodeColumn) {
            // Marks and codes are never cut: the column is at least as wide as its widest text.
            QFont bold = font();
            bold.setBold(true);
            const QFontMetrics metrics(bold);
            // Measured in bold, with 12 pixels to spare. Room for "**" is reserved before any row
            // is marked, so a first mark fits without a new layout.
            px = std::max(px, metrics.horizontalAdvance(PrescriptionPointGrid::kMark) + 12);
            // Starts at row 0 so that the header text fits too. A widest text of 40 pixels asks
            // for 52, which replaces a smaller given width.
            for (int r = 0; r < m_grid->Rows(); ++r)
                px = std::max(px, metrics.horizontalAdvance(m_grid->TextMatrix(r, c)) + 12);
        }
        setColumnWidth(c, px);
    }
}
