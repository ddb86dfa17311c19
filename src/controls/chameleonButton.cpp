#include "controls/chameleonButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

chameleonButton::chameleonButton(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

void chameleonButton::setCaption(const QString& caption) {
    m_caption = caption;
    update();
}

void chameleonButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QStyleOptionButton opt;
    opt.initFrom(this);
    opt.text = QString(m_caption).remove(QLatin1Char('&'));
    if (m_down) opt.state |= QStyle::State_Sunken;
    style()->drawControl(QStyle::CE_PushButton, &opt, &p, this);
}

void chameleonButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        m_down = true;
        update();
    }
}

void chameleonButton::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !m_down) return;
    m_down = false;
    update();
    if (rect().contains(e->position().toPoint())) emit Click();
}

void chameleonButton::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat()) {
        m_down = true;
        update();
        return;
    }
    QWidget::keyPressEvent(e);
}

void chameleonButton::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat() && m_down) {
        m_down = false;
        update();
        emit Click();
        return;
    }
    QWidget::keyReleaseEvent(e);
}

chameleonButton* NewButton(QWidget* parent, const QString& name, const QString& caption, int left, int top,
                           int width, int height) {
    auto* b = new chameleonButton(parent);
    b->setObjectName(name);
    b->setCaption(caption);
    b->setGeometry(qRound(left / 15.0), qRound(top / 15.0), qRound(width / 15.0), qRound(height / 15.0));
    return b;
}
