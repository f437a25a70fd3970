#include "print/CellFit.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextBoundaryFinder>

#include "ui/ColumnKind.h"
#include "ui/Fonts.h"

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

char32_t codePointAt(const QString& s, qsizetype i) {
    const QChar c = s.at(i);
    if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(c, s.at(i + 1));
    if (c.isLowSurrogate() && i > 0 && s.at(i - 1).isHighSurrogate())
        return QChar::surrogateToUcs4(s.at(i - 1), c);
    return c.unicode();
}

// Chinese (and Japanese, Korean) characters and their punctuation: a line may break beside them.
bool isCjk(char32_t u) {
    if ((u >= 0x3000 && u <= 0x303F) || (u >= 0xFF00 && u <= 0xFFEF)) return true;
    switch (QChar::script(u)) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Hangul:
    case QChar::Script_Bopomofo: return true;
    default: return false;
    }
}

// Part of a run that stays whole (a number, date, code): neither blank nor Chinese.
bool inRun(const QString& s, qsizetype i) {
    return !s.at(i).isSpace() && !isCjk(codePointAt(s, i));
}

// Where `s` may break: the line-break opportunities of the text, less those inside a run, and
// after the colon of a Chinese caption ("单据号:"), which ends the caption, not the run after it.
QVector<qsizetype> breakPositions(const QString& s) {
    QVector<qsizetype> out;
    QTextBoundaryFinder f(QTextBoundaryFinder::Line, s);
    for (qsizetype at = 1; at < s.size(); ++at) {
        const bool caption = s.at(at - 1) == QLatin1Char(':') && at >= 2 && isCjk(codePointAt(s, at - 2)) &&
                             !s.at(at).isSpace();
        f.setPosition(at);
        if (caption || (f.isAtBoundary() && !(inRun(s, at - 1) && inRun(s, at)))) out.append(at);
    }
    out.append(s.size());
    return out;
}

}  // namespace

bool cellMayWrap(const QString& columnKey) { return ui::columnKind(columnKey) == ui::ColumnKind::Text; }

QFont printFont(const QString& name, double points, bool bold) {
    QFont font;
    font.setFamilies(ui::fontFamilies(name));
    font.setStyleStrategy(QFont::PreferNoShaping);
    // In points: the painter's device gives the pixels, so that a screen draws the glyphs at
    // its own size (hinted, black) instead of scaling glyphs drawn for another resolution.
    font.setPointSizeF(std::max(1.0, points));
    font.setBold(bold);
    return font;
}

QVector<int> fitColumnWidths(const QVector<int>& widths, const QVector<int>& needs, int room,
                             const QVector<bool>& oneLine) {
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
    // The texts that never wrap first, each whole where the budget covers them all; else each
    // short column grows to the same share of its need, so that every text drawn smaller is
    // drawn at one scale and none shrinks far below the others.
    QVector<int> oneLineShort;
    int shortfall = 0;
    for (int i = 0; i < n; ++i)
        if (deficit[i] > 0 && oneLine.value(i, false)) {
            oneLineShort.append(i);
            shortfall += deficit[i];
        }
    double scale = 1;
    if (shortfall > budget) {
        const auto grown = [&](double s) {
            long long sum = 0;
            for (const int i : oneLineShort) sum += std::max(0, int(s * needs[i]) - out[i]);
            return sum;
        };
        double high = 1;
        scale = 0;
        for (int step = 0; step < 40; ++step) {
            const double mid = (scale + high) / 2;
            (grown(mid) <= budget ? scale : high) = mid;
        }
    }
    for (const int i : oneLineShort) {
        const int give = scale < 1 ? std::max(0, int(scale * needs[i]) - out[i]) : deficit[i];
        out[i] += give;
        budget -= give;
    }
    // Then the texts that wrap: the smallest shortfalls first, each whole while the budget
    // lasts, the rest sharing evenly.
    QVector<int> order;
    for (int i = 0; i < n; ++i)
        if (deficit[i] > 0 && !oneLine.value(i, false)) order.append(i);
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

QStringList TwipMetrics::wrap(const QString& text, double width, Breaks breaks) const {
    if (text.isEmpty() || width <= 0 || this->width(text) <= width) return {text};
    const QFontMetricsF fm(m_font, &twipDevice());
    QStringList lines;
    QString line;
    double used = 0;  // width of `line`, its trailing blanks included
    auto flush = [&] {
        if (const QString t = line.trimmed(); !t.isEmpty()) lines.append(t);
        line.clear();
        used = 0;
    };
    auto add = [&](const QString& piece) {
        const double whole = fm.horizontalAdvance(piece);
        const double shown = fm.horizontalAdvance(piece.trimmed());
        if (!line.isEmpty() && used + shown > width) flush();
        if (line.isEmpty() && shown > width && breaks == Breaks::WordsOrInside) {
            // A run wider than the line by itself: broken between its characters.
            for (qsizetype i = 0; i < piece.size();) {
                const qsizetype n = QChar::requiresSurrogates(codePointAt(piece, i)) ? 2 : 1;
                const QString ch = piece.mid(i, n);
                const double w = fm.horizontalAdvance(ch);
                if (!line.isEmpty() && used + w > width && !ch.trimmed().isEmpty()) flush();
                line += ch;
                used += w;
                i += n;
            }
            return;
        }
        line += piece;
        used += whole;
    };
    qsizetype from = 0;
    for (const qsizetype at : breakPositions(text)) {
        add(text.mid(from, at - from));
        from = at;
    }
    flush();
    return lines.isEmpty() ? QStringList{text} : lines;
}

void drawFittedLine(QPainter& p, const QRectF& box, int flags, const QString& text) {
    double advance = QFontMetricsF(p.font(), p.device()).horizontalAdvance(text);
    if (advance <= box.width() || advance <= 0) {
        p.drawText(box, flags | Qt::TextDontClip, text);
        return;
    }
    p.save();
    QFont narrow = p.font();
    // Glyph widths do not scale exactly with the size on every device: smaller until it fits.
    for (int round = 0; round < 4 && advance > box.width(); ++round) {
        const double scale = box.width() / advance * 0.99;
        if (narrow.pointSizeF() > 0) narrow.setPointSizeF(std::max(0.5, narrow.pointSizeF() * scale));
        else narrow.setPixelSize(std::max(1, int(narrow.pixelSize() * scale)));
        advance = QFontMetricsF(narrow, p.device()).horizontalAdvance(text);
    }
    p.setFont(narrow);
    p.drawText(box, flags | Qt::TextDontClip, text);
    p.restore();
}

void drawLines(QPainter& p, const QRectF& box, int flags, const QStringList& lines) {
    if (lines.isEmpty()) return;
    const double part = box.height() / lines.size();
    for (int i = 0; i < lines.size(); ++i)
        drawFittedLine(p, QRectF(box.left(), box.top() + i * part, box.width(), part), flags, lines[i]);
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
