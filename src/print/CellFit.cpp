#include "print/CellFit.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace print {

namespace {

// A device of 1440 dots per inch: one dot is one twip.
const QImage& twipDevice() {
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_Mono);
        const int dotsPerMetre = int(std::lround(1440 / 0.0254));
        i.setDotsPerMeterX(dotsPerMetre);
        i.setDotsPerMeterY(dotsPerMetre);
        return i;
    }();
    return image;
}

}  // namespace

QVector<int> fitColumnWidths(const QVector<int>& widths, const QVector<int>& needs, int room) {
    QVector<int> out = widths;
    const int n = int(widths.size());
    if (room <= 0 || needs.size() != n) return out;
    QVector<int> deficit(n), surplus(n);
    for (int i = 0; i < n; ++i) {
        if (widths[i] <= 0) continue;
        deficit[i] = std::max(0, needs[i] - widths[i]);
        surplus[i] = std::max(0, widths[i] - needs[i]);
    }
    const int wanted = std::accumulate(deficit.begin(), deficit.end(), 0);
    if (wanted == 0) return out;
    const int free = room - std::accumulate(widths.begin(), widths.end(), 0);
    int budget = free;
    const int spare = std::accumulate(surplus.begin(), surplus.end(), 0);
    if (free < wanted && spare > 0) {
        const double share = std::min(1.0, double(wanted - free) / spare);
        for (int i = 0; i < n; ++i) {
            // Rounded up, so that the shares together cover the shortfall.
            const int give = std::min(surplus[i], int(std::ceil(surplus[i] * share - 1e-9)));
            out[i] -= give;
            budget += give;
        }
    }
    if (budget <= 0) return out;
    // The smallest shortfalls first, each whole while the budget lasts; the rest share evenly.
    QVector<int> order;
    for (int i = 0; i < n; ++i)
        if (deficit[i] > 0) order.append(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return deficit[a] < deficit[b]; });
    for (int k = 0; k < order.size(); ++k) {
        const int i = order[k];
        const int give = std::min(deficit[i], budget / int(order.size() - k));
        out[i] += give;
        budget -= give;
    }
    return out;
}

TwipMetrics::TwipMetrics(const QFont& font) : m_font(font) {
    m_lineSpacing = QFontMetricsF(m_font, &twipDevice()).lineSpacing();
}

double TwipMetrics::width(const QString& text) const {
    return QFontMetricsF(m_font, &twipDevice()).horizontalAdvance(text);
}

QStringList TwipMetrics::wrap(const QString& text, double width) const {
    if (text.isEmpty() || width <= 0 || this->width(text) <= width) return {text};
    QTextLayout layout(text, m_font, &twipDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    lines.removeAll(QString());
    return lines.isEmpty() ? QStringList{text} : lines;
}

void drawFittedLine(QPainter& p, const QRectF& box, int flags, const QString& text) {
    const QFontMetricsF fm(p.font(), p.device());
    const double advance = fm.horizontalAdvance(text);
    if (advance <= box.width() || advance <= 0) {
        p.drawText(box, flags | Qt::TextDontClip, text);
        return;
    }
    p.save();
    QFont narrow = p.font();
    if (narrow.pointSizeF() > 0) narrow.setPointSizeF(narrow.pointSizeF() * box.width() / advance * 0.99);
    else narrow.setPixelSize(std::max(1, int(narrow.pixelSize() * box.width() / advance)));
    p.setFont(narrow);
    p.drawText(box, flags | Qt::TextDontClip, text);
    p.restore();
}

int cellNeed(const TwipMetrics& metrics, const QString& text) {
    return int(std::ceil(metrics.width(text) + 2 * kCellPadding));
}

QStringList cellLines(const TwipMetrics& metrics, const QString& text, double width) {
    return metrics.wrap(text, width - 2 * cellPadding(width));
}

int linesExtra(const TwipMetrics& metrics, int lines) {
    return lines > 1 ? int(std::ceil((lines - 1) * metrics.lineSpacing())) : 0;
}

void drawCellText(QPainter& p, QRectF box, double padding, int flags, const QString& text,
                  const QStringList& lines) {
    box.adjust(padding, 0, -padding, 0);
    if (lines.size() < 2) {
        drawFittedLine(p, box, flags, text);
        return;
    }
    const int across = flags & Qt::AlignHorizontal_Mask;
    const double pitch = QFontMetricsF(p.font(), p.device()).lineSpacing();
    const double height = pitch * lines.size();
    double y = (flags & Qt::AlignVCenter)  ? box.center().y() - height / 2
               : (flags & Qt::AlignBottom) ? box.bottom() - height
                                           : box.top();
    for (const QString& line : lines) {
        drawFittedLine(p, QRectF(box.left(), y, box.width(), pitch), across | Qt::AlignVCenter, line);
        y += pitch;
    }
}

}  // namespace print
