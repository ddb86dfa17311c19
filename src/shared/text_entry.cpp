#include "shared/text_entry.h"

#include "platform/forms/handler.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/send_keys.h"
#include "shared/text_compare.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeView>
#include <QValidator>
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
        MsgBox(TooLongMessage(limit), vbInformation);
        KeyAscii = 0;
        return;
    }
    EnterToTab(KeyAscii, box);
}

namespace {
// The limit of one box: refuses an input that takes the box beyond `limit` characters and shows
// the message once the input has been undone. A drop onto `dropTarget` (the widget that takes the
// box's drops) that the limit refuses is answered as not taken.
class LengthLimit : public QObject {
  public:
    LengthLimit(QWidget* box, QWidget* dropTarget, int limit, const QString& message)
        : QObject(box), m_limit(limit), m_message(message.isEmpty() ? TooLongMessage(limit) : message) {
        dropTarget->installEventFilter(this);
    }

    int limit() const { return m_limit; }
    // True when `text` is input (not shown from code) that takes the box beyond the limit from
    // `before` characters: shortening a stored text that is already too long stays possible.
    bool refuses(qsizetype length, qsizetype before, bool input) const {
        return input && length > m_limit && length > before;
    }
    void refused() {
        ++m_refusals;
        // The message waits until the box has finished undoing the input.
        if (m_pending) return;
        m_pending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_pending = false;
                guarded([this] { MsgBox(m_message, vbInformation); });
            },
            Qt::QueuedConnection);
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

void FoldedTypeAhead(QComboBox* combo) {
    combo->setModel(new FoldedSearchModel(combo));
}

namespace {
class ChoiceOnly : public QObject {
  public:
    ChoiceOnly(QComboBox* combo, std::function<void()> chosen)
        : QObject(combo), m_combo(combo), m_chosen(std::move(chosen)) {
        combo->installEventFilter(this);
        connect(combo, &QComboBox::activated, this, [this] {
            if (m_moving) return;
            m_moved.reset();
            m_chosen();
        });
    }

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key != Qt::Key_Return && key != Qt::Key_Enter) return move(e);
            // With nothing to choose, Enter goes on to the window as before.
            if (m_combo->currentIndex() < 0) return false;
            m_moved.reset();
            m_chosen();
            return true;
        }
        case QEvent::Wheel:
        case QEvent::InputMethod:
            return move(e);
        case QEvent::FocusOut:
            if (static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) giveWay();
            return false;
        default:
            return false;
        }
    }

  private:
    struct Item {
        int index;
        QString text;
        bool shown(const QComboBox* c) const {
            return c->currentIndex() == index && c->currentText() == text;
        }
    };
    Item current() const { return {m_combo->currentIndex(), m_combo->currentText()}; }

    // The list handles the event itself; what it emits meanwhile is no choice. An event it leaves
    // (a key it has no use for) goes on to the window as before.
    bool move(QEvent* e) {
        const Item before = current();
        {
            const QScopedValueRollback moving(m_moving, true);
            static_cast<QObject*>(m_combo)->event(e);
        }
        if (!before.shown(m_combo)) {
            if (!m_moved) m_moved.emplace(before, current());
            m_moved->second = current();
        }
        return e->isAccepted();
    }

    // Back to the item shown before the moves, unless the list has changed since.
    void giveWay() {
        if (!m_moved) return;
        const auto [from, to] = *m_moved;
        m_moved.reset();
        if (!to.shown(m_combo) || from.index >= m_combo->count() ||
            (from.index >= 0 && m_combo->itemText(from.index) != from.text))
            return;
        const QScopedValueRollback moving(m_moving, true);
        m_combo->setCurrentIndex(from.index);
    }

    QComboBox* m_combo;
    std::function<void()> m_chosen;
    bool m_moving = false;
    std::optional<std::pair<Item, Item>> m_moved; // from the item shown before, to the item moved to
};
} // namespace

void RunOnChoice(QComboBox* combo, std::function<void()> chosen) {
    new ChoiceOnly(combo, std::move(chosen));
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
