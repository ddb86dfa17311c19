#pragma once
// The birth-date picker of the patient window. A patient's birth date may be unknown: the picker
// then shows "no date" and gives the empty text. Birth dates are kept as ISO text (YYYY-MM-DD).
#include <QDateEdit>

// The date a stored birth-date text names, or an invalid date when it names none.
QDate BirthDateOfText(const QString& text);
// A stored birth date as the user reads it; a text that names no date is shown as it stands.
QString ShowBirthDate(const QString& text);

class BirthDatePicker : public QDateEdit {
    Q_OBJECT
  public:
    explicit BirthDatePicker(QWidget* parent = nullptr);

    static inline const QString NoDateText = QStringLiteral("no date");

    // Shows a stored birth date; a text the picker cannot show (empty, not a date, out of its
    // range) leaves it at "no date" and returns false. Not a change by the user.
    bool showStored(const QString& text);
    bool hasDate() const;
    // The picked date as ISO text; empty for "no date".
    QString isoText() const;
    // Back to "no date" (the Delete key does it too).
    void clearDate();
    // True once the user has picked a date or cleared it.
    bool userChanged() const { return m_userChanged; }

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void stepBy(int steps) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QDate noDate() const { return minimumDate(); }
    bool m_quiet = false;
    bool m_userChanged = false;
};
