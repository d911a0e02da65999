#pragma once

#include "app/controlkit.h"

#include <QFrame>

class QLabel;

namespace vs {

// A sunken box that holds other rows, clipped to the inside of its border. It takes the focus, so
// that the keyboard can reach what it holds; the text it holds is read line by line, as it wraps on
// screen, with the arrow keys moving a reading line that a screen reader follows.
class PictureBox : public QFrame, public Container {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent);
    // The area inside the border; made when the first row is placed in it.
    QWidget *inside() const { return m_inside; }
    Area areaFor(const ControlRecord &child) override;

    // Every line of text it shows, top to bottom, and where each is, in the box's coordinates.
    struct Line {
        QString text;
        QRect rect;
    };
    const QList<Line> &lines() const;
    int readingLine() const { return m_line; }
    void setReadingLine(int line);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *m_inside = nullptr;
    int m_line = 0;
    // The lines as last laid out, and what they were laid out from.
    mutable QList<Line> m_lines;
    mutable QString m_linesFrom;
};

} // namespace vs
