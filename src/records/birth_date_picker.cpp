/*
 * Reads stored ISO birth dates, formats them for display, and limits the range of a picker that
 * also accepts no date.
 */
#include "records/birth_date_picker.h"

#include "shared/common.h"

// Blanks around the date are ignored.
QDate BirthDateOfText(const QString& text) {
    return QDate::fromString(text.trimmed(), Qt::ISODate);
}

QString ShowBirthDate(const QString& text) {
    const QDate d = BirthDateOfText(text);
    return d.isValid() ? ShowDate(d) : text;
}

BirthDatePicker::BirthDatePicker(QWidget* parent) : DatePicker(parent, NoDate::Allowed) {
    // Birth dates after the first day the old picker held.
    setDateRange(QDate(1800, 1, 2), QDate(9999, 12, 31));
    setToolTip(QStringLiteral("Type the birth date; Delete: no date"));
}
