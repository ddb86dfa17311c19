// Text dragged over a box that refuses it: the drag is refused while it passes over the box (its
// DragEnter and DragMove not accepted), so nothing is dropped or moved; no message opens while the
// drag's button is held, and one that comes, comes once, after the drag has ended there and its
// button is up. The multi-line box a drag starts from lets go of the drag when it ends.
#include "admin/payment_grid.h"
#include "shared/common.h"
#include "shared/date_picker.h"
#include "shared/text_entry.h"
#include "support/test_support.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <memory>

namespace {
// One box of each kind that refuses some drops, with the text it holds.
struct Target {
    QWidget* box = nullptr;        // the box
    QWidget* dropTarget = nullptr; // the widget that takes its drops
    std::function<QString()> text;
};

Target makeTarget(const QString& kind, QWidget* parent) {
    Target t;
    if (kind == "line box with a limit" || kind == "line box at its maximum length" ||
        kind == "line box of 32,767 characters" || kind == "date box") {
        QLineEdit* e = kind == "date box" ? new DatePicker(parent) : new QLineEdit(parent);
        if (kind == "line box with a limit") LimitLength(e, 45);
        if (kind == "line box at its maximum length") e->setMaxLength(30);
        if (kind != "date box") e->setText("abc");
        t.box = t.dropTarget = e;
        t.text = [e] { return e->text(); };
    } else if (kind == "multi-line box with a limit") {
        auto* e = new QPlainTextEdit(parent);
        LimitLength(e, 63000);
        e->setPlainText(QString(62990, 'r'));
        t.box = e;
        t.dropTarget = e->viewport();
        t.text = [e] { return e->toPlainText(); };
    } else if (kind == "rich box with a limit") {
        auto* e = new QTextEdit(parent);
        LimitLength(e, 100);
        e->setPlainText("abc");
        t.box = e;
        t.dropTarget = e->viewport();
        t.text = [e] { return e->toPlainText(); };
    } else {
        // A grid cell being typed into: the invoice grid's disease cell (its limit), or a cell of a
        // grid whose cells take any text (the box's maximum length).
        auto* grid = new QTableWidget(1, 3, parent);
        if (kind == "invoice grid cell") grid->setItemDelegate(new PaymentGridDelegate(grid));
        grid->setItem(0, PaymentGrid::DiseaseName, new QTableWidgetItem("Asthma"));
        const QModelIndex cell = grid->model()->index(0, PaymentGrid::DiseaseName);
        grid->openPersistentEditor(grid->item(0, PaymentGrid::DiseaseName));
        auto* e = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
        t.box = t.dropTarget = e;
        t.text = [e] { return e ? e->text() : QString("no editor"); };
    }
    return t;
}

// Calls `seen` for each event of a type that a widget gets.
struct EventSeen : QObject {
    EventSeen(QWidget* widget, QEvent::Type type, std::function<void()> seen)
        : m_type(type), m_seen(std::move(seen)) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == m_type) m_seen();
        return false;
    }
    QEvent::Type m_type;
    std::function<void()> m_seen;
};
} // namespace

class TestRefusedDrags : public QObject {
    Q_OBJECT
    std::unique_ptr<FakeUi> ui;
    std::unique_ptr<QWidget> window;
    QWidget* inert = nullptr; // where the drag's button is pressed
    QPlainTextEdit* source = nullptr;
    Target target;

    void open(const QString& kind, const QString& dragged) {
        ui = std::make_unique<FakeUi>();
        window = std::make_unique<QWidget>();
        window->resize(600, 400);
        auto* layout = new QVBoxLayout(window.get());
        inert = new QWidget(window.get());
        inert->setMinimumHeight(40);
        layout->addWidget(inert);
        source = new QPlainTextEdit(window.get());
        layout->addWidget(source);
        target = makeTarget(kind, window.get());
        QWidget* shown = target.box;
        while (shown->parentWidget() != window.get())
            shown = shown->parentWidget();
        layout->addWidget(shown);
        source->setPlainText("<" + dragged + ">");
        QTextCursor selection = source->textCursor();
        selection.setPosition(1);
        selection.setPosition(int(dragged.size()) + 1, QTextCursor::KeepAnchor);
        source->setTextCursor(selection);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(target.box);
    }
    // The drag's button pressed at `at` on `widget`.
    void press(QWidget* widget, QPoint at) {
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window.get(), at));
    }
    void releaseOver(QWidget* widget) {
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {},
                            widget->mapTo(window.get(), QPoint(3, 3)));
    }
    // A DragEnter handed straight to the box: taken or not.
    bool enterTaken(const QString& text) {
        QMimeData data;
        data.setText(text);
        QDragEnterEvent e(QPoint(3, 3), Qt::MoveAction | Qt::CopyAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(target.dropTarget, &e);
        return e.isAccepted();
    }

  private slots:
    void cleanup() {
        window.reset();
        ui.reset();
    }

    void refusedWhileTheDragPasses_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<QString>("message");
        QTest::newRow("line box with a limit")
            << "line box with a limit" << QString(43, 'n') << TooLongMessage(45);
        QTest::newRow("multi-line box with a limit")
            << "multi-line box with a limit" << QString(11, 'x') << TooLongMessage(63000);
        QTest::newRow("rich box with a limit")
            << "rich box with a limit" << QString(98, 'x') << TooLongMessage(100);
        QTest::newRow("line box at its maximum length")
            << "line box at its maximum length" << QString(28, 'x') << TooLongMessage(30);
        QTest::newRow("line box of 32,767 characters")
            << "line box of 32,767 characters" << QString(40000, 'x') << TooLongMessage(32767);
        QTest::newRow("grid cell") << "grid cell" << QString(40000, 'x') << TooLongMessage(32767);
        QTest::newRow("invoice grid cell") << "invoice grid cell" << QString(95, 'x') << TooLongMessage(100);
        // {held}: what the box shows; {today}, {iso}: today as the box shows it and in ISO form.
        QTest::newRow("date box")
            << "date box"
            << "Stiff neck"
            << "\"{held}Stiff neck\" is not a date. Type a date such as {today} or {iso}.";
    }
    // The drag passes over the box with its button held and is released there.
    void refusedWhileTheDragPasses() {
        QFETCH(QString, kind);
        QFETCH(QString, dragged);
        QFETCH(QString, message);
        open(kind, dragged);
        const QString held = target.text(), dragFrom = source->toPlainText();
        const QDate today = sys().now().date();
        message.replace("{held}", held)
            .replace("{today}", QLocale().toString(today, ShortDateFormat(QLocale())))
            .replace("{iso}", today.toString(Qt::ISODate));
        QVERIFY2(!enterTaken(dragged), "DragEnter taken");
        press(inert, QPoint(3, 3));
        QCOMPARE(QGuiApplication::mouseButtons(), Qt::LeftButton);
        WindowDrag drag(dragged, Qt::MoveAction | Qt::CopyAction);
        const QRect r = target.dropTarget->rect();
        for (const QPoint at : {QPoint(2, r.height() / 2), r.center(), QPoint(r.width() - 3, r.height() / 2)})
            QVERIFY2(!drag.moveTo(target.dropTarget, at), "taken as the drag passes");
        QTest::qWait(150);
        QCOMPARE(ui->texts(), QStringList());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(target.text(), held);
        // Released over the box: the drag ends there, refused.
        const DropAnswer answer = drag.release();
        QVERIFY(!answer.accepted);
        QCOMPARE(answer.action, Qt::IgnoreAction);
        QTRY_COMPARE(ui->texts(), QStringList{message});
        QTest::qWait(150);
        QCOMPARE(ui->texts(), QStringList{message});
        QCOMPARE(target.text(), held);
        QCOMPARE(source->toPlainText(), dragFrom);
    }

    // A drag that moves on from the box and is released elsewhere, or is cancelled with Escape,
    // says nothing; a drop that the window gets all the same is not taken, and says why once.
    void movedOnCancelledOrDroppedAllTheSame_data() {
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("said");
        QTest::newRow("moved on, released elsewhere") << "moved on" << false;
        QTest::newRow("cancelled with Escape, released elsewhere") << "Escape" << false;
        QTest::newRow("dropped all the same") << "drop" << true;
    }
    void movedOnCancelledOrDroppedAllTheSame() {
        QFETCH(QString, end);
        QFETCH(bool, said);
        const QString dragged(60, 'n');
        open("line box with a limit", dragged);
        press(inert, QPoint(3, 3));
        WindowDrag drag(dragged, Qt::MoveAction | Qt::CopyAction);
        QVERIFY(!drag.moveTo(target.dropTarget, QPoint(3, 3)));
        QVERIFY(!drag.moveTo(target.dropTarget, QPoint(6, 3)));
        if (end == "moved on") {
            QVERIFY(!drag.moveTo(inert, QPoint(5, 5)));
            QVERIFY(!drag.release().accepted);
        } else if (end == "Escape") {
            drag.cancel();
            QTest::qWait(100);
            releaseOver(inert);
        } else {
            QMimeData data;
            data.setText(dragged);
            const QPoint at = target.box->mapTo(window.get(), QPoint(6, 3));
            QDropEvent drop(at, Qt::MoveAction | Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(window->windowHandle(), &drop);
            QVERIFY(!drop.isAccepted());
            // The drop comes as the button is released.
            releaseOver(target.box);
        }
        afterTheDrag();
        QTest::qWait(100);
        QCOMPARE(ui->texts(), said ? QStringList{TooLongMessage(45)} : QStringList());
        QCOMPARE(target.text(), QString("abc"));
    }

    // A drag that ends hands its button's release to the window after the drop's own events: the
    // message opens only once that release has been handled, never before it.
    void theMessageComesAfterTheRelease() {
        const QString dragged(11, 'x');
        open("multi-line box with a limit", dragged);
        int messagesAtRelease = -1;
        EventSeen release(source->viewport(), QEvent::MouseButtonRelease,
                          [&] { messagesAtRelease = int(ui->messages.size()); });
        // Pressed in the box the text comes from (not on its selection: a press there would start a
        // drag of Qt's own).
        press(source->viewport(), source->viewport()->rect().bottomRight() - QPoint(5, 5));
        WindowDrag drag(dragged, Qt::MoveAction | Qt::CopyAction);
        QVERIFY(!drag.moveTo(target.dropTarget, QPoint(3, 3)));
        drag.release();
        afterTheDrag();
        QCOMPARE(messagesAtRelease, 0);
        QCOMPARE(ui->texts(), QStringList{TooLongMessage(63000)});
        QCOMPARE(source->toPlainText(), "<" + dragged + ">");
    }

    // A drag from a multi-line box that starts with the pointer already outside it: Qt hands the
    // box no release after a drag, and the box, its button still held as far as it knows, would
    // scroll on and start a new drag at each step, taking the pointer and the keyboard from every
    // window. Once the drag has ended and the button is up, the box starts no other.
    void aDragFromAMultiLineBoxEndsWithIt() {
        open("line box with a limit", "x");
        QStringList lines;
        for (int i = 1; i <= 60; ++i)
            lines << QString("Line %1 of the remark").arg(i);
        source->setPlainText(lines.join('\n'));
        source->verticalScrollBar()->setValue(source->verticalScrollBar()->maximum() / 2);
        QTextCursor word = source->cursorForPosition(QPoint(20, 8));
        word.select(QTextCursor::LineUnderCursor);
        source->setTextCursor(word);
        const QString text = source->toPlainText();
        int drags = 0; // a drag made from the box is the box's child
        EventSeen made(source->viewport(), QEvent::ChildAdded, [&] { ++drags; });
        // Pressed on the selection near the box's top, and moved up out of the box at once.
        const QPoint onSelection = source->viewport()->mapTo(window.get(), QPoint(20, 8));
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, onSelection);
        QTest::mouseMove(window->windowHandle(), onSelection - QPoint(0, 14));
        QCOMPARE(drags, 1);
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, onSelection - QPoint(0, 14));
        afterTheDrag();
        const int afterTheRelease = drags;
        QTest::qWait(600);
        QCOMPARE(drags, afterTheRelease);
        QCOMPARE(source->toPlainText(), text);
    }

    // Drops that the box takes are still taken.
    void takenDropsStillMove() {
        open("line box with a limit", "defg");
        const DropAnswer answer =
            DragSelection(source, target.dropTarget, QPoint(target.box->width() - 2, 5));
        QVERIFY(answer.accepted);
        QCOMPARE(answer.action, Qt::MoveAction);
        QCOMPARE(target.text(), QString("abcdefg"));
        QCOMPARE(source->toPlainText(), QString("<>"));
        QCOMPARE(ui->texts(), QStringList());
    }
};

QTEST_MAIN(TestRefusedDrags)
#include "test_refused_drags.moc"
