#pragma once
// The date box of every window: a date typed from the keyboard in the form the box shows (the
// locale's short date with a four-digit year), in digits in the order the locale writes a date
// (15/04/1976, 04/15/1976 or 15.04.1976 as the locale has it), or in the ISO form 1976-04-15,
// taken on Enter, Tab or leaving the box; or picked from the calendar that F4, Alt+Down or the
// button opens. A text that names no date ("31 Feb 1980", "abc") is refused with a message and
// the box keeps its previous date; dropped text that would leave the box naming no date is refused
// while the drag passes and stays where it was dragged from. Up and Down step by a day.
//
// A box made with NoDate::Allowed may hold no date (an unknown birth date): it then shows
// "no date", the first typed character starts a date, and Delete or Backspace over the whole
// text returns it to "no date".
//
//   auto* from = new DatePicker(parent);               // always holds a date
//   auto* birth = new DatePicker(parent, DatePicker::NoDate::Allowed);
//   birth->showStored(row.birthDate);                  // ISO text from a table, not a user change
//   ... birth->commitTyped() before reading, birth->isoText() / date()
#include <QDate>
#include <QLineEdit>

class QCalendarWidget;
class QFrame;
class QLocale;

// A typed date in the shown form of `locale` (day and month with or without a leading zero, the
// month's short or long name), in digits in the locale's order with a four-digit year, or in the
// ISO form; an invalid date when the text names none. Digits are read in the locale's order only:
// 03/04/1976 is the 3rd of April where the day comes first and the 4th of March where the month
// does.
QDate ParseTypedDate(const QString& text, const QLocale& locale);

class DatePicker : public QLineEdit {
    Q_OBJECT
  public:
    enum class NoDate { Refused, Allowed };
    explicit DatePicker(QWidget* parent = nullptr, NoDate noDate = NoDate::Refused);

    static inline const QString NoDateText = QStringLiteral("no date");

    // The date held; invalid for "no date".
    QDate date() const { return m_date; }
    bool hasDate() const { return m_date.isValid(); }
    // Sets the date as the user would (a change by the user); an invalid date is "no date" where
    // allowed and is ignored otherwise. A date outside the range is ignored.
    void setDate(const QDate& date);
    // Back to "no date", where allowed.
    void clearDate();
    QDate minimumDate() const { return m_min; }
    QDate maximumDate() const { return m_max; }
    void setDateRange(const QDate& min, const QDate& max);

    // Shows a stored date (ISO text) without counting it as a change by the user; a text that names
    // no date in the range shows "no date" (or leaves the date where "no date" is refused) and
    // returns false.
    bool showStored(const QString& isoText);
    // The date held as ISO text; empty for "no date".
    QString isoText() const;
    // True once the user has typed, picked, stepped or cleared a date.
    bool userChanged() const { return m_userChanged; }

    // Takes what was typed and not yet taken. False when the text names no date: the message has
    // been shown and the previous date is back in the box.
    bool commitTyped();

    void showCalendar();
    QCalendarWidget* calendar() const { return m_calendar; }

  signals:
    void dateChanged(const QDate& date);

  protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

  private:
    QString shownText() const;
    void showDate();
    void take(const QDate& date, bool byUser);
    void refuse(const QString& typed, const QString& why);
    void sayRefused(const QString& typed, const QString& why);
    static QString refusedText(const QString& typed, const QString& why);
    // Why the box refuses `typed` (simplified, not empty); empty when `date`, set to the date it
    // names, is one the box takes.
    QString refusal(const QString& typed, QDate& date) const;
    bool typedPending() const { return text() != shownText(); }

    NoDate m_noDate;
    QDate m_date;
    QDate m_min{1800, 1, 1};
    QDate m_max{9999, 12, 31};
    bool m_userChanged = false;
    bool m_refusing = false;
    QFrame* m_popup = nullptr;
    QCalendarWidget* m_calendar = nullptr;
};

// A date box that always holds a date, named `name`, at `geometry`.
DatePicker* NewDatePicker(QWidget* parent, const QString& name, const QRect& geometry);
// Where a range of visits starts until the user picks another day.
inline const QDate kRangeStartDate(2005, 8, 16);
