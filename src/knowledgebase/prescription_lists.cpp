/*
 * Holds the text rules shared by the prescription windows: how a list of codes becomes one
 * comma-separated string and back, when such a list is too large, and how a herb item is built and
 * taken apart. The functions keep no state apart from constant tables made on first use. Lookups
 * of herbs are passed in as functions, so the code here does not touch the knowledge base itself.
 */
#include "knowledgebase/prescription_lists.h"

#include <algorithm>

QString JoinCodes(const QStringList& codes) {
    return codes.join(QLatin1Char(','));
}

QStringList SplitCodes(const QString& list) {
    // Splitting an empty string would give one empty code, which would show up as a blank row; an
    // empty text has to give an empty list.
    if (list.isEmpty()) return {};
    return list.split(QLatin1Char(','));
}

const ListLimit& EditorPointLimit() {
    static const ListLimit l{
        kMaxBodyPoints,
        QStringLiteral("Points too more. The maximum numbers of points is 60! Please re-select."),
        QStringLiteral("Points too more. The maximum numbers of points is 255! Please re-select.")};
    return l;
}

const ListLimit& EditorEarPointLimit() {
    static const ListLimit l{
        kMaxEarPoints,
        QStringLiteral("Ear points too more. The maximum numbers of ear points is 20! Please re-select."),
        QStringLiteral("Ear points too more. The maximum numbers of ear points is 255! Please re-select.")};
    return l;
}

const ListLimit& EditorHerbLimit() {
    static const ListLimit l{
        kMaxHerbs,
        QStringLiteral("Selcect herb too more. The maximum numbers of herb is 40! Please re-select."),
        QStringLiteral("Selcect herb too more. The maximum beytes is 255! Please re-select.")};
    return l;
}

// Mode 1 gives the herb limits and mode 2 the ear-point limits; any other value falls back to body
// points.
const ListLimit& PickerLimit(int mode) {
    static const ListLimit points{
        kMaxBodyPoints,
        QStringLiteral("Selcect points too more. The maximum numbers of points is 60! Please re-select."),
        QStringLiteral("Seclect points too more. The maximum bytes is 255.")};
    static const ListLimit herbs{
        kMaxHerbs,
        QStringLiteral("Selcect herbs too more. The maximum numbers of herbs is 40! Please re-select."),
        QStringLiteral("Select herb too more. The maximum bytes is 255.")};
    static const ListLimit ears{
        kMaxEarPoints,
        QStringLiteral(
            "Selcect ear points too more. The maximum numbers of ear points is 20! Please re-select."),
        QStringLiteral("Select ear points too more. The maximum bytes is 255.")};
    return mode == 1 ? herbs : mode == 2 ? ears : points;
}

// An empty result means the list is accepted, and a list exactly at a limit still passes. The
// length includes the commas: 3 codes of 4 characters make 14. The order matters only when both
// limits are passed, where it decides which message is given.
QString LimitRefusal(const ListLimit& limit, int count, const QString& joined, LimitOrder order) {
    const bool tooMany = count > limit.items;
    const bool tooLong = joined.size() > kMaxListLength;
    if (order == LimitOrder::CountFirst) {
        if (tooMany) return limit.tooMany;
        if (tooLong) return limit.tooLong;
    } else {
        if (tooLong) return limit.tooLong;
        if (tooMany) return limit.tooMany;
    }
    return {};
}

QString HerbItem(const QString& latin, const QString& pinYin) {
    return latin + QLatin1Char('(') + pinYin + QLatin1Char(')');
}

QString TextBeforeBracket(const QString& item) {
    const qsizetype open = item.indexOf(QLatin1Char('('));
    return open < 0 ? item : item.left(open);
}

// Takes the text from the first "(" to the next ")". In "Ab(cd)" they stand at 2 and 5, so 2
// characters from position 3 give "cd". Without "(" the result is empty, and without ")" it runs
// to the end.
QString TextInBrackets(const QString& item) {
    const qsizetype open = item.indexOf(QLatin1Char('('));
    if (open < 0) return {};
    const qsizetype close = item.indexOf(QLatin1Char(')'), open + 1);
    return close < 0 ? item.mid(open + 1) : item.mid(open + 1, close - open - 1);
}

// Each code is put in front of the earlier ones, so "A,B,C" gives the codes of C, B and A. The
// first name without a code ends the work and is returned with no codes at all, so callers must
// test unknown first.
HerbCodes ReversedHerbCodes(const QString& names,
                            const std::function<std::optional<QString>(const QString&)>& codeOf) {
    QStringList codes;
    for (const QString& name : names.split(QLatin1Char(','))) {
        const auto code = codeOf(name);
        if (!code) return {QString(), name};
        codes.prepend(*code);
    }
    return {JoinCodes(codes), std::nullopt};
}

// Keeps the order of the items. The lookup gets the whole item, but an unknown one is reported
// only by its part before the bracket.
HerbCodes HerbItemCodes(const QStringList& items,
                        const std::function<std::optional<QString>(const QString&)>& codeOf) {
    QStringList codes;
    for (const QString& item : items) {
        const auto code = codeOf(item);
        if (!code) return {QString(), TextBeforeBracket(item)};
        codes << *code;
    }
    return {JoinCodes(codes), std::nullopt};
}

QString HerbNotFoundMessage(const QString& nameOrCode) {
    return QStringLiteral("Can not find the herb (") + nameOrCode + QLatin1Char(')');
}

QString PickerValue(int mode, const QString& item, bool latinFirst, bool pinYinNames) {
    switch (mode) {
    case 0:
        return TextBeforeBracket(item);
    // With Latin first, Latin names are wanted from before the bracket and Pin Yin names from
    // inside it; with Pin Yin first it is the other way round. The two flags being unequal is
    // exactly the case where the wanted name stands first.
    case 1:
        // The name shown first stands before "(", the other between the brackets.
        return latinFirst != pinYinNames ? TextBeforeBracket(item) : TextInBrackets(item);
    default:
        return item;
    }
}

// Rows A, B, C from top to bottom give "C,B,A"; a copy is reversed, so the caller's list keeps its
// order.
QString JoinBottomUp(const QStringList& valuesTopDown) {
    QStringList reversed = valuesTopDown;
    std::reverse(reversed.begin(), reversed.end());
    return JoinCodes(reversed);
}

// The entries are not in order of their codes, so a position in this table must not be taken for a
// code: the first entry has code 4.
const std::vector<DiseaseClass>& DiseaseClasses() {
    static const std::vector<DiseaseClass> classes{
        {QStringLiteral("Surgery"), 4},           {QStringLiteral("Senes Organ Diseases"), 5},
        {QStringLiteral("Emergency"), 6},         {QStringLiteral("Gynecopathy"), 2},
        {QStringLiteral("Internal Diseases"), 1}, {QStringLiteral("Pediatric Diseases"), 3}};
    return classes;
}

int DiseaseClassCode(const QString& name) {
    for (const DiseaseClass& c : DiseaseClasses())
        if (c.name == name) return c.code;
    // 0 is free to mean an unknown name, since the codes in the table run from 1 to 6.
    return 0;
}
