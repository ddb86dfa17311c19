/*
 * Shows a message box described by one style number, or hands the call to an installed handler,
 * which then supplies the answer. The style is the sum of a button set, an icon and a default
 * button, and showBox takes these apart with bit masks. The button pressed is mapped back to a
 * MsgBoxResult value.
 */
#include "platform/forms/msgbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
std::function<int(const MsgBoxCall&)>& handler() {
    static std::function<int(const MsgBoxCall&)> h;
    return h;
}

int showBox(const MsgBoxCall& call) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(call.title);
    box.setText(call.text);
    // The icon bits are compared as a whole, since vbExclamation (48) contains the bits of both
    // vbCritical (16) and vbQuestion (32). Style 276 is 256 + 16 + 4, so it gives 16, the critical
    // icon.
    switch (call.style & 0x70) {
    case vbCritical:
        box.setIcon(QMessageBox::Critical);
        break;
    case vbQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case vbExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case vbInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    struct B {
        QMessageBox::StandardButton b;
        int result;
    };
    std::vector<B> buttons;
    // The low three bits choose the button set; 276 gives 4, Yes and No. The order of each list
    // matters, because the default button is picked by position.
    switch (call.style & 7) {
    case vbOKCancel:
        buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
        break;
    case vbAbortRetryIgnore:
        buttons = {
            {QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
        break;
    case vbYesNoCancel:
        buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
        break;
    case vbYesNo:
        buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
        break;
    case vbRetryCancel:
        buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
        break;
    default:
        buttons = {{QMessageBox::Ok, vbOK}};
        break;
    }
    QMessageBox::StandardButtons all;
    for (auto& b : buttons)
        all |= b.b;
    box.setStandardButtons(all);
    // For 276 the bit 256 is set, so position 1, No, is the default. A position past the end of
    // the list falls back to the first button.
    const size_t preferred = (call.style & vbDefaultButton3) ? 2 : (call.style & vbDefaultButton2) ? 1 : 0;
    box.setDefaultButton(buttons[preferred < buttons.size() ? preferred : 0].b);
    box.exec();
    auto clicked = box.standardButton(box.clickedButton());
    for (auto& b : buttons)
        if (b.b == clicked) return b.result;
    // Closed by the title bar: the box's cancel answer, else its only button.
    for (auto& b : buttons)
        if (b.result == vbCancel || b.result == vbNo) return b.result;
    // Without a Cancel or No the first button answers: vbOK for a plain box, vbAbort for Abort,
    // Retry and Ignore.
    return buttons.front().result;
}
} // namespace

const QString& applicationTitle() {
    static const QString title = QStringLiteral("Orvane");
    return title;
}

void setMsgBoxHandler(std::function<int(const MsgBoxCall&)> h) {
    handler() = std::move(h);
}

int MsgBox(const QString& text, int style, const QString& title) {
    MsgBoxCall call{text, style, title.isEmpty() ? applicationTitle() : title};
    if (handler()) return handler()(call);
    return showBox(call);
}
