/*
 * Shows a help document in one reused text browser, after checking that the file can be read and,
 * for a keyword request, that its HTML holds the anchor. A request that fails either check raises
 * a message box and leaves an open window as it was. The request and the window live in file-wide
 * variables; the window is held by a guarded pointer, since the window that owns it may destroy
 * it.
 */
#include "platform/help/help_engine.h"

#include "platform/forms/msgbox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>

namespace {
QPointer<QTextBrowser> g_window;
Help::Request g_last;

bool hasAnchor(const QString& html, const QString& name) {
    // The name is escaped, so that a keyword such as "a.b" is matched literally and not as a
    // pattern.
    const QRegularExpression re(
        QStringLiteral("<a\\s[^>]*name\\s*=\\s*\"%1\"").arg(QRegularExpression::escape(name)),
        QRegularExpression::CaseInsensitiveOption);
    // Anchor names are case-sensitive: check the match's own text.
    auto it = re.globalMatch(html);
    while (it.hasNext())
        if (it.next().captured(0).contains(QLatin1Char('"') + name + QLatin1Char('"'))) return true;
    return false;
}
} // namespace

namespace Help {

bool show(const QString& path, Command command, const QString& keyword) {
    g_last = {path, command, keyword};
    const QString name = QFileInfo(path).fileName();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        MsgBox(QStringLiteral("Can not find the help file %1.").arg(QDir::toNativeSeparators(path)),
               vbExclamation);
        return false;
    }
    const QString html = QString::fromUtf8(f.readAll());
    if (command == Key && !hasAnchor(html, keyword)) {
        MsgBox(QStringLiteral("The help topic \"%1\" is not in %2.").arg(keyword, name), vbExclamation);
        return false;
    }
    // Asked for from a modal window (a viewer, a chart), the help window belongs to that window,
    // so that it takes input while the modal window is open; it closes with it.
    QWidget* owner = QApplication::activeModalWidget();
    // Qt::Window keeps it a top-level window under its new owner. setParent hides it; show() below
    // brings it back.
    if (g_window && g_window->parentWidget() != owner) g_window->setParent(owner, Qt::Window);
    if (!g_window) {
        g_window = new QTextBrowser(owner);
        g_window->setWindowFlag(Qt::Window);
        g_window->setObjectName(QStringLiteral("HelpWindow"));
        g_window->setOpenExternalLinks(true);
        g_window->resize(760, 620);
    }
    g_window->setWindowTitle(name);
    g_window->setSearchPaths({QFileInfo(path).absolutePath()});
    g_window->setHtml(html);
    if (command == Key)
        g_window->scrollToAnchor(keyword);
    else
        g_window->moveCursor(QTextCursor::Start);
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
    return true;
}

const Request& lastRequest() {
    return g_last;
}

QTextBrowser* window() {
    return g_window;
}

void closeWindow() {
    // The guarded pointer turns null by itself, so a later show() builds a new window.
    delete g_window.data();
    g_last = {};
}

} // namespace Help
