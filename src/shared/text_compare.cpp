#include "shared/text_compare.h"

#include <QCollator>
#include <QLocale>
#include <array>
#include <memory>

namespace text_order {

// The collation of the default locale. Texts of printable ASCII characters only (most names and
// codes) are compared by a table of the collation's own weights for those characters, which gives
// the collation's answer many times faster; the table is used only where a check of every text of
// one and two such characters shows the collation treats them one character at a time (a locale
// that sorts "aa" or "ch" as one letter is always asked).
class Collation {
  public:
    explicit Collation(const QLocale& locale) : m_locale(locale) {
        QLocale collating = locale;
        // "C" has no collation of its own: the common Unicode order stands in.
        if (collating.language() == QLocale::C) collating = QLocale(QLocale::English, QLocale::UnitedStates);
        m_collator = QCollator(collating);
        m_collator.setCaseSensitivity(Qt::CaseInsensitive);
        m_collator.setNumericMode(false);
        m_collator.setIgnorePunctuation(false);
        buildTable();
    }

    const QLocale& locale() const { return m_locale; }

    static bool printableAscii(const QString& s) {
        for (QChar c : s)
            if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
        return true;
    }

    bool usesTable(const QString& s) const { return m_tableValid && printableAscii(s); }

    int byTable(const QString& a, const QString& b) const {
        const QChar* pa = a.constData();
        const QChar* pb = b.constData();
        const qsizetype n = std::min(a.size(), b.size());
        for (qsizetype i = 0; i < n; ++i) {
            const int x = m_rank[pa[i].unicode()];
            const int y = m_rank[pb[i].unicode()];
            if (x != y) return x < y ? -1 : 1;
        }
        return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
    }

    int byCollation(const QString& a, const QString& b) const {
        const int r = m_collator.compare(a, b);
        return r < 0 ? -1 : r > 0 ? 1 : 0;
    }

    int compare(const QString& a, const QString& b) const {
        if (usesTable(a) && usesTable(b)) return byTable(a, b);
        return byCollation(a, b);
    }

  private:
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

    QLocale m_locale;
    QCollator m_collator;
    std::array<quint8, 128> m_rank{};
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
    return {&text, m_collation->usesTable(text)};
}

int Sorter::compare(const Key& a, const Key& b) const {
    if (a.table && b.table) return m_collation->byTable(*a.text, *b.text);
    return m_collation->byCollation(*a.text, *b.text);
}

} // namespace text_order

int CompareTexts(const QString& a, const QString& b) {
    return text_order::current().compare(a, b);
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
