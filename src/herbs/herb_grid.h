#pragma once
// The herb grid Grid1 of the herbal prescription window: the layout that the dosage window, the
// herb picker and the final prescription read and write.
//
//   row 0        the header: "", "Herb ", "Chinese Name ", "Function", "Range of Dosage", "Dosage(g)"
//   rows 1 to n  one herb each: mark "**" or empty, Latin name, Pin Yin name, function, range of
//                dosage, dosage in grams as typed (empty until entered)
//   row n + 1    always one empty row, so the grid has n + 2 rows
//
// A row whose Latin name (column 1) is empty is not a herb row: clicks on it do nothing and the
// reading of the chosen herbs stops there. A herb that the herb table does not know shows its
// entry (its code) as both names, with empty function and range.
//
// HerbPrescriptionGrid is the plain model (no widgets; tests drive it directly); HerbGridView
// shows one and raises Click with the clicked cell made current.
#include "shared/cell_grid.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// One herb row of the grid.
struct HerbGridRow {
    QString mark, latinName, pinYinName, function, range, dosage;
};

// What a click on a cell did.
enum class HerbClick {
    Nothing,  // not a herb row, or a column that changes nothing
    Marked,   // the herb is chosen
    Unmarked, // the herb is no longer chosen; its dosage is gone
    Dosage,   // a chosen herb's dosage cell: the dosage entry is to open
};

class HerbPrescriptionGrid : public CellGridModel {
    Q_OBJECT
  public:
    enum Column {
        MarkColumn = 0,
        LatinColumn = 1,
        PinYinColumn = 2,
        FunctionColumn = 3,
        RangeColumn = 4,
        DosageColumn = 5
    };
    static constexpr int kColumns = 6;
    // Column widths in twips, from column 0.
    static constexpr std::array<int, kColumns> kWidths{250, 2600, 1200, 3550, 1000, 965};
    inline static const QString kMark = QStringLiteral("**");

    explicit HerbPrescriptionGrid(QObject* parent = nullptr);

    // --- The layout.
    int Rows() const override { return int(m_rows.size()) + 2; }
    int lastRow() const { return Rows() - 1; }
    // isDataRow: rows 1 to n, whatever they hold.
    // A data row with a Latin name.
    bool isHerbRow(int row) const;
    // Cell text by grid row and column: the header on row 0, empty texts on the last row.
    QString TextMatrix(int row, int column) const override;
    // Writes a cell of a data row; the header and the empty last row are not written.
    void setTextMatrix(int row, int column, const QString& text);
    // The name the user reads: the Pin Yin name when `pinYin`, else the Latin name.
    QString herbName(int row, bool pinYin) const;

    // --- The current cell: Row, Col, setRow, setCol.

    // --- Filling.
    // Header and one empty row.
    void clear();
    // These herb rows, in order, then the empty row; row 1 becomes current.
    void setHerbs(const std::vector<HerbGridRow>& rows);
    // One more row before the empty last row (the herb picker's way of adding a herb).
    void addHerb(const HerbGridRow& row);

    // --- The user's choices.
    // A click on a cell by the rules of the grid: column 0 or 1 of a herb row marks the herb, or
    // unmarks it and empties its dosage; column 5 of a marked herb asks for the dosage entry.
    HerbClick click(int row, int column);

    // --- Reading.
    // Column 0 is not empty.
    bool isMarked(int row) const { return !TextMatrix(row, MarkColumn).isEmpty(); }
    // Marked rows among rows 1 to the last row.
    int markedCount() const;
    // Marked rows that carry a Pin Yin name: those the dosage entry is offered for.
    int dosageRowCount() const;
    // The first marked row after `row`, up to the last row; 0 when there is none.
    int nextMarkedRow(int row) const;
    // The first marked row whose dosage is empty; 0 when there is none.
    int firstMarkedWithoutDosage() const;
    // The marked rows in grid order, reading from row 1 until the first row without a Latin name.
    std::vector<HerbGridRow> markedRows() const;
    // The Latin names of those rows.
    QStringList markedLatinNames() const;

  private:
    // Names, functions and ranges are often longer than their columns.
    bool tipsColumn(int column) const override { return column >= LatinColumn && column <= RangeColumn; }
    // Dosages on the right, below the title.
    Qt::Alignment cellAlignment(int row, int column) const override;

    std::vector<HerbGridRow> m_rows; // grid rows 1 to Rows() - 2
};

// A dosage as the dosage entry takes it: a decimal number as the locale lets it be typed
// (TypedDecimal: no sign, exponent, group separator or blanks) of at most five characters. It is
// kept as typed but for the decimal separator, always a point ("7.50" and "7,50" give "7.50").
std::optional<QString> TypedDosage(const QString& text);
inline constexpr int kDosageLength = 5;

// The grid as the herbal prescription window shows it (CellGridView): a click makes the cell
// current and raises Click; Space is a click on the current row's mark, Enter a click on the
// current cell. Texts longer than their column show whole as a tip.
class HerbGridView : public CellGridView {
    Q_OBJECT
  public:
    HerbGridView(QWidget* parent, const QString& name);
    HerbPrescriptionGrid& grid() { return *m_grid; }
    const HerbPrescriptionGrid& grid() const { return *m_grid; }

  protected:
    // Each column at least its given width and wide enough for its title (the mark column for its
    // mark); the Latin names take what room is left.
    void applyWidths() override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    HerbPrescriptionGrid* m_grid;
};
