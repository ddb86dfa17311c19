#pragma once
// What the general and the mark statistics share about the treatments of a range, counted as the
// rows are read (TreatmentRow): which disease a treatment is of, which case it belongs to, and which
// treatment of a case is its latest. Each distinct text is decoded once, however many rows hold it.
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TreatmentRow;

// Disease names are one disease when they differ only in letter case, as the program compares names
// everywhere ("Straße" and "STRASSE" are one).
QString DiseaseKey(const QString& diseaseName);

// The date an ISO text ("2025-03-15") gives, as QDate::fromString(text, Qt::ISODate) gives it;
// invalid for any other text.
QDate IsoDate(std::string_view utf8);

// Numbers for distinct texts, compared byte for byte, in the order first met. Many rows and few
// distinct texts: an open-addressing table whose slots hold texts of up to 8 bytes (CaseIDs,
// marks) themselves, so that most look-ups touch one place in memory.
class TextNumbers {
  public:
    // The number of `text`; `isNew` tells whether it got its number now.
    int add(std::string_view text, bool* isNew = nullptr) { return add(text, hashOf(text), isNew); }
    int add(std::string_view text, quint64 hash, bool* isNew = nullptr);
    int size() const { return m_count; }
    static quint64 hashOf(std::string_view text);
    // Starts loading the place where a text of this hash is looked for.
    void prefetch(quint64 hash) const {
        if (!m_slots.empty()) __builtin_prefetch(&m_slots[size_t(hash) & (m_slots.size() - 1)]);
    }

  private:
    struct Slot {
        quint64 hash = 0;
        quint64 text = 0; // the bytes of a short text, or where a longer one starts in m_long
        quint32 length = 0;
        qint32 number = -1; // -1: an empty slot
    };
    void grow();

    std::vector<Slot> m_slots;
    std::string m_long;
    int m_count = 0;
};

// The diseases of the counted treatments, numbered in the order first met: each disease once, spelt
// as it first occurs, with the place of its last occurrence.
class DiseaseNumbering {
  public:
    // The number of the disease of one more counted treatment.
    int add(std::string_view diseaseName);
    int count() const { return int(m_names.size()); }
    const QString& name(int disease) const { return m_names[disease]; }
    // The diseases in the order of their last occurrence.
    std::vector<int> byLastOccurrence() const;
    // The number of the disease `name` is one of, or -1.
    int find(const QString& name) const { return m_byKey.value(DiseaseKey(name), -1); }

  private:
    TextNumbers m_bySpelling;     // a range holds few spellings: each is folded once
    std::vector<int> m_diseaseOf; // by spelling
    QHash<QString, int> m_byKey;
    QStringList m_names;
    std::vector<qint64> m_lastSeen;
    qint64 m_added = 0;
};

// Case numbers for CaseIDs, compared exactly, in the order first met.
class CaseNumbering {
  public:
    int add(std::string_view caseId) { return m_numbers.add(caseId); }
    int add(std::string_view caseId, quint64 hash) { return m_numbers.add(caseId, hash); }
    int count() const { return m_numbers.size(); }
    void prefetch(quint64 hash) const { m_numbers.prefetch(hash); }

  private:
    TextNumbers m_numbers;
};

// The dates of the counted treatments, numbered: each distinct text once.
class DateTexts {
  public:
    int add(std::string_view date);
    const QString& text(int date) const { return m_texts[date]; }
    // The year of a date, or 0 for a text that is no date.
    int year(int date);

  private:
    TextNumbers m_numbers;
    QStringList m_texts;
    std::vector<int> m_years; // -1 until worked out
};

// The latest of a case's treatments of one disease so far: whether it is the case's latest visit
// (Patients), and its date (DateTexts); -1 before any.
struct LatestTreatment {
    bool latest = false;
    int date = -1;
};
// True when the treatment met now (`latest`, `date`) is later than `kept`, met before it. The
// statistics meet the latest visits first, then the earlier visits in the order of saving: a case's
// latest visit is later than any earlier visit; among earlier visits the later date wins (dates
// compared as texts), and on one date the visit saved last.
bool Supersedes(const DateTexts& dates, bool latest, int date, const LatestTreatment& kept);

// One small record per case and disease, kept by case so that a case's diseases lie together in
// memory: the rows of a range come in no order of cases, and a look-up that stays in one place is
// what keeps counting them about as quick as reading them.
class CaseDiseaseTable {
  public:
    struct Entry : LatestTreatment {
        int disease = -1;
        int value = 0; // what the statistic keeps: the times of treatment, or the mark
    };
    // The record of `caseNumber` and `disease`; a new one has its disease set and the rest empty.
    Entry& at(int caseNumber, int disease);
    // Starts loading the records of a case, every line of memory they fill.
    void prefetch(int caseNumber) const {
        if (size_t(caseNumber) >= m_caseCount) return;
        const char* c = reinterpret_cast<const char*>(&place(size_t(caseNumber)));
        for (size_t line = 0; line < sizeof(Case); line += 64)
            __builtin_prefetch(c + line);
    }
    // Calls `visit(caseNumber, entry)` for every record.
    template <class Visit> void forEach(Visit visit) const {
        for (size_t n = 0; n < m_caseCount; ++n) {
            const Case& c = place(n);
            for (int i = 0; i < c.count; ++i)
                visit(int(n), c.entries[i]);
            for (int o = c.overflow; o >= 0; o = m_overflow[size_t(o)].next)
                visit(int(n), m_overflow[size_t(o)].entry);
        }
    }

  private:
    // The records a case keeps in its own place: seven, two lines of memory. A patient seen over
    // the years of a range for more diseases has the further records in m_overflow, among every
    // other case's, and each of them costs a wait on memory.
    static constexpr int kInline = 7;
    struct alignas(64) Case {
        Entry entries[kInline];
        int count = 0;
        int overflow = -1; // the first of the case's further records in m_overflow
    };
    struct Overflow {
        Entry entry;
        int next = -1;
    };
    // The cases' places, a block of them at a time, in the order of their numbers: a place once
    // given is never moved, and a practice's cases take up their memory once.
    static constexpr size_t kBlockCases = 1024;
    const Case& place(size_t caseNumber) const {
        return m_blocks[caseNumber / kBlockCases][caseNumber % kBlockCases];
    }
    std::vector<std::unique_ptr<Case[]>> m_blocks;
    size_t m_caseCount = 0; // one more than the highest case number given a place
    std::vector<Overflow> m_overflow;
};

// Treatments whose case is looked up a batch at a time. The rows of a range come in no order of
// cases, so each look-up of a case waits on memory; started together, the waits of a batch overlap.
// The rows are handed on in the order they came.
class CaseBatch {
  public:
    struct Row {
        int caseNumber = -1;
        int disease = -1, date = -1;
        bool latest = false;
        int value = 0;
    };
    CaseBatch(CaseNumbering& cases, const CaseDiseaseTable& table) : m_cases(cases), m_table(table) {}
    // Queues a row of the case `caseId`; a full batch is handed to `take(row)` with the case numbers.
    template <class Take> void add(std::string_view caseId, const Row& row, Take&& take) {
        Pending& p = m_pending[m_size++];
        p.caseId.assign(caseId);
        p.hash = TextNumbers::hashOf(caseId);
        p.row = row;
        m_cases.prefetch(p.hash);
        if (m_size == kSize) flush(take);
    }
    // Hands the queued rows to `take(row)`.
    template <class Take> void flush(Take&& take) {
        for (size_t i = 0; i < m_size; ++i) {
            Pending& p = m_pending[i];
            p.row.caseNumber = m_cases.add(p.caseId, p.hash);
            m_table.prefetch(p.row.caseNumber);
        }
        for (size_t i = 0; i < m_size; ++i)
            take(m_pending[i].row);
        m_size = 0;
    }

  private:
    static constexpr size_t kSize = 32;
    struct Pending {
        std::string caseId;
        quint64 hash = 0;
        Row row;
    };
    CaseNumbering& m_cases;
    const CaseDiseaseTable& m_table;
    std::array<Pending, kSize> m_pending;
    size_t m_size = 0;
};
