#pragma once
// The stored prescriptions of a disease as the knowledge-base editors build them: code lists,
// their limits, the herb items of the editor, the values the prescription picker takes from its
// items, the disease classes, and the messages of these rules.
//
// A code list is one text: the codes joined by "," with no blanks and no comma at either end; an
// empty text is a list without codes.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

QString JoinCodes(const QStringList& codes);
// The codes of a stored list in order; an empty text has none.
QStringList SplitCodes(const QString& list);

// Every stored list keeps to at most this many characters.
constexpr int kMaxListLength = 255;
constexpr int kMaxBodyPoints = 60;
constexpr int kMaxEarPoints = 20;
constexpr int kMaxHerbs = 40;

// One list's limits and the messages that refuse a list past them.
struct ListLimit {
    int items;
    QString tooMany;
    QString tooLong;
};
// The editor's limits, when it saves (body points, ear points, herbs).
const ListLimit& EditorPointLimit();
const ListLimit& EditorEarPointLimit();
const ListLimit& EditorHerbLimit();
// The picker's limits, when it writes a list into the add-disease window; by SelectPresMode.
const ListLimit& PickerLimit(int mode);

// The message of a list past its limits, tested as the one who builds the list tests them: the
// count first or the length first. Empty when the list keeps to both.
enum class LimitOrder { CountFirst, LengthFirst };
QString LimitRefusal(const ListLimit& limit, int count, const QString& joined, LimitOrder order);

// The editor's herb item: Latin name "(" Pin Yin name ")", no blanks added.
QString HerbItem(const QString& latin, const QString& pinYin);
// The text before the first "(" (the whole item when it has none).
QString TextBeforeBracket(const QString& item);
// The text between the first "(" and the first ")" after it (empty without a bracket).
QString TextInBrackets(const QString& item);

// Herbs are written with the names of one language and turned into codes when stored. `codeOf`
// gives a name's code, or nothing for a name the herb table does not hold.
struct HerbCodes {
    QString codes;                  // the code list
    std::optional<QString> unknown; // the first name without a herb; the codes are then empty
};
// The add-disease window's list: names joined by ","; the codes stand in reverse order of the names.
HerbCodes ReversedHerbCodes(const QString& names,
                            const std::function<std::optional<QString>(const QString&)>& codeOf);
// The editor's list: items in list order, `codeOf` given each whole item; an item without a herb
// is named by its text before "(".
HerbCodes HerbItemCodes(const QStringList& items,
                        const std::function<std::optional<QString>(const QString&)>& codeOf);
// A herb name the herb table does not hold, or a herb code the editor cannot show.
QString HerbNotFoundMessage(const QString& nameOrCode);

// The prescription picker (SelectPresMode 0 points, 1 herbs, 2 ear points).
struct PickerItem {
    QString text;  // as the list shows it
    QString value; // what the list box of the add-disease window receives
};
// The value of an item: the point code before "(", the whole ear-point code, or the herb's name in
// the language of the herb-name setting (`pinYinNames`), whichever language the item shows first.
QString PickerValue(int mode, const QString& item, bool latinFirst, bool pinYinNames);
// The chosen values, joined from the bottom of the list up: rows A, B and C give "C,B,A".
QString JoinBottomUp(const QStringList& valuesTopDown);

// The disease classes (jbmc "3"): names in the order the add-disease window offers them, and each
// name's code.
struct DiseaseClass {
    QString name;
    int code;
};
const std::vector<DiseaseClass>& DiseaseClasses();
// 0 for a name that is no class.
int DiseaseClassCode(const QString& name);

// The messages of the editors.
namespace KbMessages {
inline const QString SelectClass = QStringLiteral("You should select the class of this disease!");
inline const QString InputName = QStringLiteral("You should input the disease name!");
inline const QString InputOnePrescription = QStringLiteral("You should input one prescription!");
inline const QString NameExists = QStringLiteral("This disease name already exists. Overwrite it?");
inline const QString InputNameAgain = QStringLiteral("You should input disease name again!");
inline const QString InputPoints = QStringLiteral("You should input point prescription!");
inline const QString SaveChanges = QStringLiteral("Do you want to save the changes?");
inline const QString CannotDeleteAll = QStringLiteral("Can not delete all!");
inline const QString NoEarPrescription =
    QStringLiteral("This disease you added has no ear prescription! Can not edit it.");
inline const QString NoHerbalPrescription =
    QStringLiteral("This disease you added has no herbal prescription! Can not edit it.");
inline const QString SelectPoint = QStringLiteral("You should select a point!");
inline const QString PointThere = QStringLiteral("This point is already in the prescription!");
inline const QString AddOther = QStringLiteral("Would you want to add other points?");
inline const QString ListTip = QStringLiteral("Click the >> key for selecting prescription");
} // namespace KbMessages

// The style of "Do you want to save the changes?": Yes and No, the stop icon, No the default.
constexpr int kSaveQuestionStyle = 276;
