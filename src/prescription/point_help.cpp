/*
 * Turns a point code into the key of its help topic and checks a window's name before use, telling
 * the user when it is neither loaded nor registered.
 */
#include "prescription/point_help.h"

#include "platform/forms/form.h"
#include "platform/forms/msgbox.h"
#include "shared/main_menus.h"

QString PointHelpKey(const QString& code) {
    if (code.startsWith(QLatin1String("EX"))) return QStringLiteral("EX-") + code.mid(2);
    const qsizetype ma = code.indexOf(QLatin1String("MA"));
    if (ma >= 0) return code.mid(ma);
    return code;
}

bool WindowAvailable(const QString& name) {
    if (forms::isLoaded(name) || forms::isRegistered(name)) return true;
    MsgBox(WindowMissingMessage(name), vbExclamation);
    return false;
}
