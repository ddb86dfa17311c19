#pragma once
// Sends keystrokes to a widget (by default the one with the focus): "{TAB}", "{down}" and
// plain characters.
#include <QString>

class QWidget;
void SendKeys(const QString& keys, QWidget* target = nullptr);
