#pragma once
// The flex grids of the case reports on a QTableWidget: row 0 is the fixed row of column titles,
// data rows count from 1, and cells are read and written by row and column.
#include <QString>
#include <initializer_list>

class QTableWidget;
class QWidget;

QTableWidget* NewFlexGrid(QWidget* parent, const QString& name, int columns, int rows);
void SetCell(QTableWidget* grid, int row, int column, const QString& text);
QString CellText(const QTableWidget* grid, int row, int column);
// Column widths in twips, from column 0.
void SetColumnWidths(QTableWidget* grid, std::initializer_list<int> twips);
// Keeps the title row and one data row, whose cells are emptied.
void EmptyFlexGrid(QTableWidget* grid);

// The light green of the boxes, lists and grids of the case reports, RGB(192, 255, 192).
void SetPaleGreen(QWidget* box);
