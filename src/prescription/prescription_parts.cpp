/*
 * Small helpers without state of their own: they find the point help file and topic key, check
 * that a named window exists, and put long texts into boxes, labels and lists with a tip.
 */
#include "prescription/prescription_parts.h"

#include "atlas/point_viewer.h"
#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "platform/system/paths.h"
#include "shared/main_menus.h"
#include "shared/program_state.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

QString PointHelpFile() {
    return fileInDir(AppSettings.AppDir, QStringLiteral("h.hlp"));
}

QString PointHelpKey(const QString& code) {
    if (code.startsWith(QLatin1String("EX"))) return StoredPointCode(code);
    const qsizetype ma = code.indexOf(QLatin1String("MA"));
    if (ma >= 0) return code.mid(ma);
    return code;
}

bool WindowAvailable(const QString& name) {
    if (forms::isLoaded(name) || forms::isRegistered(name)) return true;
    MsgBox(WindowMissingMessage(name), vbExclamation);
    return false;
}

void ShowValue(QLineEdit* box, const QString& text) {
    box->setText(text);
    // Setting the text leaves the cursor at its end, which would scroll a long text to its tail.
    box->setCursorPosition(0);
    box->setToolTip(text);
}

void ShowValue(QLabel* label, const QString& text) {
    label->setText(text);
    label->setToolTip(text);
}

void AddListItems(QListWidget* list, const QStringList& texts) {
    for (const QString& t : texts) {
        // The list given as parent appends the item and owns it from then on.
        auto* item = new QListWidgetItem(t, list);
        item->setToolTip(t);
    }
}
