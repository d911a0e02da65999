/*
 * Builds the widget for each control row: Kit::make picks a maker function by the row's kind, the
 * maker creates and sets up the widget, and make then gives it the row's geometry and font. Text
 * comes from the row's content, either a literal caption or a named text asset. Colours come from
 * the row, with a default passed for each role. Makers that set text do so inside
 * accessibility::tell. controlKit hands out one static Kit whose constructor calls
 * accessibility::install, so install runs on the first call, before the kit has built any widget.
 */
#include "kit.h"

#include "accessible.h"
#include "app/accessibility/accessibility.h"
#include "app/engine/focusring.h"
#include "app/engine/textbox.h"
#include "app/model/binding.h"
#include "app/model/look.h"
#include "app/resources/assets.h"

#include <QApplication>
#include <QFocusEvent>

namespace vs {
namespace {

// Captions are stored as Latin-1 bytes; a text asset is looked up by its name; any other content
// type, such as a picture asset, gives an empty string.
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

// Only the two given roles change; every other role keeps what the widget's palette already had.
void setColours(QWidget *w, const ControlRecord &r, Colour back, Colour fore, QPalette::ColorRole backRole,
                QPalette::ColorRole foreRole) {
    QPalette p = w->palette();
    p.setColor(backRole, colourOf(r.colours.back, back));
    p.setColor(foreRole, colourOf(r.colours.fore, fore));
    w->setPalette(p);
}

QWidget *makeButton(const Binding &b, QWidget *parent) {
    const ControlRecord &r = *b.row;
    auto *button = new ButtonControl(b, parent);
    accessibility::tell(button, [button, text = contentText(r.text)] { button->setText(text); });
    setColours(button, r, ButtonFace, ButtonText, QPalette::Button, QPalette::ButtonText);
    return button;
}

QWidget *makeLabel(const Binding &b, QWidget *parent) {
    const ControlRecord &r = *b.row;
    auto *l = new LabelControl(b, parent);
    accessibility::tell(l, [l, text = toLineFeeds(contentText(r.text))] { l->setText(text); });
    if (r.alignRight)
        l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    setColours(l, r, ButtonFace, ButtonText, QPalette::Window, QPalette::WindowText);
    return l;
}

// A box of one line keeps its caret where it was when the Tab key brings the focus, rather than
// selecting its whole text: a screen reader would otherwise read the text twice, once as selected and
// once as the box's value.
class KeepCaretOnFocus : public QObject {
public:
    // Made on first use and parented to the application, so every one-line box shares this one
    // filter and it is deleted with the application.
    static KeepCaretOnFocus *instance() {
        static auto *filter = new KeepCaretOnFocus(qApp);
        return filter;
    }
    // The resent event passes through this same filter, so m_resending lets it through unchanged;
    // without the flag the filter would catch its own event and recurse without end.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::FocusIn || m_resending)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
            reason != Qt::ShortcutFocusReason)
            return false;
        // Returning true drops the original event, so the box sees only this one, whose reason
        // makes no selection.
        QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
        m_resending = true;
        QCoreApplication::sendEvent(watched, &plain);
        m_resending = false;
        return true;
    }

private:
    using QObject::QObject;
    bool m_resending = false;
};

// Multi-line rows get a QPlainTextEdit and one-line rows a QLineEdit; the change handler is
// connected only when the row has one.
QWidget *makeTextBox(const Binding &b, QWidget *parent) {
    const ControlRecord &r = *b.row;
    QWidget *w;
    const QString t = contentText(r.text);
    if (r.multiLine) {
        auto *e = new QPlainTextEdit(parent);
        e->setPlainText(toLineFeeds(t));
        if (r.change)
            QObject::connect(e, &QPlainTextEdit::textChanged, e, [b] { b.fire(b.row->change); });
        e->setReadOnly(r.readOnly);
        if (r.readOnly) // read-only still lets the keyboard move about and select
            e->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        e->setVerticalScrollBarPolicy(r.vScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        e->setTabChangesFocus(true);         // Tab moves on, as in every other box
        e->document()->setDocumentMargin(1); // the narrow inner margin the boxes were laid out with
        w = e;
    } else {
        auto *e = new QLineEdit(t, parent);
        e->setReadOnly(r.readOnly);
        // Puts the caret at the start, so a long text shows its beginning and KeepCaretOnFocus
        // keeps the caret there on Tab.
        e->setCursorPosition(0);
        e->installEventFilter(KeepCaretOnFocus::instance());
        if (r.change)
            QObject::connect(e, &QLineEdit::textChanged, e, [b] { b.fire(b.row->change); });
        w = e;
    }
    setColours(w, r, WindowBackground, WindowText, QPalette::Base, QPalette::Text);
    FocusRing::putOn(w);
    return w;
}

QWidget *makePicture(const Binding &b, QWidget *parent) {
    const ControlRecord &r = *b.row;
    auto *p = new PictureControl(b, parent);
    // A picture control takes the size of its picture, from the row's corner.
    p->setGeometry(pixelRect(r));
    // Only a picture asset is loaded; any other content leaves the picture empty and without an
    // accessible name.
    if (r.text.type == Content::Type::PictureAsset) {
        const assets::Row &asset = assets::pictureRow(QString::fromLatin1(r.text.value));
        p->setPicture(asset);
        accessibility::tellName(p, asset.description);
    }
    return p;
}

QWidget *makePictureBox(const Binding &b, QWidget *parent) {
    auto *f = new PictureBox(parent);
    setColours(f, *b.row, ButtonFace, ButtonText, QPalette::Window, QPalette::WindowText);
    FocusRing::putOn(f);
    return f;
}

QWidget *makeTabControl(const Binding &b, QWidget *parent) {
    const ControlRecord &r = *b.row;
    // The row gives tab height in himetric units, converted through twips to pixels.
    auto *t = new TabControl(r.tabs, toPixels(himetricToTwips(r.tabHeight)), parent);
    setColours(t, r, ButtonFace, ButtonText, QPalette::Window, QPalette::WindowText);
    t->tabBar()->setFont(fontOf(DefaultFont)); // captions in the default font whatever the control's
    return t;
}

QWidget *makeListBox(const Binding &b, QWidget *parent) {
    auto *list = new ListBox(b, parent);
    setColours(list, *b.row, WindowBackground, WindowText, QPalette::Base, QPalette::Text);
    FocusRing::putOn(list);
    return list;
}

QWidget *makeStatusBar(const Binding &b, QWidget *parent) {
    return new StatusBarControl(b.row->panels, parent);
}

QWidget *makeHyperlink(const Binding &b, QWidget *parent) {
    auto *link = new URLLink(parent);
    link->ReadProperties(b.row->link);
    return link;
}

class Kit : public ControlKit {
public:
    // Runs once, since controlKit builds the only Kit; Qt must know these interfaces before any
    // widget it builds is asked for one.
    Kit() { accessibility::install(); }

    QWidget *make(const Binding &b, QWidget *parent) const override {
        const ControlRecord &r = *b.row;
        // The maker builds and sets up the widget; geometry and font below come after, so they
        // override whatever the maker set.
        QWidget *w = maker(r.kind)(b, parent);
        if (r.kind != Kind::Picture) // a picture's size is its picture's
            w->setGeometry(pixelRect(r));
        // A link draws in its own font unless its row names one.
        if (r.font.family || r.kind != Kind::Hyperlink)
            w->setFont(fontOf(r.font));
        return w;
    }

    // Both calls pass the window on to PictureControl, which works over the pictures inside it.
    void releasePictures(QWidget *window) const override { PictureControl::releaseDecodedIn(window); }
    void decodeAhead(QWidget *window) const override { PictureControl::decodeAheadIn(window); }

private:
    using Maker = QWidget *(*)(const Binding &, QWidget *);
    static Maker maker(Kind k) {
        switch (k) {
        case Kind::Button:
            return makeButton;
        case Kind::Label:
            return makeLabel;
        case Kind::TextBox:
            return makeTextBox;
        case Kind::Picture:
            return makePicture;
        case Kind::PictureBox:
            return makePictureBox;
        case Kind::TabControl:
            return makeTabControl;
        case Kind::StatusBar:
            return makeStatusBar;
        case Kind::Hyperlink:
            return makeHyperlink;
        case Kind::ListBox:
            return makeListBox;
        }
        return nullptr;
    }
};

} // namespace

// A function-local static is built on the first call, and C++ makes that first build safe across
// threads; every caller then gets the same Kit.
const ControlKit &controlKit() {
    static const Kit kit;
    return kit;
}

} // namespace vs
