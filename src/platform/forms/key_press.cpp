/*
 * Turns key presses on a widget into character codes for a handler, and keeps the editing keys
 * away from shortcuts while a text input has the focus. Both jobs are done by event filters: one
 * sits on a single box and lets the handler pass, refuse or replace each character, the other sits
 * on the application and answers shortcut overrides. They share IsEditingKey, so both mean the
 * same keys.
 */
#include "platform/forms/key_press.h"

#include "platform/forms/handler.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {
class KeyPressFilter : public QObject {
  public:
    // The box is the filter's parent, so the filter and its handler live exactly as long as the
    // box.
    KeyPressFilter(QWidget* box, KeyPressHandler h) : QObject(box), m_handler(std::move(h)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || m_reentry) return false;
        auto* ke = static_cast<QKeyEvent*>(event);
        // The editing keys but paste type nothing: a box at its limit still selects and copies.
        if (IsEditingKey(ke) && !ke->matches(QKeySequence::Paste)) return false;
        int ascii = 0;
        switch (ke->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            ascii = 13;
            break;
        case Qt::Key_Backspace:
            ascii = 8;
            break;
        case Qt::Key_Escape:
            ascii = 27;
            break;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return false;
        default:
            if (ke->text().isEmpty()) return false;
            // Only the first character counts; Ctrl+V arrives here as 22, the control code in the
            // key's text.
            ascii = ke->text().at(0).unicode();
        }
        const int original = ascii;
        // If the handler fails, the failure is reported and the code it left in ascii still
        // decides below; an untouched code lets the key through.
        guarded([&] { m_handler(ascii); });
        if (ascii == 0) return true;
        // Returning false leaves the real event to the box, so an accepted key keeps its normal
        // handling.
        if (ascii == original) return false;
        // The handler typed another character in place of the key.
        QKeyEvent replaced(QEvent::KeyPress, 0, ke->modifiers(), QString(QChar(ascii)));
        // The replacement passes through this same filter; the flag lets it by without a second
        // call of the handler. A handler that turns 97 into 65 thus makes the box receive "A"
        // once.
        m_reentry = true;
        QCoreApplication::sendEvent(watched, &replaced);
        m_reentry = false;
        return true;
    }

  private:
    KeyPressHandler m_handler;
    bool m_reentry = false;
};
} // namespace

void onKeyPress(QWidget* box, KeyPressHandler handler) {
    box->installEventFilter(new KeyPressFilter(box, std::move(handler)));
}

bool IsEditingKey(const QKeyEvent* key) {
    for (QKeySequence::StandardKey k : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                                        QKeySequence::SelectAll, QKeySequence::Undo, QKeySequence::Redo})
        if (key->matches(k)) return true;
    return false;
}

bool IsTextInput(const QWidget* widget) {
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)) return true;
    // A text box with no text interaction has nothing to select or copy, so it does not claim the
    // keys.
    if (auto* e = qobject_cast<const QTextEdit*>(widget))
        return e->textInteractionFlags() != Qt::NoTextInteraction;
    if (auto* e = qobject_cast<const QPlainTextEdit*>(widget))
        return e->textInteractionFlags() != Qt::NoTextInteraction;
    if (auto* c = qobject_cast<const QComboBox*>(widget)) return c->isEditable();
    return false;
}

namespace {
// Before a key can be a shortcut, the widget with the focus is asked whether it wants the key
// itself (a shortcut override); a text input wants the editing keys.
class EditingKeysFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType()) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!IsTextInput(static_cast<QWidget*>(watched)) || !IsEditingKey(key)) return false;
        // An accepted override tells Qt to deliver the key to the widget as an ordinary key press
        // instead of triggering a shortcut.
        key->accept();
        return true;
    }
};
} // namespace

void KeepEditingKeysInTextInputs(QObject* owner) {
    // The filter is a child of the owner, and Qt drops a destroyed filter from the application, so
    // the rule ends with the owner.
    QCoreApplication::instance()->installEventFilter(new EditingKeysFilter(owner));
}
