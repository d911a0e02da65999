#pragma once

#include "app/model/binding.h"
#include "app/model/controlkit.h"
#include "app/resources/assets.h"

#include <QPixmap>
#include <QWidget>

namespace vs {

// Shows one picture at its natural size; given a new picture it takes that picture's size.
// A picture asset is decoded when it is first painted or asked for, at the ratio the screen wants.
class PictureControl : public QWidget, public MayShowNothing {
    Q_OBJECT
public:
    PictureControl(const Binding &binding, QWidget *parent);
    void setPicture(const assets::Row &asset);
    void setPicture(const QPixmap &picture);
    // Shows the very picture of another control, and says what it shows as that one does.
    void takePictureOf(const PictureControl &other);
    // The picture as painted, cut to the part of it its parent shows; null when the control shows none.
    QPixmap picture() const;
    // The asset it shows; null when it shows none or a picture given as pixels.
    const assets::Row *asset() const { return m_asset; }
    // Whether it shows a picture, known without decoding it.
    bool hasPicture() const { return m_asset || !m_picture.isNull(); }
    bool showsNothing() const override { return !hasPicture(); }
    // Lets go of the decoded pixels of every picture asset shown in a window; each is decoded again
    // if the window is ever painted afresh. The window system keeps what it last showed meanwhile.
    static void releaseDecodedIn(QWidget *window);
    // Starts decoding, on the second thread, the picture assets a window will show when it is painted.
    static void decodeAheadIn(QWidget *window);

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // Where the control lies inside its parent, in its own coordinates.
    QRect shownPart() const;

    Binding m_binding;
    const assets::Row *m_asset = nullptr;
    mutable QPixmap m_picture;
};

} // namespace vs
