#include "builder.h"

#include "app/accessibility/accessibility.h"
#include "app/model/binding.h"
#include "app/model/controlkit.h"
#include "app/model/look.h"
#include "app/resources/embedded.h"
#include "app/system/titlebar.h"
#include "app/system/windowsystem.h"
#include "hoverkeys.h"
#include "screenwindow.h"

#include <QAccessible>
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string_view>

namespace vs {
namespace {

using Widgets = std::vector<QPointer<QWidget>>;
using RowsByName = std::map<std::string_view, size_t>;

[[noreturn]] void tableFault(const Screen &s, const ControlRecord &r, const char *what) {
    std::fprintf(stderr, "varnok-station: %s.%s: %s\n", s.name(), r.name, what);
    std::abort();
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

// A menu bar is as high as on the desktop the windows were laid out on, whatever font its captions
// take, so that no window's size follows a font: its own would give 17 px in the tables' default
// font, 19 in DejaVu Sans and 22 in Noto Sans.
constexpr int MenuBarHeight = 19;

// The window, its menu bar and the client area below it, at the window block's size.
ScreenWindow *makeWindow(Screen &s) {
    const WindowBlock &wb = s.windowBlock();
    auto *window = new ScreenWindow(s, flagsFor(wb));
    window->setObjectName(QString::fromLatin1(s.name()));
    window->setWindowTitle(QString::fromLatin1(wb.caption));
    if (wb.spokenAs)
        accessibility::tellName(window, QString::fromLatin1(wb.spokenAs));

    // Where the compositor draws no title bar, the window carries its own above the menu bar.
    const bool ownTitleBar = wb.border != Border::None && windowsystem::drawsOwnTitleBars();
    const int top = ownTitleBar ? TitleBar::Height : 0;
    int menuHeight = 0;
    if (wb.menu.caption) {
        QMenuBar *bar = makeMenu(s, wb.menu, window);
        menuHeight = MenuBarHeight;
        bar->setGeometry(0, top, toPixels(wb.clientWidth), menuHeight);
    }
    auto *client = new QWidget(window);
    client->setObjectName(QStringLiteral("client"));
    client->setGeometry(0, top + menuHeight, toPixels(wb.clientWidth), toPixels(wb.clientHeight));
    client->setAutoFillBackground(true);
    QPalette p = client->palette();
    p.setColor(QPalette::Window, colourOf(wb.background, MenuText));
    client->setPalette(p);
    window->setClient(client);
    window->setFixedSize(toPixels(wb.clientWidth), top + menuHeight + toPixels(wb.clientHeight));
    if (ownTitleBar)
        new TitleBar(window, wb.minimizeButton);
    return window;
}

// Every row's widget, in its parent. Containers may follow their children in the table, so rows are
// placed as their parents appear.
Widgets placeRows(Screen &s, const RowsByName &byName, QWidget *client) {
    const std::span<const ControlRecord> table = s.controlTable();
    Widgets widgets(table.size());
    size_t placed = 0;
    while (placed < table.size()) {
        const size_t before = placed;
        for (size_t i = 0; i < table.size(); ++i) {
            const ControlRecord &r = table[i];
            if (widgets[i])
                continue;
            QWidget *parent = client;
            QPoint origin;
            if (r.parent) {
                auto it = byName.find(r.parent);
                if (it == byName.end())
                    tableFault(s, r, "unknown parent");
                if (!widgets[it->second])
                    continue;
                auto *container = dynamic_cast<Container *>(widgets[it->second].data());
                if (!container)
                    tableFault(s, r, "parent is not a container");
                const Container::Area area = container->areaFor(r);
                if (!area.widget)
                    tableFault(s, r, "no such place in its container");
                parent = area.widget;
                origin = area.origin;
            }
            QWidget *w = s.kit().make(Binding{&s, &r}, parent);
            w->setObjectName(r.index < 0 ? QString::fromLatin1(r.name)
                                         : QStringLiteral("%1(%2)").arg(QLatin1String(r.name)).arg(r.index));
            w->move(w->pos() - origin);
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
    return widgets;
}

// Front to back: windowed kinds first, then labels and pictures, each in table order.
void stack(std::span<const ControlRecord> table, const Widgets &widgets) {
    std::vector<size_t> order(table.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return isWindowed(table[a].kind) > isWindowed(table[b].kind);
    });
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        widgets[*it]->raise();
}

bool focusable(Kind k) {
    return k == Kind::Button || k == Kind::TextBox || k == Kind::PictureBox || k == Kind::Hyperlink ||
           k == Kind::TabControl || k == Kind::ListBox;
}

// Focus moves in tab-index order; the lowest visible one has the focus when the window is shown.
void orderFocus(std::span<const ControlRecord> table, const Widgets &widgets) {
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
}

// What a screen reader calls the controls that show no caption of their own.
void nameForScreenReaders(const Screen &s, const RowsByName &byName, const Widgets &widgets) {
    const std::span<const ControlRecord> table = s.controlTable();
    for (size_t i = 0; i < table.size(); ++i) {
        const Heading &h = table[i].heading;
        QWidget *control = widgets[i];
        if (h.type == Heading::Type::Words)
            accessibility::tellName(control, QString::fromLatin1(h.value));
        if (h.type != Heading::Type::Row)
            continue;
        const auto it = byName.find(h.value);
        if (it == byName.end())
            tableFault(s, table[i], "unknown heading");
        // A caption over a text of its own is a heading a screen reader can jump to.
        if (QWidget *caption = widgets[it->second];
            qobject_cast<QLabel *>(control) && !caption->property(accessibility::HeadingProperty).toBool()) {
            caption->setProperty(accessibility::HeadingProperty, true);
            // One made already (a change of its text is told as it is made) is made again, as a heading.
            if (QAccessibleInterface *made = QAccessible::queryAccessibleInterface(caption))
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
        }
        // Told after the heading's own caption.
        accessibility::tell(control, [control, heading = QPointer<QWidget>(widgets[it->second])] {
            if (heading)
                accessibility::nameAfter(control, heading);
        });
    }
}

Builder::WindowKeys windowKeys = nullptr;

} // namespace

void Builder::setWindowKeys(WindowKeys keys) { windowKeys = keys; }

QIcon Builder::windowIcon() {
    // Compiled in as pixels, so the first window needs no image reader.
    static const QIcon icon = [] {
        QIcon i;
        // The twice-size one is taken as the 64 x 64 icon it is, so high-density task bars get it.
        for (const embedded::Pixels &p : {embedded::WindowIcon, embedded::WindowIconTwice})
            i.addPixmap(QPixmap::fromImage(
                QImage(reinterpret_cast<const uchar *>(p.argb), p.width, p.height, QImage::Format_ARGB32)));
        return i;
    }();
    return icon;
}

Builder::Built Builder::build(Screen &s) { return build(s, buildWindow(s)); }

ScreenWindow *Builder::buildWindow(Screen &s) { return makeWindow(s); }

Builder::Built Builder::build(Screen &s, ScreenWindow *window) {
    // With its controls: a window sent to the window system before them needs none to be mapped.
    window->setWindowIcon(windowIcon());
    const std::span<const ControlRecord> table = s.controlTable();
    RowsByName byName;
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].index < 0)
            byName.emplace(table[i].name, i);

    Widgets widgets = placeRows(s, byName, window->client());
    stack(table, widgets);
    orderFocus(table, widgets);
    nameForScreenReaders(s, byName, widgets);
    installHoverKeys(s, table, widgets, window->client());
    if (windowKeys)
        windowKeys(s, window);
    sharePalettes(window);
    return {window, std::move(widgets)};
}

} // namespace vs
