#pragma once
// Between the accessibility bus and the toolkit's own bridge to it: requests whose cost the bridge
// lets grow with the range they name are held to the text there is, and what the bridge leaves
// unsaid about a control that comes into view is said.

#include <QDBusVirtualObject>
#include <QPointer>

class QAccessibleInterface;
class QWidget;

namespace vs::accessibility {

// Wraps the toolkit's handler of the accessibility objects once it is on the bus; until then (or
// with no bus at all) it waits and does nothing.
void guardBus();

// A range of characters held to [0, count]; an end of -1 means the end of the text.
std::pair<int, int> clampedRange(int start, int end, int count);

// Forwards every request to the toolkit's handler, the range of a request for the screen extents of
// characters first held to the text (the handler measures every offset in the range, one by one).
// A request that would make a control below an open screen act is refused, and such a control is
// reported as not usable; a request the handler would leave unanswered is answered.
class RequestGuard : public QDBusVirtualObject {
    Q_OBJECT
public:
    explicit RequestGuard(QDBusVirtualObject *inner, QObject *parent = nullptr);
    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

private:
    bool askInner(const QDBusMessage &message, const QDBusConnection &connection, QDBusMessage &answer);
    bool answerProperties(const QDBusMessage &message, const QDBusConnection &connection);
    bool answerHeldBackState(const QDBusMessage &message, const QDBusConnection &connection);
    bool answerBoundedRanges(const QDBusMessage &message, const QDBusConnection &connection);

    QPointer<QDBusVirtualObject> m_inner;
    bool m_asking = false; // asking the toolkit's handler over the local loop
};

// Tells screen readers that a control shown after it was first met hidden is visible now, and so
// is everything in it: the toolkit says only that it is showing, and a reader that cached it hidden
// keeps it out of its review.
void sayVisible(QWidget *widget);

// Tells screen readers that a control's description changed, with the new words: the toolkit's
// bridge (6.4) passes no such change on.
void sayDescribed(QWidget *widget);

} // namespace vs::accessibility
