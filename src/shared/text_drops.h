#pragma once
// Text dropped on the program's text boxes.
//
// A box refuses a drop whole when the text it would then hold is beyond its limit (LimitLength),
// beyond a line box's maximum length (QLineEdit::maxLength, 32,767 characters unless set), or
// what the box takes in no other way (JudgeDrops). It refuses it while the drag passes over it:
// the drag is told it cannot drop there, so the pointer shows it, nothing is dropped and the box
// the text came from keeps it. A refused drop is never taken cut: Qt would cut a line box's drop to
// its maximum length and still take it as a move, and the box the text came from would lose all
// of it.
//
// When the drag ends over a box that refuses it (the button released there), the box's message
// comes once, after the drag has ended and the mouse button is up. A multi-line box that a drag
// started from is told that its button is up when the drag ends: Qt hands it no release after a
// drag, and it would go on starting drags of its own, which take the pointer and the keyboard from
// every window, a message box's too, so that the message could never be closed.
#include <QString>
#include <functional>
#include <optional>

class QObject;
class QWidget;

// Why a box refuses a drop: its message and the message's style (vbInformation, vbExclamation).
struct DropRefusal {
    QString message;
    int style = 0;
};

// What a box says of a drop, given the text it holds and the text the drop would leave in it:
// the refusal, or nothing when it takes the drop.
using DropJudge = std::function<std::optional<DropRefusal>(const QString& held, const QString& after)>;

// Whether a judge minds where in the box's text a drop would put its text (a date box does; a
// length limit does not). A drag refused where it enters such a box is let in when the box would
// take it at another place, and is refused at each place it would not be taken.
enum class DropPlace { DoesNotMatter, Matters };

// Gives a line box (QLineEdit) or a multi-line box (QPlainTextEdit, QTextEdit) a rule for the
// drops it refuses, besides a line box's maximum length. A box has one judge; a second replaces
// it. The judge lives as long as the box. Only line boxes mind the place.
void JudgeDrops(QWidget* box, DropJudge judge, DropPlace place = DropPlace::DoesNotMatter);

// Watches every drop on a text box of the program by the rules above. Called once, when the
// program starts; JudgeDrops (and so LimitLength) calls it too.
void GuardDrops();

// Runs `run` once no mouse button is held (and so no drag runs), after the button's release has
// reached the window it was pressed in. `context` ends the wait when it is destroyed.
void WhenThePointerIsFree(QObject* context, std::function<void()> run);
