#pragma once
// The birth-date picker of the patient window. A patient's birth date may be unknown: the picker
// then shows "no date" and gives the empty text. Birth dates are kept as ISO text (YYYY-MM-DD).
#include "shared/date_picker.h"

// The date a stored birth-date text names, or an invalid date when it names none.
QDate BirthDateOfText(const QString& text);
// A stored birth date as the user reads it; a text that names no date is shown as it stands.
QString ShowBirthDate(const QString& text);

class BirthDatePicker : public DatePicker {
    Q_OBJECT
  public:
    explicit BirthDatePicker(QWidget* parent = nullptr);
};
