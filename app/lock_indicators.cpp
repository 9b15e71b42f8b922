/*
 * Three status-bar labels whose enabled state mirrors Caps, Num and Scroll Lock. An
 * application-wide event filter calls refresh again when a lock key is released or the application
 * is activated. The labels are children of the bar, and this object is too, through the
 * QObject(&bar) base.
 */
#include "lock_indicators.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>

#include "lock_keys.h"

LockIndicators::LockIndicators(QStatusBar& bar) : QObject(&bar)
{
    const char* texts[] = {"CAP", "NUM", "SCRL"};
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        m_panes[i] = new QLabel(QString::fromLatin1(texts[i]), &bar);
        m_panes[i]->setAlignment(Qt::AlignCenter);
        // Every pane gets the width of the widest text, "SCRL", plus 12 pixels, so the three panes
        // match.
        m_panes[i]->setMinimumWidth(m_panes[i]->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 12);
        m_panes[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bar.addPermanentWidget(m_panes[i]);
    }
    refresh();
    qApp->installEventFilter(this);
}

void LockIndicators::refresh()
{
    // When the system cannot say, all three keys count as off, so every pane is greyed.
    const LockKeys keys = queryLockKeys().value_or(LockKeys{});
    const bool on[] = {keys.caps, keys.num, keys.scroll};
    for (std::size_t i = 0; i < m_panes.size(); ++i)
        m_panes[i]->setEnabled(on[i]);
}

bool LockIndicators::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock)
            refresh();
    } else if (event->type() == QEvent::ApplicationActivate) {
        refresh();
    }
    // The base filter's result is returned, so the watched events still reach their targets.
    return QObject::eventFilter(watched, event);
}
