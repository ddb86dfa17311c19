#pragma once
// Keys, buttons and access keys in the numbers the button's events carry.
#include <QChar>
#include <QString>
#include <Qt>

// The access key of a caption, lower-cased, or a null QChar. The first "&" marks it; "&&" is a
// literal ampersand, after which only the next "&" is examined.
QChar AccessKeyOf(const QString& caption);

// Key codes: Enter 13, Space 32, Left 37, Up 38, Right 39, Down 40, letters their capitals,
// digits their characters, F1 112 and so on; 0 for a key without a code.
short KeyCodeOf(int qtKey);
// 1 Shift, 2 Ctrl, 4 Alt.
short ShiftStateOf(Qt::KeyboardModifiers modifiers);
// 1 left, 2 right, 4 middle.
short MouseButtonsOf(Qt::MouseButtons buttons);
