#include "builder.h"

#include "accessibility.h"
#include "assets.h"
#include "controls/urllink.h"
#include "hoverkeys.h"
#include "widgets.h"

#include <QAction>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace vs {
namespace {

QRect pixels(const ControlRecord &r) {
    return {toPixels(r.left), toPixels(r.top), toPixels(r.width), toPixels(r.height)};
}

QString contentText(const Content &c) {
    switch (c.type) {
    case Content::Type::Caption:
        return QString::fromLatin1(c.value);
    case Content::Type::TextAsset:
        return assets::text(QString::fromLatin1(c.value));
    default:
        return {};
    }
}

// One palette for each look, shared by every widget that has it. The style caches what it draws per
// palette, so a palette of its own for every widget built would fill its cache anew on every opening.
// Every role is set, so that no widget resolves the shared palette into a copy of its own.
const QPalette &sharedPalette(const QPalette &look) {
    static std::map<QByteArray, QPalette> looks;
    QByteArray key;
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const QBrush &b = look.brush(QPalette::ColorGroup(g), QPalette::ColorRole(r));
            const QRgb rgba = b.color().rgba();
            key.append(reinterpret_cast<const char *>(&rgba), sizeof rgba).append(char(b.style()));
        }
    auto it = looks.find(key);
    if (it == looks.end()) {
        QPalette p = look;
        for (int g = 0; g < QPalette::NColorGroups; ++g)
            for (int r = 0; r < QPalette::NColorRoles; ++r) {
                const auto group = QPalette::ColorGroup(g);
                const auto role = QPalette::ColorRole(r);
                p.setBrush(group, role, look.brush(group, role));
            }
        it = looks.emplace(key, p).first;
    }
    return it->second;
}

void sharePalettes(QWidget *window) {
    window->setPalette(sharedPalette(window->palette()));
    for (QWidget *w : window->findChildren<QWidget *>())
        w->setPalette(sharedPalette(w->palette()));
}

void setColours(QWidget *w, const ControlRecord &r, Colour back, Colour fore, QPalette::ColorRole backRole,
                QPalette::ColorRole foreRole) {
    QPalette p = w->palette();
    p.setColor(backRole, colourOf(r.colours.back, back));
    p.setColor(foreRole, colourOf(r.colours.fore, fore));
    w->setPalette(p);
}

bool focusable(Kind k) {
    return k == Kind::Button || k == Kind::TextBox || k == Kind::PictureBox || k == Kind::Hyperlink ||
           k == Kind::TabControl;
}

[[noreturn]] void tableFault(const Screen &s, const ControlRecord &r, const char *what) {
    std::fprintf(stderr, "varnok-station: %s.%s: %s\n", s.name(), r.name, what);
    std::abort();
}

QWidget *makeControl(Screen &s, const ControlRecord &r, QWidget *parent) {
    const Binding binding{&s, &r};
    switch (r.kind) {
    case Kind::Button: {
        auto *b = new ButtonControl(binding, parent);
        b->setText(contentText(r.text));
        setColours(b, r, ButtonFace, ButtonText, QPalette::Button, QPalette::ButtonText);
        return b;
    }
    case Kind::Label: {
        auto *l = new LabelControl(binding, parent);
        QString t = contentText(r.text);
        l->setText(t.replace(QLatin1String("\r\n"), QLatin1String("\n")));
        if (r.alignRight)
            l->setAlignment(Qt::AlignRight | Qt::AlignTop);
        setColours(l, r, ButtonFace, ButtonText, QPalette::Window, QPalette::WindowText);
        // Text inside a picture box is read once, as the box's description when it takes the focus:
        // tied to the box, it is not read again with the window's loose labels as the window opens.
        if (auto *box = qobject_cast<QFrame *>(parent->parentWidget());
            box && parent->objectName() == QLatin1String("client") && box->focusPolicy() != Qt::NoFocus) {
            l->setBuddy(box);
            // Tables list controls front to back; the text reads from the top down.
            box->setAccessibleDescription(box->accessibleDescription().isEmpty()
                                              ? l->text()
                                              : l->text() + QLatin1Char('\n') + box->accessibleDescription());
        }
        return l;
    }
    case Kind::TextBox: {
        QWidget *w;
        const QString t = contentText(r.text);
        if (r.multiLine) {
            auto *e = new QPlainTextEdit(parent);
            e->setPlainText(QString(t).replace(QLatin1String("\r\n"), QLatin1String("\n")));
            e->setReadOnly(r.readOnly);
            if (r.readOnly) // read-only still lets the keyboard move about and select
                e->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            e->setVerticalScrollBarPolicy(r.vScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            e->setTabChangesFocus(true); // Tab moves on, as in every other box
            e->document()->setDocumentMargin(1); // the narrow inner margin the boxes were laid out with
            w = e;
        } else {
            auto *e = new QLineEdit(t, parent);
            e->setReadOnly(r.readOnly);
            e->setCursorPosition(0);
            w = e;
        }
        setColours(w, r, WindowBackground, WindowText, QPalette::Base, QPalette::Text);
        return w;
    }
    case Kind::Picture: {
        auto *p = new PictureControl(binding, parent);
        p->setGeometry(pixels(r));
        if (r.text.type == Content::Type::PictureAsset) {
            const assets::Row &asset = assets::pictureRow(QString::fromLatin1(r.text.value));
            p->setPicture(asset);
            p->setAccessibleName(asset.description);
        }
        return p;
    }
    case Kind::PictureBox: {
        auto *f = new QFrame(parent);
        f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        f->setFocusPolicy(Qt::StrongFocus);
        f->setAutoFillBackground(true);
        setColours(f, r, ButtonFace, ButtonText, QPalette::Window, QPalette::WindowText);
        return f;
    }
    case Kind::TabControl: {
        auto *t = new TabControl(r.tabs, toPixels(himetricToTwips(r.tabHeight)), parent);
        setColours(t, r, ButtonFace, ButtonText, QPalette::Window, QPalette::WindowText);
        t->tabBar()->setFont(fontOf(DefaultFont)); // captions in the default font whatever the control's
        return t;
    }
    case Kind::StatusBar:
        return new StatusBarControl(r.panels, parent);
    case Kind::Hyperlink: {
        auto *link = new URLLink(parent);
        link->setGeometry(pixels(r));
        link->ReadProperties(PropertyBag(r.stored));
        return link;
    }
    }
    tableFault(s, r, "unknown kind");
}

// The widget that children of a container row are placed in.
QWidget *childArea(Screen &s, const ControlRecord &r, QWidget *container) {
    if (auto *tabs = qobject_cast<TabControl *>(container)) {
        if (r.page < 0 || r.page >= tabs->count())
            tableFault(s, r, "tab page out of range");
        return tabs->page(r.page);
    }
    if (auto *frame = qobject_cast<QFrame *>(container)) {
        // Children sit inside the sunken border and are clipped to it.
        auto *inner = frame->findChild<QWidget *>(QStringLiteral("client"), Qt::FindDirectChildrenOnly);
        if (!inner) {
            inner = new QWidget(frame);
            inner->setObjectName(QStringLiteral("client"));
            inner->setGeometry(frame->contentsRect());
        }
        return inner;
    }
    tableFault(s, r, "parent is not a container");
}

// With a menu open the keyboard belongs to its popup, where Qt matches no window shortcuts;
// this lets the entries' own keys act there as well.
class OpenMenuShortcuts : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *menu = qobject_cast<QMenu *>(watched);
        if (!menu || event->type() != QEvent::KeyPress)
            return false;
        const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
        for (QAction *a : menu->actions())
            if (!a->shortcut().isEmpty() && a->shortcut() == pressed) {
                menu->close();
                a->trigger();
                return true;
            }
        return false;
    }
};

QMenuBar *makeMenu(Screen &s, const MenuBar &design, QWidget *window) {
    auto *bar = new QMenuBar(window);
    QMenu *menu = bar->addMenu(QString::fromLatin1(design.caption));
    menu->setObjectName(QString::fromLatin1(design.name));
    menu->installEventFilter(new OpenMenuShortcuts(menu));
    for (const MenuRecord &m : design.entries) {
        if (std::strcmp(m.caption, "-") == 0) {
            menu->addSeparator()->setObjectName(QString::fromLatin1(m.name));
            continue;
        }
        QAction *a = menu->addAction(QString::fromLatin1(m.caption));
        a->setObjectName(QString::fromLatin1(m.name));
        if (m.shortcut)
            a->setShortcut(QKeySequence(QString::fromLatin1(m.shortcut)));
        // Shortcuts act with the menu closed too, so the window carries the actions as well.
        window->addAction(a);
        const Handler h = m.click;
        Screen *screen = &s;
        QObject::connect(a, &QAction::triggered, a, [h, screen] {
            if (h)
                h(*screen, {});
        });
    }
    return bar;
}

Qt::WindowFlags flagsFor(const WindowBlock &wb) {
    if (wb.border == Border::None)
        // A plain window without a frame: every window manager gives it the keyboard and lets clicks
        // through, as it does not for a splash-type window. The registry keeps it off the task bar.
        return Qt::Window | Qt::FramelessWindowHint;
    Qt::WindowFlags f = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                        Qt::MSWindowsFixedSizeDialogHint;
    if (wb.minimizeButton)
        f |= Qt::WindowMinimizeButtonHint;
    // A dialog shown over its owner gets no task-bar entry of its own.
    f |= wb.taskBar ? Qt::Window : Qt::Dialog;
    return f;
}

} // namespace

QIcon Builder::windowIcon() {
    // Both sizes named with their format, so no image reader is asked to guess.
    static const QIcon icon = [] {
        const QString path = QStringLiteral(":/shared/icon.png");
        QIcon i;
        i.addPixmap(QPixmap(path, "png"));
        // Taken as the 64 x 64 icon it is: read as a twice-size picture it would be one more 32 x 32
        // image, scaled down for the window system, and high-density task bars would get no larger one.
        QPixmap twice(assets::twiceSizePath(path), "png");
        twice.setDevicePixelRatio(1);
        i.addPixmap(twice);
        return i;
    }();
    return icon;
}

void Builder::build(Screen &s) {
    const WindowBlock &wb = s.windowBlock();
    const std::span<const ControlRecord> table = s.controlTable();
    accessibility::install();

    auto *window = new ScreenWindow(s, flagsFor(wb));
    window->setObjectName(QString::fromLatin1(s.name()));
    window->setWindowTitle(QString::fromLatin1(wb.caption));
    if (wb.spokenAs)
        window->setAccessibleName(QString::fromLatin1(wb.spokenAs));
    window->setWindowIcon(windowIcon());

    int menuHeight = 0;
    if (wb.menu.caption) {
        QMenuBar *bar = makeMenu(s, wb.menu, window);
        menuHeight = bar->sizeHint().height();
        bar->setGeometry(0, 0, toPixels(wb.clientWidth), menuHeight);
    }
    auto *client = new QWidget(window);
    client->setObjectName(QStringLiteral("client"));
    client->setGeometry(0, menuHeight, toPixels(wb.clientWidth), toPixels(wb.clientHeight));
    client->setAutoFillBackground(true);
    QPalette p = client->palette();
    p.setColor(QPalette::Window, colourOf(wb.background, MenuText));
    client->setPalette(p);
    window->setClient(client);
    window->setFixedSize(toPixels(wb.clientWidth), toPixels(wb.clientHeight) + menuHeight);

    // Containers may follow their children in the table, so place rows as their parents appear.
    std::vector<QPointer<QWidget>> widgets(table.size());
    std::map<std::string_view, size_t> byName;
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].index < 0)
            byName.emplace(table[i].name, i);
    size_t placed = 0;
    while (placed < table.size()) {
        const size_t before = placed;
        for (size_t i = 0; i < table.size(); ++i) {
            const ControlRecord &r = table[i];
            if (widgets[i])
                continue;
            QWidget *parent = client;
            if (r.parent) {
                auto it = byName.find(r.parent);
                if (it == byName.end())
                    tableFault(s, r, "unknown parent");
                if (!widgets[it->second])
                    continue;
                parent = childArea(s, r, widgets[it->second]);
            }
            QWidget *w = makeControl(s, r, parent);
            w->setObjectName(r.index < 0 ? QString::fromLatin1(r.name)
                                         : QStringLiteral("%1(%2)").arg(QLatin1String(r.name)).arg(r.index));
            if (r.kind != Kind::Picture && r.kind != Kind::Hyperlink)
                w->setGeometry(pixels(r));
            if (auto *tabs = qobject_cast<TabControl *>(parent->parentWidget()); tabs && r.page >= 0)
                w->move(w->pos() - tabs->pageOrigin());
            if (r.font.family || r.kind != Kind::Hyperlink)
                w->setFont(fontOf(r.font));
            if (r.toolTip)
                w->setToolTip(QString::fromLatin1(r.toolTip));
            if (!r.visible)
                w->setVisible(false);
            widgets[i] = w;
            ++placed;
        }
        if (placed == before)
            tableFault(s, table[0], "containers form a cycle");
    }

    // Front to back: windowed kinds first, then labels and pictures, each in table order.
    std::vector<size_t> order(table.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return isWindowed(table[a].kind) > isWindowed(table[b].kind); });
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        widgets[*it]->raise();

    // Focus moves in tab-index order; the lowest has the focus when the window is shown.
    std::vector<size_t> tabOrder;
    for (size_t i = 0; i < table.size(); ++i)
        if (focusable(table[i].kind) && table[i].tabIndex >= 0)
            tabOrder.push_back(i);
        else if (!focusable(table[i].kind))
            widgets[i]->setFocusPolicy(Qt::NoFocus);
    std::stable_sort(tabOrder.begin(), tabOrder.end(),
                     [&](size_t a, size_t b) { return table[a].tabIndex < table[b].tabIndex; });
    for (size_t k = 1; k < tabOrder.size(); ++k)
        QWidget::setTabOrder(widgets[tabOrder[k - 1]], widgets[tabOrder[k]]);
    for (size_t i : tabOrder)
        if (table[i].visible) {
            widgets[i]->setFocus();
            break;
        }

    // What a screen reader calls the controls that show no caption of their own.
    for (size_t i = 0; i < table.size(); ++i) {
        const Heading &h = table[i].heading;
        if (h.type == Heading::Type::Words)
            widgets[i]->setAccessibleName(QString::fromLatin1(h.value));
        if (h.type != Heading::Type::Row)
            continue;
        const auto it = byName.find(h.value);
        if (it == byName.end())
            tableFault(s, table[i], "unknown heading");
        accessibility::nameAfter(widgets[i], widgets[it->second]);
    }

    installHoverKeys(s, table, widgets, client);

    sharePalettes(window);
    s.m_window = window;
    s.m_widgets = std::move(widgets);
}

} // namespace vs
