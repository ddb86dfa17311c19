#include "platform/forms/key_press.h"

#include "platform/forms/handler.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace {
class KeyPressFilter : public QObject {
  public:
    KeyPressFilter(QWidget* box, KeyPressHandler h) : QObject(box), m_handler(std::move(h)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || m_reentry) return false;
        auto* ke = static_cast<QKeyEvent*>(event);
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
            ascii = ke->text().at(0).unicode();
        }
        const int original = ascii;
        guarded([&] { m_handler(ascii); });
        if (ascii == 0) return true;
        if (ascii == original) return false;
        // The handler typed another character in place of the key.
        QKeyEvent replaced(QEvent::KeyPress, 0, ke->modifiers(), QString(QChar(ascii)));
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
