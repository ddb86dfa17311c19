#pragma once
// The one comparison of texts that every sorted list, combo box and tree of the program uses: texts
// ordered as people read them. The locale's collation (the default locale's; the common order of
// the Unicode collation when the locale has none, as "C" has not), letter case ignored, accents
// counted only where they are the sole difference ("Ménière" sorts among the m's, not after "z").
//
//   CompareTexts / TextLess   one comparison of two texts
//   SortByText                sorts once, stably: texts that compare equal (names differing only in
//                             case, namesakes) keep the order in which they came
//   SortedTexts               the same for a list of texts
//   SortedPlace               where one more item goes in a sorted list: after its equals, found by
//                             binary search
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

// Below zero when `a` comes before `b`, zero when they are equal for the order, above zero after.
int CompareTexts(const QString& a, const QString& b);
inline bool TextLess(const QString& a, const QString& b) {
    return CompareTexts(a, b) < 0;
}

namespace text_order {
class Collation;
// Texts prepared once for the many comparisons of a sort.
class Sorter {
  public:
    Sorter();
    struct Key {
        const QString* text;
        quint8 way;       // by the collation's weights in a table, or by the collation itself
        QByteArray ranks; // the weights of the text's characters, where the table serves
        quint64 head = 0; // the first eight weights as one number, the first the most significant
    };
    Key key(const QString& text) const;
    int compare(const Key& a, const Key& b) const;
    // The indexes of `keys` in sorted order, stable: equal keys keep their order. The keys the
    // table serves are distributed by their first weights (time linear in the keys); the others
    // are sorted by comparison and merged in.
    std::vector<size_t> order(const std::vector<Key>& keys) const;

  private:
    const Collation* m_collation;
};
} // namespace text_order

// Sorts `items` by the text `textOf(item)` gives, once, stably.
template <class T, class TextOf> void SortByText(std::vector<T>& items, TextOf textOf) {
    // Each text is made once; the sort moves indexes rather than the items.
    std::vector<QString> texts;
    texts.reserve(items.size());
    for (const T& item : items)
        texts.push_back(textOf(item));
    const text_order::Sorter sorter;
    std::vector<text_order::Sorter::Key> keys;
    keys.reserve(texts.size());
    for (const QString& t : texts)
        keys.push_back(sorter.key(t));
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (size_t i : sorter.order(keys))
        sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
}

// The texts in the order of the one comparison; equal texts keep their order.
QStringList SortedTexts(QStringList texts);

// The index at which `text` goes into a list of `count` items sorted by the one comparison
// (`textAt(i)` is the text of item i): after every item it does not come before.
int SortedPlace(int count, const std::function<QString(int)>& textAt, const QString& text);

// --- Names regardless of case ----------------------------------------------------------------
// Every comparison of names that ignores letter case goes through these: the herb and disease
// lookups, the duplicate tests of the windows that add herbs and diseases, and the type-ahead
// searches.

// A name as it is compared and stored: without the blanks, tabs and other white space at its ends.
QString TrimmedName(const QString& name);

// A text with letter case folded away by full Unicode case folding ("ß", "ẞ" and "SS" all become
// "ss", "Σ" and the final "ς" both "σ", "É" "é"), in composed form, so that a letter typed with
// a separate accent is the same letter. Plain ASCII is only lower-cased.
QString FoldedText(const QString& text);

// True when the two names are the same regardless of case: trimmed, then folded.
bool SameName(const QString& a, const QString& b);

// A text typed to find the items that begin with it regardless of case: an item begins with it
// when the item's folded text begins with the typed text's. The characters of an item that fold
// into one (ASCII, most Latin letters with accents) are compared where they stand, so most items
// are never folded whole.
class FoldedPrefix {
  public:
    explicit FoldedPrefix(const QString& typed);
    bool begins(const QString& item) const;
    const QString& folded() const { return m_folded; }

  private:
    QString m_folded;
};

// A name to find the names that are the same as it regardless of case: those whose folded text
// equals its folded text (FoldedText; nothing trimmed). A name is compared as FoldedPrefix
// compares, so that most names are decided at their first characters and never folded whole; one
// given as UTF-8 bytes that are all ASCII is decided on its bytes.
class FoldedName {
  public:
    explicit FoldedName(const QString& name);
    bool matches(const QString& name) const;
    bool matches(std::string_view utf8) const;

  private:
    QString m_folded;
    bool m_ascii; // the folded text is all ASCII
};

// The row of `rows` that bears `name` (`nameOf(row)`) regardless of case: the one spelt exactly so
// when there is one, else the first in their order; nullptr when none bears it.
template <class Row, class NameOf>
const Row* FindNamed(const std::vector<Row>& rows, const QString& name, NameOf nameOf) {
    const QString wanted = TrimmedName(name);
    const QString folded = FoldedText(wanted);
    const Row* first = nullptr;
    for (const Row& row : rows) {
        const QString candidate = TrimmedName(nameOf(row));
        if (candidate == wanted) return &row;
        if (!first && FoldedText(candidate) == folded) first = &row;
    }
    return first;
}
