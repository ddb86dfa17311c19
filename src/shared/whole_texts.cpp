#include "shared/whole_texts.h"

#include "shared/text_entry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHelpEvent>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolTip>
#include <algorithm>
#include <vector>

namespace {
// Room an item or a box needs besides its text: frame, margins, focus rectangle.
constexpr int kTextMargin = 12;

// The widest of the longest texts (by characters): measuring every item of a long list would cost
// more than it tells.
template <class TextAt> int widestText(const QFontMetrics& fm, int count, TextAt textAt) {
    constexpr int kMeasured = 48;
    std::vector<std::pair<qsizetype, int>> lengths;
    lengths.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        lengths.emplace_back(textAt(i).size(), i);
    const size_t take = std::min(lengths.size(), size_t(kMeasured));
    std::partial_sort(lengths.begin(), lengths.begin() + std::ptrdiff_t(take), lengths.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    int widest = 0;
    for (size_t i = 0; i < take; ++i)
        widest = std::max(widest, fm.horizontalAdvance(textAt(lengths[i].second)));
    return widest;
}

// The width a grid's column needs for its widest text, margins included: the texts measured in the
// grid's font (the longest of them, widestText), a cell with a font of its own (a bold title) in
// that font.
int widestCell(const QTableView* grid, int column) {
    const QAbstractItemModel* model = grid->model();
    const int rows = model->rowCount();
    int widest = widestText(grid->fontMetrics(), rows,
                            [model, column](int r) { return model->index(r, column).data().toString(); });
    for (int r = 0; r < rows; ++r) {
        const QModelIndex cell = model->index(r, column);
        if (const QVariant font = cell.data(Qt::FontRole); font.isValid())
            widest =
                std::max(widest, QFontMetrics(font.value<QFont>()).horizontalAdvance(cell.data().toString()));
    }
    return widest > 0 ? widest + kTextMargin : 0;
}

class WholeTextTips : public QObject {
  public:
    explicit WholeTextTips(QAbstractItemView* view) : QObject(view), m_view(view) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return false;
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = m_view->indexAt(help->pos());
        if (!index.isValid() || index.data(Qt::ToolTipRole).isValid()) return false;
        const QString text = index.data(Qt::DisplayRole).toString();
        const QRect rect = m_view->visualRect(index);
        QFont font = m_view->font();
        if (const QVariant f = index.data(Qt::FontRole); f.isValid()) font = f.value<QFont>();
        const int needed = QFontMetrics(font).horizontalAdvance(text) + kTextMargin;
        const bool cut =
            needed > rect.width() || rect.right() > m_view->viewport()->width() || rect.left() < 0;
        if (cut && !text.isEmpty())
            QToolTip::showText(help->globalPos(), text, m_view->viewport(), rect);
        else
            QToolTip::hideText();
        return true;
    }

  private:
    QAbstractItemView* m_view;
};

void updateTip(QLineEdit* box) {
    const int room = box->contentsRect().width() - kTextMargin;
    box->setToolTip(box->fontMetrics().horizontalAdvance(box->text()) > room ? box->text() : QString());
}

// Outside the user's typing the cursor stands before the first character, so the box shows the
// beginning of its text.
class FromStart : public QObject {
  public:
    explicit FromStart(QLineEdit* box) : QObject(box) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A box that has the focus when its window is destroyed loses it while it is being torn
        // down, when it is no longer a line box.
        if (event->type() != QEvent::FocusOut) return false;
        if (auto* box = qobject_cast<QLineEdit*>(watched)) box->setCursorPosition(0);
        return false;
    }
};
} // namespace

void ShowFromStart(QLineEdit* box) {
    box->installEventFilter(new FromStart(box));
    // Text written by the program, also the same text again, which leaves the cursor at its end.
    QObject::connect(box, &QLineEdit::cursorPositionChanged, box, [box](int, int now) {
        if (now != 0 && !box->hasFocus()) box->setCursorPosition(0);
    });
    QObject::connect(box, &QLineEdit::textChanged, box, [box] {
        if (!box->hasFocus()) box->setCursorPosition(0);
        updateTip(box);
    });
}

void ShowWholeTextTips(QAbstractItemView* view) {
    view->viewport()->installEventFilter(new WholeTextTips(view));
}

void FitPopupToItems(QComboBox* combo, const QStringList& texts) {
    QAbstractItemView* view = combo->view();
    const int widest = widestText(view->fontMetrics(), int(texts.size()),
                                  [&texts](int i) -> const QString& { return texts[i]; });
    const int scroll = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    view->setTextElideMode(Qt::ElideNone);
    // Wider than the screen, the list scrolls sideways.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setMinimumWidth(std::max(combo->width(), widest + kTextMargin + scroll));
    if (!combo->property("wholeTextTips").toBool()) {
        combo->setProperty("wholeTextTips", true);
        ShowWholeTextTips(view);
        // The chosen item, cut in the box, shows whole as the box's tool tip.
        QObject::connect(combo, &QComboBox::currentTextChanged, combo, [combo](const QString& text) {
            const int room = combo->width() - combo->height() - kTextMargin;
            combo->setToolTip(combo->fontMetrics().horizontalAdvance(text) > room ? text : QString());
        });
    }
}

void FitColumnsToTexts(QTableWidget* grid) {
    const int columns = grid->columnCount();
    std::vector<int> given(static_cast<size_t>(columns)), wanted(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        given[size_t(c)] = grid->columnWidth(c);
        wanted[size_t(c)] = std::max(given[size_t(c)], widestCell(grid, c));
    }
    // A column grows only as far as the others stay in view; a text still cut shows as a tool tip.
    const int room = grid->maximumViewportSize().width();
    int total = 0, growth = 0;
    for (int c = 0; c < columns; ++c) {
        total += wanted[size_t(c)];
        growth += wanted[size_t(c)] - given[size_t(c)];
    }
    const int excess = std::min(total - room, growth);
    for (int c = 0; c < columns; ++c) {
        int width = wanted[size_t(c)];
        if (excess > 0 && growth > 0) {
            const int grown = width - given[size_t(c)];
            width -= int((qint64(excess) * grown + growth - 1) / growth);
        }
        grid->setColumnWidth(c, std::max(width, given[size_t(c)]));
    }
}

QString FitWithTail(const QString& item, int tailLength, const QFontMetrics& fm, int width) {
    if (item.size() <= tailLength || fm.horizontalAdvance(item) <= width) return item;
    const QString tail = item.right(tailLength);
    QString head = item.left(item.size() - tailLength);
    while (head.endsWith(QLatin1Char(' ')))
        head.chop(1);
    const int blank = std::max(1, fm.horizontalAdvance(QLatin1Char(' ')));
    const int tailWidth = fm.horizontalAdvance(tail);
    const int headRoom = width - tailWidth - 2 * blank;
    // Short of room, the padding inside the text goes first, then its end.
    if (fm.horizontalAdvance(head) > headRoom)
        head = fm.elidedText(head.simplified(), Qt::ElideRight, std::max(headRoom, 0));
    qsizetype blanks = std::max(2, (width - tailWidth - fm.horizontalAdvance(head)) / blank);
    QString shown = head + QString(blanks, QLatin1Char(' ')) + tail;
    // Widths of whole texts need not add up exactly.
    while (blanks > 2 && fm.horizontalAdvance(shown) > width) {
        shown.remove(head.size(), 1);
        --blanks;
    }
    return shown;
}

namespace {
// The drop-down list's items, each fitted to its row.
class TailColumnDelegate : public QStyledItemDelegate {
  public:
    TailColumnDelegate(QObject* parent, int tailLength)
        : QStyledItemDelegate(parent), m_tailLength(tailLength) {}

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QWidget* w = option->widget;
        const QStyle* style = w ? w->style() : QApplication::style();
        const int margin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1);
        const int width = style->subElementRect(QStyle::SE_ItemViewItemText, option, w).width() - margin;
        option->text = FitWithTail(option->text, m_tailLength, option->fontMetrics, width);
    }

  private:
    int m_tailLength;
};
} // namespace

TailColumnCombo::TailColumnCombo(QWidget* parent, int tailLength)
    : QComboBox(parent), m_tailLength(tailLength) {
    setItemDelegate(new TailColumnDelegate(this, tailLength));
}

int TailColumnCombo::labelWidth() const {
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // The label is drawn one pixel inside the edit field on each side.
    return style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this).width() - 2;
}

QString TailColumnCombo::shownText() const {
    return FitWithTail(ShownText(this), m_tailLength, fontMetrics(), labelWidth());
}

void TailColumnCombo::showPopup() {
    if (const QScreen* s = screen()) {
        // The list lies in a framed drop-down window.
        const auto* popup = qobject_cast<const QFrame*>(view()->window());
        const int frame = popup && popup != window() ? 2 * popup->frameWidth() : 0;
        view()->setMinimumWidth(std::min(view()->minimumWidth(), s->availableGeometry().width() - frame));
    }
    QComboBox::showPopup();
}

void TailColumnCombo::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.currentText = shownText();
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

void FitColumnToWidest(QTableView* grid, int column, int width) {
    grid->setColumnWidth(column, std::max(width, widestCell(grid, column)));
}
