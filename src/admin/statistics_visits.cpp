/*
 * Turns the texts of treatment rows into small consecutive numbers and keeps one record per case
 * and disease under them. TextNumbers is the base: DiseaseNumbering, DateTexts and the case
 * numbers put each text through it and use the number as an index into their own vectors. The
 * numbers index CaseDiseaseTable, whose records hold the treatment that Supersedes compares with
 * the next one. Numbers are given in the order first met and stay valid while the object lives.
 */
#include "admin/statistics_visits.h"

#include "shared/text_compare.h"

#include <algorithm>
#include <cstring>
#include <numeric>

QString DiseaseKey(const QString& diseaseName) {
    return FoldedText(diseaseName);
}

QDate IsoDate(std::string_view t) {
    const auto digits = [&](size_t from, size_t n) {
        int v = 0;
        for (size_t i = from; i < from + n; ++i) {
            if (t[i] < '0' || t[i] > '9') return -1;
            v = v * 10 + (t[i] - '0');
        }
        return v;
    };
    // The form the program writes, read directly; anything else as Qt reads it.
    if (t.size() == 10 && t[4] == '-' && t[7] == '-') {
        // A character that is no digit makes its part -1, and the text goes on to Qt's reader.
        // Year 0 gives an invalid date, and QDate itself refuses days such as 2025-02-30.
        const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
        if (y >= 0 && m >= 0 && d >= 0) return y > 0 ? QDate(y, m, d) : QDate();
    }
    return QDate::fromString(QString::fromUtf8(t.data(), qsizetype(t.size())), Qt::ISODate);
}

namespace {
// The bytes of a text of up to 8 bytes as one number; the empty text, whose data() may be a null
// pointer, is 0.
quint64 packed(std::string_view text) {
    quint64 v = 0;
    if (!text.empty()) std::memcpy(&v, text.data(), text.size());
    return v;
}

} // namespace

quint64 TextNumbers::hashOf(std::string_view text) {
    if (text.size() <= 8) {
        // A multiplicative mix of the bytes and the length.
        quint64 h = (packed(text) ^ (quint64(text.size()) << 59)) * 0x9E3779B97F4A7C15ULL;
        return h ^ (h >> 29);
    }
    return std::hash<std::string_view>{}(text);
}

int TextNumbers::add(std::string_view text, quint64 h, bool* isNew) {
    // At most half the slots are filled, so the probe below meets an empty slot and ends. This has
    // to come before the mask is taken, since growing changes the slot count; the first call makes
    // 16 slots.
    if (size_t(m_count) * 2 >= m_slots.size()) grow();
    const bool isShort = text.size() <= 8;
    const quint64 shortText = isShort ? packed(text) : 0;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = size_t(h) & mask;; i = (i + 1) & mask) {
        Slot& s = m_slots[i];
        if (s.number < 0) {
            s.hash = h;
            s.length = quint32(text.size());
            if (isShort) {
                s.text = shortText;
            } else {
                s.text = m_long.size();
                m_long.append(text);
            }
            s.number = m_count++;
            if (isNew) *isNew = true;
            return s.number;
        }
        // Hash and length are compared first, so memcmp reads only within a stored text of the
        // same length.
        if (s.hash == h && s.length == text.size() &&
            (isShort ? s.text == shortText
                     : std::memcmp(m_long.data() + s.text, text.data(), text.size()) == 0)) {
            if (isNew) *isNew = false;
            return s.number;
        }
    }
}

void TextNumbers::grow() {
    // The size stays a power of two (16, 32, 64), which the mask needs. Slots are placed again by
    // their stored hash, without reading the texts.
    std::vector<Slot> old(std::max<size_t>(16, m_slots.size() * 2));
    old.swap(m_slots);
    const size_t mask = m_slots.size() - 1;
    for (const Slot& s : old) {
        if (s.number < 0) continue;
        size_t i = size_t(s.hash) & mask;
        while (m_slots[i].number >= 0)
            i = (i + 1) & mask;
        m_slots[i] = s;
    }
}

int DiseaseNumbering::add(std::string_view diseaseName) {
    // Its spellings are numbered apart, in the order first met, and map to the diseases.
    bool isNew = false;
    // Spelling numbers are consecutive, so the push_back below lands at index `spelling`.
    const int spelling = m_bySpelling.add(diseaseName, &isNew);
    if (isNew) {
        const QString name = QString::fromUtf8(diseaseName.data(), qsizetype(diseaseName.size()));
        const QString key = DiseaseKey(name);
        int disease = m_byKey.value(key, -1);
        if (disease < 0) {
            disease = int(m_names.size());
            m_byKey.insert(key, disease);
            m_names << name;
            m_lastSeen.push_back(0);
        }
        m_diseaseOf.push_back(disease);
    }
    const int disease = m_diseaseOf[size_t(spelling)];
    m_lastSeen[size_t(disease)] = m_added++;
    return disease;
}

std::vector<int> DiseaseNumbering::byLastOccurrence() const {
    std::vector<int> order(m_names.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return m_lastSeen[size_t(a)] < m_lastSeen[size_t(b)]; });
    return order;
}

int DateTexts::add(std::string_view date) {
    bool isNew = false;
    const int n = m_numbers.add(date, &isNew);
    if (isNew) {
        m_texts << QString::fromUtf8(date.data(), qsizetype(date.size()));
        m_years.push_back(-1);
    }
    return n;
}

int DateTexts::year(int date) {
    int& y = m_years[size_t(date)];
    if (y < 0) {
        // The result is kept, 0 for no date included, so each text is parsed once.
        const QDate d = IsoDate(m_texts[date].toStdString());
        y = d.isValid() ? d.year() : 0;
    }
    return y;
}

bool Supersedes(const DateTexts& dates, bool latest, int date, const LatestTreatment& kept) {
    if (latest != kept.latest) return latest;
    // Equal dates return true, so of two visits on 2025-03-15 the one met last wins. Both numbers
    // must come from `dates`; the -1 of an empty record is no index.
    return dates.text(date) >= dates.text(kept.date);
}

CaseDiseaseTable::Entry& CaseDiseaseTable::at(int caseNumber, int disease) {
    const size_t n = size_t(caseNumber);
    // Blocks are added up to the one needed: case 2500 lies in block 2 at place 452.
    while (m_blocks.size() <= n / kBlockCases)
        m_blocks.push_back(std::make_unique<Case[]>(kBlockCases));
    m_caseCount = std::max(m_caseCount, n + 1);
    Case& c = m_blocks[n / kBlockCases][n % kBlockCases];
    for (int i = 0; i < c.count; ++i)
        if (c.entries[i].disease == disease) return c.entries[i];
    if (c.count < kInline) {
        Entry& e = c.entries[c.count++];
        e.disease = disease;
        return e;
    }
    // `link` walks to the -1 that ends the chain, either the case's own or that of its last
    // further record.
    int* link = &c.overflow;
    while (*link >= 0) {
        Overflow& o = m_overflow[size_t(*link)];
        if (o.entry.disease == disease) return o.entry;
        link = &o.next;
    }
    *link = int(m_overflow.size());
    // The link is written before this line because push_back may move m_overflow and leave `link`
    // dangling. For the same reason a returned overflow entry holds only until the next one is
    // added.
    m_overflow.push_back({});
    Entry& e = m_overflow.back().entry;
    e.disease = disease;
    return e;
}
