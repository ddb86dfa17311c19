#pragma once
// Delivers the characters typed into a widget to a handler as a character code (13 Enter,
// 8 Backspace, 22 Ctrl+V, ...). The handler refuses the key by setting it to 0, or replaces it
// by another character. Keys that type nothing (arrows, Delete, Tab) do not reach the handler.
#include <functional>

class QWidget;
using KeyPressHandler = std::function<void(int& KeyAscii)>;
void onKeyPress(QWidget* box, KeyPressHandler handler);
