#include "shared/text_compare.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <array>
#include <memory>

namespace text_order {

// The collation of the default locale, with a faster way to its answer for most texts of names
// and codes. The collation's own weights of the printable ASCII characters are put in a table,
// and a Latin letter with accents (é, ü, ñ, ...) takes its base letter's weight where the
// collation sorts it among that letter's words (German ü among the u's; Swedish ä, after z, keeps
// its own). Texts made only of such characters are compared by the table; where the table finds
// them equal and one holds an accent, and for every other text, the collation is asked. The table
// is used only where a check of every text of one and two ASCII characters shows the collation
// treats them one character at a time (a locale that sorts "aa" or "ch" as one letter is always
// asked).
class Collation {
  public:
    // How a text is compared.
    enum Way : quint8 {
        Asked,  // by the collation
        Table,  // by the table alone
        Folded, // by the table, the collation deciding between texts it finds equal
    };

    explicit Collation(const QLocale& locale) : m_locale(locale) {
        QLocale collating = locale;
        // "C" has no collation of its own: the common Unicode order stands in.
        if (collating.language() == QLocale::C) collating = QLocale(QLocale::English, QLocale::UnitedStates);
        m_collator = QCollator(collating);
        m_collator.setCaseSensitivity(Qt::CaseInsensitive);
        m_collator.setNumericMode(false);
        m_collator.setIgnorePunctuation(false);
        buildTable();
        if (m_tableValid) buildFolding();
    }

    const QLocale& locale() const { return m_locale; }

    Way wayOf(const QString& s) const {
        if (!m_tableValid) return Asked;
        Way way = Table;
        for (QChar c : s) {
            const char16_t u = c.unicode();
            if (u >= 0x20 && u <= 0x7e) continue;
            if (u < kFoldFirst || u > kFoldLast || m_folded[u - kFoldFirst] == 0) return Asked;
            way = Folded;
        }
        return way;
    }

    int rankOf(char16_t u) const { return u < 0x80 ? m_rank[u] : m_folded[u - kFoldFirst]; }

    int byTable(const QString& a, const QString& b) const {
        const QChar* pa = a.constData();
        const QChar* pb = b.constData();
        const qsizetype n = std::min(a.size(), b.size());
        for (qsizetype i = 0; i < n; ++i) {
            const int x = rankOf(pa[i].unicode());
            const int y = rankOf(pb[i].unicode());
            if (x != y) return x < y ? -1 : 1;
        }
        return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
    }

    int byCollation(const QString& a, const QString& b) const {
        const int r = m_collator.compare(a, b);
        return r < 0 ? -1 : r > 0 ? 1 : 0;
    }

    int compare(const QString& a, Way wa, const QString& b, Way wb) const {
        if (wa == Asked || wb == Asked) return byCollation(a, b);
        const int r = byTable(a, b);
        // Equal but for an accent: the collation puts the plain letter first.
        if (r == 0 && (wa == Folded || wb == Folded)) return byCollation(a, b);
        return r;
    }

  private:
    static constexpr char16_t kFoldFirst = 0xc0, kFoldLast = 0x17f;

    void buildTable() {
        std::vector<QString> singles;
        for (char16_t c = 0x20; c <= 0x7e; ++c)
            singles.push_back(QString(QChar(c)));
        std::stable_sort(singles.begin(), singles.end(),
                         [&](const QString& a, const QString& b) { return byCollation(a, b) < 0; });
        int rank = 1;
        for (size_t i = 0; i < singles.size(); ++i) {
            if (i > 0 && byCollation(singles[i - 1], singles[i]) != 0) ++rank;
            m_rank[singles[i].at(0).unicode()] = quint8(rank);
        }
        // Every text of one and two characters, in the table's order: each neighbour must stand to
        // the next as the collation says, or the table is not used.
        std::vector<QString> texts = singles;
        for (const QString& x : singles)
            for (const QString& y : singles)
                texts.push_back(x + y);
        std::stable_sort(texts.begin(), texts.end(),
                         [&](const QString& a, const QString& b) { return byTable(a, b) < 0; });
        m_tableValid = true;
        for (size_t i = 1; i < texts.size(); ++i) {
            if (byTable(texts[i - 1], texts[i]) != byCollation(texts[i - 1], texts[i])) {
                m_tableValid = false;
                return;
            }
        }
    }

    // A letter with accents takes its base letter's weight where the collation sorts the letter
    // followed by "a" before the base followed by "b", and followed by "b" after the base
    // followed by "a": it differs from the base by its accents alone.
    void buildFolding() {
        for (char16_t u = kFoldFirst; u <= kFoldLast; ++u) {
            const QChar c(u);
            if (!c.isLetter()) continue;
            const QString parts = QString(c).normalized(QString::NormalizationForm_D);
            const QChar base = parts.at(0);
            if (parts.size() < 2 || base.unicode() >= 0x80 || !base.isLetter()) continue;
            bool marks = true;
            for (qsizetype i = 1; i < parts.size(); ++i)
                marks = marks && parts.at(i).isMark();
            if (!marks) continue;
            const QString letter(c), plain(base);
            if (byCollation(letter + QLatin1Char('a'), plain + QLatin1Char('b')) < 0 &&
                byCollation(letter + QLatin1Char('b'), plain + QLatin1Char('a')) > 0)
                m_folded[u - kFoldFirst] = m_rank[base.unicode()];
        }
    }

    QLocale m_locale;
    QCollator m_collator;
    std::array<quint8, 128> m_rank{};
    std::array<quint8, kFoldLast - kFoldFirst + 1> m_folded{}; // 0: asked
    bool m_tableValid = false;
};

namespace {
const Collation& current() {
    static std::unique_ptr<Collation> collation;
    const QLocale locale;
    if (!collation || collation->locale() != locale) collation = std::make_unique<Collation>(locale);
    return *collation;
}
} // namespace

Sorter::Sorter() : m_collation(&current()) {}

Sorter::Key Sorter::key(const QString& text) const {
    const auto way = m_collation->wayOf(text);
    QByteArray ranks;
    quint64 head = 0;
    if (way != Collation::Asked) {
        ranks.resize(text.size());
        char* out = ranks.data();
        for (QChar c : text)
            *out++ = char(m_collation->rankOf(c.unicode()));
        // Every weight is at least 1, so a shorter text's zeros put it first, as the comparison of
        // the weights does.
        for (qsizetype i = 0; i < 8; ++i)
            head = head << 8 | (i < ranks.size() ? quint8(ranks[i]) : 0);
    }
    return {&text, quint8(way), std::move(ranks), head};
}

int Sorter::compare(const Key& a, const Key& b) const {
    if (a.way == Collation::Asked || b.way == Collation::Asked)
        return m_collation->byCollation(*a.text, *b.text);
    // The weights compare as bytes: the table's answer without a look-up per character.
    if (a.head != b.head) return a.head < b.head ? -1 : 1;
    const int r = a.ranks.compare(b.ranks);
    if (r != 0) return r < 0 ? -1 : 1;
    if (a.way == Collation::Folded || b.way == Collation::Folded)
        return m_collation->byCollation(*a.text, *b.text);
    return 0;
}

namespace {
// A stable sort of keys the table serves: by their first eight weights, packed into one number
// (Key::head), one byte at a time from the last (each pass a stable distribution into buckets, so
// the time is linear in the keys), then each run of equal heads by the full comparison.
std::vector<size_t> SortedByWeights(const Sorter& sorter, const std::vector<Sorter::Key>& keys,
                                    const std::vector<size_t>& which) {
    struct Entry {
        quint64 head;
        size_t index;
    };
    std::vector<Entry> entries, spare(which.size());
    entries.reserve(which.size());
    for (size_t i : which)
        entries.push_back({keys[i].head, i});
    for (int shift = 0; shift < 64; shift += 8) {
        std::array<size_t, 257> start{};
        for (const Entry& e : entries)
            ++start[((e.head >> shift) & 0xff) + 1];
        // A byte that all keys share moves nothing.
        if (std::any_of(start.begin() + 1, start.end(), [&](size_t n) { return n == entries.size(); }))
            continue;
        for (size_t d = 0; d < 256; ++d)
            start[d + 1] += start[d];
        for (const Entry& e : entries)
            spare[start[(e.head >> shift) & 0xff]++] = e;
        entries.swap(spare);
    }
    std::vector<size_t> out;
    out.reserve(entries.size());
    for (const Entry& e : entries)
        out.push_back(e.index);
    for (size_t lo = 0; lo < entries.size();) {
        size_t hi = lo + 1;
        while (hi < entries.size() && entries[hi].head == entries[lo].head)
            ++hi;
        if (hi - lo > 1)
            std::stable_sort(out.begin() + std::ptrdiff_t(lo), out.begin() + std::ptrdiff_t(hi),
                             [&](size_t x, size_t y) { return sorter.compare(keys[x], keys[y]) < 0; });
        lo = hi;
    }
    return out;
}
} // namespace

std::vector<size_t> Sorter::order(const std::vector<Key>& keys) const {
    std::vector<size_t> byWeights, asked;
    for (size_t i = 0; i < keys.size(); ++i)
        (keys[i].way == Collation::Asked ? asked : byWeights).push_back(i);
    byWeights = SortedByWeights(*this, keys, byWeights);
    if (asked.empty()) return byWeights;
    const auto less = [&](size_t a, size_t b) { return compare(keys[a], keys[b]) < 0; };
    std::stable_sort(asked.begin(), asked.end(), less);
    // Equal keys of the two runs keep the order in which they came.
    std::vector<size_t> out(keys.size());
    std::merge(byWeights.begin(), byWeights.end(), asked.begin(), asked.end(), out.begin(),
               [&](size_t a, size_t b) {
                   const int c = compare(keys[a], keys[b]);
                   return c < 0 || (c == 0 && a < b);
               });
    return out;
}

} // namespace text_order

int CompareTexts(const QString& a, const QString& b) {
    const text_order::Collation& c = text_order::current();
    return c.compare(a, c.wayOf(a), b, c.wayOf(b));
}

QStringList SortedTexts(QStringList texts) {
    std::vector<QString> items(texts.begin(), texts.end());
    SortByText(items, [](const QString& s) -> const QString& { return s; });
    return QStringList(items.begin(), items.end());
}

int SortedPlace(int count, const std::function<QString(int)>& textAt, const QString& text) {
    const text_order::Sorter sorter;
    const auto key = sorter.key(text);
    int lo = 0, hi = count;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        const QString t = textAt(mid);
        if (sorter.compare(key, sorter.key(t)) < 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

namespace {
bool isAscii(QStringView text) {
    for (QChar c : text)
        if (c.unicode() >= 0x80) return false;
    return true;
}

char16_t asciiLower(char16_t u) {
    return u >= u'A' && u <= u'Z' ? char16_t(u + (u'a' - u'A')) : u;
}

// A character that may join the one before it into one letter: an accent typed on its own, or
// the vowel or final consonant of a Korean syllable typed in parts.
bool joinsTheOneBefore(QChar c) {
    const char16_t u = c.unicode();
    return u >= 0x80 && (c.isMark() || (u >= 0x1160 && u <= 0x11ff));
}

// The full case folding of one character outside ASCII. Qt folds a character into one character
// only; those that fold into several ("ß" into "ss", "ﬁ" into "fi", "ΐ" into three) are exactly
// the ones whose folded form has a longer upper case, which folded again gives their full
// folding, and "İ", whose lower case is longer. Each character is worked out once.
QString foldedCharacter(char32_t code) {
    static thread_local QHash<char32_t, QString> known;
    if (const auto it = known.constFind(code); it != known.constEnd()) return *it;
    QString c;
    if (QChar::requiresSurrogates(code))
        c.append(QChar(QChar::highSurrogate(code))).append(QChar(QChar::lowSurrogate(code)));
    else
        c.append(QChar(char16_t(code)));
    const QString simple = c.toCaseFolded();
    const QString upper = simple.toUpper();
    QString full = simple;
    if (upper.size() > simple.size())
        full = upper.toCaseFolded();
    else if (const QString lower = c.toLower(); lower.size() > c.size())
        full = lower;
    known.insert(code, full);
    return full;
}

// The Latin letters with accents (up to U+024F) that fold into one character whatever stands
// around them, with that character; 0 for the others ("ß", "İ", "ŉ", "ǰ"), which are folded
// with the text around them.
constexpr char16_t kInPlaceEnd = 0x250;
const std::array<char16_t, kInPlaceEnd>& inPlaceFolding() {
    static const std::array<char16_t, kInPlaceEnd> table = [] {
        std::array<char16_t, kInPlaceEnd> t{};
        for (char16_t u = 0; u < 0x80; ++u)
            t[u] = asciiLower(u);
        for (char16_t u = 0x80; u < kInPlaceEnd; ++u) {
            const QString c(QChar{u});
            if (QChar(u).isMark() || c.normalized(QString::NormalizationForm_C) != c) continue;
            const QString folded = FoldedText(c);
            if (folded.size() == 1) t[u] = folded[0].unicode();
        }
        return t;
    }();
    return table;
}
} // namespace

QString TrimmedName(const QString& name) {
    return name.trimmed();
}

QString FoldedText(const QString& text) {
    if (isAscii(text)) {
        QString out = text;
        for (QChar& c : out)
            c = QChar(asciiLower(c.unicode()));
        return out;
    }
    // Accents apart first, so that a letter folds the same whether it came composed or not.
    const QString apart = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(apart.size());
    for (qsizetype i = 0; i < apart.size(); ++i) {
        const char16_t u = apart[i].unicode();
        if (u < 0x80) {
            out += QChar(asciiLower(u));
            continue;
        }
        char32_t code = u;
        if (QChar::isHighSurrogate(u) && i + 1 < apart.size() && apart[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(u, apart[++i].unicode());
        out += foldedCharacter(code);
    }
    return out.normalized(QString::NormalizationForm_C);
}

bool SameName(const QString& a, const QString& b) {
    return FoldedText(TrimmedName(a)) == FoldedText(TrimmedName(b));
}

namespace {
// True when the folded text of `item` begins with `folded` (a folded text), or, with `whole`, equals
// it.
bool foldedMatch(const QString& folded, const QString& item, bool whole) {
    const qsizetype n = folded.size(), size = item.size();
    const QChar* wanted = folded.constData();
    const QChar* text = item.constData();
    const auto& inPlace = inPlaceFolding();
    // A character that folds into one, with nothing joining it, is compared where it stands.
    qsizetype i = 0;
    for (; i < n; ++i) {
        if (i >= size) return false;
        const char16_t u = text[i].unicode();
        if (u >= kInPlaceEnd || inPlace[u] == 0 || (i + 1 < size && joinsTheOneBefore(text[i + 1]))) break;
        if (inPlace[u] != wanted[i].unicode()) return false;
    }
    // Nothing joins the character after the last one compared, and no character folds into
    // nothing: an item that goes on is longer folded.
    if (i == n) return !whole || i == size;
    const QStringView rest = QStringView(folded).mid(i);
    if (whole) return FoldedText(item.mid(i)) == rest;
    // From the first character that is not, the item is folded piece by piece, each piece ending
    // where nothing joins the next character, until it is as long as the rest of the typed text.
    for (qsizetype take = rest.size();; take *= 2) {
        qsizetype end = std::min(size, i + take);
        while (end < size && joinsTheOneBefore(text[end]))
            ++end;
        const QString piece = FoldedText(item.mid(i, end - i));
        if (piece.size() >= rest.size() || end == size) return piece.startsWith(rest);
    }
}
} // namespace

FoldedPrefix::FoldedPrefix(const QString& typed) : m_folded(FoldedText(typed)) {}

bool FoldedPrefix::begins(const QString& item) const {
    return foldedMatch(m_folded, item, false);
}

FoldedName::FoldedName(const QString& name) : m_folded(FoldedText(name)), m_ascii(isAscii(m_folded)) {}

bool FoldedName::matches(const QString& name) const {
    return foldedMatch(m_folded, name, true);
}

bool FoldedName::matches(std::string_view utf8) const {
    for (const char b : utf8)
        if (quint8(b) >= 0x80) return matches(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
    // ASCII folds into ASCII: only a folded text of ASCII can be the same.
    if (!m_ascii || qsizetype(utf8.size()) != m_folded.size()) return false;
    const QChar* wanted = m_folded.constData();
    for (size_t i = 0; i < utf8.size(); ++i)
        if (asciiLower(char16_t(utf8[i])) != wanted[i].unicode()) return false;
    return true;
}
