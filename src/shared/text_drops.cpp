#include "shared/text_drops.h"

#include "platform/forms/handler.h"
#include "platform/forms/msgbox.h"
#include "shared/text_entry.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

namespace {
const QString kJudgeName = QStringLiteral("dropJudge");

// A box's judge, kept as a child of the box.
class JudgeHolder : public QObject {
  public:
    JudgeHolder(QWidget* box, DropJudge judge, DropPlace place)
        : QObject(box), judge(std::move(judge)), place(place) {
        setObjectName(kJudgeName);
    }
    DropJudge judge;
    DropPlace place;
};

JudgeHolder* holderOf(const QWidget* box) {
    return box->findChild<JudgeHolder*>(kJudgeName, Qt::FindDirectChildrenOnly);
}

// Runs `run` once what is posted now, and what that posts in turn, has run: a drag that ends posts
// the release of its button to the window right after what was posted during the drop.
void afterWhatIsPosted(QObject* context, std::function<void()> run) {
    QMetaObject::invokeMethod(
        context, [context, run] { QMetaObject::invokeMethod(context, run, Qt::QueuedConnection); },
        Qt::QueuedConnection);
}

std::optional<DropRefusal> judged(const QWidget* box, const QString& held, const QString& after) {
    const JudgeHolder* holder = holderOf(box);
    return holder ? holder->judge(held, after) : std::nullopt;
}

// A line box takes a drop at a place of its text (`place`), its selection let go of: the text is
// put in there, also when it was dragged from the box itself (a line box's drag copies). Qt would
// cut what goes beyond the maximum length.
std::optional<DropRefusal> lineDropAt(const QLineEdit* box, const QString& text, qsizetype place) {
    const QString held = box->text();
    QString after = held;
    after.insert(place, text);
    if (auto refusal = judged(box, held, after)) return refusal;
    if (after.size() > box->maxLength()) return DropRefusal{TooLongMessage(box->maxLength()), vbInformation};
    return std::nullopt;
}

// The drop at the place under the pointer. A drag that enters a box whose judge minds the place,
// and that the box would take at another place, is let in, so that it may move on to that place.
std::optional<DropRefusal> lineDrop(QLineEdit* box, const QString& text, QPoint at, bool entering) {
    if (box->isReadOnly()) return std::nullopt;
    std::optional<DropRefusal> refusal = lineDropAt(box, text, box->cursorPositionAt(at));
    const JudgeHolder* holder = holderOf(box);
    if (refusal && entering && holder && holder->place == DropPlace::Matters)
        for (qsizetype place = 0; place <= box->text().size(); ++place)
            if (!lineDropAt(box, text, place)) return std::nullopt;
    return refusal;
}

// A multi-line box takes a drop at the place under the pointer (`at`); text moved within the box
// leaves its old place (`selection`) first.
std::optional<DropRefusal> documentDrop(const QWidget* box, const QTextCursor& selection,
                                        const QTextCursor& at, const QString& text, bool ownMove) {
    const QString held = at.document()->toPlainText();
    QString after = held;
    int insertAt = at.position();
    if (ownMove && selection.hasSelection()) {
        const int start = selection.selectionStart(), end = selection.selectionEnd();
        after.remove(start, end - start);
        if (insertAt >= end)
            insertAt -= end - start;
        else if (insertAt > start)
            insertAt = start;
    }
    after.insert(std::min<qsizetype>(insertAt, after.size()), text);
    return judged(box, held, after);
}

// A drag where it is: what it carries, where on the widget under it, from where, and whether it
// is just entering that widget.
struct DragAt {
    const QMimeData* mime;
    QPoint at;
    const QObject* source;
    Qt::DropAction action;
    bool entering;
};

// What the box that `target` takes drops for says of the drag's drop there.
std::optional<DropRefusal> judgeDrop(QWidget* target, const DragAt& drag) {
    const QMimeData* mime = drag.mime;
    if (!target || !mime || !mime->hasText()) return std::nullopt;
    const QPoint at = drag.at;
    if (auto* line = qobject_cast<QLineEdit*>(target)) return lineDrop(line, mime->text(), at, drag.entering);
    // A multi-line box takes its drops on its viewport, which also starts its drags.
    const auto* area = qobject_cast<QAbstractScrollArea*>(target->parentWidget());
    if (!area || area->viewport() != target) return std::nullopt;
    const bool ownMove = drag.source == target && drag.action == Qt::MoveAction;
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(area)) {
        if (plain->isReadOnly()) return std::nullopt;
        return documentDrop(plain, plain->textCursor(), plain->cursorForPosition(at), mime->text(), ownMove);
    }
    if (const auto* rich = qobject_cast<const QTextEdit*>(area)) {
        if (rich->isReadOnly()) return std::nullopt;
        const QString text = rich->acceptRichText() && mime->hasHtml()
                                 ? QTextDocumentFragment::fromHtml(mime->html()).toPlainText()
                                 : mime->text();
        return documentDrop(rich, rich->textCursor(), rich->cursorForPosition(at), text, ownMove);
    }
    return std::nullopt;
}

// Answers every drag over a text box as the box would take its drop: a drop it would refuse is
// refused while the drag passes (not accepted, no action), so the box never sees it, and its
// message is said once when the drag ends over the box.
//
// Qt hands a drag to a window (DragEnter, DragMove, DragLeave, Drop on the QWindow), and the window
// to the widget under the pointer. A widget that refused the DragEnter gets none of the drag's
// other events, so where the drag goes on and how it ends is followed on the window. A drag ends
// when its button is released (a refused drop is then cancelled: DragLeave) or with Escape (also
// DragLeave); only a release posts the button's release to the window as the drag ends. The
// message comes after that release.
//
// The box a drag starts from never gets that release: Qt forgets the widget that was pressed when
// a drag starts. A multi-line box whose drag began with the pointer already outside it would then
// scroll on as if its button were held, and start a new drag at each step, which takes the pointer
// and the keyboard from every window, a message box's too. So when a drag from a multi-line box
// ends, the box is told that its button is up.
class DropGuard : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* receiver, QEvent* e) override {
        const QEvent::Type type = e->type();
        if (receiver->isWindowType()) {
            onWindow(static_cast<QWindow*>(receiver), e);
            return false;
        }
        if (type == QEvent::ChildAdded && isTextViewport(receiver)) {
            // A drag made from the box has the box as its parent; it is whole once made.
            QPointer<QWidget> box = static_cast<QWidget*>(receiver);
            QMetaObject::invokeMethod(
                this, [this, box] { watchDrags(box); }, Qt::QueuedConnection);
            return false;
        }
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
        auto* drop = static_cast<QDropEvent*>(e);
        const std::optional<DropRefusal> refusal = judgeDrop(
            qobject_cast<QWidget*>(receiver), {drop->mimeData(), drop->position().toPoint(), drop->source(),
                                               drop->dropAction(), type == QEvent::DragEnter});
        if (!refusal) {
            // A box whose judge minds the place takes the drop here.
            if (receiver == m_over) m_over = nullptr;
            return false;
        }
        drop->setDropAction(Qt::IgnoreAction);
        drop->ignore();
        if (type == QEvent::Drop) {
            // A drop that the box gets all the same is refused whole.
            m_over = nullptr;
            say(*refusal);
        } else {
            m_over = qobject_cast<QWidget*>(receiver);
            m_refusal = *refusal;
        }
        return true;
    }

  private:
    void onWindow(QWindow* window, QEvent* e) {
        switch (e->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // The window hands the drag on after this: a refusing box left behind lets go of it;
            // over the box, its message names the drop where the drag is now.
            if (!m_over) break;
            auto* move = static_cast<QDropEvent*>(e);
            const QPoint global = window->mapToGlobal(move->position().toPoint());
            if (!under(m_over, global)) {
                m_over = nullptr;
                break;
            }
            const QPoint at = m_over->mapFromGlobal(global);
            if (auto refusal =
                    judgeDrop(m_over, {move->mimeData(), at, move->source(), move->dropAction(), false}))
                m_refusal = *refusal;
            break;
        }
        case QEvent::DragLeave:
        case QEvent::Drop:
            // The drag has ended, or left the window. Over a refusing box, the drag's own release
            // comes next when its button was released there; not after Escape.
            if (m_over) ended();
            m_over = nullptr;
            break;
        case QEvent::MouseButtonRelease:
            if (m_ended) m_releaseSeen = true;
            break;
        default:
            break;
        }
    }
    // The drag ended over the box that refuses it. A drag that ends posts the button's release to
    // the window at once: once what was posted after it has run, that release has come, or the
    // drag ended with Escape.
    void ended() {
        m_ended = m_over;
        m_endedRefusal = m_refusal;
        m_releaseSeen = false;
        const int drag = ++m_drags;
        afterWhatIsPosted(this, [this, drag] {
            if (drag != m_drags || !m_ended) return;
            if (m_releaseSeen) say(m_endedRefusal);
            m_ended = nullptr;
        });
    }
    static bool isTextViewport(QObject* object) {
        auto* widget = qobject_cast<QWidget*>(object);
        auto* area = widget ? qobject_cast<QAbstractScrollArea*>(widget->parentWidget()) : nullptr;
        return area && area->viewport() == widget &&
               (qobject_cast<QPlainTextEdit*>(area) || qobject_cast<QTextEdit*>(area));
    }
    void watchDrags(const QPointer<QWidget>& box) {
        if (!box) return;
        for (QDrag* drag : box->findChildren<QDrag*>(Qt::FindDirectChildrenOnly)) {
            if (drag->property(kWatched).toBool()) continue;
            drag->setProperty(kWatched, true);
            connect(drag, &QObject::destroyed, this, [this, box] { letGo(box); });
        }
    }
    // The drag from `box` has ended: once its button is up, the box is told so.
    void letGo(const QPointer<QWidget>& box) {
        auto release = [box] {
            if (!box) return;
            const QPoint global = QCursor::pos();
            QMouseEvent up(QEvent::MouseButtonRelease, box->mapFromGlobal(global), global, Qt::NoButton,
                           Qt::NoButton, QGuiApplication::keyboardModifiers());
            QCoreApplication::sendEvent(box, &up);
        };
        if (QGuiApplication::mouseButtons() == Qt::NoButton)
            release();
        else
            WhenThePointerIsFree(this, release);
    }
    static constexpr const char* kWatched = "orvaneDragWatched";
    // Whether the point `global`, on the screen, lies on `box`.
    static bool under(const QWidget* box, QPoint global) {
        return box->isVisible() && box->rect().contains(box->mapFromGlobal(global));
    }
    void say(const DropRefusal& refusal) {
        WhenThePointerIsFree(this, [refusal] { guarded([&] { MsgBox(refusal.message, refusal.style); }); });
    }

    QPointer<QWidget> m_over; // the box under a drag that it refuses
    DropRefusal m_refusal;
    QPointer<QWidget> m_ended; // the refusing box a drag ended over, until its release comes
    DropRefusal m_endedRefusal;
    bool m_releaseSeen = false;
    int m_drags = 0; // drags that ended over a refusing box
};
} // namespace

void JudgeDrops(QWidget* box, DropJudge judge, DropPlace place) {
    GuardDrops();
    if (JudgeHolder* holder = holderOf(box)) {
        holder->judge = std::move(judge);
        holder->place = place;
    } else {
        new JudgeHolder(box, std::move(judge), place);
    }
}

void GuardDrops() {
    static QPointer<DropGuard> guard;
    if (guard || !qApp) return;
    guard = new DropGuard(qApp);
    qApp->installEventFilter(guard);
}

void WhenThePointerIsFree(QObject* context, std::function<void()> run) {
    // The release must reach the window before anything of the program's runs.
    afterWhatIsPosted(context, [context, run] {
        if (QGuiApplication::mouseButtons() == Qt::NoButton) {
            run();
            return;
        }
        QTimer::singleShot(50, context, [context, run] { WhenThePointerIsFree(context, run); });
    });
}
