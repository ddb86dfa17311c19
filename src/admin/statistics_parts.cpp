#include "admin/statistics_parts.h"

#include "shared/window_parts.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>

QDateEdit* NewRangeDatePicker(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* p = new QDateEdit(parent);
    p->setObjectName(name);
    p->setCalendarPopup(true);
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy"))) format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    p->setDisplayFormat(format);
    p->setGeometry(geometry);
    return p;
}

QLineEdit* NewFigureBox(QWidget* parent, const QString& name, const QRect& geometry) {
    QLineEdit* box = NewShownBox(parent, name, geometry);
    box->setCursor(Qt::ArrowCursor);
    box->setAlignment(Qt::AlignRight);
    return box;
}
