/*
 * Shows column-layout rows in a table view with its own model and delegate. The model keeps each
 * row as texts plus a check flag; the delegate supplies the alignment list and the centred check
 * box and sends changes back through setData(). The widget's methods address rows from 0, with no
 * header row among them. They also reach into the model's row vector directly, so a change made
 * that way needs its own notification, as swapRows() does with refreshAll(). Text in an open
 * editor isn't in the rows until commitEdits() or the view commits it.
 */
#include "print/GridSetTable.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace print {

namespace {

// A twip is 1/1440 inch, so 15 to the pixel corresponds to 96 pixels per inch. The division drops
// the remainder: 500 twips become 33 pixels.
constexpr int kTwipsPerPixel = 15;

struct ColumnDef {
    // Must be UTF-8, because headerData() decodes it with fromUtf8().
    const char* header;
    int widthTwips;
    Qt::Alignment align;
};

// Indexed by GridSetTable::Column, so the order has to match the enum. An entry left out would
// still compile and yield a hidden column without a header. Width 0 marks the columns the
// constructor hides.
const ColumnDef kColumns[GridSetTable::ColumnCount] = {
    {"行号", 500, Qt::AlignCenter},
    {"列号", 0, Qt::AlignCenter},
    {"列名", 2000, Qt::AlignLeft | Qt::AlignVCenter},
    {"列宽", 1500, Qt::AlignRight | Qt::AlignVCenter},
    {"对齐方式", 1200, Qt::AlignLeft | Qt::AlignVCenter},
    {"是否显示", 1200, Qt::AlignCenter},
    {"列标志", 0, Qt::AlignCenter},
};

// The order matters only for the drop-down list: the model stores the chosen text and not its
// index.
const QStringList& alignChoices() {
    static const QStringList l = {QStringLiteral("左对齐"), QStringLiteral("居中对齐"),
                                  QStringLiteral("右对齐")};
    return l;
}

// Drop-down list for 对齐方式, a centred check box for 是否显示, text boxes elsewhere.
class GridSetDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        if (index.column() != GridSetTable::ColAlign)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("cboAlignment"));
        box->addItems(alignChoices());
        // activated fires when the user picks an entry, so the choice reaches the model at once
        // instead of waiting for the editor to close.
        connect(box, &QComboBox::activated, this, [this, box] {
            // createEditor() is const, while emitting commitData needs a non-const object.
            auto* self = const_cast<GridSetDelegate*>(this);
            emit self->commitData(box);
        });
        return box;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            // The entry is found by exact text. A text that isn't in the list gives index -1 and
            // opens the box with nothing selected; setModelData() then writes nothing, so the old
            // text survives.
            box->setCurrentIndex(alignChoices().indexOf(index.data(Qt::EditRole).toString()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            if (box->currentIndex() >= 0) model->setData(index, box->currentText(), Qt::EditRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (index.column() != GridSetTable::ColVis) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        QStyleOptionViewItem bg = option;
        initStyleOption(&bg, index);
        // The model answers CheckStateRole, so initStyleOption() asks for an indicator. Without
        // clearing it the style would draw a second box beside the centred one.
        bg.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        const QWidget* w = option.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &bg, p, w);
        QStyleOptionViewItem box = option;
        box.rect = checkRect(option);
        // Only the enabled and on/off states reach the box. Selection is already drawn with the
        // item background.
        box.state = (option.state & QStyle::State_Enabled) ? QStyle::State_Enabled
                                                            : QStyle::State_None;
        box.state |= index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On
                                                                            : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, p, w);
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        if (index.column() != GridSetTable::ColVis)
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        bool toggle = false;
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(event);
            // The whole cell reacts to a left-button release, not just the drawn box.
            toggle = me->button() == Qt::LeftButton && option.rect.contains(me->position().toPoint());
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            return true;  // no second toggle, no editor
        } else if (event->type() == QEvent::KeyPress) {
            toggle = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
        }
        // Events that don't toggle are reported as unhandled, so the view can go on with its usual
        // processing, such as arrow keys.
        if (!toggle) return false;
        const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        return model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }

private:
    // The indicator's width serves for both sides, which keeps the box square.
    static QRect checkRect(const QStyleOptionViewItem& option) {
        const QWidget* w = option.widget;
        QStyle* style = w ? w->style() : QApplication::style();
        const int side = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, w);
        return QStyle::alignedRect(option.direction, Qt::AlignCenter, QSize(side, side),
                                   option.rect);
    }
};

}  // namespace

class GridSetModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // GridSetTable reads and swaps these entries directly. Adding or removing rows has to go
    // through append() and clear(), since attached views rely on the begin/end notifications.
    QVector<GridSetTable::Row> rows;

    int rowCount(const QModelIndex& parent = {}) const override {
        // Cells have no children, so a valid parent has to report 0 rows, and likewise 0 columns
        // below.
        return parent.isValid() ? 0 : int(rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : GridSetTable::ColumnCount;
    }

    // Gives the text field behind a column, for reading and writing alike. 行号 and 是否显示 have none
    // and give nullptr: data() handles both before it dereferences the result, and setData() tests
    // the pointer.
    static QString* textOf(GridSetTable::Row& r, int column) {
        switch (column) {
        case GridSetTable::ColCols: return &r.cols;
        case GridSetTable::ColName: return &r.colName;
        case GridSetTable::ColWidth: return &r.width;
        case GridSetTable::ColAlign: return &r.align;
        case GridSetTable::ColKey: return &r.key;
        default: return nullptr;
        }
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rows.size()) return {};
        // The cast only lets textOf() serve this const method too; nothing is written through it
        // here.
        auto& r = const_cast<GridSetTable::Row&>(rows[index.row()]);
        const int c = index.column();
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(kColumns[c].align);
        if (c == GridSetTable::ColVis) {
            if (role == Qt::CheckStateRole) return r.vis ? Qt::Checked : Qt::Unchecked;
            // No text for this column, so the cell shows the check box alone.
            return {};
        }
        if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
        // Derived from the index (index 0 shows 1), so the numbers stay in order after a swap
        // without being stored.
        if (c == GridSetTable::ColRow) return QString::number(index.row() + 1);
        return *textOf(r, c);
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid() || index.row() >= rows.size()) return false;
        GridSetTable::Row& r = rows[index.row()];
        const int c = index.column();
        if (c == GridSetTable::ColVis) {
            if (role != Qt::CheckStateRole && role != Qt::EditRole) return false;
            // The delegate sends a check state, where only Qt::Checked counts as on; an EditRole
            // value is read as a plain bool.
            r.vis = role == Qt::CheckStateRole ? value.toInt() == Qt::Checked : value.toBool();
        } else if (QString* t = textOf(r, c); t && role == Qt::EditRole) {
            *t = value.toString();
        } else {
            return false;
        }
        emit dataChanged(index, index);
        return true;
    }

    // 列号 and 列标志 would be accepted by setData(); leaving out ItemIsEditable here is what keeps the
    // view from opening an editor on them.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        switch (index.column()) {
        case GridSetTable::ColName:
        case GridSetTable::ColWidth:
        case GridSetTable::ColAlign: f |= Qt::ItemIsEditable; break;
        case GridSetTable::ColVis: f |= Qt::ItemIsUserCheckable; break;
        default: break;
        }
        return f;
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || section < 0 || section >= GridSetTable::ColumnCount) return {};
        if (role == Qt::DisplayRole) return QString::fromUtf8(kColumns[section].header);
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        return {};
    }

    void clear() {
        beginResetModel();
        rows.clear();
        endResetModel();
    }
    void append(const GridSetTable::Row& row) {
        // The new row's index equals the old size: with 3 rows, the insertion is announced as 3 to
        // 3. The announcement must come before the vector grows.
        const int n = int(rows.size());
        beginInsertRows({}, n, n);
        rows.append(row);
        endInsertRows();
    }
    void refreshAll() {
        // With no rows the last index would be invalid. The signal covers changed contents only,
        // not a changed number of rows.
        if (!rows.isEmpty())
            emit dataChanged(index(0, 0), index(int(rows.size()) - 1, GridSetTable::ColumnCount - 1));
    }
};

// Model and delegate get the table as parent because setModel() and setItemDelegate() don't take
// ownership. The model is set before the column loop, as widths and hiding apply only to columns
// that exist.
GridSetTable::GridSetTable(QWidget* parent) : QTableView(parent), m_model(new GridSetModel(this)) {
    setObjectName(QStringLiteral("VSFlexGrid1"));
    setModel(m_model);
    setItemDelegate(new GridSetDelegate(this));
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setAlternatingRowColors(true);
    QPalette pal = palette();
    pal.setColor(QPalette::AlternateBase, QColor(230, 240, 230));
    setPalette(pal);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setHighlightSections(false);
    // Stretching would widen the last column beyond its set width and so distort the sum in
    // fullWidth().
    horizontalHeader()->setStretchLastSection(false);
    for (int c = 0; c < ColumnCount; ++c) {
        const int w = kColumns[c].widthTwips / kTwipsPerPixel;
        if (w == 0) setColumnHidden(c, true);
        else setColumnWidth(c, w);
    }
}

int GridSetTable::rowCount() const { return int(m_model->rows.size()); }

// Returns a copy; an index out of range gives a default Row.
GridSetTable::Row GridSetTable::row(int r) const { return m_model->rows.value(r); }

void GridSetTable::clearRows() { m_model->clear(); }

void GridSetTable::addRow(const Row& row) { m_model->append(row); }

// Exchanges everything except cols, which belongs to the place and not to the column. With cols 1
// and 2 holding keys A and B, the result is cols 1 with B and cols 2 with A. Equal or out-of-range
// indexes change nothing.
void GridSetTable::swapRows(int a, int b) {
    auto& rows = m_model->rows;
    if (a < 0 || b < 0 || a >= rows.size() || b >= rows.size() || a == b) return;
    std::swap(rows[a].colName, rows[b].colName);
    std::swap(rows[a].width, rows[b].width);
    std::swap(rows[a].align, rows[b].align);
    std::swap(rows[a].vis, rows[b].vis);
    std::swap(rows[a].key, rows[b].key);
    // The swaps bypass setData(), so the view has to be told to repaint.
    m_model->refreshAll();
}

int GridSetTable::currentRow() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void GridSetTable::setCurrentRow(int r) {
    // An index out of range keeps the current selection.
    if (r < 0 || r >= rowCount()) return;
    setCurrentIndex(m_model->index(r, ColRow));
}

void GridSetTable::commitEdits() {
    if (state() != QAbstractItemView::EditingState) return;
    // Open editors are the visible direct children of the viewport.
    for (QWidget* editor : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // An editor that was already closed is hidden but can remain a child until Qt deletes it;
        // it must not be committed again.
        if (editor->isHidden()) continue;
        // Committing comes first, because closeEditor() doesn't store the text itself. NoHint ends
        // editing without opening another cell.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// Sums the current widths, so the result changes when the user drags a column. The scroll bar's
// room is included even while it is hidden.
int GridSetTable::fullWidth() const {
    int w = 0;
    for (int c = 0; c < ColumnCount; ++c)
        if (!isColumnHidden(c)) w += columnWidth(c);
    return w + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}

}  // namespace print
