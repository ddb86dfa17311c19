#pragma once
// Parts the windows are built from; geometry in pixels, usually from twipsRect().
#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// A caption; `name` is its control name where the window gives one.
QLabel* NewLabel(QWidget* parent, const QString& text, const QRect& geometry, const QString& name = {});
// A box that shows what the program filled in: read-only to the keyboard, reached by a click only.
QLineEdit* NewShownBox(QWidget* parent, const QString& name, const QRect& geometry);
