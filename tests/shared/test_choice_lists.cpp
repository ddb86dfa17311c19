// Drop-down lists that act only on a deliberate choice, and the folded type-ahead with blanks:
// what a list shows, which item it holds and how often its choice ran, after every key, click and
// focus change a user can make.
#include "shared/text_entry.h"
#include "shared/whole_texts.h"

#include "support/test_support.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QShortcut>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// Two names begin with "Anna ", so only a search that takes the blank and the letter after it can
// tell them apart. The tests refer to rows by number: "Carla.Ruiz" is row 3 and "Anna Maria.Berg"
// row 1.
const QStringList kItems{"Anna Lena.Kurz", "Anna Maria.Berg", "Bert.Ott", "Carla.Ruiz", "Dora.Lind"};
// The same patients after a refill, in another order.
const QStringList kRefilled{"Dora.Lind", "Bert.Ott", "Anna Maria.Berg"};

// A window with a box before the list and one after it; the list chooses "Carla.Ruiz" when it is
// filled. Enter keys that reach the window and what the list showed when a shortcut acted are
// recorded.
class ListWindow : public QWidget {
  public:
    // With onChoice the list keeps a candidate apart from the chosen item and runs its action on a
    // choice; without it each move acts at once. tailColumn puts in the list that fits its items'
    // tails. The boxes before and after give Tab and Shift+Tab somewhere to go.
    explicit ListWindow(bool onChoice, bool tailColumn = false) {
        auto* layout = new QVBoxLayout(this);
        before = new QLineEdit(this);
        combo = tailColumn ? new TailColumnCombo(this, 5) : new QComboBox(this);
        after = new QLineEdit(this);
        for (QWidget* w :
             {static_cast<QWidget*>(before), static_cast<QWidget*>(combo), static_cast<QWidget*>(after)})
            layout->addWidget(w);
        FoldedTypeAhead(combo);
        combo->addItems(kItems);
        // Set before RunOnChoice() is attached, as part of filling the list, so every test starts
        // with "Carla.Ruiz" chosen and no choice run.
        combo->setCurrentIndex(3);
        if (onChoice) RunOnChoice(combo, [this] { choices << combo->currentText(); });
        auto* print = new QShortcut(QKeySequence(QStringLiteral("Ctrl+P")), this);
        // Records the shown text, not the chosen item, since the two differ while a candidate is
        // up. That tells whether the candidate was gone before the shortcut acted.
        QObject::connect(print, &QShortcut::activated, this, [this] { printed << ShownText(combo); });
        resize(400, 200);
        show();
        // Shortcuts work only in the active window, and step() sends its keys to whatever has the
        // focus, so both must be settled before the first step.
        QApplication::setActiveWindow(this);
        combo->setFocus(Qt::OtherFocusReason);
    }
    QLineEdit* before;
    QComboBox* combo;
    QLineEdit* after;
    // Gets one entry for each run of the choice, so its size is the count that the tests compare.
    QStringList choices;
    QStringList printed;
    int enterKeys = 0;

  protected:
    // An Enter key arrives here only if the list has let it through. It is counted and then
    // handled as usual.
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Return) ++enterKeys;
        QWidget::keyPressEvent(e);
    }
};

// Null when nothing has the focus. Keys go here and not straight to the list, because while the
// list is open they belong to its popup, and after Tab to another box.
QWidget* focused() {
    return QApplication::focusWidget();
}

bool popupOpen(const QComboBox* combo) {
    return combo->view()->isVisible();
}

// Makes the row current first, as the mouse would in passing over it, then clicks. The click goes
// to the viewport because item views take their mouse input there, and visualRect() is in its
// coordinates.
void pickInOpenList(QComboBox* combo, int row) {
    QAbstractItemView* view = combo->view();
    const QPoint at = view->visualRect(combo->model()->index(row, 0)).center();
    view->setCurrentIndex(combo->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
}

// One step of a user or of the program: see the table below for the words.
void step(ListWindow& w, const QString& s) {
    QComboBox* c = w.combo;
    QAbstractItemView* view = c->view();
    // Keys that need no modifier. Those with Shift, Alt or Ctrl have branches of their own below.
    static const QMap<QString, Qt::Key> keys{
        {"Down", Qt::Key_Down},  {"Up", Qt::Key_Up},   {"PgDn", Qt::Key_PageDown}, {"PgUp", Qt::Key_PageUp},
        {"Home", Qt::Key_Home},  {"End", Qt::Key_End}, {"Enter", Qt::Key_Return},  {"Tab", Qt::Key_Tab},
        {"Esc", Qt::Key_Escape}, {"F4", Qt::Key_F4},   {"Space", Qt::Key_Space}};
    if (s.startsWith("t:")) {
        // Everything after the colon is typed, blanks included, so "t:anna " ends with a blank.
        typeText(focused(), s.mid(2));
    } else if (s == "pause") {
        // Waits just over the time within which keys count as one search, so that the next key
        // starts afresh.
        QTest::qWait(QApplication::keyboardInputInterval() + 100);
    } else if (keys.contains(s)) {
        QTest::keyClick(focused(), keys[s]);
    } else if (s == "Backtab") {
        QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    } else if (s == "Alt+Down" || s == "Alt+Up") {
        QTest::keyClick(focused(), s == "Alt+Down" ? Qt::Key_Down : Qt::Key_Up, Qt::AltModifier);
    } else if (s == "Ctrl+P") {
        QTest::keyClick(focused(), Qt::Key_P, Qt::ControlModifier);
    } else if (s == "wheel up" || s == "wheel down") {
        // The wheel is turned over the list whoever has the focus, as a mouse would do it. Turning
        // up leads to earlier rows.
        turnWheel(c, s == "wheel up" ? 1 : -1);
    } else if (s == "click elsewhere") {
        QTest::mouseClick(w.after, Qt::LeftButton);
    } else if (s == "open") {
        QTest::keyClick(c, Qt::Key_F4);
    } else if (s.startsWith("pick:")) {
        pickInOpenList(c, s.mid(5).toInt());
    } else if (s.startsWith("set:")) {
        c->setCurrentIndex(s.mid(4).toInt());
    } else if (s == "refill") {
        // Clearing leaves no current item, and adding to an empty list makes its first item
        // current. So after a refill the chosen item is "Dora.Lind", without a choice having run.
        c->clear();
        c->addItems(kRefilled);
    } else if (s == "hide") {
        // The window is made active again after being shown, so that the focus can return to the
        // list.
        w.hide();
        w.show();
        QApplication::setActiveWindow(&w);
    } else {
        // A misspelt step fails the test; otherwise it would pass for a step that changes nothing.
        QFAIL(qPrintable("unknown step " + s));
    }
    Q_UNUSED(view);
}

QString where(const ListWindow& w) {
    // Asked first, because an open popup holds the focus itself and none of the three boxes would
    // match.
    if (popupOpen(w.combo)) return "open";
    const QWidget* f = focused();
    if (f == w.combo) return "list";
    if (f == w.after) return "after";
    if (f == w.before) return "before";
    return "none";
}

// What the list shows, the item it holds, how often its choice ran, and where the focus is.
QString state(const ListWindow& w) {
    // Gives for example "Bert.Ott|Carla.Ruiz|0|list": the candidate Bert shows, Carla is still
    // chosen, no choice has run and the list has the focus.
    return QStringLiteral("%1|%2|%3|%4")
        .arg(ShownText(w.combo), w.combo->currentText())
        .arg(w.choices.size())
        .arg(where(w));
}
} // namespace

// The list has two items to keep apart: the chosen one, which currentText() and currentIndex()
// give, and the candidate it may show instead, which ShownText() and ShownIndex() give. Keys,
// letters and the wheel move the candidate. A choice makes it the chosen item, and losing the
// focus drops it.
class TestChoiceLists : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { resetProgram(); }

    // After each step: what the list shows | the item it holds | choices run | focus.
    void stepsAndWhatTheListShows_data() {
        // Entry i of "after" is the state once step i is done, so both lists must be equally long.
        // The state before the first step is checked in the test itself.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("letters with a blank, then Enter")
            << QStringList{"t:anna maria", "Enter"}
            << QStringList{"Anna Maria.Berg|Carla.Ruiz|0|list", "Anna Maria.Berg|Anna Maria.Berg|1|list"};
        // The same key has two meanings. Within the interval a blank belongs to the search; after
        // the pause no search is running, so it opens the list. Escape then closes it and the
        // candidate stays.
        QTest::newRow("a blank after a pause opens the list")
            << QStringList{"t:b", "pause", "Space", "Esc"}
            << QStringList{"Bert.Ott|Carla.Ruiz|0|list", "Bert.Ott|Carla.Ruiz|0|list",
                           "Bert.Ott|Carla.Ruiz|0|open", "Bert.Ott|Carla.Ruiz|0|list"};
        // In the closed list the page keys move by a single row: from Home, PageDown goes from row
        // 0 to 1, and from End, PageUp goes from row 4 to 3. The last Down finds the end of the
        // list and stays there.
        QTest::newRow("arrow keys, Home, End, PageUp, PageDown")
            << QStringList{"Down", "Up", "Up", "Home", "PgDn", "End", "PgUp", "Down", "Down"}
            << QStringList{"Dora.Lind|Carla.Ruiz|0|list",       "Carla.Ruiz|Carla.Ruiz|0|list",
                           "Bert.Ott|Carla.Ruiz|0|list",        "Anna Lena.Kurz|Carla.Ruiz|0|list",
                           "Anna Maria.Berg|Carla.Ruiz|0|list", "Dora.Lind|Carla.Ruiz|0|list",
                           "Carla.Ruiz|Carla.Ruiz|0|list",      "Dora.Lind|Carla.Ruiz|0|list",
                           "Dora.Lind|Carla.Ruiz|0|list"};
        // Each turn moves the candidate one row, 3 to 2 to 1 and back to 2, and only Enter makes
        // it the chosen item.
        QTest::newRow("the wheel") << QStringList{"wheel up", "wheel up", "wheel down", "Enter"}
                                   << QStringList{"Bert.Ott|Carla.Ruiz|0|list",
                                                  "Anna Maria.Berg|Carla.Ruiz|0|list",
                                                  "Bert.Ott|Carla.Ruiz|0|list", "Bert.Ott|Bert.Ott|1|list"};
        // Turning the wheel over the list also gives it the focus. That matters because the
        // candidate is dropped when the focus leaves; without the focus it could stay on screen
        // unchosen.
        QTest::newRow("the wheel over the list while another box has the focus")
            << QStringList{"click elsewhere", "wheel up", "Tab"}
            << QStringList{"Carla.Ruiz|Carla.Ruiz|0|after", "Bert.Ott|Carla.Ruiz|0|list",
                           "Carla.Ruiz|Carla.Ruiz|0|after"};
        QTest::newRow("Tab") << QStringList{"Down", "Tab"}
                             << QStringList{"Dora.Lind|Carla.Ruiz|0|list", "Carla.Ruiz|Carla.Ruiz|0|after"};
        // "a" finds the first of the two Annas. Leaving backwards drops the candidate just as Tab
        // does.
        QTest::newRow("Shift+Tab") << QStringList{"t:a", "Backtab"}
                                   << QStringList{"Anna Lena.Kurz|Carla.Ruiz|0|list",
                                                  "Carla.Ruiz|Carla.Ruiz|0|before"};
        // A candidate dropped on leaving does not come back with the focus, so the final Enter
        // chooses Carla and not Dora.
        QTest::newRow("open, Escape, a letter, Tab, Shift+Tab, Tab")
            << QStringList{"open", "Esc", "t:d", "Tab", "Backtab", "Tab", "Backtab", "Enter"}
            << QStringList{"Carla.Ruiz|Carla.Ruiz|0|open", "Carla.Ruiz|Carla.Ruiz|0|list",
                           "Dora.Lind|Carla.Ruiz|0|list",  "Carla.Ruiz|Carla.Ruiz|0|after",
                           "Carla.Ruiz|Carla.Ruiz|0|list", "Carla.Ruiz|Carla.Ruiz|0|after",
                           "Carla.Ruiz|Carla.Ruiz|0|list", "Carla.Ruiz|Carla.Ruiz|1|list"};
        QTest::newRow("a click elsewhere")
            << QStringList{"Up", "click elsewhere"}
            << QStringList{"Bert.Ott|Carla.Ruiz|0|list", "Carla.Ruiz|Carla.Ruiz|0|after"};
        // The candidate goes before the shortcut acts, so what is printed is the chosen item and
        // the list shows the same one afterwards.
        QTest::newRow("a shortcut acts on the chosen item, which the list then shows")
            << QStringList{"Up", "Ctrl+P"}
            << QStringList{"Bert.Ott|Carla.Ruiz|0|list", "Carla.Ruiz|Carla.Ruiz|0|list"};
        // Hiding the window counts as leaving the list, although no other box takes the focus.
        QTest::newRow("the window hidden")
            << QStringList{"Up", "hide"}
            << QStringList{"Bert.Ott|Carla.Ruiz|0|list", "Carla.Ruiz|Carla.Ruiz|0|list"};
        // The open list starts on the candidate. Up moves only the highlight in it, from Dora to
        // Carla, and Escape discards that move: Dora is still the candidate, and Enter chooses
        // her.
        QTest::newRow("open on the candidate, Escape keeps it, Enter chooses it")
            << QStringList{"Down", "open", "Up", "Esc", "Enter"}
            << QStringList{"Dora.Lind|Carla.Ruiz|0|list", "Dora.Lind|Carla.Ruiz|0|open",
                           "Dora.Lind|Carla.Ruiz|0|open", "Dora.Lind|Carla.Ruiz|0|list",
                           "Dora.Lind|Dora.Lind|1|list"};
        QTest::newRow("open and click")
            << QStringList{"Down", "open", "pick:1"}
            << QStringList{"Dora.Lind|Carla.Ruiz|0|list", "Dora.Lind|Carla.Ruiz|0|open",
                           "Anna Maria.Berg|Anna Maria.Berg|1|list"};
        // Clicking the item already chosen is still a choice and runs the action. The index does
        // not change here, so the action cannot depend on a change of index.
        QTest::newRow("open on the candidate and click the chosen item")
            << QStringList{"Down", "open", "pick:3"}
            << QStringList{"Dora.Lind|Carla.Ruiz|0|list", "Dora.Lind|Carla.Ruiz|0|open",
                           "Carla.Ruiz|Carla.Ruiz|1|list"};
        QTest::newRow("open, Enter on an item")
            << QStringList{"open", "Down", "Enter"}
            << QStringList{"Carla.Ruiz|Carla.Ruiz|0|open", "Carla.Ruiz|Carla.Ruiz|0|open",
                           "Dora.Lind|Dora.Lind|1|list"};
        // In the open list the blank neither chooses the highlighted row nor closes the list. The
        // closed part goes on showing Carla until Enter.
        QTest::newRow("open, letters and a blank go on with one search, Enter")
            << QStringList{"open", "t:anna m", "Enter"}
            << QStringList{"Carla.Ruiz|Carla.Ruiz|0|open", "Carla.Ruiz|Carla.Ruiz|0|open",
                           "Anna Maria.Berg|Anna Maria.Berg|1|list"};
        // Unlike Escape, these keys keep the row reached in the open list as the candidate. F4
        // after Up leaves Bert showing, and Alt+Up after another Up leaves Anna Maria. Nothing is
        // chosen, so Tab brings Carla back.
        QTest::newRow("F4 and Alt+Up close the open list without a choice")
            << QStringList{"open", "Up", "F4", "Alt+Down", "Up", "Alt+Up", "Tab"}
            << QStringList{"Carla.Ruiz|Carla.Ruiz|0|open", "Carla.Ruiz|Carla.Ruiz|0|open",
                           "Bert.Ott|Carla.Ruiz|0|list",   "Bert.Ott|Carla.Ruiz|0|open",
                           "Bert.Ott|Carla.Ruiz|0|open",   "Anna Maria.Berg|Carla.Ruiz|0|list",
                           "Carla.Ruiz|Carla.Ruiz|0|after"};
        // Enter without a candidate chooses the item already held and runs the action once more.
        QTest::newRow("Enter chooses the chosen item again")
            << QStringList{"Enter"} << QStringList{"Carla.Ruiz|Carla.Ruiz|1|list"};
        // With no item at all the choice does not run, and Enter is passed on to the window, which
        // counts it.
        QTest::newRow("Enter with nothing to choose")
            << QStringList{"set:-1", "Enter"} << QStringList{"||0|list", "||0|list"};
        // Setting an item from the program drops the candidate and takes effect at once, but it is
        // not a user's choice, so the count stays 0.
        QTest::newRow("an item set by the program")
            << QStringList{"Down", "set:1", "Tab"}
            << QStringList{"Dora.Lind|Carla.Ruiz|0|list", "Anna Maria.Berg|Anna Maria.Berg|0|list",
                           "Anna Maria.Berg|Anna Maria.Berg|0|after"};
        // The candidate belongs to the old items and goes with them. Down then starts from the new
        // first row.
        QTest::newRow("the list refilled while a candidate shows")
            << QStringList{"Up", "refill", "Down", "Tab"}
            << QStringList{"Bert.Ott|Carla.Ruiz|0|list", "Dora.Lind|Dora.Lind|0|list",
                           "Bert.Ott|Dora.Lind|0|list", "Dora.Lind|Dora.Lind|0|after"};
    }
    void stepsAndWhatTheListShows() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, after);
        ListWindow w(true);
        QCOMPARE(state(w), QString("Carla.Ruiz|Carla.Ruiz|0|list"));
        for (int i = 0; i < steps.size(); ++i) {
            step(w, steps[i]);
            QVERIFY2(state(w) == after[i],
                     qPrintable(QString("after %1: %2, not %3").arg(steps[i], state(w), after[i])));
            // Whatever the window reads of the list, and whatever a shortcut acts on, is the
            // chosen item.
            for (const QString& p : w.printed)
                QCOMPARE(p, w.combo->currentText());
        }
        // The list keeps every Enter it can use. Only when the last step is Enter and the list
        // holds no item does the window get one.
        QCOMPARE(w.enterKeys, steps.endsWith("Enter") && w.combo->currentIndex() < 0 ? 1 : 0);
        // Shows that the shortcut really ran; with nothing recorded, the comparison in the loop
        // would check nothing.
        if (steps.contains("Ctrl+P")) QCOMPARE(w.printed.size(), 1);
    }

    // A list that only shows figures acts at once on every move; a blank typed within the interval
    // goes on with the typed text there too.
    void listsThatActAtOnceTakeBlanksToo() {
        ListWindow w(false);
        QSignalSpy activated(w.combo, &QComboBox::activated);
        // Starting from Carla, "a" goes to row 0, the next letters and the blank still fit that
        // row, and "m" goes on to row 1. The rest fits too, so no further move is made.
        typeText(w.combo, "anna maria");
        QCOMPARE(w.combo->currentText(), QString("Anna Maria.Berg"));
        QVERIFY(!popupOpen(w.combo));
        QCOMPARE(activated.size(), 2); // "a" moved to Anna Lena, "anna m" on to Anna Maria
        QCOMPARE(activated.last().at(0).toInt(), 1);
        QTest::keyClick(w.combo, Qt::Key_Down);
        // The current item has changed with the key itself, without Enter.
        QCOMPARE(w.combo->currentText(), QString("Bert.Ott"));
        QTest::qWait(QApplication::keyboardInputInterval() + 100);
        // The interval has run out, so this blank opens the list instead of joining the search.
        QTest::keyClick(w.combo, Qt::Key_Space);
        QVERIFY(popupOpen(w.combo));
    }

    // The candidate is drawn as the list draws its current item: the same pixels as when it is
    // chosen, with a plain list and with one that fits its items' tails.
    void theCandidateIsDrawnAsItsChoice_data() {
        QTest::addColumn<bool>("tailColumn");
        QTest::newRow("plain list") << false;
        QTest::newRow("list with a tail column") << true;
    }
    void theCandidateIsDrawnAsItsChoice() {
        QFETCH(bool, tailColumn);
        ListWindow w(true, tailColumn);
        // All three pictures are taken with the focus in the list, so a focus frame cannot make
        // the difference between them.
        const QImage chosen = w.combo->grab().toImage();
        QTest::keyClick(w.combo, Qt::Key_Up);
        const QImage candidate = w.combo->grab().toImage();
        // Makes sure that the move is visible at all; otherwise the last comparison would hold
        // even if no candidate were drawn.
        QVERIFY(candidate != chosen);
        QTest::keyClick(w.combo, Qt::Key_Return);
        QCOMPARE(w.choices, QStringList{"Bert.Ott"});
        // Bert as the candidate and Bert as the chosen item must match in every pixel.
        QCOMPARE(w.combo->grab().toImage(), candidate);
    }

    // A few thousand random steps against a model of the list: the chosen item, the candidate and
    // the focus. The chosen item changes only by a choice or by the program, the choice runs
    // exactly on the choices, and after every focus loss the list shows the chosen item.
    void randomStepsAgainstAModel() {
        ListWindow w(true);
        QComboBox* c = w.combo;
        // A fixed seed, so that a failing step number can be reached again with the same steps.
        QRandomGenerator random(20261214);
        const QStringList moves{"Down", "Up", "PgDn", "PgUp", "Home", "End", "wheel up", "wheel down"};
        const QStringList letters{"t:a", "t:b", "t:d", "t:anna ", "t:m", "t:c"};
        const QStringList focus{"Tab", "Backtab", "click elsewhere", "Ctrl+P"};
        // The model: chosen is the row held, candidate the row shown in its place or -1 for none,
        // and runs the number of choices so far.
        int chosen = c->currentIndex(), candidate = -1, runs = 0;
        bool open = false;
        for (int i = 0; i < 3000; ++i) {
            // Focus, shown row and count are taken before the step, because the model works out
            // the new state from the old one.
            const bool inList = focused() == c;
            const int shown = candidate >= 0 ? candidate : chosen;
            const int count = c->count();
            QString s;
            const int kind = int(random.bounded(100));
            if (open) {
                // The thresholds are percentages: in the open list Down gets 40, Up 20, Escape 15,
                // Enter 10 and a click 15. Only steps whose outcome the model knows are drawn.
                s = kind < 40 ? "Down" : kind < 60 ? "Up" : kind < 75 ? "Esc" : kind < 85 ? "Enter" : "pick";
            } else if (!inList) {
                // Outside the list mostly Tab and Shift+Tab are drawn, so that the focus soon
                // finds its way back.
                s = kind < 50 ? "Backtab" : kind < 90 ? "Tab" : "set";
            } else {
                s = kind < 35   ? moves[int(random.bounded(moves.size()))]
                    : kind < 50 ? letters[int(random.bounded(letters.size()))]
                    : kind < 65 ? focus[int(random.bounded(focus.size()))]
                    : kind < 75 ? "open"
                    : kind < 85 ? "Enter"
                    : kind < 95 ? "set"
                                : "refill";
            }
            // Has to be read before the step: Enter chooses the highlighted row and closes the
            // list with it.
            const int openRow = open ? c->view()->currentIndex().row() : -1;
            // Rows are drawn from the present count, which is 5 at first and 3 after a refill. The
            // result is never -1, so the list always holds an item.
            if (s == "pick") s = "pick:" + QString::number(random.bounded(count));
            if (s == "set") s = "set:" + QString::number(random.bounded(count));
            step(w, s);
            const QString at = QStringLiteral("step %1 (%2)").arg(i).arg(s);

            // The model's step.
            if (s == "Enter" && !open && shown >= 0) {
                // Enter in the closed list takes what is shown. With 3 chosen and 4 as the
                // candidate, 4 is chosen; without a candidate 3 is chosen again, and that counts
                // as a run too.
                chosen = shown;
                candidate = -1;
                ++runs;
            } else if (s == "Enter" && open) {
                chosen = openRow;
                candidate = -1;
                ++runs;
                open = false;
            } else if (s.startsWith("pick:")) {
                chosen = s.mid(5).toInt();
                candidate = -1;
                ++runs;
                open = false;
            } else if (s.startsWith("set:")) {
                // Setting the item the list holds already is no change.
                if (s.mid(4).toInt() != chosen) candidate = -1;
                // The program's change takes effect without a run.
                chosen = s.mid(4).toInt();
            } else if (s == "refill") {
                chosen = 0;
                candidate = -1;
            } else if (s == "open") {
                open = true;
            } else if (s == "Ctrl+P") {
                candidate = -1;
            } else if (s == "Esc") {
                // Only the popup goes; a candidate from before it was opened stays.
                open = false;
            } else if (open) {
                // Moves in the open list change nothing until a choice.
            } else if (moves.contains(s)) {
                const bool down = s == "Down" || s == "PgDn" || s == "wheel down";
                // The page keys and the wheel move by one row like the arrows, and the ends hold:
                // on row 4 of 5, Down gives 5, which is cut back to 4.
                const int to = s == "Home"  ? 0
                               : s == "End" ? count - 1
                                            : std::clamp(shown + (down ? 1 : -1), 0, count - 1);
                // Coming back to the chosen row leaves no candidate: with 3 chosen, Down makes 4
                // the candidate and Up ends at -1.
                candidate = to == chosen ? -1 : to;
            } else if (s.startsWith("t:")) {
                // The search finds what it finds; it only ever moves to a candidate.
                candidate = ShownIndex(c) == chosen ? -1 : ShownIndex(c);
            }
            // Opening the list moves the focus into its popup, which is not leaving. So the focus
            // counts as lost only if the list had it before the step, lacks it now and is not
            // open.
            const bool left = inList && !open && focused() != c && !popupOpen(c);
            if (left) candidate = -1;

            QVERIFY2(popupOpen(c) == open, qPrintable(at));
            QVERIFY2(c->currentIndex() == chosen,
                     qPrintable(at + QString(": holds %1, not %2").arg(c->currentIndex()).arg(chosen)));
            // The candidate if there is one, otherwise the chosen item. After typed letters the
            // model has taken its candidate from the list, so there the checks of the item held
            // and of the runs carry the weight.
            QVERIFY2(ShownIndex(c) == (candidate >= 0 ? candidate : chosen),
                     qPrintable(at + QString(": shows %1, not %2")
                                         .arg(ShownIndex(c))
                                         .arg(candidate >= 0 ? candidate : chosen)));
            // An exact count, so a choice that ran twice fails just like one that did not run.
            QVERIFY2(w.choices.size() == runs, qPrintable(at + ": choices " + w.choices.join(",")));
            if (left) QVERIFY2(ShownText(c) == c->currentText(), qPrintable(at));
            // Ctrl+P is drawn only while the list has the focus, so the shortcut has just recorded
            // an entry to look at.
            if (s == "Ctrl+P") QVERIFY2(w.printed.last() == c->currentText(), qPrintable(at));
        }
    }
};

QTEST_MAIN(TestChoiceLists)
#include "test_choice_lists.moc"
