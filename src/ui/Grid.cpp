#include "ui/Grid.h"
#include "ui/Twips.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "ui/NumberFormat.h"

namespace ui {

namespace {

// The cell's right grid line, and its bottom line unless the cell continues below.
void drawCellLines(QPainter* p, const QStyleOptionViewItem& option, const QStyle* style,
                   const QWidget* w, bool bottom) {
    const QColor line =
        QColor::fromRgb(QRgb(style->styleHint(QStyle::SH_Table_GridLineColor, &option, w)));
    p->save();
    p->setPen(line);
    const QRect& r = option.rect;
    p->drawLine(r.topRight(), r.bottomRight());
    if (bottom) p->drawLine(r.bottomLeft(), r.bottomRight());
    p->restore();
}


QString numberText(double v, int decimals) { return formatNumber(v, decimals); }

// A cell reads as a number in the shown form only: no exponent.
bool parseNumberText(const QString& s, double* out) {
    if (s.contains(QLatin1Char('e'), Qt::CaseInsensitive)) return false;
    const std::optional<double> v = parseNumber(s);
    if (v && out) *out = *v;
    return v.has_value();
}

bool truthText(const QString& t) {
    const QString s = t.trimmed();
    if (s.isEmpty()) return false;
    double v = 0;
    if (parseNumberText(s, &v)) return v != 0;
    return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

constexpr quint8 kNonData = 1;

}  // namespace

// ---------------------------------------------------------------------------------------------
// The cells, column by column. Model rows are the grid rows after the header row.

class GridModel : public QAbstractTableModel {
public:
    struct Column {
        GridColumn props;
        Qt::Alignment headerAlign = Qt::AlignCenter;
        QVariant headerData;
        bool editable = true;
        bool checkBox = false;
        bool merge = false;
        QStringList combo;
        QVector<QString> text;
        QVector<QVariant> data;  // empty until a cell of the column gets data
        QVector<quint8> bold;    // empty until a cell of the column turns bold
    };

    explicit GridModel(QObject* parent) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : m_rows;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_cols.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const int r = index.row();
        const Column& c = m_cols[index.column()];
        switch (role) {
        case Qt::DisplayRole:
            return c.checkBox ? QVariant() : QVariant(c.text[r]);
        case Qt::EditRole:
            return c.text[r];
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(c.props.alignment);
        case Qt::FontRole:
            if (!c.bold.isEmpty() && c.bold[r]) {
                QFont f;
                f.setBold(true);
                return f;
            }
            return {};
        case Qt::CheckStateRole:
            if (c.checkBox) return truthText(c.text[r]) ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::BackgroundRole:
            if (index.column() == 0) return m_fixedBrush;
            return {};
        default:
            return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid()) return false;
        const int r = index.row(), col = index.column();
        if (role == Qt::EditRole) {
            setCellText(r, col, value.toString());
        } else if (role == Qt::CheckStateRole && m_cols[col].checkBox) {
            const bool on = value.toInt() == Qt::Checked;
            setCellText(r, col, on ? QStringLiteral("1") : QStringLiteral("0"));
        } else {
            return false;
        }
        if (onUserEdit) onUserEdit(r + 1, col);
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        const Column& c = m_cols[index.column()];
        if (editable && index.column() > 0 && c.editable)
            f |= c.checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
        return f;
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || section < 0 || section >= m_cols.size()) return {};
        if (role == Qt::DisplayRole) return m_cols[section].props.caption;
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(m_cols[section].headerAlign);
        return {};
    }

    void sort(int column, Qt::SortOrder order) override { sortRows(column, order); }

    // ---- structure
    void setRowCount(int n) {
        n = std::max(n, 0);
        if (n == m_rows) return;
        if (n == 0) {
            beginResetModel();
            resizeAll(0);
            endResetModel();
        } else if (n > m_rows) {
            beginInsertRows({}, m_rows, n - 1);
            resizeAll(n);
            endInsertRows();
        } else {
            beginRemoveRows({}, n, m_rows - 1);
            resizeAll(n);
            endRemoveRows();
        }
        mergeDirty = true;
    }

    void insertRowAt(int r) {
        r = std::clamp(r, 0, m_rows);
        beginInsertRows({}, r, r);
        for (Column& c : m_cols) {
            c.text.insert(r, QString());
            if (!c.data.isEmpty()) c.data.insert(r, QVariant());
            if (!c.bold.isEmpty()) c.bold.insert(r, 0);
        }
        m_rowFlags.insert(r, 0);
        ++m_rows;
        endInsertRows();
        mergeDirty = true;
    }

    void removeRowAt(int r) {
        if (r < 0 || r >= m_rows) return;
        beginRemoveRows({}, r, r);
        for (Column& c : m_cols) {
            c.text.remove(r);
            if (!c.data.isEmpty()) c.data.remove(r);
            if (!c.bold.isEmpty()) c.bold.remove(r);
        }
        m_rowFlags.remove(r);
        --m_rows;
        endRemoveRows();
        mergeDirty = true;
    }

    void setColCount(int n) {
        n = std::max(n, 0);
        const int old = int(m_cols.size());
        if (n == old) return;
        if (n > old) {
            beginInsertColumns({}, old, n - 1);
            m_cols.resize(n);
            for (int i = old; i < n; ++i) m_cols[i].text.resize(m_rows);
            endInsertColumns();
        } else {
            beginRemoveColumns({}, n, old - 1);
            m_cols.resize(n);
            endRemoveColumns();
        }
        mergeDirty = true;
    }

    // ---- cells
    void setCellText(int r, int col, const QString& t) {
        m_cols[col].text[r] = t;
        if (m_cols[col].merge) mergeDirty = true;
        if (redraw) {
            const QModelIndex i = index(r, col);
            emit dataChanged(i, i);
        }
    }

    void setCellData(int r, int col, const QVariant& v) {
        Column& c = m_cols[col];
        if (c.data.isEmpty()) {
            if (!v.isValid()) return;
            c.data.resize(m_rows);
        }
        c.data[r] = v;
    }

    void setCellBold(int r, int col, bool on) {
        Column& c = m_cols[col];
        if (c.bold.isEmpty()) {
            if (!on) return;
            c.bold.resize(m_rows);
        }
        c.bold[r] = on ? 1 : 0;
    }

    void setDataRow(int r, bool data) {
        if (data) m_rowFlags[r] &= ~kNonData;
        else m_rowFlags[r] |= kNonData;
    }
    bool isDataRow(int r) const { return !(m_rowFlags[r] & kNonData); }

    void changedAll() {
        if (m_rows > 0 && !m_cols.isEmpty())
            emit dataChanged(index(0, 0), index(m_rows - 1, int(m_cols.size()) - 1));
    }
    void changedColumn(int col) {
        if (m_rows > 0) emit dataChanged(index(0, col), index(m_rows - 1, col));
    }
    void changedRows(int r1, int r2) {
        if (m_rows > 0 && !m_cols.isEmpty())
            emit dataChanged(index(r1, 0), index(r2, int(m_cols.size()) - 1));
    }
    void changedHeader(int col) { emit headerDataChanged(Qt::Horizontal, col, col); }

    void sortRows(int col, Qt::SortOrder order);

    // ---- merging: run bounds per marked column, rebuilt after changes
    QPair<int, int> mergeRun(int r, int col) const {
        if (mergeDirty) rebuildMerge();
        const auto& s = m_runStart[col];
        if (s.isEmpty()) return {r + 1, r + 1};
        return {s[r], m_runEnd[col][r]};
    }

    QVector<Column> m_cols;
    QVector<quint8> m_rowFlags;
    int m_rows = 0;
    bool redraw = true;
    bool editable = false;
    MergeMode mergeMode = MergeMode::Never;
    mutable bool mergeDirty = true;
    QBrush m_fixedBrush;
    std::function<void(int, int)> onUserEdit;

private:
    void resizeAll(int n) {
        for (Column& c : m_cols) {
            c.text.resize(n);
            if (!c.data.isEmpty()) c.data.resize(n);
            if (!c.bold.isEmpty()) c.bold.resize(n);
        }
        m_rowFlags.resize(n);
        m_rows = n;
    }

    void rebuildMerge() const {
        mergeDirty = false;
        m_runStart.assign(m_cols.size(), {});
        m_runEnd.assign(m_cols.size(), {});
        if (mergeMode != MergeMode::Free) return;
        for (int col = 0; col < m_cols.size(); ++col) {
            if (!m_cols[col].merge) continue;
            const auto& t = m_cols[col].text;
            QVector<int>& start = m_runStart[col];
            QVector<int>& end = m_runEnd[col];
            start.resize(m_rows);
            end.resize(m_rows);
            int r = 0;
            while (r < m_rows) {
                int e = r;
                if (!t[r].isEmpty())
                    while (e + 1 < m_rows && t[e + 1] == t[r]) ++e;
                for (int k = r; k <= e; ++k) {
                    start[k] = r + 1;  // grid rows
                    end[k] = e + 1;
                }
                r = e + 1;
            }
        }
    }

    mutable std::vector<QVector<int>> m_runStart;
    mutable std::vector<QVector<int>> m_runEnd;
};

void GridModel::sortRows(int col, Qt::SortOrder order) {
    if (col < 0 || col >= m_cols.size() || m_rows < 2) return;
    const QVector<QString>& texts = m_cols[col].text;

    // Sort keys: class 0 empty, 1 number, 2 text.
    std::vector<quint8> cls(m_rows);
    std::vector<double> num(m_rows, 0.0);
    std::vector<int> textKey(m_rows, -1);
    std::vector<QCollatorSortKey> keys;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (int r = 0; r < m_rows; ++r) {
        const QString& t = texts[r];
        if (t.trimmed().isEmpty()) {
            cls[r] = 0;
        } else if (parseNumberText(t, &num[r])) {
            cls[r] = 1;
        } else {
            cls[r] = 2;
            textKey[r] = int(keys.size());
            keys.push_back(collator.sortKey(t.toCaseFolded()));
        }
    }
    auto less = [&](int a, int b) {
        if (cls[a] != cls[b]) return cls[a] < cls[b];
        if (cls[a] == 1) return num[a] < num[b];
        if (cls[a] == 2) return keys[textKey[a]].compare(keys[textKey[b]]) < 0;
        return false;
    };

    std::vector<int> perm(m_rows);  // perm[new position] = old position
    std::iota(perm.begin(), perm.end(), 0);
    int r = 0;
    while (r < m_rows) {
        if (!isDataRow(r)) { ++r; continue; }
        int e = r;
        while (e < m_rows && isDataRow(e)) ++e;
        if (order == Qt::AscendingOrder)
            std::stable_sort(perm.begin() + r, perm.begin() + e, less);
        else
            std::stable_sort(perm.begin() + r, perm.begin() + e,
                             [&](int a, int b) { return less(b, a); });
        r = e;
    }

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    auto permute = [&](auto& vec) {
        if (vec.isEmpty()) return;
        std::remove_reference_t<decltype(vec)> out(m_rows);
        for (int i = 0; i < m_rows; ++i) out[i] = std::move(vec[perm[i]]);
        vec = std::move(out);
    };
    for (Column& c : m_cols) {
        permute(c.text);
        permute(c.data);
        permute(c.bold);
    }
    permute(m_rowFlags);
    std::vector<int> inv(m_rows);
    for (int i = 0; i < m_rows; ++i) inv[perm[i]] = i;
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& i : from) to.append(index(inv[i.row()], i.column()));
    changePersistentIndexList(from, to);
    mergeDirty = true;
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// ---------------------------------------------------------------------------------------------
// Painting of merged cells and grid lines, drop-down editors.

namespace {

class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(Grid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (m_grid->colCheckBox(index.column())) {
            paintCheckBox(p, option, index);
            return;
        }
        const int row = index.row() + 1;
        const auto [first, last] = m_grid->mergedRange(row, index.column());
        const QWidget* w = option.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        if (first == last) {
            QStyledItemDelegate::paint(p, option, index);
        } else {
            // One cell over the run, in the look of its first row and never highlighted:
            // each row paints its slice of the run's rectangle.
            QStyleOptionViewItem opt = option;
            initStyleOption(&opt, index);
            opt.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected);
            const int top = m_grid->rowViewportPosition(first - 1);
            const int bottom = m_grid->rowViewportPosition(last - 1) + m_grid->rowHeight(last - 1);
            p->save();
            p->setClipRect(option.rect, Qt::IntersectClip);
            const bool alt = m_grid->alternatingRowColors() && (first - 1) % 2 == 1;
            p->fillRect(option.rect,
                        option.palette.brush(alt ? QPalette::AlternateBase : QPalette::Base));
            opt.rect = QRect(option.rect.left(), top, option.rect.width(), bottom - top);
            opt.features &= ~QStyleOptionViewItem::Alternate;
            style->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
            p->restore();
        }
        drawCellLines(p, option, style, w, last == row);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const QStringList items = m_grid->colComboList(index.column());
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
        if (!mouse || !m_grid->colCheckBox(index.column()))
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
        const Qt::Alignment a = m_grid->colAlignment(index.column());
        const Qt::Alignment across =
            a & Qt::AlignHCenter ? Qt::AlignHCenter : a & Qt::AlignRight ? Qt::AlignRight
                                                                          : Qt::AlignLeft;
        return QStyle::alignedRect(option.direction, across | Qt::AlignVCenter,
                                   QSize(side, side), option.rect.adjusted(margin, 0, -margin, 0));
    }

private:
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
        drawCellLines(p, option, style, w, true);
    }

    Grid* m_grid;
};

}  // namespace

// ---------------------------------------------------------------------------------------------

Grid::Grid(QWidget* parent) : QTableView(parent), m_model(new GridModel(this)) {
    setModel(m_model);
    setItemDelegate(new GridDelegate(this));
    setShowGrid(false);
    setWordWrap(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_model->m_fixedBrush = palette().brush(QPalette::Button);
    m_model->onUserEdit = [this](int r, int c) { emit cellChanged(r, c); };
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &Grid::headerClicked);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &Grid::sectionResized);
    // A reset of the model resets the header's sections: apply widths and hidden columns again.
    connect(m_model, &QAbstractItemModel::modelReset, this, &Grid::applyAllColumnViews);
    setRows(1);
}

Grid::~Grid() = default;

// ---- rows and columns

int Grid::rows() const { return m_model->m_rows + 1; }

void Grid::setRows(int count) { m_model->setRowCount(std::max(count, 1) - 1); }

int Grid::addRow() {
    m_model->setRowCount(m_model->m_rows + 1);
    return m_model->m_rows;
}

void Grid::appendRows(int count) {
    if (count > 0) m_model->setRowCount(m_model->m_rows + count);
}

void Grid::insertRow(int row) { m_model->insertRowAt(std::max(row, 1) - 1); }

void Grid::removeRow(int row) { m_model->removeRowAt(row - 1); }

int Grid::cols() const { return int(m_model->m_cols.size()); }

void Grid::setCols(int count) {
    const int old = cols();
    m_model->setColCount(count);
    for (int c = old; c < cols(); ++c) applyColumnView(c);
}

// ---- cells

namespace {
inline bool validCell(const GridModel* m, int row, int col) {
    return row >= 0 && row <= m->m_rows && col >= 0 && col < m->m_cols.size();
}
}  // namespace

QString Grid::text(int row, int col) const {
    if (!validCell(m_model, row, col)) return {};
    if (row == 0) return m_model->m_cols[col].props.caption;
    return m_model->m_cols[col].text[row - 1];
}

void Grid::setText(int row, int col, const QString& text) {
    if (!validCell(m_model, row, col)) return;
    if (row == 0) setCaption(col, text);
    else m_model->setCellText(row - 1, col, text);
}

void Grid::setNumber(int row, int col, double value, int decimals) {
    setText(row, col, numberText(value, decimals));
}

bool Grid::isNumber(int row, int col) const { return parseNumberText(text(row, col), nullptr); }

double Grid::number(int row, int col) const {
    double v = 0;
    return parseNumberText(text(row, col), &v) ? v : 0.0;
}

QString Grid::displayText(int row, int col) const { return text(row, col); }

QVariant Grid::cellData(int row, int col) const {
    if (!validCell(m_model, row, col)) return {};
    const auto& c = m_model->m_cols[col];
    if (row == 0) return c.headerData;
    return c.data.isEmpty() ? QVariant() : c.data[row - 1];
}

void Grid::setCellData(int row, int col, const QVariant& value) {
    if (!validCell(m_model, row, col)) return;
    if (row == 0) m_model->m_cols[col].headerData = value;
    else m_model->setCellData(row - 1, col, value);
}

bool Grid::checked(int row, int col) const { return truthText(text(row, col)); }

void Grid::setChecked(int row, int col, bool on) {
    setText(row, col, on ? QStringLiteral("1") : QStringLiteral("0"));
}

bool Grid::cellBold(int row, int col) const {
    if (!validCell(m_model, row, col) || row == 0) return false;
    const auto& b = m_model->m_cols[col].bold;
    return !b.isEmpty() && b[row - 1];
}

void Grid::setCellBold(int row1, int col1, int row2, int col2, bool bold) {
    if (row1 > row2) std::swap(row1, row2);
    if (col1 > col2) std::swap(col1, col2);
    row1 = std::max(row1, 1);
    row2 = std::min(row2, rows() - 1);
    col1 = std::max(col1, 0);
    col2 = std::min(col2, cols() - 1);
    if (row1 > row2 || col1 > col2) return;
    for (int c = col1; c <= col2; ++c)
        for (int r = row1; r <= row2; ++r) m_model->setCellBold(r - 1, c, bold);
    if (m_model->redraw) m_model->changedRows(row1 - 1, row2 - 1);
}

void Grid::setRowBold(int row, bool bold) { setCellBold(row, 0, row, cols() - 1, bold); }

bool Grid::isDataRow(int row) const {
    if (row < 1 || row >= rows()) return false;
    return m_model->isDataRow(row - 1);
}

void Grid::setDataRow(int row, bool data) {
    if (row < 1 || row >= rows()) return;
    m_model->setDataRow(row - 1, data);
}

// ---- columns

void Grid::setColumns(const GridColumns& columns) {
    setCols(int(columns.size()));
    for (int c = 0; c < columns.size(); ++c) setColumn(c, columns[c]);
}

GridColumns Grid::columns() const {
    GridColumns out;
    out.reserve(cols());
    for (int c = 0; c < cols(); ++c) out.append(column(c));
    return out;
}

GridColumn Grid::column(int col) const {
    if (col < 0 || col >= cols()) return {};
    GridColumn c = m_model->m_cols[col].props;
    // A column hidden through the view itself counts as hidden too.
    if (c.widthTwips >= 15 && isColumnHidden(col)) c.hidden = true;
    return c;
}

void Grid::setColumn(int col, const GridColumn& column) {
    if (col < 0 || col >= cols()) return;
    auto& c = m_model->m_cols[col];
    const bool alignChanged = c.props.alignment != column.alignment;
    c.props = column;
    c.props.widthTwips = std::max(column.widthTwips, 0);
    applyColumnView(col);
    m_model->changedHeader(col);
    if (alignChanged && m_model->redraw) m_model->changedColumn(col);
}

int Grid::columnIndex(const QString& key) const {
    const auto& cs = m_model->m_cols;
    for (int c = 0; c < cs.size(); ++c)
        if (cs[c].props.key == key) return c;
    for (int c = 0; c < cs.size(); ++c)
        if (cs[c].props.key.compare(key, Qt::CaseInsensitive) == 0) return c;
    return -1;
}

QString Grid::colKey(int col) const { return column(col).key; }

void Grid::setColKey(int col, const QString& key) {
    if (col < 0 || col >= cols()) return;
    m_model->m_cols[col].props.key = key;
}

QString Grid::caption(int col) const { return column(col).caption; }

void Grid::setCaption(int col, const QString& caption) {
    if (col < 0 || col >= cols()) return;
    m_model->m_cols[col].props.caption = caption;
    m_model->changedHeader(col);
}

int Grid::colWidth(int col) const { return column(col).widthTwips; }

void Grid::setColWidth(int col, int twips) {
    if (col < 0 || col >= cols()) return;
    m_model->m_cols[col].props.widthTwips = std::max(twips, 0);
    applyColumnView(col);
}

bool Grid::colHidden(int col) const { return column(col).hidden; }

void Grid::setColHidden(int col, bool hidden) {
    if (col < 0 || col >= cols()) return;
    m_model->m_cols[col].props.hidden = hidden;
    applyColumnView(col);
}

Qt::Alignment Grid::colAlignment(int col) const { return column(col).alignment; }

void Grid::setColAlignment(int col, Qt::Alignment alignment) {
    if (col < 0 || col >= cols()) return;
    m_model->m_cols[col].props.alignment = alignment;
    if (m_model->redraw) m_model->changedColumn(col);
}

Qt::Alignment Grid::headerAlignment(int col) const {
    if (col < 0 || col >= cols()) return Qt::AlignCenter;
    return m_model->m_cols[col].headerAlign;
}

void Grid::setHeaderAlignment(int col, Qt::Alignment alignment) {
    if (col < 0 || col >= cols()) return;
    m_model->m_cols[col].headerAlign = alignment;
    m_model->changedHeader(col);
}

bool Grid::colEditable(int col) const {
    return col > 0 && col < cols() && m_model->m_cols[col].editable;
}

void Grid::setColEditable(int col, bool editable) {
    if (col < 0 || col >= cols()) return;
    m_model->m_cols[col].editable = editable;
}

bool Grid::colCheckBox(int col) const {
    return col >= 0 && col < cols() && m_model->m_cols[col].checkBox;
}

void Grid::setColCheckBox(int col, bool checkBox) {
    if (col < 0 || col >= cols()) return;
    m_model->m_cols[col].checkBox = checkBox;
    if (m_model->redraw) m_model->changedColumn(col);
}

QStringList Grid::colComboList(int col) const {
    if (col < 0 || col >= cols()) return {};
    return m_model->m_cols[col].combo;
}

void Grid::setColComboList(int col, const QStringList& items) {
    if (col < 0 || col >= cols()) return;
    m_model->m_cols[col].combo = items;
}

void Grid::autoSize(int col1, int col2) {
    col1 = std::max(col1, 0);
    col2 = std::min(col2, cols() - 1);
    const QFontMetrics fm(font());
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics fmBold(bold);
    const QFontMetrics fmHeader(horizontalHeader()->font());
    for (int c = col1; c <= col2; ++c) {
        const auto& col = m_model->m_cols[c];
        int px = fmHeader.horizontalAdvance(col.props.caption) + 12;
        for (int r = 0; r < m_model->m_rows; ++r) {
            if (col.text[r].isEmpty()) continue;
            const bool b = !col.bold.isEmpty() && col.bold[r];
            px = std::max(px, (b ? fmBold : fm).horizontalAdvance(col.text[r]) + 8);
        }
        setColWidth(c, twips(px));
    }
}

// ---- merging

bool Grid::mergeCol(int col) const {
    return col >= 0 && col < cols() && m_model->m_cols[col].merge;
}

void Grid::setMergeCol(int col, bool merge) {
    if (col < 0 || col >= cols()) return;
    m_model->m_cols[col].merge = merge;
    m_model->mergeDirty = true;
    viewport()->update();
}

MergeMode Grid::mergeCells() const { return m_model->mergeMode; }

void Grid::setMergeCells(MergeMode mode) {
    m_model->mergeMode = mode;
    m_model->mergeDirty = true;
    viewport()->update();
}

QPair<int, int> Grid::mergedRange(int row, int col) const {
    if (row < 1 || row >= rows() || col < 0 || col >= cols()) return {row, row};
    return m_model->mergeRun(row - 1, col);
}

// ---- behaviour

bool Grid::editable() const { return m_editable; }

void Grid::setEditable(bool editable) {
    m_editable = editable;
    m_model->editable = editable;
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

void Grid::sortRows(int col, Qt::SortOrder order) { m_model->sortRows(col, order); }

void Grid::headerClicked(int section) {
    if (!m_headerSort || section < 0 || section >= cols()) return;
    const Qt::SortOrder order = (section == m_sortCol && m_sortOrder == Qt::AscendingOrder)
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    m_sortCol = section;
    m_sortOrder = order;
    horizontalHeader()->setSortIndicator(section, order);
    sortRows(section, order);
    if (m_renumberAfterSort && cols() > 0) {
        const bool was = redraw();
        setRedraw(false);
        for (int r = 1; r < rows(); ++r) setText(r, 0, QString::number(r));
        setRedraw(was);
    }
    emit afterSort(section, order);
}

bool Grid::redraw() const { return m_model->redraw; }

void Grid::setRedraw(bool on) {
    if (on == m_model->redraw) return;
    m_model->redraw = on;
    if (on) {
        m_model->changedAll();
        viewport()->update();
    }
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
    if (row < 1 || row >= rows() || col < 0 || col >= cols()) return;
    const QModelIndex i = m_model->index(row - 1, col);
    setCurrentIndex(i);
    scrollTo(i);
}

// ---- view

void Grid::applyColumnView(int col) {
    const GridColumn& c = m_model->m_cols[col].props;
    const bool hide = c.hidden || c.widthTwips < 15;
    m_applying = true;
    setColumnHidden(col, hide);
    if (!hide) setColumnWidth(col, px(c.widthTwips));
    m_applying = false;
}

void Grid::applyAllColumnViews() {
    for (int c = 0; c < cols(); ++c) applyColumnView(c);
}

void Grid::sectionResized(int section, int, int newSize) {
    if (m_applying || section < 0 || section >= cols()) return;
    auto& c = m_model->m_cols[section].props;
    if (c.hidden || newSize <= 0) return;
    c.widthTwips = twips(newSize);
}

void Grid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    emit dblClick();
}

}  // namespace ui
