#pragma once
// The text-entry and list conventions of every window.
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractItemView;
class QWidget;
class QListWidget;
class QComboBox;

// Enter (13) sends "{TAB}" from the box, so the focus moves on; the key itself still passes.
void EnterToTab(int KeyAscii, QWidget* box);

// The message of a box at its limit: "Input text too long. The maximum bytes is N."
QString TooLongMessage(int limit);

// How Enter behaves in a limited box:
//   TabUpToLimit   Enter sends "{TAB}" while the box holds at most N characters, else is refused;
//   RefuseAtLimit  Enter is refused at N characters or more, else sends "{TAB}".
enum class EnterAtLimit { TabUpToLimit, RefuseAtLimit };

// Backspace always passes; any other key is refused with the message when the box already holds
// N characters or more. `length` is the box's length in characters. While a mouse button is held
// the message waits until it is up.
void InputLengthLimit(int& KeyAscii, QWidget* box, int length, int limit,
                      EnterAtLimit enter = EnterAtLimit::TabUpToLimit);

// One length limit for a box, held whatever way the user puts text in: typing, pasting (Ctrl+V,
// Shift+Insert, the context menu, the middle mouse button), dropping, an input method, undo and
// redo. An input that would take the box beyond `limit` characters is refused whole, the box
// stays as it was and shows `message` (by default TooLongMessage(limit)); a drop is refused while
// the drag passes over the box (text_drops.h), so a box the text was dragged from keeps it. Text
// the window puts in from code (setText, setPlainText, clear) is shown as it is, never cut and
// never refused, so a stored text longer than the limit stays whole; the user may shorten it, not
// lengthen it.
// A box with a key handler (InputLengthLimit) keeps its own rule for typed keys and Enter; the
// limit then refuses what the keys let through. The limit lives as long as the box.
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
void LimitLength(QLineEdit* box, int limit, const QString& message = {});
void LimitLength(QPlainTextEdit* box, int limit, const QString& message = {});
void LimitLength(QTextEdit* box, int limit, const QString& message = {});

// A name gets an upper-case first letter; the rest stays as typed.
QString NameCapitalise(const QString& text);

// True for a number; otherwise says "You should input number!" and returns false.
bool IsNumber(const QString& text);
bool RequireNumber(const QString& text);
inline const QString kInputNumberMessage = QStringLiteral("You should input number!");

// The first item, from the top, that begins with `text` regardless of case (FoldedPrefix: the
// item's folded text begins with the text's); -1 when the text is empty or nothing matches (the
// caller then keeps its selection). The items are gone through one by one: there is no index to
// build, so the first key after a list is filled costs no more than the others; a text typed on
// from the last one searched in the same list is looked for from that one's item down.
int TypeAheadMatch(const QStringList& items, const QString& text);
void TypeAheadSearch(QListWidget* list, const QString& text);
// Adds `texts` to a list that a search box searches and keeps them for the search (shared, not
// copied), so that not even the first key has to read the list's items.
void FillSearchedList(QListWidget* list, const QStringList& texts);
// The letters typed into a drop-down list pick its items as TypeAheadSearch finds them: the item
// that begins with the typed text regardless of case (FoldedPrefix), so "STRAUSS" finds
// "Straußwurz". A blank typed within the keyboard input interval goes on with the text ("anna
// maria"); a blank typed later, F4 and Alt+Down open the list, where letters and blanks go on
// with the same search. Given to the combo box before it is filled; its items are added as to any
// other.
void FoldedTypeAhead(QComboBox* combo);

// A drop-down list whose choice does what the user must mean to do: a search that opens a window,
// a question, a message, or work not yet saved thrown away or replaced. The list's current item
// is the chosen one: chosen by the user or set by the program (which runs nothing, as with any
// list), and the one the window reads. Letters (with blanks, through the list's type-ahead),
// arrow keys, Home, End, PageUp, PageDown and the mouse wheel in the closed list only move to a
// candidate, which the list shows in the chosen one's place; `chosen` runs when the user
// chooses: Enter in the closed list (the candidate, or the chosen item again), or a click or
// Enter on an item of the open list. Whenever the focus leaves the list, by any way, and when a
// shortcut acts, the list shows the chosen item again. Enter with nothing to choose goes on to
// the window.
void RunOnChoice(QComboBox* combo, std::function<void()> chosen);
// The item a drop-down list shows: its candidate, if it has one, else its current item (-1, "":
// none).
int ShownIndex(const QComboBox* combo);
QString ShownText(const QComboBox* combo);

// The letters typed into a list or tree pick its items as Qt's own search picks them, but compared
// by FoldedPrefix: letters typed within the keyboard input interval make one text; a new text, or
// one letter typed again and again, is looked for from the item after the current one (a tree then
// looks for that one letter); among the items shown, wrapping round, disabled items left out.
// `typed` keeps the letters of the view's current text and when the last came.
struct TypedLetters {
    QString text;
    QElapsedTimer last;
};
void FoldedKeyboardSearch(QAbstractItemView* view, TypedLetters& typed, const QString& search);
// A list or tree (QListWidget, QTreeWidget) whose typed letters are searched so.
template <class View> class FoldedSearchView : public View {
  public:
    using View::View;
    void keyboardSearch(const QString& search) override { FoldedKeyboardSearch(this, m_typed, search); }

  private:
    TypedLetters m_typed;
};

// The patient item of the patient lists: FirstName "." LastName, blanks up to a fixed column
// (none when one or fewer would fit), "(" BirthDate ")", 57 blanks, CaseID.
QString PaddedListItem(const QString& firstName, const QString& lastName, const QString& birthDate,
                       const QString& caseId);
// The CaseID of a patient item: its last six characters.
constexpr int CaseIdLength = 6;
QString CaseIdOfItem(const QString& item);

// A password box: every typed character shows as "*".
class QLineEdit;
void ShowStars(QLineEdit* box);

// "Mr " when Sex equals "Male", else "Ms ".
QString Salutation(const QString& sex);
