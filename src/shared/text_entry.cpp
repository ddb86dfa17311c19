#include "shared/text_entry.h"

#include "platform/forms/handler.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/send_keys.h"
#include "shared/text_compare.h"
#include "shared/text_drops.h"
#include "shared/whole_texts.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPersistentModelIndex>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeView>
#include <QValidator>
#include <QWheelEvent>
#include <algorithm>
#include <memory>
#include <optional>

void EnterToTab(int KeyAscii, QWidget* box) {
    if (KeyAscii == 13) SendKeys(QStringLiteral("{TAB}"), box);
}

QString TooLongMessage(int limit) {
    return QStringLiteral("Input text too long. The maximum bytes is %1.").arg(limit);
}

void InputLengthLimit(int& KeyAscii, QWidget* box, int length, int limit, EnterAtLimit enter) {
    if (KeyAscii == 8) return;
    bool refuse;
    if (KeyAscii == 13)
        refuse = enter == EnterAtLimit::TabUpToLimit ? length > limit : length >= limit;
    else
        refuse = length >= limit;
    if (refuse) {
        KeyAscii = 0;
        // A message opened while a mouse button is held would keep the button's release from the
        // box that was pressed, which would then scroll and select on by itself.
        if (QGuiApplication::mouseButtons() == Qt::NoButton)
            MsgBox(TooLongMessage(limit), vbInformation);
        else
            WhenThePointerIsFree(
                box, [limit] { guarded([limit] { MsgBox(TooLongMessage(limit), vbInformation); }); });
        return;
    }
    EnterToTab(KeyAscii, box);
}

namespace {
// The limit of one box: refuses an input that takes the box beyond `limit` characters and shows
// the message once the input has been undone. A drop that the limit would refuse is refused while
// the drag passes over the box (JudgeDrops); one that the box takes all the same and the limit
// then refuses, on `dropTarget` (the widget that takes the box's drops), is answered as not taken.
class LengthLimit : public QObject {
  public:
    LengthLimit(QWidget* box, QWidget* dropTarget, int limit, const QString& message)
        : QObject(box), m_limit(limit), m_message(message.isEmpty() ? TooLongMessage(limit) : message) {
        dropTarget->installEventFilter(this);
        JudgeDrops(box, [this](const QString& held, const QString& after) -> std::optional<DropRefusal> {
            if (!refuses(after.size(), held.size(), true)) return std::nullopt;
            return DropRefusal{m_message, vbInformation};
        });
    }

    // True when `text` is input (not shown from code) that takes the box beyond the limit from
    // `before` characters: shortening a stored text that is already too long stays possible.
    bool refuses(qsizetype length, qsizetype before, bool input) const {
        return input && length > m_limit && length > before;
    }
    void refused() {
        ++m_refusals;
        // The message waits until the box has finished undoing the input, and while a mouse button
        // is held (a drag's too) until it is up.
        if (m_pending) return;
        m_pending = true;
        auto say = [this] {
            m_pending = false;
            guarded([this] { MsgBox(m_message, vbInformation); });
        };
        if (m_dropping || QGuiApplication::mouseButtons() != Qt::NoButton)
            WhenThePointerIsFree(this, say);
        else
            QMetaObject::invokeMethod(this, say, Qt::QueuedConnection);
    }

  protected:
    // The box takes a drop, and answers it as taken, before it hands the text to the limit. A drag
    // source reads a drop taken as a move as leave to delete the dragged text, so a refused drop
    // is answered as not taken and with no action: the text stays where it came from.
    bool eventFilter(QObject* target, QEvent* e) override {
        if (e->type() != QEvent::Drop || m_dropping) return false;
        const int refusals = m_refusals;
        {
            const QScopedValueRollback dropping(m_dropping, true);
            QCoreApplication::sendEvent(target, e);
        }
        if (m_refusals != refusals) {
            auto* drop = static_cast<QDropEvent*>(e);
            drop->setDropAction(Qt::IgnoreAction);
            drop->ignore();
        }
        return true;
    }

  private:
    int m_limit;
    QString m_message;
    bool m_pending = false;
    int m_refusals = 0;
    bool m_dropping = false;
};

// A line box holds its limit through a validator: the box itself undoes an edit the validator
// refuses, whatever way it came. Text set from code leaves no undo step behind, which tells it
// from input; it is never refused.
class LengthValidator : public QValidator {
  public:
    LengthValidator(QLineEdit* box, LengthLimit* limit)
        : QValidator(limit), m_box(box), m_limit(limit), m_inner(box->validator()),
          m_accepted(box->text().size()) {
        connect(box, &QLineEdit::textChanged, this, [this] { m_accepted = m_box->text().size(); });
    }
    State validate(QString& text, int& pos) const override {
        if (m_limit->refuses(text.size(), m_accepted, m_box->isUndoAvailable())) {
            m_limit->refused();
            return Invalid;
        }
        return m_inner ? m_inner->validate(text, pos) : Acceptable;
    }
    void fixup(QString& text) const override {
        if (m_inner) m_inner->fixup(text);
    }

  private:
    QLineEdit* m_box;
    LengthLimit* m_limit;
    QPointer<const QValidator> m_inner;
    qsizetype m_accepted;
};

// A multi-line box: a change the user made (the document has an undo step for it) that takes the
// text beyond the limit is undone at once, before the box reports the change.
void limitDocument(QAbstractScrollArea* box, QTextDocument* doc, int limit, const QString& message) {
    auto* l = new LengthLimit(box, box->viewport(), limit, message);
    auto accepted = std::make_shared<QString>(doc->toPlainText());
    auto busy = std::make_shared<bool>(false);
    QObject::connect(doc, &QTextDocument::contentsChange, l, [l, doc, accepted, busy] {
        if (*busy) return;
        const QString now = doc->toPlainText();
        if (!l->refuses(now.size(), accepted->size(), doc->isUndoAvailable())) {
            *accepted = now;
            return;
        }
        *busy = true;
        doc->undo();
        // Typed characters share one undo step; whatever of them the undo took too comes back.
        const QString back = doc->toPlainText();
        if (back != *accepted) {
            qsizetype head = 0, tail = 0;
            while (head < back.size() && head < accepted->size() && back[head] == accepted->at(head))
                ++head;
            while (tail < back.size() - head && tail < accepted->size() - head &&
                   back[back.size() - 1 - tail] == accepted->at(accepted->size() - 1 - tail))
                ++tail;
            QTextCursor c(doc);
            c.setPosition(int(head));
            c.setPosition(int(back.size() - tail), QTextCursor::KeepAnchor);
            c.insertText(accepted->mid(head, accepted->size() - head - tail));
        }
        *busy = false;
        l->refused();
    });
}
} // namespace

void LimitLength(QLineEdit* box, int limit, const QString& message) {
    box->setValidator(new LengthValidator(box, new LengthLimit(box, box, limit, message)));
}

void LimitLength(QPlainTextEdit* box, int limit, const QString& message) {
    limitDocument(box, box->document(), limit, message);
}

void LimitLength(QTextEdit* box, int limit, const QString& message) {
    limitDocument(box, box->document(), limit, message);
}

QString NameCapitalise(const QString& text) {
    if (text.isEmpty()) return text;
    return text.left(1).toUpper() + text.mid(1);
}

bool IsNumber(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

bool RequireNumber(const QString& text) {
    if (IsNumber(text)) return true;
    MsgBox(kInputNumberMessage, vbInformation);
    return false;
}

namespace {
// The first item from row `from` down that begins with the wanted text; -1 when none does.
int firstBeginning(const QStringList& items, const FoldedPrefix& wanted, int from) {
    for (int row = from; row < int(items.size()); ++row)
        if (wanted.begins(items[row])) return row;
    return -1;
}
} // namespace

int TypeAheadMatch(const QStringList& items, const QString& text) {
    if (text.isEmpty()) return -1;
    return firstBeginning(items, FoldedPrefix(text), 0);
}

namespace {
// The texts of a list's items as the search goes through them: those the list was filled with, or
// else taken out of it at the first search; kept with the list until its items change, together
// with the last text searched and the row it found.
class ListTexts : public QObject {
  public:
    static ListTexts& of(QListWidget* list) {
        auto* kept = static_cast<ListTexts*>(list->findChild<QObject*>(Name, Qt::FindDirectChildrenOnly));
        return kept ? *kept : *new ListTexts(list);
    }
    void keep(const QStringList& texts) { m_texts = texts; }

    int find(const QString& text) {
        const QStringList& items = texts();
        const FoldedPrefix wanted(text);
        // An item that begins with a text typed on from the last one begins with that one too:
        // the search goes on from its row, and where it found nothing there is nothing.
        int from = 0;
        if (m_last && wanted.folded().startsWith(m_last->folded)) {
            if (m_last->row < 0) return -1;
            from = m_last->row;
        }
        const int hit = firstBeginning(items, wanted, from);
        m_last = Search{wanted.folded(), hit};
        return hit;
    }

  private:
    static inline const QString Name = QStringLiteral("typeAheadTexts");
    explicit ListTexts(QListWidget* list) : QObject(list), m_list(list) {
        setObjectName(Name);
        QAbstractItemModel* model = list->model();
        auto stale = [this] {
            m_texts.reset();
            m_last.reset();
        };
        connect(model, &QAbstractItemModel::rowsInserted, this, stale);
        connect(model, &QAbstractItemModel::rowsRemoved, this, stale);
        connect(model, &QAbstractItemModel::rowsMoved, this, stale);
        connect(model, &QAbstractItemModel::modelReset, this, stale);
        connect(model, &QAbstractItemModel::layoutChanged, this, stale);
        connect(model, &QAbstractItemModel::dataChanged, this, stale);
    }

    const QStringList& texts() {
        if (!m_texts) {
            QStringList texts;
            texts.reserve(m_list->count());
            for (int i = 0; i < m_list->count(); ++i)
                texts << m_list->item(i)->text();
            m_texts = std::move(texts);
        }
        return *m_texts;
    }

    struct Search {
        QString folded;
        int row;
    };
    QListWidget* m_list;
    std::optional<QStringList> m_texts;
    std::optional<Search> m_last;
};
} // namespace

void TypeAheadSearch(QListWidget* list, const QString& text) {
    if (text.isEmpty()) return;
    const int hit = ListTexts::of(list).find(text);
    if (hit < 0) return;
    list->setCurrentRow(hit);
    list->scrollToItem(list->item(hit));
}

void FillSearchedList(QListWidget* list, const QStringList& texts) {
    list->addItems(texts);
    // A list that sorts what it is given no longer holds the texts in their order.
    if (!list->isSortingEnabled() && list->count() == texts.size()) ListTexts::of(list).keep(texts);
}

namespace {
// The items of a drop-down list, searched for the beginning its type-ahead asks for (match with
// Qt::MatchStartsWith) by FoldedPrefix, from the row it starts at, wrapping where it is asked to.
class FoldedSearchModel : public QStandardItemModel {
  public:
    using QStandardItemModel::QStandardItemModel;
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override {
        if ((flags & Qt::MatchTypeMask) != Qt::MatchStartsWith ||
            (flags & (Qt::MatchCaseSensitive | Qt::MatchRecursive)) || !start.isValid())
            return QStandardItemModel::match(start, role, value, hits, flags);
        const FoldedPrefix wanted(value.toString());
        const QModelIndex parent = start.parent();
        const int rows = rowCount(parent);
        QModelIndexList found;
        for (int k = 0; k < rows && (hits < 0 || found.size() < hits); ++k) {
            const int row = start.row() + k;
            if (row >= rows && !(flags & Qt::MatchWrap)) break;
            const QModelIndex item = index(row % rows, start.column(), parent);
            if (wanted.begins(item.data(role).toString())) found << item;
        }
        return found;
    }
};
} // namespace

namespace {
// The keys of a drop-down list, kept in one place so that its rules cannot work against each other.
//
// Type-ahead: a blank typed within the keyboard input interval goes on with the typed text, as
// letters do, where Qt would open the list; a blank typed later still opens it.
//
// A list that acts only on a choice holds two items: the chosen one, which is the list's current
// item (chosen by the user, or set by the program: everything the window reads of the list is
// this one), and a candidate, which the user moved to in the closed list and which the list shows
// in its place until the user chooses it or the list loses the focus. Nothing but a choice makes
// the candidate current, so no window can act on an item that was only moved to.
class ListKeys : public QObject {
  public:
    static ListKeys& of(QComboBox* combo) {
        auto* kept = combo->findChild<ListKeys*>(Name, Qt::FindDirectChildrenOnly);
        return kept ? *kept : *new ListKeys(combo);
    }
    static const ListKeys* find(const QComboBox* combo) {
        return combo->findChild<const ListKeys*>(Name, Qt::FindDirectChildrenOnly);
    }

    void runOnChoice(std::function<void()> chosen) {
        const bool first = !m_chosen;
        m_chosen = std::move(chosen);
        if (!first) return;
        QAbstractItemView* view = m_combo->view();
        view->installEventFilter(this);
        // The drop-down window: the list opens on the candidate.
        view->window()->installEventFilter(this);
        // Only the open list emits this (the closed list's keys never reach the combo box's own
        // handling): a click or Enter on one of its items, which is then current, even when it was
        // current before and a candidate showed.
        connect(m_combo, &QComboBox::activated, this, [this] {
            showChosen();
            choose();
        });
        // A choice, or an item set by the program (loading or filling the list), leaves no
        // candidate.
        connect(m_combo, &QComboBox::currentIndexChanged, this, [this] { showChosen(); });
    }

    // The row the list shows: the candidate, else the chosen row.
    int shown() const { return candidate() >= 0 ? candidate() : m_combo->currentIndex(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // The combo box being destroyed is no longer one, while its parts still get events.
        if (!qobject_cast<QComboBox*>(parent())) return false;
        if (watched != m_combo) return m_chosen && openListEvent(watched, e);
        switch (e->type()) {
        case QEvent::KeyPress:
            return keyPress(static_cast<QKeyEvent*>(e));
        case QEvent::ShortcutOverride:
            // A shortcut acts on the window and its chosen items: the list shows the one it acts on.
            if (m_chosen && leavesTheList(static_cast<QKeyEvent*>(e))) showChosen();
            return false;
        case QEvent::Wheel:
            return m_chosen && wheel(static_cast<QWheelEvent*>(e));
        case QEvent::InputMethod: {
            auto* im = static_cast<QInputMethodEvent*>(e);
            if (!m_chosen || m_combo->view()->isVisible() || im->commitString().isEmpty()) return false;
            typeAhead(im->commitString());
            e->accept();
            return true;
        }
        case QEvent::FocusOut:
            // Its own drop-down window takes the focus from the list while it is open, and nothing
            // else does without leaving it.
            if (m_chosen && QApplication::activePopupWidget() != m_combo->view()->window()) showChosen();
            return false;
        case QEvent::Hide:
            if (m_chosen) showChosen();
            return false;
        case QEvent::Paint:
            return m_chosen && paintCandidate();
        default:
            return false;
        }
    }

  private:
    static inline const QString Name = QStringLiteral("listKeys");
    explicit ListKeys(QComboBox* combo) : QObject(combo), m_combo(combo) {
        setObjectName(Name);
        combo->installEventFilter(this);
    }

    int candidate() const {
        return m_candidate.isValid() && m_candidate.model() == m_combo->model() ? m_candidate.row() : -1;
    }
    QModelIndex indexAt(int row) const {
        return m_combo->model()->index(row, m_combo->modelColumn(), m_combo->rootModelIndex());
    }
    void setCandidate(int row) {
        m_candidate =
            row == m_combo->currentIndex() ? QPersistentModelIndex() : QPersistentModelIndex(indexAt(row));
        m_combo->update();
    }
    void showChosen() {
        if (!m_candidate.isValid()) return;
        m_candidate = QPersistentModelIndex();
        m_combo->update();
    }
    void choose() {
        const int row = shown();
        m_candidate = QPersistentModelIndex();
        if (row != m_combo->currentIndex()) m_combo->setCurrentIndex(row);
        m_combo->update();
        // The choice may close the window, and this with it.
        const std::function<void()> chosen = m_chosen;
        chosen();
    }

    // Letters that make a text: printable, without Ctrl, Alt or Meta.
    static bool typed(const QKeyEvent* k) {
        const QString text = k->text();
        return !text.isEmpty() && text.at(0).isPrint() &&
               !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    }
    static bool modifierOnly(int key) {
        return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
               key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
    }
    static bool leavesTheList(const QKeyEvent* k) {
        const int key = k->key();
        if (modifierOnly(key)) return false;
        const auto mods = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (mods == Qt::AltModifier && (key == Qt::Key_Up || key == Qt::Key_Down)) return false;
        return mods || (key >= Qt::Key_F1 && key <= Qt::Key_F35 && key != Qt::Key_F4);
    }

    bool keyPress(QKeyEvent* k) {
        const int key = k->key();
        if (modifierOnly(key)) return false;
        const bool letter = typed(k);
        const bool typing =
            letter && m_lastTyped.isValid() && m_lastTyped.elapsed() < QApplication::keyboardInputInterval();
        if (letter)
            m_lastTyped.start();
        else
            m_lastTyped.invalidate();
        const bool blankGoesOn = key == Qt::Key_Space && typing;
        if (!m_chosen) {
            if (!blankGoesOn) return false;
            // The combo box's own search, as for a letter; only the key's name made it open the list.
            QKeyEvent blank(QEvent::KeyPress, Qt::Key_unknown, k->modifiers(), k->text());
            static_cast<QObject*>(m_combo)->event(&blank);
            return true;
        }
        if (m_combo->view()->isVisible()) return false;
        const bool ctrl = k->modifiers() & Qt::ControlModifier;
        const bool alt = k->modifiers() & Qt::AltModifier;
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // With nothing to choose, Enter goes on to the window.
            if (shown() < 0) return false;
            choose();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (ctrl || (alt && key == Qt::Key_Down)) return false;
            step(key == Qt::Key_Up ? -1 : 1, shown());
            return true;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            step(key == Qt::Key_PageUp ? -1 : 1, shown());
            return true;
        case Qt::Key_Home:
            step(1, -1);
            return true;
        case Qt::Key_End:
            step(-1, m_combo->count());
            return true;
        case Qt::Key_Space:
            if (!blankGoesOn) return false;
            typeAhead(k->text());
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
        case Qt::Key_F4:
            return false;
        default:
            // Whatever text the combo box would search for moves, like a letter; the rest (a
            // control character) finds nothing.
            if (k->text().isEmpty()) return false;
            if (letter || (!ctrl && k->text().at(0).isPrint())) typeAhead(k->text());
            return true;
        }
    }

    // To the next enabled item from `from` in `direction`, as the combo box's own keys go.
    void step(int direction, int from) {
        const int rows = m_combo->count();
        for (int row = from + direction; row >= 0 && row < rows; row += direction)
            if (indexAt(row).flags() & Qt::ItemIsEnabled) {
                if (row != shown()) setCandidate(row);
                return;
            }
    }

    // The list's own search, which goes on with a text typed within the interval.
    void typeAhead(const QString& text) {
        QAbstractItemView* view = m_combo->view();
        const int from = shown();
        view->setCurrentIndex(indexAt(from));
        view->keyboardSearch(text);
        const int row = view->currentIndex().row();
        if (row >= 0 && row != from) setCandidate(row);
    }

    bool wheel(QWheelEvent* e) {
        if (m_combo->view()->isVisible() ||
            !m_combo->style()->styleHint(QStyle::SH_ComboBox_AllowWheelScrolling, nullptr, m_combo))
            return false;
        // A candidate shows only in a list that has the focus, so that leaving it shows the chosen
        // item again: the wheel gives the list the focus (as its focus policy asks), and over a
        // list that cannot take it (its window not active) moves nothing.
        if (!m_combo->hasFocus() && (m_combo->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
            m_combo->setFocus(Qt::MouseFocusReason);
        const int delta = e->angleDelta().y();
        if (delta != 0 && m_combo->hasFocus()) step(delta > 0 ? -1 : 1, shown());
        e->accept();
        return true;
    }

    // The open list: it opens on the candidate; F4 and Alt+Up/Down close it on the item they
    // leave, which is no choice; a click or Enter on an item chooses it (activated).
    bool openListEvent(QObject* watched, QEvent* e) {
        QAbstractItemView* view = m_combo->view();
        if (watched == view->window() && e->type() == QEvent::Show) {
            if (candidate() >= 0)
                view->selectionModel()->setCurrentIndex(indexAt(candidate()),
                                                        QItemSelectionModel::ClearAndSelect);
            return false;
        }
        if (watched != view || (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride))
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        const auto mods = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const bool closes = (k->key() == Qt::Key_F4 && !mods) ||
                            ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && mods == Qt::AltModifier);
        if (!closes) return false;
        const int row = view->currentIndex().row();
        m_combo->hidePopup();
        if (row >= 0) setCandidate(row);
        e->accept();
        return true;
    }

    // The closed list shows its candidate, drawn as the combo box draws its current item.
    bool paintCandidate() {
        const int row = candidate();
        if (row < 0 || row == m_combo->currentIndex()) return false;
        // A list that draws its item itself draws what ShownText gives.
        if (dynamic_cast<TailColumnCombo*>(m_combo)) return false;
        QStylePainter painter(m_combo);
        painter.setPen(m_combo->palette().color(QPalette::Text));
        QStyleOptionComboBox opt;
        StyleOption::of(m_combo, &opt);
        opt.currentText = m_combo->itemText(row);
        opt.currentIcon = m_combo->itemIcon(row);
        painter.drawComplexControl(QStyle::CC_ComboBox, opt);
        painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
        return true;
    }
    // The combo box's own style option, as its paint event takes it.
    struct StyleOption : QComboBox {
        static void of(const QComboBox* combo, QStyleOptionComboBox* opt) {
            (combo->*(&StyleOption::initStyleOption))(opt);
        }
    };

    QComboBox* m_combo;
    std::function<void()> m_chosen;
    QPersistentModelIndex m_candidate;
    QElapsedTimer m_lastTyped;
};
} // namespace

void FoldedTypeAhead(QComboBox* combo) {
    combo->setModel(new FoldedSearchModel(combo));
    ListKeys::of(combo);
}

void RunOnChoice(QComboBox* combo, std::function<void()> chosen) {
    ListKeys::of(combo).runOnChoice(std::move(chosen));
}

int ShownIndex(const QComboBox* combo) {
    const ListKeys* keys = ListKeys::find(combo);
    return keys ? keys->shown() : combo->currentIndex();
}

QString ShownText(const QComboBox* combo) {
    const int row = ShownIndex(combo);
    return row == combo->currentIndex() ? combo->currentText() : combo->itemText(row);
}

namespace {
// The item shown after `index` in a list or tree, the first after the last.
QModelIndex shownAfter(const QAbstractItemView* view, const QModelIndex& index) {
    const QAbstractItemModel* model = view->model();
    const QModelIndex root = view->rootIndex();
    if (const auto* tree = qobject_cast<const QTreeView*>(view)) {
        const QModelIndex below = tree->indexBelow(index);
        return below.isValid() ? below : model->index(0, index.column(), root);
    }
    const auto* list = qobject_cast<const QListView*>(view);
    const int rows = model->rowCount(root);
    for (int row = index.row() + 1;; ++row) {
        if (row >= rows) row = 0;
        if (!list || !list->isRowHidden(row) || row == index.row())
            return model->index(row, index.column(), root);
    }
}
} // namespace

void FoldedKeyboardSearch(QAbstractItemView* view, TypedLetters& typed, const QString& search) {
    const QAbstractItemModel* model = view->model();
    const QModelIndex root = view->rootIndex();
    if (!model || model->rowCount(root) == 0 || model->columnCount(root) == 0) return;
    const QModelIndex current = view->currentIndex();
    const bool goesOn = typed.last.isValid() && typed.last.elapsed() <= QApplication::keyboardInputInterval();
    typed.last.start();
    // A new text is looked for from the item after the current one; a text typed on from the
    // current one.
    bool skip = false;
    if (search.isEmpty() || !goesOn) {
        typed.text = search;
        skip = current.isValid();
    } else {
        typed.text += search;
    }
    // One letter typed again and again moves on from the current item; a tree then looks for that
    // letter, a list for the letters.
    const bool sameKey = typed.text.size() > 1 && typed.text.count(typed.text.back()) == typed.text.size();
    const bool tree = qobject_cast<const QTreeView*>(view);
    const FoldedPrefix wanted(sameKey && tree ? typed.text.right(1) : typed.text);
    const QModelIndex start = current.isValid() ? current : model->index(0, 0, root);
    QModelIndex at = skip || sameKey ? shownAfter(view, start) : start;
    const QModelIndex first = at;
    do {
        if ((model->flags(at) & Qt::ItemIsEnabled) && wanted.begins(at.data(Qt::DisplayRole).toString())) {
            view->setCurrentIndex(at);
            return;
        }
        at = shownAfter(view, at);
    } while (at != first && at.isValid());
}

QString PaddedListItem(const QString& firstName, const QString& lastName, const QString& birthDate,
                       const QString& caseId) {
    const qsizetype k = 27 - firstName.size() - lastName.size();
    // Built in one piece: a select bar holds one item per case.
    QString item;
    item.reserve(firstName.size() + lastName.size() + std::max<qsizetype>(k, 0) + birthDate.size() + 60 +
                 caseId.size());
    static const QString blanks(57, QLatin1Char(' '));
    item.append(firstName).append(QLatin1Char('.')).append(lastName);
    if (k > 1) item.append(QStringView(blanks).left(k));
    item.append(QLatin1Char('(')).append(birthDate).append(QLatin1Char(')'));
    item.append(blanks).append(caseId);
    return item;
}

QString CaseIdOfItem(const QString& item) {
    return item.right(CaseIdLength);
}

QString Salutation(const QString& sex) {
    return sex == QLatin1String("Male") ? QStringLiteral("Mr ") : QStringLiteral("Ms ");
}

void ShowStars(QLineEdit* box) {
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
}
