/*
 * A link widget shows its text in a child label and opens its address on a left press, on Enter or
 * Space, or through open(). Only the outer widget takes the focus, and the label draws the focus
 * ring for it. open() first emits GoToURL so that a receiver can cancel or change the address. It
 * then hands the address to the desktop's default handler under a busy pointer, and shows a
 * message box if that fails.
 */
#include "urllink.h"

#include "app/engine/focusring.h"
#include "app/model/binding.h"
#include "app/model/look.h"
#include "app/model/textmeasure.h"
#include "app/system/platform.h"
#include "app/system/pointer.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace vs {

namespace {

class LinkLabel : public QLabel {
public:
    LinkLabel(URLLink *link) : QLabel(link), m_link(link) {}

protected:
    // The link's focus mark, around its text.
    void paintEvent(QPaintEvent *event) override {
        QLabel::paintEvent(event);
        // The label itself never takes the focus, so it asks the outer widget, whose focus events
        // repaint the label.
        if (!m_link->hasFocus())
            return;
        QPainter p(this);
        const QColor behind = palette().color(QPalette::Window);
        drawFocusRing(p, rect(), behind, behind);
    }
    // A left press opens; any other press only puts back the pointer a slow opening left busy.
    void mousePressEvent(QMouseEvent *event) override {
        if (event->button() == Qt::LeftButton)
            m_link->open();
        else
            platform::setBusyPointer(false);
    }

private:
    URLLink *m_link;
};

} // namespace

URLLink::URLLink(QWidget *parent) : QWidget(parent), lblURL(new LinkLabel(this)) {
    resize(toPixels(4800), toPixels(3600));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, colourOf(MenuText, MenuText));
    p.setColor(QPalette::WindowText, colourOf(CaptionText, CaptionText));
    setPalette(p);
    setFont(fontOf(LCD(14.25)));
    setFocusPolicy(Qt::StrongFocus);
    lblURL->setObjectName(QStringLiteral("lblURL"));
    lblURL->setTextFormat(Qt::PlainText);
    lblURL->setAutoFillBackground(true);
    lblURL->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblURL->setFocusPolicy(Qt::NoFocus);
    lblURL->setCursor(Qt::PointingHandCursor);
    // Design values; initialisation replaces every one of them.
    lblURL->setText(QStringLiteral("Label1"));
    lblURL->setGeometry(toPixels(120), toPixels(120), toPixels(3375), toPixels(1455));
    lblURL->setToolTip(QStringLiteral("Click to visit the Universal Resource Locator"));
}

QString URLLink::Text() const { return lblURL->text(); }

void URLLink::setText(const QString &sText) {
    lblURL->setText(sText);
    const QSize measured = platform::measureText(sText, font());
    // The measured size is in twips and is divided down to pixels; the label moves to the corner,
    // which replaces its design geometry.
    lblURL->setGeometry(0, 0, measured.width() / TwipsPerPixel, measured.height() / TwipsPerPixel);
    // A screen reader names the link by its text and describes it by its address.
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
}

void URLLink::setURL(const QString &sURL) {
    m_url = sURL;
    RefreshToolTip();
    QAccessibleEvent redescribed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&redescribed);
}

void URLLink::setShowToolTip(bool bShowToolTip) {
    m_showToolTip = bShowToolTip;
    RefreshToolTip();
}

void URLLink::RefreshToolTip() { lblURL->setToolTip(m_showToolTip ? m_url : QString()); }

void URLLink::InitProperties() {
    setText(DefaultText);
    // The address is set directly, so no DescriptionChanged event is sent as setURL would send.
    // The tooltip is refreshed by the setShowToolTip call that follows.
    m_url = DefaultURL;
    setShowToolTip(false);
}

void URLLink::ReadProperties(const Link &stored) {
    setText(stored.text ? QString::fromLatin1(stored.text) : DefaultText);
    m_url = stored.url ? QString::fromLatin1(stored.url) : DefaultURL;
    setShowToolTip(stored.showToolTip);
}

// Enter and Space on the focused link open it, as a left press on its text does.
void URLLink::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A key held down opens only once. These keys are consumed even when repeated.
        if (!event->isAutoRepeat())
            open();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void URLLink::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    lblURL->update();
}

void URLLink::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    lblURL->update();
}

void URLLink::open() {
    // A copy is passed, so a receiver that replaces the address changes this press only and leaves
    // m_url as it is.
    QString url = m_url;
    bool cancel = false;
    emit GoToURL(url, cancel);
    if (cancel)
        return;
    platform::setBusyPointer(true);
    const OpenResult result = platform::openWithDefaultHandler(this, url);
    if (!result.ok)
        platform::messageBox(QStringLiteral("Unable to load '%1' : %2 (Error %3)")
                                 .arg(url, result.description, QString::number(result.number)),
                             window());
    // The busy pointer is cleared only after any failure message has been dismissed.
    platform::setBusyPointer(false);
}

} // namespace vs
