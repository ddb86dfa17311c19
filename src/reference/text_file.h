#pragma once
// Reading the program folder's text files in the encoding they are written in: UTF-8 or UTF-16
// with a byte-order mark, UTF-8 without one, and otherwise the Western Windows code page that
// older editors wrote. The text keeps its line ends as they stand.
#include <QByteArray>
#include <QString>

QString DecodeText(const QByteArray& bytes);
// The whole file; throws AppError 53 (file not found) or 75 (not readable) naming the path.
QString ReadTextFile(const QString& path);
