#pragma once
// Parts the statistics windows share: the boxes that show figures.
#include <QRect>
#include <QString>

class QLineEdit;
class QWidget;

// A box that shows a figure: read-only, right-aligned, the arrow pointer over it.
QLineEdit* NewFigureBox(QWidget* parent, const QString& name, const QRect& geometry);
