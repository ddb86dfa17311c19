#pragma once
// Parts the windows are built from; geometry in pixels, usually from twipsRect().
#include <QPlainTextEdit>
#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// A caption; `name` is its control name where the window gives one.
QLabel* NewLabel(QWidget* parent, const QString& text, const QRect& geometry, const QString& name = {});
// A box that shows what the program filled in: read-only to the keyboard, reached by a click only.
QLineEdit* NewShownBox(QWidget* parent, const QString& name, const QRect& geometry);

// A multi-line box that shows what the program filled in and gives back exactly the text it was
// given, CR LF line ends included (the display shows them as line breaks). Writing the text it
// already holds leaves the box alone, so a once-a-second refresh keeps its scroll position.
class ShownTextBox : public QPlainTextEdit {
  public:
    ShownTextBox(QWidget* parent, const QString& name, const QRect& geometry);
    void setText(const QString& text);
    const QString& text() const { return m_text; }

  private:
    QString m_text;
};
