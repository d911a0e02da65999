#pragma once

#include "app/model/controlkit.h"

#include <QFont>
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
        QFont font; // its label's, which the box's own need not be
    };
    const QList<Line> &lines() const;
    // The lines as one text, a line break between each two, and where each line starts in it.
    const QString &text() const;
    int lineStart(int line) const;
    // The line an offset of the text lies on.
    int lineOf(int offset) const;
    int readingLine() const { return m_line; }
    void setReadingLine(int line);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *m_inside = nullptr;
    int m_line = 0;
    // The lines as last laid out, and what they were laid out from.
    struct Source {
        QString text;
        QRect geometry;
        bool hidden;
        QFont font;
        bool operator==(const Source &) const = default;
    };
    mutable QList<Line> m_lines;
    mutable QList<Source> m_linesFrom;
    mutable QString m_text;
    mutable QList<int> m_starts;
};

} // namespace vs
