#include "shared/date_picker.h"

#include "platform/forms/handler.h"
#include "platform/forms/msgbox.h"
#include "platform/system/system.h"
#include "shared/common.h"
#include "shared/text_drops.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// A date typed in digits in the order of the locale's short date, with a four-digit year: day
// and month of one or two digits, separated by the character the locale writes between them, or
// by "/", "." or "-" (the same each time) where the locale names the month. Blanks around the
// separators and a final "." pass, as some locales write them.
QDate numericDate(const QString& text, const QLocale& locale) {
    const QString format = ShortDateFormat(locale);
    QString order;           // 'd', 'M' and 'y' in the order the format writes them
    QChar separator;         // the first character written after the first field
    bool namesMonth = false; // "MMM" or more: the month's name
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        const bool field =
            !quoted && (c == QLatin1Char('d') || c == QLatin1Char('M') || c == QLatin1Char('y'));
        // Three or more d are the weekday's name, not the day.
        if (field && !(c == QLatin1Char('d') && run > 2) && !order.contains(c)) {
            order += c;
            if (c == QLatin1Char('M') && run > 2) namesMonth = true;
        } else if (order.size() == 1 && separator.isNull() && !c.isSpace()) {
            separator = c;
        }
        i += run;
    }
    if (order.size() != 3) return {};
    const QString separators = QStringLiteral("/.-");
    const QString between = !namesMonth && separators.contains(separator)
                                ? QStringLiteral("(%1)").arg(QRegularExpression::escape(QString(separator)))
                                : QStringLiteral("([./-])");
    QString pattern = QStringLiteral("^");
    for (qsizetype k = 0; k < order.size(); ++k) {
        if (k == 1) pattern += QStringLiteral("\\s*") + between + QStringLiteral("\\s*");
        if (k == 2) pattern += QStringLiteral("\\s*\\2\\s*");
        pattern +=
            order.at(k) == QLatin1Char('y') ? QStringLiteral("([0-9]{4})") : QStringLiteral("([0-9]{1,2})");
    }
    pattern += QStringLiteral("\\.?$");
    const QRegularExpressionMatch m = QRegularExpression(pattern).match(text);
    if (!m.hasMatch()) return {};
    // Captures: the first field, the separator, the second and the third field.
    const int number[3] = {m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt()};
    int day = 0, month = 0, year = 0;
    for (qsizetype k = 0; k < 3; ++k)
        (order.at(k) == QLatin1Char('d') ? day : order.at(k) == QLatin1Char('M') ? month : year) = number[k];
    return QDate(year, month, day);
}
} // namespace

QDate ParseTypedDate(const QString& text, const QLocale& locale) {
    const QString t = text.simplified();
    if (t.isEmpty()) return {};
    const QDate iso = QDate::fromString(t, Qt::ISODate);
    if (iso.isValid()) return iso;
    const QString shown = ShortDateFormat(locale);
    // "d" and "M" take one digit or two, so 4/3/1975 is read as well as 04/03/1975.
    QString loose = shown;
    static const QRegularExpression day(QStringLiteral("(?<!d)dd(?!d)"));
    static const QRegularExpression month(QStringLiteral("(?<!M)MM(?!M)"));
    loose.replace(day, QStringLiteral("d")).replace(month, QStringLiteral("M"));
    QStringList formats{shown, loose};
    if (loose.contains(QLatin1String("MMM")) && !loose.contains(QLatin1String("MMMM")))
        formats << QString(loose).replace(QLatin1String("MMM"), QLatin1String("MMMM"));
    for (const QString& f : formats) {
        const QDate d = locale.toDate(t, f);
        if (d.isValid()) return d;
    }
    return numericDate(t, locale);
}

DatePicker* NewDatePicker(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* p = new DatePicker(parent);
    p->setObjectName(name);
    p->setGeometry(geometry);
    return p;
}

namespace {
QIcon calendarIcon() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(70, 70, 80));
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(QRectF(1.5, 2.5, 13, 12));
    p.fillRect(QRectF(2, 3, 12, 3), QColor(180, 40, 40));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.fillRect(QRectF(3 + col * 3, 7.5 + row * 2.2, 1.6, 1.4), QColor(70, 70, 80));
    return QIcon(pm);
}

QDate today() {
    return sys().now().date();
}
} // namespace

DatePicker::DatePicker(QWidget* parent, NoDate noDate) : QLineEdit(parent), m_noDate(noDate) {
    if (noDate == NoDate::Refused) m_date = QDate(2000, 1, 1);
    QAction* open = addAction(calendarIcon(), QLineEdit::TrailingPosition);
    open->setToolTip(QStringLiteral("Calendar (F4)"));
    connect(open, &QAction::triggered, this, [this] { showCalendar(); });
    showDate();
    // Dropped text that would leave the box naming no date is refused while the drag passes, so it
    // stays where it was dragged from.
    JudgeDrops(
        this,
        [this](const QString& held, const QString& after) -> std::optional<DropRefusal> {
            const QString typed = after.simplified();
            if (after == held || typed.isEmpty()) return std::nullopt;
            QDate date;
            const QString why = refusal(typed, date);
            if (why.isEmpty()) return std::nullopt;
            return DropRefusal{refusedText(typed, why), vbExclamation};
        },
        DropPlace::Matters);
}

QString DatePicker::shownText() const {
    if (!hasDate()) return NoDateText;
    const QLocale locale;
    return locale.toString(m_date, ShortDateFormat(locale));
}

void DatePicker::showDate() {
    setText(shownText());
    setModified(false);
    setCursorPosition(0);
}

void DatePicker::take(const QDate& date, bool byUser) {
    const bool changed = date != m_date;
    m_date = date;
    if (byUser) m_userChanged = true;
    showDate();
    if (changed) emit dateChanged(m_date);
}

void DatePicker::setDate(const QDate& date) {
    if (!date.isValid()) {
        if (m_noDate == NoDate::Allowed) take(QDate(), true);
        return;
    }
    if (date < m_min || date > m_max) return;
    take(date, true);
}

void DatePicker::clearDate() {
    if (m_noDate == NoDate::Allowed) take(QDate(), true);
}

void DatePicker::setDateRange(const QDate& min, const QDate& max) {
    m_min = min;
    m_max = max;
    if (m_calendar) m_calendar->setDateRange(min, max);
}

bool DatePicker::showStored(const QString& isoText) {
    const QDate d = QDate::fromString(isoText.trimmed(), Qt::ISODate);
    const bool shown = d.isValid() && d >= m_min && d <= m_max;
    if (shown)
        take(d, false);
    else if (m_noDate == NoDate::Allowed)
        take(QDate(), false);
    return shown;
}

QString DatePicker::isoText() const {
    return hasDate() ? m_date.toString(Qt::ISODate) : QString();
}

void DatePicker::refuse(const QString& typed, const QString& why) {
    showDate();
    sayRefused(typed, why);
    selectAll();
}

QString DatePicker::refusedText(const QString& typed, const QString& why) {
    return QStringLiteral("\"%1\" %2").arg(typed, why);
}

void DatePicker::sayRefused(const QString& typed, const QString& why) {
    m_refusing = true;
    MsgBox(refusedText(typed, why), vbExclamation);
    m_refusing = false;
}

bool DatePicker::commitTyped() {
    if (!typedPending()) return true;
    const QString typed = text().simplified();
    if (typed.isEmpty() || (m_noDate == NoDate::Allowed && typed == NoDateText)) {
        // Nothing typed: "no date" where a box may hold none, else the date it held.
        if (m_noDate == NoDate::Allowed)
            take(QDate(), true);
        else
            showDate();
        return true;
    }
    QDate d;
    if (const QString why = refusal(typed, d); !why.isEmpty()) {
        refuse(typed, why);
        return false;
    }
    take(d, true);
    return true;
}

QString DatePicker::refusal(const QString& typed, QDate& date) const {
    date = ParseTypedDate(typed, QLocale());
    if (!date.isValid()) {
        const QLocale locale;
        const QDate example = today();
        return QStringLiteral("is not a date. Type a date such as %1 or %2.")
            .arg(locale.toString(example, ShortDateFormat(locale)), example.toString(Qt::ISODate));
    }
    if (date < m_min || date > m_max)
        return QStringLiteral("is outside the dates this box takes, %1 to %2.")
            .arg(m_min.toString(Qt::ISODate), m_max.toString(Qt::ISODate));
    return {};
}

bool DatePicker::event(QEvent* e) {
    // Tab takes the typed date before the focus moves on; a refused date keeps the focus here.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
        if (tab && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !commitTyped()) return true;
    }
    return QLineEdit::event(e);
}

void DatePicker::keyPressEvent(QKeyEvent* e) {
    const int key = e->key();
    const bool alt = e->modifiers() & Qt::AltModifier;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (commitTyped()) selectAll();
        e->accept();
        return;
    }
    if (key == Qt::Key_F4 || (alt && key == Qt::Key_Down)) {
        showCalendar();
        e->accept();
        return;
    }
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && !alt) {
        if (commitTyped()) {
            const QDate next = !hasDate() ? today() : m_date.addDays(key == Qt::Key_Up ? 1 : -1);
            if (next >= m_min && next <= m_max) take(next, true);
            selectAll();
        }
        e->accept();
        return;
    }
    if (m_noDate == NoDate::Allowed && (key == Qt::Key_Delete || key == Qt::Key_Backspace) &&
        (text() == NoDateText || (hasSelectedText() && selectedText() == text()))) {
        take(QDate(), true);
        selectAll();
        e->accept();
        return;
    }
    // In "no date" the first typed character starts the date.
    if (!hasDate() && text() == NoDateText && !e->text().isEmpty() && e->text().at(0).isPrint()) clear();
    QLineEdit::keyPressEvent(e);
}

void DatePicker::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // Reached otherwise than by the mouse, the whole date is selected, ready to be typed over.
    const auto reason = e->reason();
    if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason &&
        reason != Qt::ActiveWindowFocusReason)
        selectAll();
}

void DatePicker::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // A message box, another program or the calendar taking the focus is no leaving of the box,
    // nor is its window closing or hiding around it.
    const auto reason = e->reason();
    if (m_refusing || reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason || !isVisible())
        return;
    if (typedPending()) commitTyped();
}

void DatePicker::showCalendar() {
    if (!commitTyped()) return;
    if (!m_popup) {
        m_popup = new QFrame(this, Qt::Popup);
        m_popup->setFrameShape(QFrame::Box);
        m_calendar = new QCalendarWidget(m_popup);
        m_calendar->setObjectName(QStringLiteral("calendar"));
        m_calendar->setDateRange(m_min, m_max);
        m_calendar->setGridVisible(true);
        auto* layout = new QVBoxLayout(m_popup);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->addWidget(m_calendar);
        auto pick = [this](const QDate& d) {
            m_popup->hide();
            take(d, true);
            setFocus(Qt::PopupFocusReason);
            selectAll();
        };
        connect(m_calendar, &QCalendarWidget::clicked, this, pick);
        connect(m_calendar, &QCalendarWidget::activated, this, pick);
    }
    // The calendar of a box without a date opens on the current month.
    const QDate shown = hasDate() ? m_date : today();
    m_calendar->setSelectedDate(shown);
    m_calendar->setCurrentPage(shown.year(), shown.month());
    m_popup->adjustSize();
    QRect r(mapToGlobal(QPoint(0, height())), m_popup->sizeHint());
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        if (r.bottom() > area.bottom()) r.moveBottom(mapToGlobal(QPoint(0, 0)).y() - 1);
        if (r.right() > area.right()) r.moveRight(area.right());
        if (r.left() < area.left()) r.moveLeft(area.left());
        if (r.top() < area.top()) r.moveTop(area.top());
    }
    m_popup->setGeometry(r);
    m_popup->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}
