#include "admin/statistics_parts.h"

#include "shared/date_picker.h"
#include "shared/window_parts.h"

#include <QLineEdit>

DatePicker* NewRangeDatePicker(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* p = new DatePicker(parent);
    p->setObjectName(name);
    p->setGeometry(geometry);
    return p;
}

QLineEdit* NewFigureBox(QWidget* parent, const QString& name, const QRect& geometry) {
    QLineEdit* box = NewShownBox(parent, name, geometry);
    box->setCursor(Qt::ArrowCursor);
    box->setAlignment(Qt::AlignRight);
    return box;
}
