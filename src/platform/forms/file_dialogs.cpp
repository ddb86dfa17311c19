/*
 * Asks the user for a path to open or save, or lets an installed handler answer in place of the
 * dialog.
 */
#include "platform/forms/file_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

namespace {
std::function<QString(const FileDialogRequest&)>& handler() {
    static std::function<QString(const FileDialogRequest&)> h;
    return h;
}
} // namespace

void setFileDialogHandler(std::function<QString(const FileDialogRequest&)> h) {
    handler() = std::move(h);
}

QString chooseFile(const FileDialogRequest& r) {
    if (handler()) return handler()(r);
    // Folder and name form one start path: "C:/data" and "a.acu" open the dialog at
    // "C:/data/a.acu".
    const QString start = QDir(r.directory).filePath(r.fileName);
    if (r.save) return QFileDialog::getSaveFileName(QApplication::activeWindow(), r.title, start, r.filter);
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), r.title, start, r.filter);
}
