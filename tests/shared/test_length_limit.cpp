// One length limit, held by every way text enters a box, for the three kinds of text box; a box at
// its limit still takes the editing keys that add nothing.
#include "admin/Price.h"
#include "admin/doc_data.h"
#include "shared/program_state.h"
#include "shared/text_drops.h"
#include "shared/text_entry.h"
#include "support/test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// The strings in the tests are sized around this number: "abc" and "defg" make 7 characters, and
// "hij" then brings them to exactly 10.
constexpr int kLimit = 10;
// Compared whole with what FakeUi collects, so the number in it has to change together with
// kLimit.
const QString kMessage = QStringLiteral("Input text too long. The maximum bytes is 10.");

// One box of a kind, with what a test does to it.
struct Box {
    // Receives the keys and the input method events. It is owned by the parent given to makeBox,
    // as is dropTarget.
    QWidget* widget = nullptr;
    std::function<QString()> text;
    std::function<void(const QString&)> show; // from code, as a window shows stored text
    std::function<void()> toEnd;
    std::function<void()> paste;
    std::function<void()> undo;
    // The line box takes drops itself. A multi-line box takes them on its viewport, the child
    // widget that covers its text area.
    QWidget* dropTarget = nullptr;
};

// A multi-line box, plain or rich.
template <class Edit> void documentBox(Box& b, Edit* e) {
    // The template lets one body serve QPlainTextEdit and QTextEdit, which share these method
    // names but no base class that has all of them. The lambdas below keep the bare pointer, so
    // they may be called only while the edit lives.
    LimitLength(e, kLimit);
    b.widget = e;
    b.dropTarget = e->viewport();
    b.text = [e] { return e->toPlainText(); };
    b.show = [e](const QString& t) { e->setPlainText(t); };
    b.toEnd = [e] { e->moveCursor(QTextCursor::End); };
    b.paste = [e] { e->paste(); };
    b.undo = [e] { e->undo(); };
}

// A kind other than "line" and "plain" gets the rich box, so a misspelt kind in a data row would
// test that one without complaint.
Box makeBox(const QString& kind, QWidget* parent) {
    Box b;
    if (kind == "line") {
        auto* e = new QLineEdit(parent);
        LimitLength(e, kLimit);
        b.widget = b.dropTarget = e;
        b.text = [e] { return e->text(); };
        b.show = [e](const QString& t) { e->setText(t); };
        // The false moves the cursor without selecting. With a selection, the next input would
        // replace text instead of adding to it, and the length sums of the tests would not hold.
        b.toEnd = [e] { e->end(false); };
        b.paste = [e] { e->paste(); };
        b.undo = [e] { e->undo(); };
    } else if (kind == "plain") {
        documentBox(b, new QPlainTextEdit(parent));
    } else {
        auto* e = new QTextEdit(parent);
        // Makes pastes and drops arrive as plain text, so toPlainText() can be compared with the
        // string that was put in.
        e->setAcceptRichText(false);
        documentBox(b, e);
    }
    return b;
}

// The refusal's message comes once the box has undone the input.
void settle() {
    QCoreApplication::processEvents();
}

// A point after the box's text.
QPoint afterText(const QWidget* target) {
    // Two pixels inside the right edge, at half height: a target of 100 by 30 gives (98, 15). It
    // relies on the text being short enough to end left of that point, as "abc" does.
    return QPoint(target->width() - 2, target->height() / 2);
}

void drop(QWidget* target, const QString& text) {
    DropText(target, text, afterText(target));
}

// Delivers finished text the way an input method does, without key events, so a limit that watched
// only the keyboard would miss it. sendEvent returns after the box has handled the event.
void commit(QWidget* box, const QString& text) {
    QInputMethodEvent e;
    e.setCommitString(text);
    QCoreApplication::sendEvent(box, &e);
}
} // namespace

// Each test creates a FakeUi first, puts text into a box, lets settle() run the pending events and
// then compares the text and the collected messages. The members hold the state of one data row,
// and cleanup() drops the window and the FakeUi after it.
class TestLengthLimit : public QObject {
    Q_OBJECT
    std::unique_ptr<FakeUi> ui;
    // Owns the widgets that box points to, so box is stale from the reset in cleanup() until the
    // next open().
    std::unique_ptr<QWidget> window;
    Box box;

    // Has to run before box is used. The FakeUi is made before the window so that it is there to
    // collect a message from any box.
    void open(const QString& kind) {
        ui = std::make_unique<FakeUi>();
        window = std::make_unique<QWidget>();
        window->resize(400, 300);
        box = makeBox(kind, window.get());
        window->show();
        // Made the focus widget before its window is activated, so the box has the focus once the
        // activation takes effect.
        box.widget->setFocus();
        QApplication::setActiveWindow(window.get());
    }

  private slots:
    // Runs after every data row, a failed one too. The window goes first, so its boxes are
    // destroyed while the FakeUi still exists.
    void cleanup() {
        window.reset();
        ui.reset();
    }

    // Three kinds times six paths give 18 rows, named like "plain, Ctrl+V".
    void everyInputPathHoldsTheLimit_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("path");
        for (const char* kind : {"line", "plain", "rich"})
            for (const char* path :
                 {"typing", "Ctrl+V", "Shift+Insert", "menu paste", "drop", "input method"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(kind, path))) << kind << path;
    }
    void everyInputPathHoldsTheLimit() {
        QFETCH(QString, kind);
        QFETCH(QString, path);
        open(kind);
        // Puts `text` in by the path under test.
        auto enter = [&](const QString& text) {
            // setPlainText leaves the cursor at the start, so without this "defg" would land
            // before "abc" in the multi-line boxes.
            box.toEnd();
            if (path == "typing") {
                QTest::keyClicks(box.widget, text);
            } else if (path == "drop") {
                drop(box.dropTarget, text);
            } else if (path == "input method") {
                commit(box.widget, text);
            } else {
                // Set anew for each call, because the three paste paths differ only in how they
                // ask for the clipboard's text.
                QApplication::clipboard()->setText(text);
                if (path == "Ctrl+V")
                    QTest::keyClick(box.widget, Qt::Key_V, Qt::ControlModifier);
                else if (path == "Shift+Insert")
                    QTest::keyClick(box.widget, Qt::Key_Insert, Qt::ShiftModifier);
                else
                    box.paste();
            }
            settle();
        };
        box.show("abc");
        enter("defg");
        QCOMPARE(box.text(), QString("abcdefg"));
        QVERIFY(ui->messages.empty());
        // Beyond the limit: refused whole, once, and the box is as it was.
        enter(path == "typing" ? "hijk" : QString(1000, 'x'));
        // Typing is judged character by character: from 7, the keys h, i and j fill the box to 10
        // and only k is refused. The other paths bring 1000 characters as one input, so nothing of
        // it stays. Either way there is one refusal and one message.
        QCOMPARE(box.text(), path == "typing" ? QString("abcdefghij") : QString("abcdefg"));
        QCOMPARE(ui->texts(), QStringList{kMessage});
        QCOMPARE(ui->messages[0].style, vbInformation);
        // Up to the limit exactly is taken.
        ui->messages.clear();
        // Sets every path back to 7 characters, since the typing path has just filled its box. The
        // three that follow reach the limit without passing it.
        box.show("abcdefg");
        enter("hij");
        QCOMPARE(box.text(), QString("abcdefghij"));
        QVERIFY(ui->messages.empty());
    }

    void storedTextIsShownWholeAndMayOnlyShrink_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("line") << "line";
        QTest::newRow("plain") << "plain";
        QTest::newRow("rich") << "rich";
    }
    void storedTextIsShownWholeAndMayOnlyShrink() {
        QFETCH(QString, kind);
        open(kind);
        // Sixteen characters, six over the limit: setting text from code is not held to it.
        const QString stored = QString("0123456789abcdef");
        box.show(stored);
        settle();
        QCOMPARE(box.text(), stored);
        QVERIFY(ui->messages.empty());
        // Shortened by the user, it may not grow again.
        box.toEnd();
        QTest::keyClick(box.widget, Qt::Key_Backspace);
        // Fifteen characters are still over the limit, yet the deletion stands because it makes
        // the text shorter.
        QCOMPARE(box.text(), stored.chopped(1));
        QTest::keyClick(box.widget, 'z');
        settle();
        // The z would have brought the text back to 16. The length it once had gives no right to
        // grow again while it is over 10.
        QCOMPARE(box.text(), stored.chopped(1));
        QCOMPARE(ui->texts(), QStringList{kMessage});
        // Shown from code again after the user's edits: whole, without a message.
        ui->messages.clear();
        // Thirty-two characters, longer than what was shown before, so the box cannot be comparing
        // with the first stored length.
        box.show(stored + stored);
        settle();
        QCOMPARE(box.text(), stored + stored);
        box.show(QString());
        QVERIFY(ui->messages.empty());
    }

    void refusedPasteLeavesTheEarlierEditsToUndo_data() { storedTextIsShownWholeAndMayOnlyShrink_data(); }
    void refusedPasteLeavesTheEarlierEditsToUndo() {
        QFETCH(QString, kind);
        open(kind);
        // The six keys are typed without a break, so the box joins them into one undo step.
        QTest::keyClicks(box.widget, "abcdef");
        QApplication::clipboard()->setText(QString(50, 'x'));
        box.paste();
        settle();
        QCOMPARE(box.text(), QString("abcdef"));
        box.undo();
        // A single undo empties the box. Had the refused paste left a step of its own, this undo
        // would have been spent on it and "abcdef" would still stand.
        QCOMPARE(box.text(), QString());
        QCOMPARE(ui->texts(), QStringList{kMessage});
    }

    // The limited boxes of the practitioner's windows hold their limits when text is pasted.
    void practitionerWindows_data() {
        // The columns "window" and "box" become locals in the test that hide the members of the
        // same names. Box numbers start at 1 and index Text directly.
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("limit");
        for (int i = 1; i <= 12; ++i)
            QTest::newRow(qPrintable(QString("Doctor Information, Text%1").arg(i)))
                << "doc_data" << i << doc_data::limitOf(i);
        // The limit is written out here, while the rows above ask doc_data for theirs.
        QTest::newRow("Currency Unit") << "Price" << 4 << 10;
    }
    void practitionerWindows() {
        QFETCH(QString, window);
        QFETCH(int, box);
        QFETCH(int, limit);
        TempProgramFolder folder;
        // Set before the first forms::get, so a form that reads the program folder finds the
        // temporary one.
        AppSettings.AppDir = folder.path();
        ui = std::make_unique<FakeUi>();
        QLineEdit* e =
            window == "Price" ? forms::get<Price>().Text4 : forms::get<doc_data>().Text[size_t(box)];
        // Starts from empty, so the length of the paste alone decides: limit + 1 characters are
        // refused and leave nothing, and exactly limit characters are taken.
        e->clear();
        QApplication::clipboard()->setText(QString(limit + 1, 'x'));
        e->paste();
        settle();
        QCOMPARE(e->text(), QString());
        QCOMPARE(ui->texts(), QStringList{TooLongMessage(limit)});
        QApplication::clipboard()->setText(QString(limit, 'x'));
        e->paste();
        QCOMPARE(e->text().size(), limit);
    }

    // A box filled to its limit selects, copies, cuts and moves its cursor without the message;
    // a typed character or a paste is refused with it.
    void editingKeysPassABoxAtItsLimit_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("limit");
        QTest::newRow("Doctor Information, Title") << "doc_data" << 2 << doc_data::limitOf(2);
        QTest::newRow("Currency Unit") << "Price" << 4 << 10;
    }
    void editingKeysPassABoxAtItsLimit() {
        QFETCH(QString, window);
        QFETCH(int, box);
        QFETCH(int, limit);
        TempProgramFolder folder;
        AppSettings.AppDir = folder.path();
        ui = std::make_unique<FakeUi>();
        // The cast gives both branches the common type Form&. Price and doc_data are different
        // classes, and the conditional would not compile without it.
        Form& f = window == "Price" ? static_cast<Form&>(forms::get<Price>()) : forms::get<doc_data>();
        QLineEdit* e =
            window == "Price" ? forms::get<Price>().Text4 : forms::get<doc_data>().Text[size_t(box)];
        // Repeats the ten digits often enough and cuts to length: a limit of 10 makes 20
        // characters and keeps 10, a limit of 25 would make 30 and keep 25.
        const QString full = QString("0123456789").repeated(limit / 10 + 1).left(limit);
        e->setText(full);
        f.Show(0);
        QApplication::setActiveWindow(&f);
        e->setFocus();
        auto key = [e](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(e, k, m); };
        key(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(e->selectedText(), full);
        // Emptied first, so the text found afterwards can only come from Ctrl+C.
        QApplication::clipboard()->clear();
        key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), full);
        key(Qt::Key_Home);
        // Home has dropped the full selection, so this selects the first character alone, and
        // Ctrl+Insert must replace the clipboard's text with "0".
        key(Qt::Key_Right, Qt::ShiftModifier);
        key(Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), full.left(1));
        key(Qt::Key_End);
        // Leaves the cursor before the last character with nothing selected, so the Z that follows
        // would be an insertion and not a replacement.
        key(Qt::Key_Left);
        settle();
        // Checked before the refusals below, which do add messages. On failure the collected texts
        // are printed, joined by a bar.
        QVERIFY2(ui->messages.empty(), qPrintable(ui->texts().join("|")));
        key(Qt::Key_Z);
        key(Qt::Key_V, Qt::ControlModifier);
        settle();
        QCOMPARE(e->text(), full);
        // One message for the Z and one for the paste. The clipboard holds a single character by
        // now, and even that is one too many for a full box.
        QCOMPARE(ui->texts(), (QStringList{TooLongMessage(limit), TooLongMessage(limit)}));
        // Cut and undo at the limit.
        key(Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(e->text(), QString());
        key(Qt::Key_Z, Qt::ControlModifier);
        // Undo brings the whole text back in one step, from empty to the limit, and the count
        // below stays at the two earlier messages.
        QCOMPARE(e->text(), full);
        settle();
        QCOMPARE(ui->messages.size(), size_t(2));
        f.Unload();
    }

    // Text dragged from another box: a drop the limit refuses is refused as the drag passes, so the
    // box it came from keeps it; a drop that is taken moves the text, or copies it with Ctrl.
    void dragFromAnotherBox_data() {
        // Each kind has four rows, refused or taken times move or copy. "defg" makes 7 characters
        // with the "abc" already in the box.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<bool>("copy");
        QTest::addColumn<bool>("taken");
        const QString tooLong(1000, 'x');
        for (const char* kind : {"line", "plain", "rich"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, refused move").arg(kind)))
                << kind << tooLong << false << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, refused copy").arg(kind)))
                << kind << tooLong << true << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, move").arg(kind)))
                << kind << "defg" << false << true;
            QTest::newRow(qPrintable(QStringLiteral("%1, copy").arg(kind))) << kind << "defg" << true << true;
        }
    }
    void dragFromAnotherBox() {
        QFETCH(QString, kind);
        QFETCH(QString, dragged);
        QFETCH(bool, copy);
        QFETCH(bool, taken);
        open(kind);
        box.show("abc");
        auto* source = new QPlainTextEdit(window.get());
        // The angle brackets stay outside the selection, so what is left shows exactly what was
        // removed. For "defg" the selection runs from position 1 to 5 of "<defg>".
        source->setPlainText("<" + dragged + ">");
        QTextCursor selection = source->textCursor();
        selection.setPosition(1);
        selection.setPosition(int(dragged.size()) + 1, QTextCursor::KeepAnchor);
        source->setTextCursor(selection);
        const DropAnswer answer = DragSelection(source, box.dropTarget, afterText(box.dropTarget), copy);
        settle();
        // Only a move that was taken removes text from the source. A copy, or a refusal of either
        // sort, leaves it whole.
        QCOMPARE(source->toPlainText(), taken && !copy ? QString("<>") : "<" + dragged + ">");
        QCOMPARE(box.text(), taken ? "abc" + dragged : QString("abc"));
        QCOMPARE(answer.accepted, taken);
        QCOMPARE(answer.action, !taken ? Qt::IgnoreAction : copy ? Qt::CopyAction : Qt::MoveAction);
        QCOMPARE(ui->texts(), taken ? QStringList() : QStringList{kMessage});
    }

    // A line box without a limit of its own still holds at most its maximum length (32,767
    // characters unless set otherwise): a longer drop would be cut to it and taken as a move, and
    // the box it came from would lose all of it. It is refused whole instead; a drop that fits moves.
    void dropBeyondALineBoxsLength_data() {
        // The box holds "abc" beforehand, so the sums are 3 + 32764 = 32767, which just fits, 3 +
        // 12 = 15, which does not fit into 12, and 3 + 9 = 12, which does.
        QTest::addColumn<int>("maxLength"); // 0: the box's own
        QTest::addColumn<int>("dragged");
        QTest::addColumn<bool>("taken");
        QTest::newRow("40,000 characters onto a box of 32,767") << 0 << 40000 << false;
        QTest::newRow("32,764 characters: with the box's three, its length") << 0 << 32764 << true;
        QTest::newRow("12 characters onto a box of 12") << 12 << 12 << false;
        QTest::newRow("9 characters onto a box of 12") << 12 << 9 << true;
    }
    void dropBeyondALineBoxsLength() {
        QFETCH(int, maxLength);
        QFETCH(int, dragged);
        QFETCH(bool, taken);
        ui = std::make_unique<FakeUi>();
        window = std::make_unique<QWidget>();
        // Takes the place of LimitLength here: the target has no limit set on it, only the maximum
        // length of a QLineEdit.
        GuardDrops();
        // Gives the two boxes places of their own in the window. The drop point is worked out from
        // the target's size, so the window is shown before the drag.
        auto* layout = new QVBoxLayout(window.get());
        auto* target = new QLineEdit(window.get());
        if (maxLength) target->setMaxLength(maxLength);
        target->setText("abc");
        auto* source = new QPlainTextEdit(window.get());
        layout->addWidget(target);
        layout->addWidget(source);
        const QString text(dragged, 'x');
        source->setPlainText("<" + text + ">");
        QTextCursor selection = source->textCursor();
        selection.setPosition(1);
        selection.setPosition(dragged + 1, QTextCursor::KeepAnchor);
        source->setTextCursor(selection);
        window->show();
        const DropAnswer answer = DragSelection(source, target, afterText(target));
        settle();
        QCOMPARE(answer.accepted, taken);
        QCOMPARE(source->toPlainText(), taken ? QString("<>") : "<" + text + ">");
        QCOMPARE(target->text(), taken ? "abc" + text : QString("abc"));
        // The message names the box's own maximum, 32767 or 12, and not kLimit.
        QCOMPARE(ui->texts(), taken ? QStringList() : QStringList{TooLongMessage(target->maxLength())});
    }

    void ownMessage() {
        ui = std::make_unique<FakeUi>();
        QLineEdit e;
        // The third argument replaces the standard text. Four characters against a limit of 3 are
        // refused like any other paste, with this message alone.
        LimitLength(&e, 3, "Your input is too long,please input again!");
        e.show();
        e.setFocus();
        QApplication::clipboard()->setText("abcd");
        e.paste();
        settle();
        QCOMPARE(e.text(), QString());
        QCOMPARE(ui->texts(), QStringList{"Your input is too long,please input again!"});
    }
};

QTEST_MAIN(TestLengthLimit)
#include "test_length_limit.moc"
