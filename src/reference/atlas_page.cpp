/*
 * Makes the parts of the tabbed reference windows and fits their texts into the space they have.
 * Places are given in twips and turned into pixels when a control is created; TabRect also takes
 * off the tab strip, which lies outside the page. KeepTextsApart works on the pixels of finished
 * labels, so it comes last, once their text, width and font are set. The labels take their font
 * from the frame made by NewTextFrame, which is why the frame comes first.
 */
#include "reference/atlas_page.h"

#include "platform/forms/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <algorithm>

namespace {
// The height of the tab strip in the layouts' coordinates.
constexpr int kTabStripTwips = 420;

// A tab bar that wraps its captions. tabSizeHint measures the text and paintEvent draws it with
// the same wrapping and mnemonic flags; if they differed, a caption could outgrow its tab.
class WrappingTabBar : public QTabBar {
  public:
    explicit WrappingTabBar(QWidget* parent) : QTabBar(parent) {
        // The widths come from tabSizeHint alone: tabs are not stretched, no scroll buttons appear
        // and no caption is shortened to an ellipsis.
        setExpanding(false);
        setUsesScrollButtons(false);
        setElideMode(Qt::ElideNone);
    }

  protected:
    QSize tabSizeHint(int index) const override {
        const QWidget* tabs = parentWidget();
        // Equal shares of the control's width: 713 pixels and 3 tabs give 709 / 3 = 236 each. The
        // 12 taken off for the text below are the 6 pixels that paintEvent leaves free on each
        // side.
        const int width = tabs && count() > 0 ? (tabs->width() - 4) / count() : QTabBar::tabSizeHint(index).width();
        const QRect text = fontMetrics().boundingRect(QRect(0, 0, std::max(width - 12, 10), 200),
                                                      Qt::TextWordWrap | Qt::TextShowMnemonic, tabText(index));
        return {width, std::max(twipsToPx(520), text.height() + 10)};
    }
    // With the minimum equal to the hint, the bar cannot squeeze a tab below the width its caption
    // was wrapped for.
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        for (int i = 0; i < count(); ++i) {
            QStyleOptionTab option;
            initStyleOption(&option, i);
            const QString text = option.text;
            // The caption is taken out of the option and drawn separately below, where it can
            // wrap; the style draws the tab's shape only.
            option.text.clear();
            p.drawControl(QStyle::CE_TabBarTabShape, option);
            p.setPen(palette().color(isTabEnabled(i) ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
            p.drawText(option.rect.adjusted(6, 2, -6, 0), Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                       text);
            if (i == currentIndex() && hasFocus()) {
                QStyleOptionFocusRect focus;
                focus.initFrom(this);
                focus.rect = option.rect.adjusted(4, 4, -4, -3);
                p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
            }
        }
    }
};
} // namespace

AtlasTabs::AtlasTabs(QWidget* parent, const QString& name, const QRect& geometry) : QTabWidget(parent) {
    setObjectName(name);
    // QTabWidget needs its tab bar set before the first page is added, so this belongs in the
    // constructor.
    setTabBar(new WrappingTabBar(this));
    setGeometry(geometry);
}

QWidget* NewTabPage(QTabWidget* tabs, const QString& caption) {
    auto* page = new QWidget(tabs);
    tabs->addTab(page, caption);
    return page;
}

QRect TabRect(double left, double top, double width, double height) {
    // A top of 660 becomes 240 on the page; a top inside the strip, such as 300, becomes 0 and not
    // negative.
    return twipsRect(left, std::max(0.0, top - kTabStripTwips), width, height);
}

QGroupBox* NewTextFrame(QWidget* page, const QString& name, const QRect& geometry) {
    auto* frame = new QGroupBox(page);
    frame->setObjectName(name);
    frame->setGeometry(geometry);
    // The texts are set in the windows' 8.25-point font, so that the longest tab fits its frame.
    QFont font = frame->font();
    font.setPointSizeF(8.25);
    frame->setFont(font);
    return frame;
}

QLabel* NewDisplayImage(QWidget* page, const QString& name, const QRect& geometry) {
    auto* image = new QLabel(page);
    image->setObjectName(name);
    image->setGeometry(geometry);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return image;
}

QLabel* NewFrameLabel(QWidget* frame, const QString& name, const QString& text, int left, int top, int width,
                      int height) {
    auto* label = new QLabel(text, frame);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(twipsRect(left, top, width, height));
    return label;
}

void KeepTextsApart(std::vector<FrameText> texts) {
    // The vector is the function's own copy, so sorting leaves the caller's order alone. Labels at
    // the same height keep the order they were given in.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const FrameText& a, const FrameText& b) { return a.label->y() < b.label->y(); });
    int freeFrom = 0;
    for (FrameText& t : texts) {
        QLabel* l = t.label;
        // A label grows to fit its wrapped text but never shrinks below its laid-out height.
        const int needed = std::max(l->height(), l->heightForWidth(l->width()));
        // A label at y 20 that needs 45 pixels sets freeFrom to 20 + 45 + 2 = 67; the next one,
        // laid out at 60, then moves down by 7. A label already below freeFrom stays where it is.
        const int down = std::max(0, freeFrom - l->y());
        l->setGeometry(l->x(), l->y() + down, l->width(), needed);
        for (QWidget* w : t.beside) w->move(w->x(), w->y() + down);
        freeFrom = l->y() + needed + 2;
    }
    // Texts that would run out of the bottom of the frame move up into the space above the first.
    if (texts.empty()) return;
    const QWidget* frame = texts.front().label->parentWidget();
    const int overflow = freeFrom - (frame->height() - 6);
    // The first text goes no higher than y 14. In a frame 400 high, freeFrom 410 overflows by 16:
    // a first label at 40 lets all texts move up the full 16, one at 24 only 10.
    const int up = std::min(overflow, texts.front().label->y() - 14);
    if (up <= 0) return;
    for (FrameText& t : texts) {
        t.label->move(t.label->x(), t.label->y() - up);
        for (QWidget* w : t.beside) w->move(w->x(), w->y() - up);
    }
}
