#pragma once
// Every message box of the program goes through MsgBox; a test replaces the handler and
// records the calls.
#include <QString>
#include <functional>

enum MsgBoxStyle {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256, // the second button is the default (Enter answers No)
    vbDefaultButton3 = 512,
};
enum MsgBoxResult { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct MsgBoxCall {
    QString text;
    int style = 0;
    QString title;
};

// Shows a modal message box and returns the button pressed. An empty title shows the
// application's name.
int MsgBox(const QString& text, int style = vbOKOnly, const QString& title = {});

void setMsgBoxHandler(std::function<int(const MsgBoxCall&)> handler);
const QString& applicationTitle();
