#include "shared/text_entry.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/send_keys.h"

#include <QLineEdit>
#include <QListWidget>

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

int TypeAheadMatch(const QStringList& items, const QString& text) {
    if (text.isEmpty()) return -1;
    const QString wanted = text.toLower();
    for (int i = 0; i < items.size(); ++i)
        if (items[i].left(int(text.size())).toLower() == wanted) return i;
    return -1;
}

void TypeAheadSearch(QListWidget* list, const QString& text) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    const int hit = TypeAheadMatch(items, text);
    if (hit < 0) return;
    list->setCurrentRow(hit);
    list->scrollToItem(list->item(hit));
}

QString PaddedListItem(const QString& firstName, const QString& lastName, const QString& birthDate,
                       const QString& caseId) {
    const int k = 27 - int(firstName.size()) - int(lastName.size());
    const QString blanks = k > 1 ? QString(k, QLatin1Char(' ')) : QString();
    return firstName + QLatin1Char('.') + lastName + blanks + QLatin1Char('(') + birthDate +
           QLatin1Char(')') + QString(57, QLatin1Char(' ')) + caseId;
}

QString CaseIdOfItem(const QString& item) {
    return item.right(6);
}

QString Salutation(const QString& sex) {
    return sex == QLatin1String("Male") ? QStringLiteral("Mr ") : QStringLiteral("Ms ");
}

void ShowStars(QLineEdit* box) {
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
}
