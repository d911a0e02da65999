#pragma once

#include "app/model/controlkit.h"

#include <QTabBar>
#include <QWidget>
#include <span>
#include <vector>

namespace vs {

// Tabs along the top edge, one row, dividing the width between them; one page shows at a time.
// Pages cover the control below the strip, and their controls are placed from the control's own corner.
class TabControl : public QWidget, public Container {
    Q_OBJECT
public:
    TabControl(std::span<const char *const> tabs, int tabHeight, QWidget *parent);
    QTabBar *tabBar() const { return m_bar; }
    int count() const { return int(m_pages.size()); }
    int currentIndex() const;
    void setCurrentIndex(int index);
    QWidget *page(int index) const { return m_pages.at(size_t(index)); }
    // Where a page's top-left lies in the control's coordinates.
    QPoint pageOrigin() const;
    // A row on a page goes onto that page, placed from the control's own corner.
    Area areaFor(const ControlRecord &child) override;

protected:
    void resizeEvent(QResizeEvent *) override;
    void paintEvent(QPaintEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static constexpr int FrameWidth = 2;
    void showPage(int index);
    QTabBar *m_bar;
    int m_tabHeight;
    std::vector<QWidget *> m_pages;
};

} // namespace vs
