#pragma once
// The CAP, NUM and SCRL panes of the status bar. Each shows its text while its
// lock key is on and greyed while it is off or the system does not say.

#include <array>

#include <QObject>

class QLabel;
class QStatusBar;

class LockIndicators final : public QObject {
public:
    // Adds the three panes to the right end of bar.
    explicit LockIndicators(QStatusBar& bar);

    // Asks the system for the lock keys again.
    void refresh();

protected:
    // Watches for lock key presses and window activation, when the state may change.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QLabel*, 3> m_panes{};
};
