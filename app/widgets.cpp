#include "widgets.h"

#include "accessibility.h"
#include "atspiguard.h"
#include "hoverkeys.h"
#include "platform.h"
#include "registry.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QFont>
#include <QFontInfo>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPainter>
#include <QShortcutEvent>
#include <QStyleOptionButton>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>

namespace vs {

QColor colourOf(Colour c, Colour kindDefault) {
    if (c.type == Colour::Type::KindDefault)
        c = kindDefault;
    const std::uint32_t rgb = c.type == Colour::Type::Fixed ? c.rgb : standardValue(c.role);
    return QColor::fromRgb(QRgb(rgb));
}

// Whether a family is there under its own name. Asking loads a font, so each family is asked once.
static bool isInstalled(const QString &family) {
    static QHash<QString, bool> known;
    auto it = known.constFind(family);
    if (it == known.constEnd())
        it = known.insert(family, QFontInfo(QFont(family)).family() == family);
    return *it;
}

QFont fontOf(const Font &f) {
    const Font &named = f.family ? f : DefaultFont;
    const QString family = QString::fromLatin1(named.family);
    QFont font(family);
    font.setPixelSize(named.pixelSize());
    font.setBold(named.bold);
    // The display fonts are narrow; a stand-in keeps their width so captions fit as designed.
    if (!isInstalled(family)) {
        const bool display = family.startsWith(QLatin1String("LCD"));
        const int size = std::max(1, (named.pixelSize() * (display ? DisplayScale : BodyScale) + 50) / 100);
        const double wider = double(named.pixelSize()) / size;
        font.setPixelSize(size);
        if (display)
            font.setStretch(int(DisplayStretch * wider + 0.5));
        else // the stand-in's letters run a little wider than the bitmap font's
            font.setLetterSpacing(QFont::PercentageSpacing, BodySpacing * wider);
    }
    return font;
}

void installFontSubstitutes() {
    const QStringList display = {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")};
    QFont::insertSubstitutions(QStringLiteral("LCD"), display);
    QFont::insertSubstitutions(QStringLiteral("LCD2"), display);
    // A condensed sans with tight lines comes closest to the bitmap font the paragraphs were fitted to.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans"),
                                QStringLiteral("Liberation Sans")});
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

bool ScreenWindow::event(QEvent *event) {
    const bool done = QWidget::event(event);
    // Which control Enter presses is marked from the moment the window takes the keyboard, not only
    // once the keyboard has moved the focus.
    if (event->type() == QEvent::WindowActivate) {
        setAttribute(Qt::WA_KeyboardFocusChange);
        if (QWidget *f = focusWidget())
            f->update();
    }
    return done;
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

bool ButtonControl::event(QEvent *event) {
    // An access key clicks at once rather than after the pressed look has shown for a moment: the
    // screen it opens must block this window before the next key can act on it.
    if (event->type() == QEvent::Shortcut && !static_cast<QShortcutEvent *>(event)->isAmbiguous()) {
        if (isEnabled()) {
            setFocus(Qt::ShortcutFocusReason);
            click();
        }
        return true;
    }
    return QPushButton::event(event);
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

void LabelControl::mouseMoveEvent(QMouseEvent *event) {
    m_binding.mouse(m_binding.row->mouseMove, event);
    pointerHovered(this, *m_binding.row);
}

void LabelControl::mousePressEvent(QMouseEvent *event) { m_binding.mouse(m_binding.row->mouseDown, event); }

PictureControl::PictureControl(Binding binding, QWidget *parent) : QWidget(parent), m_binding(binding) {
    setMouseTracking(true);
}

void PictureControl::setPicture(const assets::Row &asset) {
    m_asset = &asset;
    m_picture = QPixmap();
    resize(assets::logicalSize(asset)); // the top-left corner stays
    update();
}

void PictureControl::setPicture(const QPixmap &picture) {
    m_asset = nullptr;
    m_picture = picture;
    if (!picture.isNull())
        resize(picture.deviceIndependentSize().toSize()); // the top-left corner stays
    update();
}

void PictureControl::takePictureOf(const PictureControl &other) {
    if (other.m_asset)
        setPicture(*other.m_asset);
    else
        setPicture(other.m_picture);
    m_picture = other.m_picture; // already decoded there: the same pixels, not a copy
    setAccessibleName(other.accessibleName());
    // A picture changed by a button is said, as it is seen.
    if (isVisible())
        accessibility::announce(window(), accessibleName());
}

QPixmap PictureControl::picture() const {
    if (m_asset) {
        const qreal ratio = devicePixelRatioF();
        const bool twice = ratio > 1.0;
        if (m_picture.isNull() || (m_picture.devicePixelRatio() > 1.0) != twice)
            m_picture = assets::picture(*m_asset, ratio);
    }
    return m_picture;
}

void PictureControl::releaseDecodedIn(QWidget *window) {
    for (PictureControl *p : window->findChildren<PictureControl *>())
        if (p->m_asset)
            p->m_picture = QPixmap();
}

void PictureControl::paintEvent(QPaintEvent *) {
    const QPixmap shown = picture();
    if (shown.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(QPointF(0, 0), shown);
}

void PictureControl::mouseMoveEvent(QMouseEvent *event) {
    m_binding.mouse(m_binding.row->mouseMove, event);
    pointerHovered(this, *m_binding.row);
}

void PictureControl::mousePressEvent(QMouseEvent *event) { m_binding.mouse(m_binding.row->mouseDown, event); }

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
        page->setGeometry(origin.x(), origin.y(), width() - 2 * FrameWidth, height() - origin.y() - FrameWidth);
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

QString textBoxText(const QWidget *textBox) {
    QString t;
    if (auto *line = qobject_cast<const QLineEdit *>(textBox))
        t = line->text();
    else if (auto *edit = qobject_cast<const QPlainTextEdit *>(textBox))
        t = edit->toPlainText();
    return t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

void setTextBoxText(QWidget *textBox, const QString &text) {
    if (auto *line = qobject_cast<QLineEdit *>(textBox)) {
        line->setText(text);
        line->setCursorPosition(0);
    } else if (auto *edit = qobject_cast<QPlainTextEdit *>(textBox)) {
        edit->setPlainText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    }
}

// The desktop's short time format, less any seconds some locales put in it: in each stretch between
// the hour, minute and am/pm letters, everything up to its last 's' goes.
static QString hoursAndMinutes(const QLocale &locale) {
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    const auto kept = [](QChar c) { return QStringLiteral("hHmaApP").contains(c); };
    QString result;
    qsizetype i = 0;
    while (i < format.size()) {
        if (kept(format[i])) {
            result += format[i++];
            continue;
        }
        qsizetype end = i;
        while (end < format.size() && !kept(format[end]))
            ++end;
        const QStringView stretch = QStringView(format).mid(i, end - i);
        const qsizetype lastS = stretch.lastIndexOf(QLatin1Char('s'));
        result += stretch.mid(lastS + 1); // all of it when there is no 's'
        i = end;
    }
    return result.trimmed();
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
    for (int i = 0; i < panelCount(); ++i) {
        const QRect cell = panelRect(i).adjusted(1, 2, -2, -1);
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(cell.topLeft(), cell.topRight());
        p.drawLine(cell.topLeft(), cell.bottomLeft());
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(cell.bottomLeft(), cell.bottomRight());
        p.drawLine(cell.topRight(), cell.bottomRight());
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(cell.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, m_texts[size_t(i)]);
    }
}

QRect StatusBarControl::panelRect(int i) const {
    int x = 0;
    for (int k = 0; k < panelCount(); ++k) {
        const Panel &p = m_panels[size_t(k)];
        int w = std::max(toPixels(p.width), toPixels(p.minWidth));
        if (k + 1 == panelCount())
            w = std::max(width() - x, toPixels(p.minWidth));
        if (k == i)
            return {x, 0, w, height()};
        x += w;
    }
    return {};
}

} // namespace vs
