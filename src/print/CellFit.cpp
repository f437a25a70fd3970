#include "print/CellFit.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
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

namespace {

// Grows the short columns of `out` towards `target` within `budget`; returns what is left. The
// one-line columns first, each whole where the budget covers them all, else each growing to the
// same share of its text's width, so that every text drawn smaller is drawn at one scale and none
// shrinks far below the others; then the columns that wrap, the smallest shortfalls first, each
// whole while the budget lasts, the rest sharing evenly.
int growColumns(QVector<int>& out, const QVector<ColumnNeed>& columns, const QVector<int>& target, int budget) {
    const int n = int(out.size());
    QVector<int> oneLineShort;
    int shortfall = 0;
    for (int i = 0; i < n; ++i)
        if (columns[i].width > 0 && columns[i].oneLine && target[i] > out[i]) {
            oneLineShort.append(i);
            shortfall += target[i] - out[i];
        }
    // A share of the texts' widths: the cells' inner margins stay whole.
    constexpr double margins = 2 * kCellPadding;
    const auto share = [&](double s, int i) { return int(margins + s * std::max(0.0, target[i] - margins)); };
    double scale = 1;
    if (shortfall > budget) {
        const auto grown = [&](double s) {
            long long sum = 0;
            for (const int i : oneLineShort) sum += std::max(0, share(s, i) - out[i]);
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
        const int give = std::max(0, (scale < 1 ? share(scale, i) : target[i]) - out[i]);
        out[i] += give;
        budget -= give;
    }
    QVector<int> order;
    for (int i = 0; i < n; ++i)
        if (columns[i].width > 0 && !columns[i].oneLine && target[i] > out[i]) order.append(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return target[a] - out[a] < target[b] - out[b]; });
    for (int k = 0; k < order.size() && budget > 0; ++k) {
        const int i = order[k];
        const int give = std::min(target[i] - out[i], budget / int(order.size() - k));
        out[i] += give;
        budget -= give;
    }
    return budget;
}

// Takes up to `amount` from `out` where `spare` says each column can give, in shares of what
// it can give (rounded up, so that the shares together cover the amount); returns what it took.
int takeShares(QVector<int>& out, const QVector<int>& spare, int amount) {
    const int total = std::accumulate(spare.begin(), spare.end(), 0);
    if (amount <= 0 || total <= 0) return 0;
    const double share = std::min(1.0, double(amount) / total);
    int taken = 0;
    for (int i = 0; i < out.size(); ++i) {
        const int give = std::min(spare[i], int(std::ceil(spare[i] * share - 1e-9)));
        out[i] -= give;
        taken += give;
    }
    return taken;
}

// A text this many times as wide as the tenth widest of its column is far longer than the rest.
constexpr double kFarLonger = 1.25;

// The narrowest a column whose texts wrap or break gives way to for a number or date (twips).
constexpr int kLeastBreakingWidth = 600;

}  // namespace

ColumnNeed columnNeed(ui::ColumnKind kind, int width, QVector<double> textWidths, int headNeed) {
    ColumnNeed c;
    c.width = width;
    c.oneLine = kind != ui::ColumnKind::Text;
    c.need = c.most = headNeed;
    if (textWidths.isEmpty()) return c;
    std::sort(textWidths.begin(), textWidths.end());
    const double widest = textWidths.last();
    c.cells = cellNeed(widest);
    c.need = std::max(headNeed, c.cells);
    // Far longer: more than a quarter wider than the tenth widest of the column's cells.
    const double typical = textWidths[qsizetype(0.9 * double(textWidths.size() - 1))];
    double most = widest;
    if (kind != ui::ColumnKind::Number)
        most = *std::prev(std::upper_bound(textWidths.begin(), textWidths.end(), typical * kFarLonger));
    c.most = std::max(headNeed, cellNeed(most));
    // Numbers and dates never break: their widest at the least size. Codes break only where they
    // must: what most rows hold at the least size, so that codes of nearly one width (document
    // numbers) are not some on one line and some broken.
    if (kind == ui::ColumnKind::Number || kind == ui::ColumnKind::Date)
        c.floor = int(std::ceil(kMinTextScale * widest + 2 * kCellPadding));
    else if (kind == ui::ColumnKind::Code)
        c.floor = int(std::ceil(kMinTextScale * most + 2 * kCellPadding));
    c.breaksAsCode = kind == ui::ColumnKind::Code;
    return c;
}

QVector<int> fitColumnWidths(const QVector<ColumnNeed>& columns, int room) {
    const int n = int(columns.size());
    QVector<int> out;
    for (const ColumnNeed& c : columns) out.append(c.width);
    if (room <= 0) return out;
    const auto freeRoom = [&] { return room - std::accumulate(out.begin(), out.end(), 0); };
    const auto surplus = [&] {
        QVector<int> s(n);
        for (int i = 0; i < n; ++i)
            if (columns[i].width > 0) s[i] = std::max(0, out[i] - columns[i].need);
        return s;
    };

    // Numbers and dates never break: each first gets room for its widest at kMinTextScale; then
    // the codes, room for what most of their rows hold at that size.
    const auto giveFloors = [&](bool codes) {
        QVector<int> lack(n);
        for (int i = 0; i < n; ++i)
            if (columns[i].width > 0 && columns[i].breaksAsCode == codes)
                lack[i] = std::max(0, columns[i].floor - out[i]);
        const int lacking = std::accumulate(lack.begin(), lack.end(), 0);
        if (lacking == 0) return;
        int budget = std::max(0, freeRoom());
        if (budget < lacking) budget += takeShares(out, surplus(), lacking - budget);
        // Then the columns with floors that are wider than their cells, their heads wrapping; the
        // texts that wrap; and only last the codes that break. The codes' floors take from the
        // texts that wrap alone.
        for (const int round : {0, 1, 2}) {
            if (budget >= lacking) break;
            if (codes && round != 1) continue;
            QVector<int> yielding(n);
            for (int i = 0; i < n; ++i) {
                const ColumnNeed& c = columns[i];
                if (c.width <= 0) continue;
                // Round 1: the texts that wrap; round 2: the codes, and the one-line columns without
                // a floor (no cells).
                const bool gives = round == 1 ? !c.oneLine && c.floor == 0 : c.oneLine && (c.floor == 0 || c.breaksAsCode);
                if (round == 0 && c.floor > 0) yielding[i] = std::max(0, out[i] - std::max(c.floor, c.cells));
                if (round > 0 && gives) yielding[i] = std::max(0, out[i] - std::min(c.width, kLeastBreakingWidth));
            }
            budget += takeShares(out, yielding, lacking - budget);
        }
        for (int i = 0; i < n; ++i)
            out[i] += budget >= lacking ? lack[i] : int(double(lack[i]) * budget / lacking);
    };
    giveFloors(false);
    giveFloors(true);

    int wanted = 0;
    for (int i = 0; i < n; ++i)
        if (columns[i].width > 0) wanted += std::max(0, columns[i].need - out[i]);
    if (wanted == 0) return out;
    int budget = freeRoom();
    if (budget < wanted) budget += takeShares(out, surplus(), wanted - budget);
    if (budget <= 0) return out;
    QVector<int> most(n), need(n);
    for (int i = 0; i < n; ++i) {
        most[i] = std::max(out[i], std::min(columns[i].most, columns[i].need));
        need[i] = std::max(out[i], columns[i].need);
    }
    // What most rows hold first; the texts far longer than the rest only with the room left.
    budget = growColumns(out, columns, most, budget);
    growColumns(out, columns, need, budget);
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
    auto append = [&](const QString& piece, double w) {
        line += piece;
        used += w;
    };
    // A run wider than the line by itself: broken between its characters.
    auto addCharacters = [&](const QString& piece) {
        for (qsizetype i = 0; i < piece.size();) {
            const qsizetype n = QChar::requiresSurrogates(codePointAt(piece, i)) ? 2 : 1;
            const QString ch = piece.mid(i, n);
            const double w = fm.horizontalAdvance(ch);
            if (!line.isEmpty() && used + w > width && !ch.trimmed().isEmpty()) flush();
            append(ch, w);
            i += n;
        }
    };
    // A code: after its separators, and between characters where a part is still too wide.
    auto addCode = [&](const QString& piece) {
        qsizetype from = 0;
        for (qsizetype at = 0; at < piece.size(); ++at) {
            const QChar c = piece.at(at);
            const bool last = at + 1 == piece.size();
            const bool separator = c == QLatin1Char('-') || c == QLatin1Char('/') || c == QLatin1Char('_') ||
                                   c == QLatin1Char('.') || c.isSpace();
            if (!separator && !last) continue;
            const QString part = piece.mid(from, at + 1 - from);
            from = at + 1;
            const double shown = fm.horizontalAdvance(part.trimmed());
            if (!line.isEmpty() && used + shown > width) flush();
            if (line.isEmpty() && shown > width) addCharacters(part);
            else append(part, fm.horizontalAdvance(part));
        }
    };
    if (breaks == Breaks::Code) {
        addCode(text);
        flush();
        return lines.isEmpty() ? QStringList{text} : lines;
    }
    auto add = [&](const QString& piece) {
        const double shown = fm.horizontalAdvance(piece.trimmed());
        if (!line.isEmpty() && used + shown > width) flush();
        if (line.isEmpty() && shown > width) {
            if (breaks == Breaks::WordsOrInside) return addCharacters(piece);
            // Kept whole where it can be drawn smaller, down to the least size.
            if (shown * kMinTextScale > width) return addCode(piece);
        }
        append(piece, fm.horizontalAdvance(piece));
    };
    qsizetype from = 0;
    for (const qsizetype at : breakPositions(text)) {
        add(text.mid(from, at - from));
        from = at;
    }
    flush();
    return lines.isEmpty() ? QStringList{text} : lines;
}

double fitScale(double textWidth, double room) {
    if (textWidth <= room || textWidth <= 0) return 1;
    return std::max(0.0, std::floor(room / textWidth * 200 + 1e-9) / 200);
}

void drawLine(QPainter& p, const QRectF& box, int flags, const QString& text, double scale) {
    const QFont font = p.font();
    const double points = font.pointSizeF() * scale;
    const int dpi = p.device() ? p.device()->logicalDpiY() : 0;
    const bool coarse = font.pointSizeF() > 0 && dpi > 0 && dpi < kFinePixels;
    if (scale >= 1 && !coarse) {
        p.drawText(box, flags | Qt::TextDontClip, text);
        return;
    }
    QFont sized = font;
    if (coarse) {
        // A screen's pixels are coarse: the size is drawn at the whole pixel at or below it, so
        // that no text comes out wider than the layout made room for.
        sized.setPixelSize(std::max(1, int(std::floor(points * dpi / 72 + 0.05))));
    } else if (font.pointSizeF() > 0) {
        sized.setPointSizeF(points);
    } else {
        sized.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * scale))));
    }
    p.setFont(sized);
    p.drawText(box, flags | Qt::TextDontClip, text);
    p.setFont(font);
}

void drawLines(QPainter& p, const QRectF& box, int flags, const QStringList& lines, const QVector<double>& scales) {
    if (lines.isEmpty()) return;
    const double part = box.height() / lines.size();
    for (int i = 0; i < lines.size(); ++i)
        drawLine(p, QRectF(box.left(), box.top() + i * part, box.width(), part), flags, lines[i], scales.value(i, 1));
}

int cellNeed(double textWidth) { return int(std::ceil(textWidth + 2 * kCellPadding)); }

int cellNeed(const TwipMetrics& metrics, const QString& text) { return cellNeed(metrics.width(text)); }

QStringList cellLines(const TwipMetrics& metrics, const QString& text, double width) {
    return metrics.wrap(text, width - 2 * cellPadding(width));
}

int linesExtra(const TwipMetrics& metrics, int lines) {
    return lines > 1 ? int(std::ceil((lines - 1) * metrics.lineSpacing())) : 0;
}

FittedCell fitCell(ui::ColumnKind kind, const TwipMetrics& metrics, const QString& text, double textWidth,
                   double width) {
    const double room = width - 2 * cellPadding(width);
    if (textWidth <= room || text.isEmpty()) return {};
    switch (kind) {
    case ui::ColumnKind::Text: return {metrics.wrap(text, room, Breaks::WordsOrInside), 1};
    case ui::ColumnKind::Code:
        if (textWidth * kMinTextScale > room) return {metrics.wrap(text, room, Breaks::Code), 1};
        break;
    case ui::ColumnKind::Number:
    case ui::ColumnKind::Date: break;
    }
    return {{}, fitScale(textWidth, room)};
}

void drawCellText(QPainter& p, QRectF box, double padding, int flags, const QString& text,
                  const QStringList& lines, double scale) {
    box.adjust(padding, 0, -padding, 0);
    if (lines.size() < 2) {
        drawLine(p, box, flags, text, scale);
        return;
    }
    const int across = flags & Qt::AlignHorizontal_Mask;
    // The layout's line spacing, in this device's units.
    const double pitch = TwipMetrics(p.font()).lineSpacing() * p.device()->logicalDpiY() / 1440.0;
    const double height = pitch * lines.size();
    double y = (flags & Qt::AlignVCenter)  ? box.center().y() - height / 2
               : (flags & Qt::AlignBottom) ? box.bottom() - height
                                           : box.top();
    for (const QString& line : lines) {
        drawLine(p, QRectF(box.left(), y, box.width(), pitch), across | Qt::AlignVCenter, line, scale);
        y += pitch;
    }
}

}  // namespace print
