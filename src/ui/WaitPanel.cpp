/*
 * Shows a waiting text that gains a dot per tick, driven by a timer while the event loop runs, or
 * by pump() when a long step holds that loop. Both ways go through tick(), which restarts the
 * elapsed clock that pump() checks.
 */
#include "ui/WaitPanel.h"

#include <QLabel>
#include <QTimer>

#include "ui/Twips.h"

namespace ui {

WaitPanel::WaitPanel(const QString& text, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("framewait"));
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    m_label = new QLabel(text, this);
    m_label->setObjectName(QStringLiteral("lblwait"));
    m_label->setGeometry(px(990), px(570), px(1890), px(180));
    m_label->setMinimumWidth(px(2400));
    m_label->adjustSize();
    hide();
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("timerwait"));
    m_timer->setInterval(300);
    connect(m_timer, &QTimer::timeout, this, &WaitPanel::tick);
}

QString WaitPanel::nextText(const QString& text) {
    // "Wait....." strips to "Wait" and matches, so the sixth tick starts over.
    const QString bare = QString(text).remove(QLatin1Char('.'));
    if (text == bare + QStringLiteral(".....")) return bare;
    return text + QLatin1Char('.');
}

void WaitPanel::tick() {
    m_label->setText(nextText(m_label->text()));
    m_sinceTick.start();
}

void WaitPanel::pump() {
    if (!m_timer->isActive() || !m_sinceTick.isValid() || m_sinceTick.elapsed() < m_timer->interval()) return;
    tick();
    m_label->repaint();
}

bool WaitPanel::begin() {
    show();
    raise();
    m_timer->start();
    m_sinceTick.start();
    // A shown child stays invisible while its window is hidden; the timer runs even then, so end()
    // is still needed.
    if (!isVisible()) return false;
    repaint();
    return true;
}

void WaitPanel::end() {
    hide();
    m_timer->stop();
}

}  // namespace ui
