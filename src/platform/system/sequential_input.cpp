/*
 * Splits a text into comma-separated items, quoted or bare, in one forward pass that counts lines.
 * Each next() also consumes the comma or line end after its item, so the following call starts at
 * the next one; both it and skipBlankLines() leave line ends outside quotes to passLineEnd().
 */
#include "platform/system/sequential_input.h"

namespace SequentialInput {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

bool isLineEnd(QChar c) {
    return c == u'\r' || c == u'\n';
}

bool ItemReader::passLineEnd() {
    const qsizetype n = m_text.size();
    if (m_pos >= n || !isLineEnd(m_text[m_pos])) return false;
    if (m_text[m_pos++] == u'\r' && m_pos < n && m_text[m_pos] == u'\n') ++m_pos;
    ++m_line;
    return true;
}

void ItemReader::skipBlankLines() {
    do {
        while (!atEnd() && isBlank(m_text[m_pos]))
            ++m_pos;
    } while (passLineEnd());
}

Item ItemReader::next() {
    Item item;
    const qsizetype n = m_text.size();
    while (m_pos < n && isBlank(m_text[m_pos]))
        ++m_pos;
    if (m_pos < n && m_text[m_pos] == u'"') {
        item.closed = false;
        ++m_pos;
        while (m_pos < n) {
            const QChar c = m_text[m_pos];
            if (c == u'"') {
                ++m_pos;
                // With Doubled, "a""b" reads as a"b; otherwise the second quote falls to the loop
                // below and sets textAfterQuote.
                if (m_quotes == Quotes::Doubled && m_pos < n && m_text[m_pos] == u'"') {
                    item.text += c;
                    ++m_pos;
                    continue;
                }
                item.closed = true;
                break;
            }
            if (isLineEnd(c)) {
                // The line end stays unread, so the item is returned unclosed with End::LineEnd
                // and the next call starts on a new line.
                if (m_quotes == Quotes::OnItsLine) break;
                // A CR LF inside the item counts as one line end.
                if (c == u'\n' || m_pos + 1 == n || m_text[m_pos + 1] != u'\n') ++m_line;
            }
            item.text += c;
            ++m_pos;
        }
        while (m_pos < n && m_text[m_pos] != u',' && !isLineEnd(m_text[m_pos])) {
            if (!isBlank(m_text[m_pos])) item.textAfterQuote = true;
            ++m_pos;
        }
    } else {
        const qsizetype from = m_pos;
        while (m_pos < n && m_text[m_pos] != u',' && !isLineEnd(m_text[m_pos]))
            ++m_pos;
        qsizetype to = m_pos;
        while (to > from && isBlank(m_text[to - 1]))
            --to;
        item.text = m_text.mid(from, to - from).toString();
    }
    if (m_pos < n && m_text[m_pos] == u',') {
        ++m_pos;
        item.end = End::Comma;
    } else {
        // After a final comma one more item follows: "a," gives a with Comma, then an empty item
        // with TextEnd.
        item.end = passLineEnd() ? End::LineEnd : End::TextEnd;
    }
    return item;
}

} // namespace SequentialInput
