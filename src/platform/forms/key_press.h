#pragma once
// Delivers the characters typed into a widget to a handler as a character code (13 Enter,
// 8 Backspace, 22 Ctrl+V, ...). The handler refuses the key by setting it to 0, or replaces it
// by another character. Keys that type nothing (arrows, Delete, Tab, and the editing keys that
// insert no text: copy, cut, select all, undo, redo) do not reach the handler.
#include <functional>

class QKeyEvent;
class QObject;
class QWidget;
using KeyPressHandler = std::function<void(int& KeyAscii)>;
void onKeyPress(QWidget* box, KeyPressHandler handler);

// The standard editing keys, in every binding the platform gives them: copy, cut, paste, select
// all, undo and redo (Ctrl+C, Ctrl+Insert, Ctrl+X, Shift+Delete, Ctrl+V, Shift+Insert, Ctrl+A,
// Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z, ...).
bool IsEditingKey(const QKeyEvent* key);
// A widget that edits or shows text the user may select: a line box, a text box (read-only ones
// too), a spin or date box, an editable combo box.
bool IsTextInput(const QWidget* widget);
// While a text input has the focus, the editing keys act on it and no shortcut takes them; with
// the focus anywhere else the shortcuts keep those keys. Holds for the whole application while
// `owner` lives.
void KeepEditingKeysInTextInputs(QObject* owner);
