#include "atspiguard.h"

#include "app/system/inputgate.h"
#include "perceivable.h"

#include <QAccessible>
#include <QAction>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QHash>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace vs::accessibility {
namespace {

// A range of text as AT-SPI hands it over: its start and end, its text, and a value of no set type.
struct TextRange {
    int start = 0, end = 0;
    QString content;
    QDBusVariant value;
};
QDBusArgument &operator<<(QDBusArgument &out, const TextRange &r) {
    out.beginStructure();
    out << r.start << r.end << r.content << r.value;
    out.endStructure();
    return out;
}
const QDBusArgument &operator>>(const QDBusArgument &in, TextRange &r) {
    in.beginStructure();
    in >> r.start >> r.end >> r.content >> r.value;
    in.endStructure();
    return in;
}

const QString BusName = QStringLiteral("a11y"); // the toolkit's own name for its connection
const QString ObjectsPath = QStringLiteral("/org/a11y/atspi/accessible");

// The number of characters of the object a request is addressed to; none when it has no text.
int characterCountAt(const QString &path) {
    bool ok = false;
    const QAccessible::Id id = path.section(QLatin1Char('/'), -1).toUInt(&ok);
    QAccessibleInterface *i = ok ? QAccessible::accessibleInterface(id) : nullptr;
    QAccessibleTextInterface *text = i && i->isValid() ? i->textInterface() : nullptr;
    return text ? std::max(0, text->characterCount()) : 0;
}

// The widget, or menu command, that a request addressed to this path reaches; a piece of a control
// (a tab of a tab strip) reaches the control.
QObject *targetAt(const QString &path) {
    bool ok = false;
    const QAccessible::Id id = path.section(QLatin1Char('/'), -1).toUInt(&ok);
    for (QAccessibleInterface *i = ok ? QAccessible::accessibleInterface(id) : nullptr; i && i->isValid();
         i = i->parent()) {
        QObject *o = i->object();
        if (qobject_cast<QWidget *>(o) || qobject_cast<QAction *>(o))
            return o;
    }
    return nullptr;
}

// What a request that acts on a control answers when the control may not act: every one of them
// answers whether it did.
enum class Refusal { No, False, Nothing, Denied };

Refusal refusalFor(const QDBusMessage &message) {
    static const QHash<QString, QSet<QString>> acting = {
        {QStringLiteral("org.a11y.atspi.Action"), {QStringLiteral("DoAction")}},
        {QStringLiteral("org.a11y.atspi.Component"),
         {QStringLiteral("GrabFocus"), QStringLiteral("SetExtents"), QStringLiteral("SetPosition"),
          QStringLiteral("SetSize"), QStringLiteral("ScrollTo"), QStringLiteral("ScrollToPoint")}},
        {QStringLiteral("org.a11y.atspi.EditableText"),
         {QStringLiteral("SetTextContents"), QStringLiteral("InsertText"), QStringLiteral("CutText"),
          QStringLiteral("DeleteText"), QStringLiteral("PasteText"), QStringLiteral("CopyText")}},
        {QStringLiteral("org.a11y.atspi.Text"),
         {QStringLiteral("SetCaretOffset"), QStringLiteral("SetSelection"), QStringLiteral("AddSelection"),
          QStringLiteral("RemoveSelection"), QStringLiteral("ScrollSubstringTo"),
          QStringLiteral("ScrollSubstringToPoint")}},
        {QStringLiteral("org.a11y.atspi.Selection"),
         {QStringLiteral("SelectChild"), QStringLiteral("DeselectSelectedChild"),
          QStringLiteral("DeselectChild"), QStringLiteral("SelectAll"), QStringLiteral("ClearSelection")}},
        {QStringLiteral("org.a11y.atspi.Value"), {QStringLiteral("SetCurrentValue")}},
        {QStringLiteral("org.a11y.atspi.Table"),
         {QStringLiteral("AddRowSelection"), QStringLiteral("AddColumnSelection"),
          QStringLiteral("RemoveRowSelection"), QStringLiteral("RemoveColumnSelection")}},
    };
    const QString interface = message.interface();
    const QString member = message.member();
    if (interface == QLatin1String("org.freedesktop.DBus.Properties"))
        return member == QLatin1String("Set") ? Refusal::Denied : Refusal::No;
    const auto found = acting.constFind(interface);
    if (found == acting.constEnd() || !found->contains(member))
        return Refusal::No;
    if (member == QLatin1String("CopyText"))
        return Refusal::Nothing;
    if (member == QLatin1String("SetCurrentValue"))
        return Refusal::Denied;
    return Refusal::False;
}

bool refuse(Refusal refusal, const QDBusMessage &message, const QDBusConnection &connection) {
    switch (refusal) {
    case Refusal::False:
        return connection.send(message.createReply(QVariant(false)));
    case Refusal::Nothing:
        return connection.send(message.createReply());
    case Refusal::Denied:
        return connection.send(message.createErrorReply(
            QDBusError::AccessDenied,
            QStringLiteral("The control takes no input while a screen is open over it")));
    case Refusal::No:
        break;
    }
    return false;
}

// AT-SPI's state bits that say a control can be used now.
constexpr int StateEnabled = 8, StateFocusable = 11, StateSensitive = 24;

bool wrap() {
    QDBusConnection bus(BusName);
    if (!bus.isConnected())
        return false;
    QObject *handler = bus.objectRegisteredAt(ObjectsPath);
    if (!handler)
        return false;
    if (qobject_cast<RequestGuard *>(handler))
        return true;
    auto *inner = qobject_cast<QDBusVirtualObject *>(handler);
    if (!inner)
        return true; // not the handler we know: left alone
    bus.unregisterObject(ObjectsPath, QDBusConnection::UnregisterTree);
    bus.registerVirtualObject(ObjectsPath, new RequestGuard(inner, inner), QDBusConnection::SubPath);
    return true;
}

// The bridge puts its handler on the bus just after it turns accessibility on, and a screen reader
// may turn up at any time: try a little later, a few times.
void wrapSoon(int tries) {
    QTimer::singleShot(tries > 20 ? 0 : 250, qApp, [tries] {
        if (!wrap() && tries > 0)
            wrapSoon(tries - 1);
    });
}

} // namespace

std::pair<int, int> clampedRange(int start, int end, int count) {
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
    if (!m_inner)
        return false;
    if (m_asking || message.type() != QDBusMessage::MethodCallMessage)
        return m_inner->handleMessage(message, connection);
    // A control below an open screen is as deaf to a screen reader as to the mouse and the keys.
    if (isHeldBack(targetAt(message.path()))) {
        if (const Refusal refusal = refusalFor(message); refusal != Refusal::No)
            return refuse(refusal, message, connection);
        if (message.interface() == QLatin1String("org.a11y.atspi.Accessible") &&
            message.member() == QLatin1String("GetState"))
            return answerHeldBackState(message, connection);
    }
    if (message.interface() == QLatin1String("org.a11y.atspi.Text") &&
        message.member() == QLatin1String("GetBoundedRanges"))
        return answerBoundedRanges(message, connection);
    QList<QVariant> args = message.arguments();
    if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties"))
        return answerProperties(message, connection);
    if (message.type() == QDBusMessage::MethodCallMessage && args.size() >= 2 &&
        message.interface() == QLatin1String("org.a11y.atspi.Text") &&
        message.member() == QLatin1String("GetRangeExtents")) {
        const auto [start, end] =
            clampedRange(args[0].toInt(), args[1].toInt(), characterCountAt(message.path()));
        args[0] = start;
        args[1] = end;
        QDBusMessage held = message; // the same call, so the reply still answers it
        held.setArguments(args);
        return m_inner->handleMessage(held, connection);
    }
    // The handler makes the text to insert as long as the length asked for, padding it: a length of
    // two thousand million asked it for four gigabytes. The length counts the text's own characters.
    if (args.size() == 3 && message.interface() == QLatin1String("org.a11y.atspi.EditableText") &&
        message.member() == QLatin1String("InsertText")) {
        args[2] = std::clamp(args[2].toInt(), 0, int(args[1].toString().size()));
        QDBusMessage held = message;
        held.setArguments(args);
        return m_inner->handleMessage(held, connection);
    }
    return m_inner->handleMessage(message, connection);
}

bool RequestGuard::answerHeldBackState(const QDBusMessage &message, const QDBusConnection &connection) {
    // The toolkit's own answer, with the bits that say the control can be used taken out.
    QDBusMessage answer;
    QList<uint> words = askInner(message, connection, answer) && !answer.arguments().isEmpty()
                            ? qdbus_cast<QList<uint>>(answer.arguments().constFirst())
                            : QList<uint>();
    if (words.size() < 2)
        words = {0, 0};
    for (const int bit : {StateEnabled, StateFocusable, StateSensitive})
        words[bit / 32] &= ~(1u << (bit % 32));
    return connection.send(message.createReply(QVariant::fromValue(words)));
}

bool RequestGuard::askInner(const QDBusMessage &message, const QDBusConnection &connection,
                            QDBusMessage &answer) {
    // Asked over the local loop (a call to our own name is answered in place, its reply handed back
    // rather than sent), so the toolkit's answer can be looked at first.
    QDBusMessage ask = QDBusMessage::createMethodCall(connection.baseService(), message.path(),
                                                      message.interface(), message.member());
    ask.setArguments(message.arguments());
    m_asking = true;
    answer = QDBusConnection(connection).call(ask, QDBus::Block, 1000);
    m_asking = false;
    return answer.type() == QDBusMessage::ReplyMessage;
}

bool RequestGuard::answerProperties(const QDBusMessage &message, const QDBusConnection &connection) {
    // The toolkit's handler reads a property request's second argument whatever the request, and
    // crashes on one without it; it has no answer for all of an interface's properties at once.
    const QList<QVariant> args = message.arguments();
    const QString member = message.member();
    const qsizetype wanted = member == QLatin1String("Get")      ? 2
                             : member == QLatin1String("Set")    ? 3
                             : member == QLatin1String("GetAll") ? 1
                                                                 : -1;
    if (wanted < 0)
        return connection.send(message.createErrorReply(QDBusError::UnknownMethod,
                                                        QStringLiteral("No such method: %1").arg(member)));
    if (args.size() != wanted || args[0].metaType() != QMetaType::fromType<QString>() ||
        (wanted > 1 && args[1].metaType() != QMetaType::fromType<QString>()))
        return connection.send(message.createErrorReply(
            QDBusError::InvalidArgs, QStringLiteral("Wrong arguments for %1").arg(member)));
    if (wanted > 1)
        return m_inner->handleMessage(message, connection);
    // Each property the interfaces can have, asked one by one; those the object has make the answer.
    static const QHash<QString, QStringList> names = {
        {QStringLiteral("org.a11y.atspi.Accessible"),
         {QStringLiteral("Name"), QStringLiteral("Description"), QStringLiteral("Parent"),
          QStringLiteral("ChildCount"), QStringLiteral("Locale"), QStringLiteral("AccessibleId")}},
        {QStringLiteral("org.a11y.atspi.Application"),
         {QStringLiteral("ToolkitName"), QStringLiteral("Version"), QStringLiteral("AtspiVersion"),
          QStringLiteral("Id")}},
        {QStringLiteral("org.a11y.atspi.Action"), {QStringLiteral("NActions")}},
        {QStringLiteral("org.a11y.atspi.Text"),
         {QStringLiteral("CharacterCount"), QStringLiteral("CaretOffset")}},
        {QStringLiteral("org.a11y.atspi.Value"),
         {QStringLiteral("MinimumValue"), QStringLiteral("MaximumValue"), QStringLiteral("MinimumIncrement"),
          QStringLiteral("CurrentValue")}},
    };
    QVariantMap all;
    for (const QString &name : names.value(args[0].toString())) {
        QDBusMessage get = QDBusMessage::createMethodCall(message.service(), message.path(),
                                                          message.interface(), QStringLiteral("Get"));
        get.setArguments({args[0], name});
        QDBusMessage answer;
        if (askInner(get, connection, answer) && !answer.arguments().isEmpty())
            all.insert(name, qdbus_cast<QDBusVariant>(answer.arguments().constFirst()).variant());
    }
    return connection.send(message.createReply(all));
}

bool RequestGuard::answerBoundedRanges(const QDBusMessage &message, const QDBusConnection &connection) {
    // The toolkit's bridge leaves this question unanswered, and the caller waits out its whole time
    // limit. No ranges is a true answer for a control that reports none.
    static const QMetaType registered =
        (qDBusRegisterMetaType<TextRange>(), qDBusRegisterMetaType<QList<TextRange>>());
    Q_UNUSED(registered);
    return connection.send(message.createReply(QVariant::fromValue(QList<TextRange>())));
}

void guardBus() {
    struct Observer : QAccessible::ActivationObserver {
        void accessibilityActiveChanged(bool active) override {
            if (active)
                wrapSoon(21);
        }
    };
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
    if (!QAccessible::isActive() || !widget->isVisible())
        return;
    QDBusConnection bus(BusName);
    if (!bus.isConnected())
        return;
    QList<QWidget *> shown{widget};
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
