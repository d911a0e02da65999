#pragma once

#include "app/model/model.h"

#include <QTimer>
#include <QWidget>
#include <span>
#include <vector>

namespace vs {

// Panels of text, time and date along the bottom of a window; the clock is read anew as each minute turns.
class StatusBarControl : public QWidget {
    Q_OBJECT
public:
    StatusBarControl(std::span<const Panel> panels, QWidget *parent);
    int panelCount() const { return int(m_panels.size()); }
    QString panelText(int i) const;
    // Where a panel lies: the last takes what is left, and none is narrower than its least width.
    QRect panelRect(int i) const;
    // Re-reads the clock and re-arms the timer for the next minute.
    void refresh();
    int msUntilRefresh() const { return m_timer.remainingTime(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    std::span<const Panel> m_panels;
    std::vector<QString> m_texts;
    QTimer m_timer;
};

} // namespace vs
