#pragma once
// The prescription point grid shared by the disease prescription window (r_Grid) and the expert
// result window (l_Grid): a header row, the body points with their location and function, the ear
// points while Auricular is on, and one blank last row. Column 0 holds the mark "**" of a chosen
// row. Every row knows its kind (body or ear) from the moment it is filled or inserted; counts are
// derived from the rows, never kept beside them.
//
// PrescriptionPointGrid is the plain model (no widgets; tests drive it directly); a
// PrescriptionGridView shows one. A window's Click handler reads grid().Row() and Col() and calls
// click(); its OK calls CollectMarkedPoints; its point-information and Add Points buttons call
// ShowPointViewer and ShowPointAdder with a GridOpener naming its own grid. The point viewer and
// the point adder reach the grid only through CurrentGridOpener(), never through a shared flag.
#include "shared/cell_grid.h"
#include "stores/knowledge_base.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

struct CurrentPrescriptionRec;

enum class PointKind { Body, Ear };

// A point's texts as the point table holds them; a Null text is nothing.
using PointText = KnowledgeBase::PointTextsRow;
// Finds a body point's texts by its code; nothing when the point table has no such point.
using PointLookup = std::function<std::optional<PointText>(const QString& code)>;
// The lookup in the point table of the open knowledge base.
PointLookup KnowledgeBasePoints();

// The items of a comma list in order, at most `capacity` of them. Empty items (an empty list, a
// doubled or trailing comma) are dropped, so no grid row is without a code.
QStringList SplitCodeList(const QString& list, int capacity);
// A location or function cell: a blank and the text, or empty for a Null text.
QString PointCellText(const std::optional<QString>& stored);

// Column widths in twips, from column 0.
using GridWidths = std::array<int, 4>;
inline constexpr GridWidths kEarGridWidths{250, 1500, 4500, 4500};

// The marked rows, each list in grid order.
struct MarkedPoints {
    QStringList body;
    QStringList ear;
};

// The outcome of the checks at OK, in the order they are made.
enum class CollectionCheck {
    Passed,
    NothingChosen,
    TooManyPoints,
    TooManyEarPoints,
    PointsTooLong,
    EarPointsTooLong
};

inline constexpr int kMaxPrescriptionPoints = 60;
inline constexpr int kMaxPrescriptionEarPoints = 20;
inline constexpr int kMaxCodeListLength = 255; // characters of a joined list

// Point insertion: what became of the chosen point and ear point.
enum class Insertion { Inserted, NothingChosen, PointPresent, EarPointPresent };

class PrescriptionPointGrid : public CellGridModel {
    Q_OBJECT
  public:
    enum Column { MarkColumn = 0, CodeColumn = 1, LocationColumn = 2, FunctionColumn = 3 };
    static constexpr int kColumns = 4;
    inline static const QString kMark = QStringLiteral("**");

    // `filledWidths`: the column widths while no ear points were shown.
    explicit PrescriptionPointGrid(const GridWidths& filledWidths, QObject* parent = nullptr);

    // --- The layout: row 0 the header, then the body rows, the ear rows, and the blank row.
    int Rows() const override { return int(m_rows.size()) + 2; }
    int blankRow() const { return Rows() - 1; }
    // Cell text by grid row and column; the header texts on row 0, empty texts on the blank row.
    QString TextMatrix(int row, int column) const override;
    // The mark and the code of a data row; empty for the header and the blank row.
    QString mark(int row) const { return isDataRow(row) ? TextMatrix(row, MarkColumn) : QString(); }
    QString code(int row) const { return isDataRow(row) ? TextMatrix(row, CodeColumn) : QString(); }
    // The kind of a data row (Body for any other row).
    PointKind kind(int row) const;
    bool isEarRow(int row) const { return isDataRow(row) && kind(row) == PointKind::Ear; }
    int bodyRowCount() const;
    int earRowCount() const;
    // Rows whose mark is not empty, and rows whose mark is exactly "**".
    int markedRowCount() const;
    int exactMarkCount() const;
    const GridWidths& columnWidths() const { return m_widths; }
    bool earWidths() const { return m_widths == kEarGridWidths; }

    // --- The current cell (Row, Col, setRow, setCol): the viewer steps through the grid by moving it.

    // --- Filling.
    // The body rows from `codes` (locations and functions looked up), then the ear rows are gone.
    // Rows whose code is among `earlier` are marked, and each earlier code that is not among
    // `codes` follows as a marked row of its own, in the order of `earlier`. Row 1 becomes current.
    void fillBody(const QStringList& codes, const PointLookup& lookup, const QStringList& earlier = {});
    // The ear rows after the body rows (and after ear rows already shown), marked as `fillBody`
    // marks; the columns take the ear-point widths, which stay.
    void addEarRows(const QStringList& codes, const QStringList& earlier = {});
    // Removes every ear row, however it came into the grid.
    void removeEarRows();

    // --- The user's choices.
    // A click on a cell: on a data row, column 0 switches the mark between "**" and empty (any
    // other text stays). The header and the blank row never change. True on a data row.
    bool click(int row, int column);
    // Point insertion, with the duplicate test over every row, ignoring case: the point goes
    // right after the last body row, the ear point after the last ear row, both marked; with a
    // duplicate neither is inserted.
    Insertion insertChosen(const QString& point, const PointText& pointText, const QString& earPoint);
    bool containsCode(const QString& code) const;

    // The marked rows by kind, in grid order.
    MarkedPoints markedPoints() const;

  signals:
    void columnWidthsChanged();

  private:
    // Location and function texts are longer than their columns.
    bool tipsColumn(int column) const override { return column == LocationColumn || column == FunctionColumn; }
    struct PointRow {
        QString mark, code, location, function;
        PointKind kind = PointKind::Body;
    };
    PointRow bodyRow(const QString& code, const PointLookup& lookup) const;
    // Replaces rows; the current cell stays within the grid, or goes to row 1.
    void changeRows(const std::function<void()>& change, bool firstRowCurrent = false);
    void setWidths(const GridWidths& widths);

    std::vector<PointRow> m_rows; // the data rows, grid rows 1 to Rows() - 2
    GridWidths m_widths;
};

// The checks at OK over the marked rows; `herbsAccepted` lets an empty point choice pass.
CollectionCheck CheckMarkedPoints(const MarkedPoints& marked, bool herbsAccepted);
// The message of a failed check (information style).
QString CollectionMessage(CollectionCheck check);
// OK's collection: the marked rows go into PrescriptionPoints (slots 1 to 60) and
// PrescriptionEarPoints (slots 1 to 40, 1 to 20 emptied first) with their counts, then the limits
// are checked; a failure shows its message. True when the prescription may go on.
bool CollectMarkedPoints(const PrescriptionPointGrid& grid, CurrentPrescriptionRec& prescription,
                         bool herbsAccepted);

// What a prescription window lends to the point adder or the point viewer it shows modally.
struct GridOpener {
    PrescriptionPointGrid* grid = nullptr;
    bool auricular = false;                // the opener's Auricular box is ticked
    std::function<void()> enablePointInfo; // enables the opener's point-information button
};
// Lends a grid for the time of one modal window.
class ScopedGridOpener {
  public:
    explicit ScopedGridOpener(GridOpener opener);
    ~ScopedGridOpener();
    ScopedGridOpener(const ScopedGridOpener&) = delete;
    ScopedGridOpener& operator=(const ScopedGridOpener&) = delete;

  private:
    const GridOpener* m_previous;
    GridOpener m_opener;
};
// The grid lent to the window being shown; nullptr when none is.
const GridOpener* CurrentGridOpener();

// Point information on the grid's current row: with no code there, `noCodeMessage`; otherwise
// CurrentPointCode, GraphPointIsEar, GraphPointCount and GraphOpenMode 0 are set and the point
// viewer is shown modally over the lent grid.
void ShowPointViewer(const GridOpener& opener, const QString& noCodeMessage);
// Shows the point adder modally over the lent grid.
void ShowPointAdder(const GridOpener& opener);

// The grid as the prescription windows show it (CellGridView): a click or a double-click makes the
// cell current and raises Click or DblClick; Space on the current row is a click on its mark.
class PrescriptionGridView : public CellGridView {
    Q_OBJECT
  public:
    PrescriptionGridView(QWidget* parent, const QString& name, const GridWidths& filledWidths);
    PrescriptionPointGrid& grid() { return *m_grid; }
    const PrescriptionPointGrid& grid() const { return *m_grid; }

  protected:
    void applyWidths() override;

  private:
    PrescriptionPointGrid* m_grid;
};

inline const QString kSelectPrescription = QStringLiteral("You should select prescription!");
inline const QString kSelectPoints = QStringLiteral("You should select points.");
