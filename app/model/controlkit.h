#pragma once
// What the builder asks of the layer that holds the control classes. The builder places rows, stacks
// them and orders their focus; which class serves a kind, and how a widget of that kind takes its
// row, is the kit's.

#include "model.h"

#include <QPoint>
#include <QRect>

class QWidget;

namespace vs {

struct Binding;

// Where a row lies in its parent, in pixels.
inline QRect pixelRect(const ControlRecord &r) {
    return {toPixels(r.left), toPixels(r.top), toPixels(r.width), toPixels(r.height)};
}

class ControlKit {
public:
    virtual ~ControlKit() = default;
    // The widget of a row inside a parent, filled and sized as the row says, its handlers bound.
    virtual QWidget *make(const Binding &row, QWidget *parent) const = 0;
    // Lets go of the decoded pixels of the pictures in a window that nobody can change meanwhile.
    virtual void releasePictures(QWidget *window) const = 0;
    // Has the pictures a window is about to show decoded on the second thread meanwhile.
    virtual void decodeAhead(QWidget *window) const = 0;
};

// A control whose rows' children are placed inside it.
class Container {
public:
    struct Area {
        QWidget *widget = nullptr; // nullptr: the row names no place the container has
        QPoint origin;             // where the area's corner lies in the container, which rows count from
    };
    virtual ~Container() = default;
    virtual Area areaFor(const ControlRecord &child) = 0;
};

// A control that may show nothing, such as a picture control holding no picture: a screen reader
// does not meet it then.
class MayShowNothing {
public:
    virtual ~MayShowNothing() = default;
    virtual bool showsNothing() const = 0;
};

} // namespace vs
