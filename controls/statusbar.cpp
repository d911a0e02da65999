#include "statusbar.h"

#include "app/system/platform.h"

#include <QLocale>
#include <QPainter>

namespace vs {

// The desktop's short time format, less any seconds some locales put in it: in each stretch between
// the hour, minute and am/pm letters, everything up to its last 's' goes.
static QString hoursAndMinutes(const QLocale &locale) {
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    const auto kept = [](QChar c) { return QStringLiteral("hHmaApP").contains(c); };
    QString result;
    qsizetype i = 0;
    while (i < format.size()) {
        if (kept(format[i])) {
            result += format[i++];
            continue;
        }
        qsizetype end = i;
        while (end < format.size() && !kept(format[end]))
            ++end;
        const QStringView stretch = QStringView(format).mid(i, end - i);
        const qsizetype lastS = stretch.lastIndexOf(QLatin1Char('s'));
        result += stretch.mid(lastS + 1); // all of it when there is no 's'
        i = end;
    }
    return result.trimmed();
}

StatusBarControl::StatusBarControl(std::span<const Panel> panels, QWidget *parent)
    : QWidget(parent), m_panels(panels), m_texts(panels.size()) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer); // the minute should turn on the panel when it turns on the clock
    connect(&m_timer, &QTimer::timeout, this, &StatusBarControl::refresh);
    refresh();
}

QString StatusBarControl::panelText(int i) const { return m_texts.at(size_t(i)); }

void StatusBarControl::refresh() {
    const QDateTime now = platform::shell().now();
    const QLocale locale; // the desktop's, unless a default was set
    for (size_t i = 0; i < m_panels.size(); ++i) {
        switch (m_panels[i].kind) {
        case PanelKind::Text:
            m_texts[i] = QString::fromLatin1(m_panels[i].text);
            break;
        case PanelKind::Time:
            m_texts[i] = locale.toString(now.time(), hoursAndMinutes(locale));
            break;
        case PanelKind::Date:
            m_texts[i] = locale.toString(now.date(), QLocale::ShortFormat);
            break;
        }
    }
    // Wake once when the minute turns; midnight is a minute turning too.
    const int intoMinute = now.time().second() * 1000 + now.time().msec();
    m_timer.start(60000 - intoMinute + 50);
    update();
}

void StatusBarControl::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    for (int i = 0; i < panelCount(); ++i) {
        const QRect cell = panelRect(i).adjusted(1, 2, -2, -1);
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(cell.topLeft(), cell.topRight());
        p.drawLine(cell.topLeft(), cell.bottomLeft());
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(cell.bottomLeft(), cell.bottomRight());
        p.drawLine(cell.topRight(), cell.bottomRight());
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(cell.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, m_texts[size_t(i)]);
    }
}

QRect StatusBarControl::panelRect(int i) const {
    int x = 0;
    for (int k = 0; k < panelCount(); ++k) {
        const Panel &p = m_panels[size_t(k)];
        int w = std::max(toPixels(p.width), toPixels(p.minWidth));
        if (k + 1 == panelCount())
            w = std::max(width() - x, toPixels(p.minWidth));
        if (k == i)
            return {x, 0, w, height()};
        x += w;
    }
    return {};
}

} // namespace vs
