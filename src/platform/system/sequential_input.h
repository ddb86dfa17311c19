#pragma once
// Sequential input of a text file: its items, read one after the other.
//   - an item ends at a comma or at a line end (CRLF, LF or CR);
//   - blanks and tabs in front of an item are skipped, and behind an unquoted item dropped;
//   - an item that begins with a double quote runs to its closing quote and may hold commas; the
//     quotes are not part of it, and what stands between the closing quote and the next comma or
//     line end is passed over;
//   - a double quote inside an unquoted item is text.
// The files that use the syntax differ in their quoted items (see Quotes). What a file asks beyond
// the syntax (lines of items, a quoted item that must be closed) its reader checks on top.
#include <QString>
#include <QStringView>

namespace SequentialInput {

bool isBlank(QChar c);   // a blank or a tab
bool isLineEnd(QChar c); // CR or LF

enum class Quotes {
    // Two double quotes inside a quoted item stand for one, and the item may run over line ends.
    Doubled,
    // A quoted item ends at the next double quote, which must stand on the item's own line.
    OnItsLine,
};

// What ends an item.
enum class End { Comma, LineEnd, TextEnd };

struct Item {
    QString text;
    End end = End::TextEnd;
    bool closed = true;          // false: a quoted item whose closing quote is missing
    bool textAfterQuote = false; // other than blanks stood between the closing quote and the end
};

class ItemReader {
  public:
    ItemReader(QStringView text, Quotes quotes) : m_text(text), m_quotes(quotes) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    // The line the reader stands on, from 1.
    int line() const { return m_line; }
    // Passes blanks and line ends: the lines ahead that hold no item.
    void skipBlankLines();
    // Reads the next item and passes the comma or line end that ends it. An unclosed quoted item
    // ends at the end of the text (Doubled) or of its line (OnItsLine).
    Item next();

  private:
    // Passes the line end at the reader; true when one was there.
    bool passLineEnd();

    QStringView m_text;
    Quotes m_quotes;
    qsizetype m_pos = 0;
    int m_line = 1;
};

} // namespace SequentialInput
