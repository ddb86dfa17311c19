/*
 * Sets up a QTableWidget as a read-only grid whose row 0 holds the titles, and reads, writes,
 * sizes and empties it by row and column. A cell has no item until SetCell first writes to it, so
 * CellText and SetCell both allow for a missing one. EmptyFlexGrid writes its blanks through
 * SetCell as well, which keeps the look of existing items.
 */
#include "records/flex_grid.h"

#include "platform/forms/twips.h"
#include "shared/whole_texts.h"

#include <QHeaderView>
#include <QTableWidget>

// The row count includes the title row: a grid with one data row is made with rows = 2.
QTableWidget* NewFlexGrid(QWidget* parent, const QString& name, int columns, int rows) {
    auto* grid = new QTableWidget(rows, columns, parent);
    grid->setObjectName(name);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setWordWrap(false);
    // The grids' column widths are given in twips for a small 8-point face.
    QFont f = grid->font();
    f.setPointSize(8);
    grid->setFont(f);
    grid->setTextElideMode(Qt::ElideNone);
    // Columns widened to their texts scroll sideways; a cut text shows whole as a tool tip.
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ShowWholeTextTips(grid);
    grid->verticalHeader()->setDefaultSectionSize(18);
    return grid;
}

void SetCell(QTableWidget* grid, int row, int column, const QString& text) {
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        if (row == 0) {
            // The fixed title row: grey, bold, never selected.
            item->setFlags(Qt::ItemIsEnabled);
            item->setBackground(QColor(212, 208, 200));
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
        }
        grid->setItem(row, column, item);
    }
    item->setText(text);
}

QString CellText(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void SetColumnWidths(QTableWidget* grid, std::initializer_list<int> twips) {
    int column = 0;
    for (int w : twips)
        grid->setColumnWidth(column++, twipsToPx(w));
}

void EmptyFlexGrid(QTableWidget* grid) {
    // With no data row there is nothing to empty, and setRowCount(2) would add a row.
    if (grid->rowCount() < 2) return;
    grid->setRowCount(2);
    for (int c = 1; c < grid->columnCount(); ++c)
        SetCell(grid, 1, c, QString());
}

void SetPaleGreen(QWidget* box) {
    QPalette p = box->palette();
    // Lists, line boxes and grids paint their content with Base, plain widgets with Window.
    for (auto role : {QPalette::Base, QPalette::Window})
        p.setColor(role, QColor(192, 255, 192));
    box->setPalette(p);
    box->setAutoFillBackground(true);
}
