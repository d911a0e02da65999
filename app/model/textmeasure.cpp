#include "textmeasure.h"

#include "model.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <algorithm>

namespace vs::platform {

QSize measureText(const QString &text, const QFont &font) {
    const QRect r = QFontMetrics(font).boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop, text);
    return {r.width() * TwipsPerPixel, r.height() * TwipsPerPixel};
}

int titleBarWidth(const QString &title) {
    // Window managers draw titles in a bold font, often a size above the desktop's own; the rest is
    // the icon, three buttons and the margins, each about as wide as the bar is high.
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    font.setPixelSize(std::max(QFontInfo(font).pixelSize() * 5 / 4, 15));
    const QFontMetrics metrics(font);
    const int barHeight = metrics.height() * 8 / 5;
    return metrics.horizontalAdvance(title) + 5 * barHeight;
}

} // namespace vs::platform
