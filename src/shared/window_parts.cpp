/*
 * Makes captions and read-only boxes at given places; the parent widget owns and deletes them.
 */
#include "shared/window_parts.h"

#include "shared/whole_texts.h"

#include <QLabel>
#include <QLineEdit>

QLabel* NewLabel(QWidget* parent, const QString& text, const QRect& geometry, const QString& name) {
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty()) l->setObjectName(name);
    l->setGeometry(geometry);
    return l;
}

QLineEdit* NewShownBox(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
    e->setGeometry(geometry);
    // Attached before any text is set, so the first text also shows from its start.
    ShowFromStart(e);
    return e;
}

ShownTextBox::ShownTextBox(QWidget* parent, const QString& name, const QRect& geometry)
    : QPlainTextEdit(parent) {
    setObjectName(name);
    setReadOnly(true);
    setFocusPolicy(Qt::ClickFocus);
    setGeometry(geometry);
}

void ShownTextBox::setText(const QString& text) {
    // Compared with the text as given, since the document turns CR LF into its own line breaks.
    if (text == m_text) return;
    m_text = text;
    setPlainText(text);
}
