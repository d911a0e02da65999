#include "urllink.h"

#include "app/platform.h"
#include "app/pointer.h"
#include "app/textmeasure.h"
#include "app/widgets.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <stdexcept>

namespace vs {

const PropertyInfo URLLink::Properties[3] = {
    {"Text", "Text", "Text displayed in control"},
    {"URL", "Behavior",
     "The address loaded when the text is clicked; it may also be a data file whose extension an application "
     "has registered."},
    {"ShowToolTip", "Behavior", "Determines if the URL is displayed in a tooltip when the mouse is parked over the text"},
};

PropertyBag::PropertyBag(std::span<const StoredValue> stored) {
    for (const StoredValue &v : stored)
        m_values.insert(QString::fromLatin1(v.key).toLower(), QString::fromLatin1(v.value));
}

QVariant PropertyBag::read(const QString &key, const QVariant &defaultValue) const {
    return m_values.value(key.toLower(), defaultValue);
}

void PropertyBag::write(const QString &key, const QVariant &value, const QVariant &defaultValue) {
    if (value == defaultValue)
        m_values.remove(key.toLower());
    else
        m_values.insert(key.toLower(), value);
}

namespace {

// Stored flags arrive as text ("True", "-1", "0") or as a Boolean; anything else is a failure.
bool toBoolean(const QVariant &v) {
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString s = v.toString().trimmed();
    if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = s.toDouble(&ok);
    if (!ok)
        throw std::invalid_argument("type mismatch");
    return number != 0;
}

class LinkLabel : public QLabel {
public:
    LinkLabel(URLLink *link) : QLabel(link), m_link(link) {}

protected:
    // The link's focus mark, around its text.
    void paintEvent(QPaintEvent *event) override {
        QLabel::paintEvent(event);
        if (!m_link->hasFocus())
            return;
        QPainter p(this);
        QStyleOptionFocusRect focus;
        focus.initFrom(m_link);
        focus.rect = rect();
        focus.state |= QStyle::State_KeyboardFocusChange;
        focus.backgroundColor = palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
    void mousePressEvent(QMouseEvent *event) override {
        const Qt::MouseButton b = event->button();
        const int button = b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 4 : 0;
        m_link->lblURL_MouseDown(button, 0, float(event->position().x() * TwipsPerPixel),
                                 float(event->position().y() * TwipsPerPixel));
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
    lblURL->setGeometry(0, 0, measured.width() / TwipsPerPixel, measured.height() / TwipsPerPixel);
    // A screen reader names the link by its text and describes it by its address.
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    emit propertyChanged(QStringLiteral("Text"));
}

void URLLink::setURL(const QString &sURL) {
    m_url = sURL;
    RefreshToolTip();
    QAccessibleEvent redescribed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&redescribed);
    emit propertyChanged(QStringLiteral("URL"));
}

void URLLink::setShowToolTip(bool bShowToolTip) {
    m_showToolTip = bShowToolTip;
    RefreshToolTip();
    emit propertyChanged(QStringLiteral("ShowToolTip"));
}

void URLLink::RefreshToolTip() { lblURL->setToolTip(m_showToolTip ? m_url : QString()); }

void URLLink::InitProperties() {
    setText(DefaultText);
    m_url = DefaultURL;
    setShowToolTip(false);
}

void URLLink::ReadProperties(const PropertyBag &bag) {
    try {
        setText(bag.read(QStringLiteral("Text"), DefaultText).toString());
        m_url = bag.read(QStringLiteral("URL"), DefaultURL).toString();
        setShowToolTip(toBoolean(bag.read(QStringLiteral("ShowToolTip"), false)));
    } catch (const std::exception &) {
        // Unreadable stored values: start as a new instance would, silently.
        InitProperties();
    }
}

void URLLink::WriteProperties(PropertyBag &bag) const {
    bag.write(QStringLiteral("Text"), Text(), DefaultText);
    bag.write(QStringLiteral("URL"), m_url, DefaultURL);
    bag.write(QStringLiteral("ShowToolTip"), m_showToolTip, false);
}

// Enter and Space on the focused link do what a left press on its text does.
void URLLink::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!event->isAutoRepeat())
            lblURL_MouseDown(1, 0, 0, 0);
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

void URLLink::lblURL_MouseDown(int Button, int, float, float) {
    if (Button & 1) {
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
    }
    platform::setBusyPointer(false);
}

} // namespace vs
