#include "tabcontrol.h"

#include "app/accessibility/accessibility.h"
#include "app/accessibility/atspiguard.h"
#include "app/engine/focusring.h"

#include <QAccessible>
#include <QEvent>
#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>

namespace vs {

namespace {
// Every tab the same height, whatever the style would make it; the row is shared out by expanding.
class FixedHeightTabBar : public QTabBar {
public:
    FixedHeightTabBar(int height, QWidget *parent) : QTabBar(parent), m_height(height) {
        setExpanding(true);
        setDrawBase(false);
        setUsesScrollButtons(false);
    }

protected:
    QSize tabSizeHint(int index) const override {
        QSize s = QTabBar::tabSizeHint(index);
        s.setHeight(m_height);
        s.setWidth(std::max(1, parentWidget()->width() / std::max(1, count())));
        return s;
    }
    QSize minimumTabSizeHint(int) const override { return {1, m_height}; }
    // The keyboard's place is the current tab, marked as every other control is.
    void paintEvent(QPaintEvent *event) override {
        QTabBar::paintEvent(event);
        if (!hasFocus() || currentIndex() < 0)
            return;
        QPainter p(this);
        const QColor face = palette().color(QPalette::Button);
        drawFocusRing(p, tabRect(currentIndex()).adjusted(2, 2, -2, -1), face, face);
    }

private:
    int m_height;
};
} // namespace

TabControl::TabControl(std::span<const char *const> tabs, int tabHeight, QWidget *parent)
    : QWidget(parent), m_bar(new FixedHeightTabBar(tabHeight, this)), m_tabHeight(tabHeight) {
    m_bar->setObjectName(QStringLiteral("tabs"));
    for (const char *tab : tabs) {
        m_bar->addTab(QString::fromLatin1(tab));
        auto *page = new QWidget(this);
        page->setAutoFillBackground(true);
        page->setVisible(false);
        m_pages.push_back(page);
    }
    setFocusPolicy(Qt::TabFocus);
    setFocusProxy(m_bar);
    m_bar->installEventFilter(this);
    connect(m_bar, &QTabBar::currentChanged, this, &TabControl::showPage);
    showPage(m_bar->currentIndex());
}

int TabControl::currentIndex() const { return m_bar->currentIndex(); }
void TabControl::setCurrentIndex(int index) { m_bar->setCurrentIndex(index); }

QPoint TabControl::pageOrigin() const { return {FrameWidth, m_tabHeight + FrameWidth}; }

void TabControl::showPage(int index) {
    // A hidden page takes its controls out of sight, out of reach of the mouse and out of the Tab chain.
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (int(i) != index)
            m_pages[i]->setVisible(false);
    if (index >= 0 && size_t(index) < m_pages.size()) {
        m_pages[size_t(index)]->setVisible(true);
        accessibility::sayVisible(m_pages[size_t(index)]);
    }
}

bool TabControl::eventFilter(QObject *watched, QEvent *event) {
    // The strip taking the focus is the selected tab taking it, as when the arrows move it on.
    // Said after Qt has said the strip itself took it, so the tab is what a screen reader keeps.
    if (watched == m_bar && event->type() == QEvent::FocusIn && QAccessible::isActive())
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!m_bar->hasFocus())
                    return;
                QAccessibleEvent focus(m_bar, QAccessible::Focus);
                focus.setChild(m_bar->currentIndex());
                QAccessible::updateAccessibility(&focus);
            },
            Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void TabControl::resizeEvent(QResizeEvent *) {
    m_bar->setGeometry(0, 0, width(), m_tabHeight);
    const QPoint origin = pageOrigin();
    for (QWidget *page : m_pages)
        page->setGeometry(origin.x(), origin.y(), width() - 2 * FrameWidth,
                          height() - origin.y() - FrameWidth);
}

void TabControl::paintEvent(QPaintEvent *) {
    QStylePainter p(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = rect().adjusted(0, m_tabHeight - 1, 0, 0);
    frame.shape = QTabBar::RoundedNorth;
    frame.tabBarSize = m_bar->size();
    p.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
}

Container::Area TabControl::areaFor(const ControlRecord &child) {
    if (child.page < 0 || child.page >= count())
        return {};
    return {page(child.page), pageOrigin()};
}

} // namespace vs
