#include "widgets.h"

#include "platform.h"
#include "registry.h"

#include <QCloseEvent>
#include <QFont>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace vs {

QColor colourOf(Colour c, Colour kindDefault) {
    if (c.type == Colour::Type::KindDefault)
        c = kindDefault;
    const std::uint32_t rgb = c.type == Colour::Type::Fixed ? c.rgb : standardValue(c.role);
    return QColor::fromRgb(QRgb(rgb));
}

QFont fontOf(const Font &f) {
    const Font &named = f.family ? f : DefaultFont;
    const QString family = QString::fromLatin1(named.family);
    QFont font(family);
    font.setPixelSize(named.pixelSize());
    font.setBold(named.bold);
    // The display fonts are narrow; a stand-in keeps their width so captions fit as designed.
    if (family.startsWith(QLatin1String("LCD")) && QFontInfo(font).family() != family)
        font.setStretch(DisplayStretch);
    return font;
}

void installFontSubstitutes() {
    const QStringList display = {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")};
    QFont::insertSubstitutions(QStringLiteral("LCD"), display);
    QFont::insertSubstitutions(QStringLiteral("LCD2"), display);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"),
                                QStringLiteral("DejaVu Sans")});
}

void Binding::fire(Handler h, Event e) const {
    if (!h)
        return;
    e.index = row->index;
    h(*screen, e);
}

void Binding::mouse(Handler h, QMouseEvent *event) const {
    Event e;
    const Qt::MouseButtons b = event->type() == QEvent::MouseMove ? event->buttons() : event->button();
    e.button = (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
    const Qt::KeyboardModifiers m = event->modifiers();
    e.shift = (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
    e.x = float(event->position().x() * TwipsPerPixel);
    e.y = float(event->position().y() * TwipsPerPixel);
    fire(h, e);
}

ScreenWindow::ScreenWindow(Screen &screen, Qt::WindowFlags flags) : QWidget(nullptr, flags), m_screen(screen) {}

void ScreenWindow::closeEvent(QCloseEvent *event) {
    // The registry decides what closing means; the window itself never just hides.
    event->ignore();
    screens().closeRequested(m_screen);
}

ButtonControl::ButtonControl(Binding binding, QWidget *parent) : QPushButton(parent) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [binding] { binding.fire(binding.row->click, {}); });
}

void ButtonControl::paintEvent(QPaintEvent *) {
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    p.drawControl(QStyle::CE_PushButtonBevel, option);
    const QRect area = rect().adjusted(3, 2, -3, -2);
    p.setClipRect(area);
    p.setPen(palette().color(QPalette::ButtonText));
    const int flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    p.drawText(area, flags, text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(4, 4, -4, -4);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void ButtonControl::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

LabelControl::LabelControl(Binding binding, QWidget *parent) : QLabel(parent), m_binding(binding) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAutoFillBackground(true);
    setMouseTracking(true); // a label in front takes the pointer, hover handler or not
}

void LabelControl::mouseMoveEvent(QMouseEvent *event) { m_binding.mouse(m_binding.row->mouseMove, event); }

void LabelControl::mousePressEvent(QMouseEvent *event) { m_binding.mouse(m_binding.row->mouseDown, event); }

PictureControl::PictureControl(Binding binding, QWidget *parent) : QWidget(parent), m_binding(binding) {
    setMouseTracking(true);
}

void PictureControl::setPicture(const QPixmap &picture) {
    m_picture = picture;
    if (!picture.isNull())
        resize(picture.deviceIndependentSize().toSize()); // the top-left corner stays
    update();
}

void PictureControl::paintEvent(QPaintEvent *) {
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
}

void PictureControl::mouseMoveEvent(QMouseEvent *event) { m_binding.mouse(m_binding.row->mouseMove, event); }

void PictureControl::mousePressEvent(QMouseEvent *event) { m_binding.mouse(m_binding.row->mouseDown, event); }

// The desktop's short time format, less any seconds some locales put in it.
static QString hoursAndMinutes(const QLocale &locale) {
    static const QRegularExpression seconds(QStringLiteral("[^hHmaApP]*s+"));
    return locale.timeFormat(QLocale::ShortFormat).remove(seconds).trimmed();
}

StatusBarControl::StatusBarControl(std::span<const Panel> panels, QWidget *parent)
    : QWidget(parent), m_panels(panels), m_texts(panels.size()) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer); // the minute should turn on the panel when it turns on the clock
    connect(&m_timer, &QTimer::timeout, this, &StatusBarControl::refresh);
    refresh();
}

QString StatusBarControl::panelText(int i) const { return m_texts.at(size_t(i)); }

void StatusBarControl::refresh() {
    const QDateTime now = platform::shell().now();
    const QLocale locale; // the desktop's, unless a default was set
    for (size_t i = 0; i < m_panels.size(); ++i) {
        switch (m_panels[i].kind) {
        case PanelKind::Text:
            m_texts[i] = QString::fromLatin1(m_panels[i].text);
            break;
        case PanelKind::Time:
            m_texts[i] = locale.toString(now.time(), hoursAndMinutes(locale));
            break;
        case PanelKind::Date:
            m_texts[i] = locale.toString(now.date(), QLocale::ShortFormat);
            break;
        }
    }
    // Wake once when the minute turns; midnight is a minute turning too.
    const int intoMinute = now.time().second() * 1000 + now.time().msec();
    m_timer.start(60000 - intoMinute + 50);
    update();
}

void StatusBarControl::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    int x = 0;
    for (size_t i = 0; i < m_panels.size(); ++i) {
        const bool last = i + 1 == m_panels.size();
        // The last panel takes what is left; none shrinks below its least width.
        int w = std::max(toPixels(m_panels[i].width), toPixels(m_panels[i].minWidth));
        if (last)
            w = std::max(width() - x, toPixels(m_panels[i].minWidth));
        const QRect cell(x + 1, 2, w - 3, height() - 3);
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(cell.topLeft(), cell.topRight());
        p.drawLine(cell.topLeft(), cell.bottomLeft());
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(cell.bottomLeft(), cell.bottomRight());
        p.drawLine(cell.topRight(), cell.bottomRight());
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(cell.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, m_texts[i]);
        x += w;
    }
}

} // namespace vs
