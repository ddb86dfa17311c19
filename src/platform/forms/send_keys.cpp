/*
 * Plays a string of keys into a widget as synthetic key events, sent directly so that each is
 * handled before the next. Names in braces stand for special keys, and other characters are sent
 * as text. Without a target the focused widget receives them, and without that nothing happens.
 */
#include "platform/forms/send_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

void SendKeys(const QString& keys, QWidget* target) {
    if (!target) target = QApplication::focusWidget();
    if (!target) return;
    auto press = [&](int key, const QString& text) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &up);
    };
    for (int i = 0; i < keys.size(); ++i) {
        if (keys[i] == QLatin1Char('{')) {
            // A "{" with no closing brace after it is sent as an ordinary character.
            int end = keys.indexOf(QLatin1Char('}'), i + 1);
            if (end > i) {
                const QString name = keys.mid(i + 1, end - i - 1).toUpper();
                if (name == QLatin1String("TAB")) {
                    // A Tab moves the focus on; the target may have been a plain child widget.
                    QWidget* w = target;
                    // The focus chain is a ring, so the search stops when it comes back to the
                    // start; the focus then stays where it is.
                    QWidget* next = w->nextInFocusChain();
                    while (
                        next && next != w &&
                        (!(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled() || !next->isVisible()))
                        next = next->nextInFocusChain();
                    if (next && next != w) next->setFocus(Qt::TabFocusReason);
                    // Later keys follow the focus: in "5{TAB}7" the 7 goes to the next widget.
                    target = next ? next : target;
                } else if (name == QLatin1String("DOWN")) {
                    press(Qt::Key_Down, {});
                } else if (name == QLatin1String("UP")) {
                    press(Qt::Key_Up, {});
                } else if (name == QLatin1String("ENTER")) {
                    press(Qt::Key_Return, QStringLiteral("\r"));
                }
                // Jumps to the closing brace, also after an unknown name, which therefore sends
                // nothing.
                i = end;
                continue;
            }
        }
        press(0, QString(keys[i]));
    }
}
