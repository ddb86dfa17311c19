#pragma once
// The help engine: shows a help document (HTML under its given file name) at its top or at the
// anchor named by a keyword, in one help window. A missing file or keyword says so.
#include <QString>

class QTextBrowser;

namespace Help {
enum Command { Contents = 3, Key = 0x101 };

struct Request {
    QString path;
    Command command = Contents;
    QString keyword;
};

// True when the document was shown.
bool show(const QString& path, Command command, const QString& keyword = {});
// The last request made, shown or not.
const Request& lastRequest();
// The help window, or nullptr before the first document was shown.
QTextBrowser* window();
// Closes the help window (end of the run, end of a test).
void closeWindow();
} // namespace Help
