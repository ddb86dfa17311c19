#pragma once
// A failure that a handler reports: number, source and description, as the error report shows them.
#include <QString>
#include <stdexcept>

class AppError : public std::runtime_error {
  public:
    AppError(long number, QString source, QString description)
        : std::runtime_error(description.toStdString()), m_number(number), m_source(std::move(source)),
          m_description(std::move(description)) {}
    long number() const { return m_number; }
    const QString& source() const { return m_source; }
    const QString& description() const { return m_description; }

  private:
    long m_number;
    QString m_source;
    QString m_description;
};

// The name the program reports as the source of its own run-time errors.
inline const QString kErrorSource = QStringLiteral("Orvane");

// The error number of reading a row that is not there ("No current record").
constexpr long kNoCurrentRecord = 3021;

// The run-time errors of file handling, numbered as the program's error reports show them.
namespace FileErrors {
inline AppError fileNotFound(const QString& path) {
    return AppError(53, kErrorSource, QStringLiteral("File not found: %1").arg(path));
}
inline AppError inputPastEnd(const QString& path) {
    return AppError(62, kErrorSource, QStringLiteral("Input past end of file: %1").arg(path));
}
inline AppError accessError(const QString& path) {
    return AppError(75, kErrorSource, QStringLiteral("Path/File access error: %1").arg(path));
}
} // namespace FileErrors

// Ends the program from inside a handler: thrown by the program-exit seam, unwinds the handler,
// and is swallowed by the handler wrapper after every event loop has been told to quit.
struct ProgramExit {
    int code = 0;
};
