/*
 * Stands between the toolkit's accessibility connection and its handler of accessible objects, and
 * sends signals on that connection that the handler does not. guardBus schedules wrap, which
 * replaces the handler registered at the objects path with a RequestGuard that forwards to it. It
 * keeps retrying on a timer until the connection and handler exist, and starts again whenever
 * accessibility turns on. RequestGuard clamps GetRangeExtents ranges to the object's character
 * count and passes every other message on unchanged. sayDescribed and sayVisible build AT-SPI
 * event signals by hand on the same connection.
 */
#include "atspiguard.h"

#include "accessibility.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace vs::accessibility {
namespace {

const QString BusName = QStringLiteral("a11y"); // the toolkit's own name for its connection
const QString ObjectsPath = QStringLiteral("/org/a11y/atspi/accessible");

// The number of characters of the object a request is addressed to; none when it has no text.
int characterCountAt(const QString &path) {
    // The id is the last path segment, so ".../accessible/42" names object 42; a segment that is
    // not a number gives 0 characters.
    bool ok = false;
    const QAccessible::Id id = path.section(QLatin1Char('/'), -1).toUInt(&ok);
    QAccessibleInterface *i = ok ? QAccessible::accessibleInterface(id) : nullptr;
    QAccessibleTextInterface *text = i && i->isValid() ? i->textInterface() : nullptr;
    return text ? std::max(0, text->characterCount()) : 0;
}

bool wrap() {
    QDBusConnection bus(BusName);
    if (!bus.isConnected())
        return false;
    QObject *handler = bus.objectRegisteredAt(ObjectsPath);
    if (!handler)
        return false;
    // Already wrapped counts as done, so retries stop and no second guard is stacked on the first.
    if (qobject_cast<RequestGuard *>(handler))
        return true;
    auto *inner = qobject_cast<QDBusVirtualObject *>(handler);
    if (!inner)
        return true; // not the handler we know: left alone
    // The path is freed first so that the guard can take the handler's place.
    bus.unregisterObject(ObjectsPath, QDBusConnection::UnregisterTree);
    // Parented to the handler, the guard is deleted with it; SubPath lets it receive requests for
    // every object below the path.
    bus.registerVirtualObject(ObjectsPath, new RequestGuard(inner, inner), QDBusConnection::SubPath);
    return true;
}

// The bridge puts its handler on the bus just after it turns accessibility on, and a screen reader
// may turn up at any time: try a little later, a few times.
void wrapSoon(int tries) {
    // Only the first call (tries 21) runs at once; from guardBus's 21 that makes up to 21 more
    // tries, 250 ms apart.
    QTimer::singleShot(tries > 20 ? 0 : 250, qApp, [tries] {
        if (!wrap() && tries > 0)
            wrapSoon(tries - 1);
    });
}

} // namespace

std::pair<int, int> clampedRange(int start, int end, int count) {
    // Example with count 10: (3, -1) gives (3, 10) and (-5, 500) gives (0, 10); a start past the
    // end is left past it.
    if (end == -1)
        end = count;
    return {std::clamp(start, 0, count), std::clamp(end, 0, count)};
}

RequestGuard::RequestGuard(QDBusVirtualObject *inner, QObject *parent)
    : QDBusVirtualObject(parent), m_inner(inner) {}

QString RequestGuard::introspect(const QString &path) const {
    return m_inner ? m_inner->introspect(path) : QString();
}

bool RequestGuard::handleMessage(const QDBusMessage &message, const QDBusConnection &connection) {
    // Returning false leaves the message unhandled once the toolkit's handler is gone.
    if (!m_inner)
        return false;
    QList<QVariant> args = message.arguments();
    if (message.type() == QDBusMessage::MethodCallMessage && args.size() >= 2 &&
        message.interface() == QLatin1String("org.a11y.atspi.Text") &&
        message.member() == QLatin1String("GetRangeExtents")) {
        const auto [start, end] =
            clampedRange(args[0].toInt(), args[1].toInt(), characterCountAt(message.path()));
        args[0] = start;
        args[1] = end;
        // A copy keeps the serial and sender of the call, so the handler's reply still matches it.
        QDBusMessage held = message; // the same call, so the reply still answers it
        held.setArguments(args);
        return m_inner->handleMessage(held, connection);
    }
    return m_inner->handleMessage(message, connection);
}

void guardBus() {
    struct Observer : QAccessible::ActivationObserver {
        void accessibilityActiveChanged(bool active) override {
            if (active)
                wrapSoon(21);
        }
    };
    // Static, so the observer outlives every call, and the comma expression installs it only on
    // the first call.
    static Observer observer;
    static const bool observing = (QAccessible::installActivationObserver(&observer), true);
    Q_UNUSED(observing);
    wrapSoon(21);
}

void sayDescribed(QWidget *widget) {
    if (!QAccessible::isActive())
        return;
    QDBusConnection bus(BusName);
    QAccessibleInterface *i = bus.isConnected() ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    if (!i)
        return;
    const QString path = ObjectsPath + QLatin1Char('/') + QString::number(QAccessible::uniqueId(i));
    QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"),
                                                     QStringLiteral("PropertyChange"));
    signal << QStringLiteral("accessible-description") << 0 << 0
           << QVariant::fromValue(QDBusVariant(QVariant(i->text(QAccessible::Description)))) << QVariantMap();
    bus.send(signal);
}

void sayVisible(QWidget *widget) {
    // The widget itself must be showing; each descendant is then checked on its own, so hidden or
    // imperceptible ones are skipped.
    if (!QAccessible::isActive() || !widget->isVisible())
        return;
    QDBusConnection bus(BusName);
    if (!bus.isConnected())
        return;
    QList<QWidget *> shown{widget};
    // findChildren searches recursively, so every descendant gets its own signal.
    shown += widget->findChildren<QWidget *>();
    for (QWidget *w : std::as_const(shown)) {
        if (!w->isVisible() || !perceivable(w))
            continue;
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
        if (!i)
            continue;
        const QString path = ObjectsPath + QLatin1Char('/') + QString::number(QAccessible::uniqueId(i));
        QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"),
                                                         QStringLiteral("StateChanged"));
        signal << QStringLiteral("visible") << 1 << 0 << QVariant::fromValue(QDBusVariant(QVariant(0)))
               << QVariantMap();
        bus.send(signal);
    }
}

} // namespace vs::accessibility
