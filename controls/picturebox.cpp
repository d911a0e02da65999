/*
 * The box reads the direct child labels of its inner widget and wraps their text into lines as
 * they appear on screen. It caches those lines against each label's text, geometry, hidden state
 * and font. It joins them into one text with each line's start offset, which is what a screen
 * reader is given. text(), lineStart(), lineOf() and setReadingLine() all call lines() first,
 * because m_text and m_starts are only brought up to date there. The arrow keys, Page Up and Page
 * Down, and Ctrl+Home and Ctrl+End move the reading line, and each move sends a text-cursor event
 * at that line's start.
 */
#include "picturebox.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLabel>
#include <QTextLayout>
#include <algorithm>

namespace vs {

PictureBox::PictureBox(QWidget *parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
}

// The inner widget is made on the first call, sized to the contents rect at that moment. Every row
// gets that same widget with a default origin.
Container::Area PictureBox::areaFor(const ControlRecord &) {
    if (!m_inside) {
        m_inside = new QWidget(this);
        m_inside->setObjectName(QStringLiteral("client"));
        m_inside->setGeometry(contentsRect());
    }
    return {m_inside, {}};
}

// Laid out again only when a label's text, place or font has changed since: the texts arrive after the
// box is made, and a screen reader may ask for every character in turn.
const QList<PictureBox::Line> &PictureBox::lines() const {
    if (!m_inside) {
        m_lines.clear();
        return m_lines;
    }
    // Only direct children count, so a label nested inside another widget adds no lines.
    QList<QLabel *> labels = m_inside->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    QList<Source> from;
    for (const QLabel *label : labels)
        from.append({label->text(), label->geometry(), label->isHidden(), label->font()});
    if (from == m_linesFrom)
        return m_lines;
    m_linesFrom = from;
    QList<Line> &lines = m_lines;
    lines.clear();
    // The sort is stable, so labels at the same height keep their child order.
    std::stable_sort(labels.begin(), labels.end(),
                     [](const QLabel *a, const QLabel *b) { return a->y() < b->y(); });
    for (const QLabel *label : labels) {
        if (label->isHidden() || label->text().isEmpty())
            continue;
        // Laid out as the label wraps it: word by word within its width, in its font.
        const QRect area = label->contentsRect();
        const QPoint at = label->mapTo(this, area.topLeft());
        int y = 0;
        for (const QString &paragraph : label->text().split(QLatin1Char('\n'))) {
            QTextLayout layout(paragraph, label->font());
            QTextOption option(label->alignment());
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(area.width());
                // Trimming drops the spaces left at a wrap. A line of only spaces is skipped, but
                // its height still moves the next line down.
                const QString text = paragraph.mid(line.textStart(), line.textLength()).trimmed();
                const QRect r(at.x(), at.y() + y, area.width(), qRound(line.height()));
                y += qRound(line.height());
                if (!text.isEmpty())
                    lines.append({text, r & contentsRect(), label->font()});
            }
            layout.endLayout();
        }
    }
    QStringList texts;
    m_starts.clear();
    int at = 0;
    for (const Line &line : lines) {
        m_starts.append(at);
        texts << line.text;
        // The one added counts the line break that joins each line to the next. For example, lines
        // "ab" and "cde" give the text "ab\ncde" and starts 0 and 3.
        at += int(line.text.size()) + 1;
    }
    m_text = texts.join(QLatin1Char('\n'));
    return lines;
}

const QString &PictureBox::text() const {
    lines();
    return m_text;
}

int PictureBox::lineStart(int line) const {
    lines();
    // An out-of-range line is clamped to the first or last line, and with no lines the result is
    // 0.
    return m_starts.isEmpty() ? 0 : m_starts.at(std::clamp(line, 0, int(m_starts.size()) - 1));
}

int PictureBox::lineOf(int offset) const {
    lines();
    // The last line starting at or before the offset.
    const auto after = std::upper_bound(m_starts.cbegin(), m_starts.cend(), offset);
    return std::max(0, int(after - m_starts.cbegin()) - 1);
}

void PictureBox::setReadingLine(int line) {
    line = std::clamp(line, 0, std::max(0, int(lines().size()) - 1));
    // With no change nothing is sent, so pressing Up on the first line says nothing again.
    if (line == m_line)
        return;
    m_line = line;
    // A screen reader reads the line the caret moves to.
    QAccessibleTextCursorEvent moved(this, lineStart(line));
    QAccessible::updateAccessibility(&moved);
}

void PictureBox::keyPressEvent(QKeyEvent *event) {
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Up:
        setReadingLine(m_line - 1);
        break;
    case Qt::Key_Down:
        setReadingLine(m_line + 1);
        break;
    case Qt::Key_PageUp:
        setReadingLine(m_line - 5);
        break;
    case Qt::Key_PageDown:
        setReadingLine(m_line + 5);
        break;
    case Qt::Key_Home:
        // Plain Home and End go to the frame, and only Ctrl with them jumps to the first or last
        // line.
        if (!control)
            return QFrame::keyPressEvent(event);
        setReadingLine(0);
        break;
    case Qt::Key_End:
        if (!control)
            return QFrame::keyPressEvent(event);
        setReadingLine(int(lines().size()) - 1);
        break;
    default:
        return QFrame::keyPressEvent(event);
    }
}

} // namespace vs
