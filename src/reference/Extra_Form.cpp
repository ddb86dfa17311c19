/*
 * Shows one extra channel's picture and text, and steps round the ring of channels. The
 * constructor builds the controls; Form_Load and the two step buttons then all end in
 * ShowExtraChannel, run inside reportingFailure so that an AppError becomes a message. The current
 * channel is kept in WindowSelectors and not in the window, so it must be set before loading and
 * outlasts the window.
 */
#include "reference/Extra_Form.h"

#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "platform/system/paths.h"
#include "reference/atlas_page.h"
#include "reference/text_file.h"
#include "shared/common.h"
#include "shared/program_state.h"
#include "shared/stored_picture.h"
#include "shared/window_parts.h"

#include <QLabel>
#include <QScrollBar>

namespace {
// The ring functions and the range check in ShowExtraChannel all use this count; each channel up
// to it needs its own picture and text file.
constexpr qint16 kChannels = 6;
}

Extra_Form::Extra_Form() : Form(QStringLiteral("Extra_Form")) {
    setCaption(QStringLiteral("Extra Channel"));
    setClientSizeTwips(7275, 6180);

    Text1 = new ShownTextBox(this, QStringLiteral("Text1"), twipsRect(240, 240, 3570, 5145));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The box is read by scrolling: the keyboard reaches it, and the pointer stays an arrow over it.
    Text1->setFocusPolicy(Qt::StrongFocus);
    Text1->viewport()->setCursor(Qt::ArrowCursor);
    QPalette palette = Text1->palette();
    palette.setColor(QPalette::Base, QColor(192, 255, 192));
    palette.setColor(QPalette::Text, Qt::black);
    Text1->setPalette(palette);
    QFont font = Text1->font();
    font.setPointSizeF(9.75);
    Text1->setFont(font);

    Image1 = NewDisplayImage(this, QStringLiteral("Image1"), twipsRect(3960, 240, 3096, 5172));

    Command2 = NewButton(this, QStringLiteral("Command2"), QStringLiteral("Next"), 240, 5640, 1575, 300);
    Command3 = NewButton(this, QStringLiteral("Command3"), QStringLiteral("Last"), 2160, 5640, 1575, 300);
    Command1 = NewButton(this, QStringLiteral("Command1"), QStringLiteral("Exit"), 5400, 5640, 1575, 300);
    // Each call puts its second control right after its first, so the chain has to be set in
    // order: Next, Last, Exit, then the text.
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, Command1);
    setTabOrder(Command1, Text1);
    // "Next" holds the focus when the window opens, so Space steps through the channels.
    Command2->setFocus();

    connect(Command2, &chameleonButton::Click, this, guard([this] { Command2_Click(); }));
    connect(Command3, &chameleonButton::Click, this, guard([this] { Command3_Click(); }));
    connect(Command1, &chameleonButton::Click, this, guard([this] { Command1_Click(); }));
}

// 5 gives 6 and 6 gives 1. Only equality with the last channel wraps, so the argument has to be
// within 1 to 6 already.
qint16 Extra_Form::NextChannel(qint16 channel) {
    return channel == kChannels ? qint16(1) : qint16(channel + 1);
}

// The mirror of NextChannel: 2 gives 1 and 1 gives 6.
qint16 Extra_Form::LastChannel(qint16 channel) {
    return channel == 1 ? kChannels : qint16(channel - 1);
}

QString Extra_Form::ChannelPicture(int channel) {
    return QStringLiteral("x%1.jpg").arg(channel);
}

QString Extra_Form::ChannelTextFile(int channel) {
    return QStringLiteral("ex%1.txt").arg(channel);
}

// Only AppError is answered here; other exceptions pass on to the caller. Whatever the step did
// before it threw stays done.
template <class F> void Extra_Form::reportingFailure(F&& step) {
    try {
        step();
    } catch (const AppError&) {
        MsgBox(kCanNotOpenFile, vbInformation);
    }
}

void Extra_Form::ShowExtraChannel(int n) {
    // An out-of-range selector returns without a message and leaves both controls as they are.
    if (n < 1 || n > kChannels) return;
    ShowStoredPicture(ChannelPicture(n), Image1);
    // The picture is shown before the text is read: a text that cannot be read leaves the new
    // picture beside the text shown before.
    Text1->setText(ReadTextFile(fileInDir(AppSettings.AppDir, ChannelTextFile(n))));
    // Each new text starts at its top, wherever the one before was scrolled to.
    Text1->verticalScrollBar()->setValue(0);
}

void Extra_Form::Form_Load() {
    reportingFailure([this] {
        CenterOverMainWindow(*this);
        ShowExtraChannel(WindowSelectors.CurrentExtraChannel);
    });
}

void Extra_Form::Command2_Click() {
    reportingFailure([this] {
        // A reference, so the step is stored in the shared selector before anything is shown. If
        // channel 4 fails after a click on channel 3, the selector stays at 4 and the next click
        // tries 5.
        auto& channel = WindowSelectors.CurrentExtraChannel;
        channel = NextChannel(channel);
        ShowExtraChannel(channel);
    });
}

void Extra_Form::Command3_Click() {
    reportingFailure([this] {
        auto& channel = WindowSelectors.CurrentExtraChannel;
        channel = LastChannel(channel);
        ShowExtraChannel(channel);
    });
}

void Extra_Form::Command1_Click() {
    Unload();
}
