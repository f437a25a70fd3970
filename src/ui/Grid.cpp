#include "ui/Grid.h"
#include "ui/NumberFormat.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace ui {

namespace {

// Grid lines in their colour, gathered while the cells paint and drawn in one go after them.
using CellLines = std::vector<std::pair<QRgb, QLine>>;

// The cell's right grid line, and its bottom line unless the cell continues below: into
// `gathered`, or drawn at once when nothing gathers them. Each lies inside its cell.
void drawCellLines(QPainter* p, const QStyleOptionViewItem& option, const QStyle* style,
                   const QWidget* w, bool bottom, CellLines* gathered) {
    const QRgb line = QRgb(style->styleHint(QStyle::SH_Table_GridLineColor, &option, w));
    const QRect& r = option.rect;
    if (gathered) {
        gathered->push_back({line, QLine(r.topRight(), r.bottomRight())});
        if (bottom) gathered->push_back({line, QLine(r.bottomLeft(), r.bottomRight())});
        return;
    }
    p->save();
    p->setPen(QColor::fromRgb(line));
    p->drawLine(r.topRight(), r.bottomRight());
    if (bottom) p->drawLine(r.bottomLeft(), r.bottomRight());
    p->restore();
}

// Draws gathered lines, each run of one colour in one call. On a painter that maps a pixel to a
// pixel (at most moved by whole pixels, as a widget inside its window is) the lines, which run
// down or along the cells' edges, are filled as rectangles one pixel wide: the same pixels at a
// fraction of a stroke's cost.
void drawGathered(QPainter& p, const CellLines& lines) {
    const QTransform& t = p.deviceTransform();
    const bool wholePixels = t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) &&
                             t.dy() == std::floor(t.dy());
    if (wholePixels && !p.testRenderHint(QPainter::Antialiasing)) {
        for (const auto& [colour, l] : lines) p.fillRect(QRect(l.p1(), l.p2()).normalized(), QColor::fromRgb(colour));
        return;
    }
    std::vector<QLine> run;
    for (size_t i = 0; i < lines.size();) {
        const QRgb colour = lines[i].first;
        run.clear();
        for (; i < lines.size() && lines[i].first == colour; ++i) run.push_back(lines[i].second);
        p.setPen(QColor::fromRgb(colour));
        p.drawLines(run.data(), int(run.size()));
    }
}

// The room between a cell's edges and its text, on either side, as the style lays an item out.
int textMargin(const QWidget* w) {
    const QStyle* style = w ? w->style() : QApplication::style();
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
}

// Whether a text `width` pixels wide is elided in `room` pixels: a text wider than its room is,
// but for a number in a number column, which is drawn whole, smaller.
bool elided(QStringView text, qreal width, int room, bool numberColumn) {
    return width > room && !(numberColumn && parseNumber(text));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Painting of merged cells and grid lines, drop-down editors.

namespace {

class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(Grid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (m_grid->gridModel()->colCheckBox(index.column())) {
            paintCheckBox(p, option, index);
            return;
        }
        const int row = index.row() + 1;
        const auto [first, last] = m_grid->gridModel()->mergedRange(row, index.column());
        const QWidget* w = option.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        QStyleOptionViewItem opt = option;
        // A merged run shows the text in the font and alignment of its first row on every row's
        // slice: a bold subtotal row under the text does not make part of it bold.
        initStyleOption(&opt, first == last ? index : index.siblingAtRow(first - 1));
        const bool number = m_grid->gridModel()->colKind(index.column()) == ColumnKind::Number;
        if (first == last) {
            if (!paintPlain(p, opt, option.rect, number)) QStyledItemDelegate::paint(p, option, index);
        } else {
            // One cell over the part of the run in view, in the look of its first row and never
            // highlighted: each row paints its slice of that rectangle.
            opt.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected);
            const bool alt = m_grid->alternatingRowColors() && (first - 1) % 2 == 1;
            p->fillRect(option.rect,
                        option.palette.brush(alt ? QPalette::AlternateBase : QPalette::Base));
            opt.rect = m_grid->cellTextRect(row, index.column());
            opt.features &= ~QStyleOptionViewItem::Alternate;
            if (!paintPlain(p, opt, option.rect, number)) {
                p->save();
                p->setClipRect(option.rect, Qt::IntersectClip);
                style->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
                p->restore();
            }
        }
        drawCellLines(p, option, style, w, last == row, m_gathered);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const QStringList items = m_grid->gridModel()->colComboList(index.column());
        if (items.isEmpty()) return QStyledItemDelegate::createEditor(parent, option, index);
        auto* box = new QComboBox(parent);
        box->addItems(items);
        return box;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, box->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        const QEvent::Type t = event->type();
        const bool mouse = t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease ||
                           t == QEvent::MouseButtonDblClick;
        if (!mouse || !m_grid->gridModel()->colCheckBox(index.column()))
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        const Qt::ItemFlags f = model->flags(index);
        if (!(f & Qt::ItemIsUserCheckable) || !(f & Qt::ItemIsEnabled)) return false;
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton ||
            !checkRect(option, index).contains(me->position().toPoint()))
            return false;
        if (t != QEvent::MouseButtonRelease) return true;  // no editor, no second toggle
        const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        return model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }

    // Where the box of a check-box cell lies: across by the column's alignment, centred down.
    QRect checkRect(const QStyleOptionViewItem& option, const QModelIndex& index) const {
        const QWidget* w = option.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        const int side = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, w);
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, w) + 1;
        const Qt::Alignment a = m_grid->gridModel()->colAlignment(index.column());
        const Qt::Alignment across =
            a & Qt::AlignHCenter ? Qt::AlignHCenter : a & Qt::AlignRight ? Qt::AlignRight
                                                                          : Qt::AlignLeft;
        return QStyle::alignedRect(option.direction, across | Qt::AlignVCenter,
                                   QSize(side, side), option.rect.adjusted(margin, 0, -margin, 0));
    }

    // While set, the cells' grid lines are gathered there instead of drawn.
    void gatherLines(CellLines* lines) { m_gathered = lines; }

private:
    // A cell of one line of text without an icon or check box, drawn as the style draws an item
    // (its panel, the text in the palette's colour elided to the width, the focus frame) but with
    // the text shaped once: the style lays each text out a second time to place it. It paints
    // within `slice`, the part of opt.rect this row covers; in a number column a number wider
    // than its room is drawn whole at the scale that fits it, never past the cell's sides. False
    // for any other cell, which the style draws.
    bool paintPlain(QPainter* p, const QStyleOptionViewItem& opt, const QRect& slice, bool numberColumn) const {
        constexpr auto kOthers = QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator |
                                 QStyleOptionViewItem::WrapText;
        if ((opt.features & kOthers) || (opt.state & QStyle::State_Editing) ||
            opt.text.contains(QLatin1Char('\n')))
            return false;
        const QWidget* w = opt.widget;
        const QStyle* style = w ? w->style() : QApplication::style();
        // A painter clipped already is saved whole; otherwise only the pen and font are put
        // back, and the clip taken off.
        const bool clipped = p->hasClipping();
        const QPen pen = p->pen();
        const QFont font = p->font();
        if (clipped) p->save();
        p->setClipRect(opt.rect & slice, Qt::IntersectClip);
        // The panel shows a selection or a background brush; without either it draws nothing.
        if ((opt.state & QStyle::State_Selected) || opt.backgroundBrush.style() != Qt::NoBrush)
            style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, p, w);
        if (!opt.text.isEmpty()) {
            QPalette::ColorGroup cg = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
            if (cg == QPalette::Normal && !(opt.state & QStyle::State_Active)) cg = QPalette::Inactive;
            p->setPen(opt.palette.color(cg, opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                 : QPalette::Text));
            p->setFont(opt.font);
            const int margin = textMargin(w);
            const QRect r = opt.rect.adjusted(margin, 0, -margin, 0);
            // One line laid out and placed as the style places it; a text too wide for the cell
            // is laid out again elided, a number drawn smaller.
            QTextOption o;
            o.setWrapMode(QTextOption::NoWrap);
            o.setTextDirection(opt.direction);
            o.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
            QTextLayout layout(opt.text, opt.font);
            layout.setCacheEnabled(true);  // drawn as laid out, not shaped again
            const auto lineOf = [&](const QString& text) {
                layout.setText(text);
                layout.setTextOption(o);
                layout.beginLayout();
                QTextLine line = layout.createLine();
                line.setLineWidth(r.width());
                line.setPosition(QPointF(0, 0));
                layout.endLayout();
                return line;
            };
            QTextLine line = lineOf(opt.text);
            const qreal natural = line.naturalTextWidth();
            if (elided(opt.text, natural, r.width(), numberColumn)) {
                line = lineOf(opt.fontMetrics.elidedText(opt.text, opt.textElideMode, r.width()));
            } else if (natural > r.width() && r.width() > 0) {
                // The whole line scaled down to the room, kept in the cell's alignment.
                const qreal scale = r.width() / natural;
                const QSizeF size(r.width(), line.height() * scale);
                const QRectF at = QStyle::alignedRect(opt.direction, opt.displayAlignment, size.toSize(), r);
                const QTransform was = p->worldTransform();
                p->translate(at.left(), at.top() + (at.height() - size.height()) / 2);
                p->scale(scale, scale);
                // Laid out at its natural width, so that its alignment leaves it where it starts.
                layout.beginLayout();
                QTextLine whole = layout.createLine();
                whole.setLineWidth(natural);
                whole.setPosition(QPointF(0, 0));
                layout.endLayout();
                whole.draw(p, QPointF(0, 0));
                p->setWorldTransform(was);
                line = QTextLine();
            }
            if (line.isValid())
                line.draw(p, QStyle::alignedRect(opt.direction, opt.displayAlignment,
                                                 QSize(r.width(), int(line.height())), r)
                                 .topLeft());
        }
        if (opt.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect f;
            f.QStyleOption::operator=(opt);
            f.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, w);
            f.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
            const QPalette::ColorGroup cg = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
            f.backgroundColor =
                opt.palette.color(cg, opt.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &f, p, w);
        }
        if (clipped) {
            p->restore();
        } else {
            p->setClipping(false);
            p->setPen(pen);
            p->setFont(font);
        }
        return true;
    }

    void paintCheckBox(QPainter* p, const QStyleOptionViewItem& option,
                       const QModelIndex& index) const {
        const QWidget* w = option.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        QStyleOptionViewItem bg = option;
        initStyleOption(&bg, index);
        bg.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        bg.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &bg, p, w);
        QStyleOptionViewItem box = option;
        box.rect = checkRect(option, index);
        box.state = (option.state & QStyle::State_Enabled) ? QStyle::State_Enabled
                                                            : QStyle::State_None;
        box.state |= index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On
                                                                            : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, p, w);
        drawCellLines(p, option, style, w, true, m_gathered);
    }

    Grid* m_grid;
    CellLines* m_gathered = nullptr;
};

}  // namespace

// ---------------------------------------------------------------------------------------------

Grid::Grid(QWidget* parent)
    : QTableView(parent), m_ownModel(new GridModel(this)), m_model(m_ownModel) {
    // One stop of the window's Tab order: Tab and Shift+Tab leave the grid, the arrows move in it.
    setTabKeyNavigation(false);
    setItemDelegate(new GridDelegate(this));
    setShowGrid(false);
    setWordWrap(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Cells and captions are Han and Latin texts, which need no shaping: their glyphs are
    // placed straight from the font, the rest still taken from the window's font.
    QFont unshaped;
    unshaped.setStyleStrategy(QFont::PreferNoShaping);
    setFont(unshaped);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connectModel();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &Grid::headerClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &Grid::sectionResized);
    m_model->setRows(1);
}

Grid::~Grid() = default;

// The scroll area lays out its children on every geometry update (each fill) and raises both
// scroll bar boxes each time, which repaints them and all that lies under them though nothing
// moved. So while it lays out, the boxes take no repaint from it: a scroll bar whose range
// changed still repaints itself, and a box that shows, hides or moves repaints what it uncovers.
template <class LayOut>
void Grid::layOutScrollBars(LayOut&& layOut) {
    QWidget* boxes[2] = {};
    bool quiet[2] = {};
    int n = 0;
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        QWidget* box = bar ? bar->parentWidget() : nullptr;
        if (!box || box->parentWidget() != this) continue;
        quiet[n] = box->testAttribute(Qt::WA_UpdatesDisabled);
        boxes[n++] = box;
        box->setAttribute(Qt::WA_UpdatesDisabled, true);
    }
    layOut();
    for (int i = 0; i < n; ++i) boxes[i]->setAttribute(Qt::WA_UpdatesDisabled, quiet[i]);
}

void Grid::updateGeometries() {
    layOutScrollBars([this] { QTableView::updateGeometries(); });
}

// The cells paint, then their grid lines in one go.
void Grid::paintEvent(QPaintEvent* e) {
    auto* delegate = dynamic_cast<GridDelegate*>(itemDelegate());
    if (!delegate) {
        QTableView::paintEvent(e);
        return;
    }
    CellLines lines;
    delegate->gatherLines(&lines);
    QTableView::paintEvent(e);
    delegate->gatherLines(nullptr);
    if (lines.empty()) return;
    QPainter p(viewport());
    drawGathered(p, lines);
}

// A layout request, and the queued call a scroll bar's new range sends, lay out the scroll bars.
bool Grid::event(QEvent* e) {
    if (e->type() != QEvent::LayoutRequest && e->type() != QEvent::MetaCall) return QTableView::event(e);
    bool handled = false;
    layOutScrollBars([&] { handled = QTableView::event(e); });
    return handled;
}

void Grid::setGridModel(GridModel* model) {
    if (!model) model = m_ownModel;
    if (model == m_model) return;
    disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    m_sortCol = -1;
    connectModel();
}

void Grid::connectModel() {
    m_model->setFixedColumnBrush(palette().brush(QPalette::Button));
    m_model->setEditable(m_editable);
    setModel(m_model);
    connect(m_model, &GridModel::cellEdited, this, &Grid::cellChanged);
    connect(m_model, &GridModel::columnViewChanged, this, &Grid::applyColumnView);
    // The rows of a fill are laid out at its end, not on the view's next timer: otherwise that
    // layout comes after the first paint of the new rows and paints them all a second time.
    connect(m_model, &GridModel::redrawResumed, this, [this] { executeDelayedItemsLayout(); });
    // A reset of the model resets the header's sections: apply widths and hidden columns again.
    connect(m_model, &QAbstractItemModel::modelReset, this, &Grid::applyAllColumnViews);
    // Cells written (one by one, or all at the end of a fill) widen their number columns.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
        if (m_fitsNumbers) fitNumbers(from.row() + 1, to.row() + 1, from.column(), to.column());
    });
    if (m_model != m_ownModel) {
        // A model handed in that goes away leaves the grid with its own again.
        connect(m_model, &QObject::destroyed, this, [this] {
            m_model = m_ownModel;
            m_sortCol = -1;
            connectModel();
        });
    }
    applyAllColumnViews();
    if (m_fitsNumbers) fitNumbers();
}

// ---- columns as shown

GridColumns Grid::columns() const {
    GridColumns out;
    out.reserve(m_model->cols());
    for (int c = 0; c < m_model->cols(); ++c) out.append(column(c));
    return out;
}

GridColumn Grid::column(int col) const {
    GridColumn c = m_model->column(col);
    // A column hidden through the view itself counts as hidden too.
    if (col >= 0 && col < m_model->cols() && c.widthTwips >= 15 && isColumnHidden(col)) c.hidden = true;
    return c;
}

bool Grid::colHidden(int col) const { return column(col).hidden; }

namespace {

// Whether shaping leaves a character's advance as it is, but for kerning: Latin, CJK and their
// punctuation. Marks, joiners, surrogates and other scripts are measured only in their text.
bool plainAdvance(char16_t ch) {
    return (ch >= 0x20 && ch <= 0x7E) || (ch >= 0xA0 && ch <= 0x2FF) || (ch >= 0x2010 && ch <= 0x2027) ||
           (ch >= 0x2030 && ch <= 0x205E) || (ch >= 0x3000 && ch <= 0x30FF) || (ch >= 0x3400 && ch <= 0x4DBF) ||
           (ch >= 0x4E00 && ch <= 0x9FFF) || (ch >= 0xFF01 && ch <= 0xFFEF);
}

// A font's texts measured for a column's width. A text of plain characters is first estimated
// as the sum of their advances, each character measured once (in fractions of a pixel): shaping
// changes that sum by kerning only, which tightens a Latin pair far more often than it widens
// one, and by the rounding of the sum. The whole text is measured only where its estimate comes
// within that slack of the column's width. Other texts are always measured whole; each distinct
// text once.
class TextWidths {
public:
    explicit TextWidths(const QFont& f) : m_fm(f), m_fmf(f) { m_ascii.fill(-1); }
    struct Estimate {
        double width = -1;   // -1: the text is to be measured whole
        double slack = 0;
        bool whole = false;  // the width is the text's own: digits are not kerned
    };
    Estimate estimate(QStringView t) {
        double w = 0;
        int latin = 0;
        bool digits = true;
        if (m_advances.empty()) m_advances.assign(0x10000, -1);
        for (const QChar ch : t) {
            const char16_t u = ch.unicode();
            if (!plainAdvance(u)) return {};
            double& a = m_advances[u];
            if (a < 0) a = m_fmf.horizontalAdvance(ch);
            w += a;
            latin += u < 0x300 && ch.isLetter();
            digits = digits && u >= '0' && u <= '9';
        }
        if (digits) return {double(qRound(w)), 0, true};
        return {w, 1.0 + 0.5 * latin};
    }
    // A text written only with the characters of a number as the grids show it (digits,
    // separators, point, minus) as the sum of their advances and the slack of its kerning,
    // which leaves digits alone; -1 for any other text.
    double numberWidth(QStringView t) {
        double w = 0;
        bool digits = true;
        for (const QChar ch : t) {
            const char16_t u = ch.unicode();
            const bool digit = u >= '0' && u <= '9';
            if (!digit && u != ',' && u != '.' && u != '-') return -1;
            double& a = m_ascii[u];
            if (a < 0) a = m_fmf.horizontalAdvance(ch);
            w += a;
            digits = digits && digit;
        }
        return digits ? w : w + 1.0;
    }
    // The most numberWidth can give for n characters: n of the widest digit, or, with a
    // separator, point or minus among them, the widest of those, the slack and n - 1 others.
    double numberBound(qsizetype n) {
        if (m_widestDigit < 0) {
            for (const char ch : {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'})
                m_widestDigit = std::max(m_widestDigit, m_fmf.horizontalAdvance(QLatin1Char(ch)));
            for (const char ch : {',', '.', '-'})
                m_widestMark = std::max(m_widestMark, m_fmf.horizontalAdvance(QLatin1Char(ch)));
        }
        const double n1 = double(std::max<qsizetype>(n - 1, 0));
        return std::max(double(n) * m_widestDigit, n1 * std::max(m_widestDigit, m_widestMark) + m_widestMark + 1.0);
    }
    int exact(QStringView t) {
        const QString s = t.toString();
        auto it = m_exact.constFind(s);
        if (it == m_exact.cend()) it = m_exact.insert(s, m_fm.horizontalAdvance(s));
        return *it;
    }

private:
    QFontMetrics m_fm;
    QFontMetricsF m_fmf;
    std::vector<double> m_advances;  // by UTF-16 code unit, -1 until measured
    std::array<double, 0x80> m_ascii;  // numberWidth's by character, -1 until measured
    double m_widestDigit = -1, m_widestMark = 0;  // numberBound's, measured once
    QHash<QString, int> m_exact;
};

}  // namespace

void Grid::autoSize(int col1, int col2) {
    col1 = std::max(col1, 0);
    col2 = std::min(col2, m_model->cols() - 1);
    QFont boldFont = font();
    boldFont.setBold(true);
    TextWidths plain(font()), bold(boldFont);
    const QFontMetrics fmHeader(horizontalHeader()->font());
    const int n = m_model->rows();
    struct Estimated {
        double reach;  // the estimate and its slack
        int row;
    };
    std::vector<Estimated> estimated;
    for (int c = col1; c <= col2; ++c) {
        int px = fmHeader.horizontalAdvance(m_model->caption(c)) + 12;
        estimated.clear();
        for (int r = 1; r < n; ++r) {
            const QStringView t = m_model->textView(r, c);
            if (t.isEmpty()) continue;
            TextWidths& w = m_model->cellBold(r, c) ? bold : plain;
            const TextWidths::Estimate e = w.estimate(t);
            if (e.width < 0) px = std::max(px, w.exact(t) + 8);
            else if (e.whole) px = std::max(px, int(e.width) + 8);
            else estimated.push_back({e.width + e.slack, r});
        }
        // The widest reach first: once one cannot widen the column, none after it can.
        std::sort(estimated.begin(), estimated.end(),
                  [](const Estimated& a, const Estimated& b) { return a.reach > b.reach; });
        for (const Estimated& e : estimated) {
            if (e.reach + 8 <= px) break;
            TextWidths& w = m_model->cellBold(e.row, c) ? bold : plain;
            px = std::max(px, w.exact(m_model->textView(e.row, c)) + 8);
        }
        m_model->setColWidth(c, twips(px));
    }
}

void Grid::fitNumbers() { fitNumbers(1, m_model->rows() - 1, 0, m_model->cols() - 1); }

void Grid::fitNumbers(int row1, int row2, int col1, int col2) {
    row1 = std::max(row1, 1);
    row2 = std::min(row2, m_model->rows() - 1);
    col1 = std::max(col1, 0);
    col2 = std::min(col2, m_model->cols() - 1);
    if (row1 > row2) return;
    QFont boldFont = font();
    boldFont.setBold(true);
    TextWidths plain(font()), bold(boldFont);
    const int pad = 2 * textMargin(this) + 1;  // the margins, and a pixel for the sum of advances
    for (int c = col1; c <= col2; ++c) {
        if (m_model->colKind(c) != ColumnKind::Number || colHidden(c) || m_model->colCheckBox(c)) continue;
        double widest = 0;
        QStringView above;
        bool aboveBold = false;
        for (int r = row1; r <= row2; ++r) {
            const QStringView t = m_model->textView(r, c);
            if (t.isEmpty()) continue;
            const bool b = m_model->cellBold(r, c);
            // A text the cell above shares (a kept one) is measured once.
            if (t.data() == above.data() && t.size() == above.size() && b == aboveBold) continue;
            above = t;
            aboveBold = b;
            TextWidths& widths = b ? bold : plain;
            if (widths.numberBound(t.size()) <= widest) continue;  // cannot be the widest
            const double w = widths.numberWidth(t);
            if (w > widest && parseNumber(t)) widest = w;
        }
        const int needed = int(std::ceil(widest)) + pad;
        if (widest > 0 && needed > columnWidth(c)) m_model->setColWidth(c, twips(needed));
    }
}

void Grid::setFitsNumbers(bool on) {
    m_fitsNumbers = on;
    if (on) fitNumbers();
}

QString Grid::shownText(int row, int col) const {
    const QString t = m_model->text(row, col);
    if (row < 1 || t.isEmpty()) return t;
    QFont f = font();
    if (m_model->cellBold(row, col)) f.setBold(true);
    const QFontMetrics fm(f);
    const int room = textRoom(col);
    return elided(t, fm.horizontalAdvance(t), room, m_model->colKind(col) == ColumnKind::Number)
               ? fm.elidedText(t, textElideMode(), room)
               : t;
}

int Grid::textRoom(int col) const { return columnWidth(col) - 2 * textMargin(this); }

QRect Grid::cellTextRect(int row, int col) const {
    if (row < 1 || row >= m_model->rows() || col < 0 || col >= m_model->cols()) return {};
    const QRect cell(columnViewportPosition(col), rowViewportPosition(row - 1), columnWidth(col), rowHeight(row - 1));
    const auto [first, last] = m_model->mergedRange(row, col);
    if (first == last) return cell;
    const int top = rowViewportPosition(first - 1);
    const int bottom = rowViewportPosition(last - 1) + rowHeight(last - 1);
    const int shownTop = std::max(top, 0), shownBottom = std::min(bottom, viewport()->height());
    if (shownBottom <= shownTop) return QRect(cell.left(), top, cell.width(), bottom - top);  // out of view
    return QRect(cell.left(), shownTop, cell.width(), shownBottom - shownTop);
}

// A scroll moves the part of each merged run in view, and with it the run's text: the merged
// columns are drawn again, the rest is moved as it stands.
void Grid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    if (dy == 0 || m_model->mergeCells() != MergeMode::Free) return;
    for (int c = 0; c < m_model->cols(); ++c)
        if (m_model->mergeCol(c) && !isColumnHidden(c))
            viewport()->update(QRect(columnViewportPosition(c), 0, columnWidth(c), viewport()->height()));
}

// ---- behaviour

bool Grid::editable() const { return m_editable; }

void Grid::setEditable(bool editable) {
    m_editable = editable;
    m_model->setEditable(editable);
    setEditTriggers(editable ? (QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed)
                             : QAbstractItemView::NoEditTriggers);
}

bool Grid::finishEditing() {
    if (state() != QAbstractItemView::EditingState) return false;
    // Open editors are the visible direct children of the viewport.
    bool closed = false;
    for (QWidget* editor : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (editor->isHidden()) continue;
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
        closed = true;
    }
    return closed;
}

bool Grid::headerSort() const { return m_headerSort; }

void Grid::setHeaderSort(bool on) {
    m_headerSort = on;
    horizontalHeader()->setSectionsClickable(on);
    horizontalHeader()->setSortIndicatorShown(on);
    if (!on) m_sortCol = -1;
}

bool Grid::renumberAfterSort() const { return m_renumberAfterSort; }
void Grid::setRenumberAfterSort(bool on) { m_renumberAfterSort = on; }

void Grid::headerClicked(int section) {
    if (!m_headerSort || section < 0 || section >= m_model->cols()) return;
    const Qt::SortOrder order = (section == m_sortCol && m_sortOrder == Qt::AscendingOrder)
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    m_sortCol = section;
    m_sortOrder = order;
    horizontalHeader()->setSortIndicator(section, order);
    m_model->sortRows(section, order);
    if (m_renumberAfterSort && m_model->cols() > 0) {
        const bool was = redraw();
        setRedraw(false);
        for (int r = 1; r < m_model->rows(); ++r) m_model->setText(r, 0, QString::number(r));
        setRedraw(was);
    }
    emit afterSort(section, order);
}

bool Grid::redraw() const { return m_model->redraw(); }

void Grid::setRedraw(bool on) {
    if (on == m_model->redraw()) return;
    m_model->setRedraw(on);
    if (on) viewport()->update();
}

// ---- current cell

int Grid::row() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : -1;
}

int Grid::col() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : -1;
}

void Grid::setCurrentCell(int row, int col) {
    if (row < 1 || row >= m_model->rows() || col < 0 || col >= m_model->cols()) return;
    const QModelIndex i = m_model->index(row - 1, col);
    setCurrentIndex(i);
    scrollTo(i);
}

// ---- view

void Grid::applyColumnView(int col) {
    if (col < 0 || col >= m_model->cols()) return;
    const GridColumn c = m_model->column(col);
    const bool hide = c.hidden || c.widthTwips < 15;
    m_applying = true;
    setColumnHidden(col, hide);
    if (!hide) setColumnWidth(col, px(c.widthTwips));
    m_applying = false;
}

void Grid::applyAllColumnViews() {
    for (int c = 0; c < m_model->cols(); ++c) applyColumnView(c);
}

void Grid::sectionResized(int section, int, int newSize) {
    if (m_applying || section < 0 || section >= m_model->cols()) return;
    if (m_model->colHidden(section) || newSize <= 0) return;
    m_model->setColWidth(section, twips(newSize));
}

void Grid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    emit dblClick();
}

}  // namespace ui
