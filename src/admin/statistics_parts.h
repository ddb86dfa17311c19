#pragma once
// Parts the statistics windows share: the boxes that show figures, and what they do on closing.
#include <QRect>
#include <QString>

class QLineEdit;
class QWidget;

// A box that shows a figure: read-only, right-aligned, the arrow pointer over it.
QLineEdit* NewFigureBox(QWidget* parent, const QString& name, const QRect& geometry);

// A statistics window closes: the case history's statistics connection closes with it, so that the
// memory its reads held goes back to the system.
void StatisticsWindowClosed();
