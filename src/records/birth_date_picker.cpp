#include "records/birth_date_picker.h"

#include "platform/system/system.h"
#include "shared/common.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLocale>

namespace {
// The earliest day the picker holds stands for "no date"; real dates come after it.
const QDate kNoDate(1800, 1, 1);

// The format of ShowDate: the locale's short date with a four-digit year.
QString shortDateFormat() {
    QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy"))) format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}
} // namespace

QDate BirthDateOfText(const QString& text) {
    return QDate::fromString(text.trimmed(), Qt::ISODate);
}

QString ShowBirthDate(const QString& text) {
    const QDate d = BirthDateOfText(text);
    return d.isValid() ? ShowDate(d) : text;
}

BirthDatePicker::BirthDatePicker(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(shortDateFormat());
    setCalendarPopup(true);
    setMinimumDate(kNoDate);
    setSpecialValueText(NoDateText);
    setToolTip(QStringLiteral("Delete: no date"));
    m_quiet = true;
    setDate(kNoDate);
    m_quiet = false;
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (!m_quiet) m_userChanged = true;
    });
    calendarWidget()->installEventFilter(this);
}

bool BirthDatePicker::showStored(const QString& text) {
    const QDate d = BirthDateOfText(text);
    const bool shown = d.isValid() && d > noDate() && d <= maximumDate();
    m_quiet = true;
    setDate(shown ? d : noDate());
    m_quiet = false;
    return shown;
}

bool BirthDatePicker::hasDate() const {
    return date() != noDate();
}

QString BirthDatePicker::isoText() const {
    return hasDate() ? date().toString(Qt::ISODate) : QString();
}

void BirthDatePicker::clearDate() {
    setDate(noDate());
}

void BirthDatePicker::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Delete) {
        clearDate();
        m_userChanged = true;
        e->accept();
        return;
    }
    QDateEdit::keyPressEvent(e);
}

void BirthDatePicker::stepBy(int steps) {
    // Stepping from "no date" starts at today rather than at the first day the picker holds.
    if (!hasDate()) {
        setDate(sys().now().date());
        return;
    }
    QDateEdit::stepBy(steps);
}

bool BirthDatePicker::eventFilter(QObject* watched, QEvent* event) {
    // The calendar of a picker without a date opens on the current month.
    if (watched == calendarWidget() && event->type() == QEvent::Show && !hasDate()) {
        const QDate today = sys().now().date();
        calendarWidget()->setCurrentPage(today.year(), today.month());
    }
    return QDateEdit::eventFilter(watched, event);
}
