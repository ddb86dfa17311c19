#pragma once
// The open and save dialogs. A test replaces the handler and answers with a path or "" (Cancel).
#include <QString>
#include <functional>

struct FileDialogRequest {
    bool save = false;
    QString title;
    QString directory;
    QString fileName;
    QString filter; // "Backup files (*.acu)"
};

QString chooseFile(const FileDialogRequest& request);
void setFileDialogHandler(std::function<QString(const FileDialogRequest&)> handler);
