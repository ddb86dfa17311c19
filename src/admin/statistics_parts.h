#pragma once
// Parts the statistics windows share: the date boxes of a range and the boxes that show figures.
#include <QRect>
#include <QString>

class QDateEdit;
class QLineEdit;
class QWidget;

// A date box of a range: the locale's short date with a four-digit year, and a calendar.
QDateEdit* NewRangeDatePicker(QWidget* parent, const QString& name, const QRect& geometry);
// A box that shows a figure: read-only, right-aligned, the arrow pointer over it.
QLineEdit* NewFigureBox(QWidget* parent, const QString& name, const QRect& geometry);
