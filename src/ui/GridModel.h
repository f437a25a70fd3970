#pragma once
#include <QAbstractTableModel>
#include <QBrush>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>
#include <vector>

#include "ui/ColumnKind.h"
#include "ui/GridColumn.h"
#include "ui/PodArray.h"
#include "ui/TextPool.h"

namespace ui {

// What a row of a report is: data rows are the records, the others are made by the report.
// Every row kind but Data is not a data row (isDataRow false).
enum class RowKind : quint8 { Data = 0, Subtotal = 1, Blank = 2, Total = 3 };

// What column `col` of a grid, with `key`, holds: what the key says (columnKind); a column
// without a key is a text, but for column 0, the row numbers.
ColumnKind gridColumnKind(const QString& key, int col);

// Merging of equal neighbouring cells in the columns marked for merging.
enum class MergeMode {
    Never,      // no merging
    Free,       // equal neighbouring texts of a marked column show as one cell
    FixedOnly,  // only the header merges: data cells stay apart
};

// The cells and columns of a grid, usable without a view (a document's lines are tested on the
// model alone; the Grid widget shows one). Rows are counted as the grid counts them: row 0 is the
// header row (the captions), rows 1 .. rows()-1 the grid's rows; the Qt model rows are the grid
// rows below the header (Qt row r is grid row r + 1). Cells are kept column by column, their texts
// in one store of UTF-16 blocks (a cell is a place in it, a run of equal texts down a column one
// place), so that a million rows fill and sort in seconds and take little more memory than their
// texts. Widths are in twips.
class GridModel : public QAbstractTableModel, public GridSource {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr);
    ~GridModel() override;

    // ---- rows and columns
    int rows() const { return m_rows + 1; }  // with the header row
    void setRows(int count);                 // with the header row; at least 1
    int addRow();                            // appends an empty row, returns its index
    void appendRows(int count);
    void insertRow(int row);                 // inserts an empty row before `row` (rows() appends)
    void removeRow(int row);
    int cols() const { return int(m_cols.size()); }
    void setCols(int count);

    // ---- cells (row 0 reads and writes the captions)
    QString text(int row, int col) const;
    // The text without a copy, valid until the model changes.
    QStringView textView(int row, int col) const;
    void setText(int row, int col, const QString& text);
    void setText(int row, int col, QStringView text);
    // A text given as UTF-8 (a query's column as stored), without a QString made for it.
    void setTextUtf8(int row, int col, QByteArrayView utf8);
    // A text stored once for the cells of a fill that show it again and again (a name, a
    // number's text): setKeptText points a cell below the header at it, so that the cell stores
    // no characters of its own. The id holds until the grid's rows are all removed.
    int keepText(QStringView text);
    void setKeptText(int row, int col, int id) {
        if (row == 0 || !validCell(row, col) || id < 0 || size_t(id) >= m_kept.size()) return;
        TextRef& ref = m_cols[size_t(col)].text[row - 1];
        m_store.drop(ref);
        ref = m_kept[size_t(id)];
        cellSet(row - 1, col);
    }
    // Bulk fill: the texts of a column from grid row `firstRow` on (at least 1), one per row,
    // cut at the last row. Texts that cover every row below the header are taken over whole.
    void setColumnTexts(int col, int firstRow, QVector<QString> texts);
    // Bulk fill: the texts of a column from grid row `firstRow` on, by index into `pool`.
    void setColumnTexts(int col, int firstRow, const TextPool& pool, const QVector<int>& ids);
    // Bulk fill: `count` rows below the header (at least 0), the given columns' cells the texts
    // of `pool` by index (a list of another length is cut or padded), every other cell empty,
    // every row a data row, nothing bold and no cell data. Each text of the pool is stored
    // once, however many cells show it.
    void setRowsWithTexts(int count, const TextPool& pool, const QVector<QPair<int, QVector<int>>>& columns);
    // Writes the value in the amount/quantity format "#,##0." followed by `decimals` zeros.
    void setNumber(int row, int col, double value, int decimals);
    // Whether the text reads as a number (sign, decimal point and thousands separators allowed).
    bool isNumber(int row, int col) const;
    double number(int row, int col) const;  // 0 when the text is not a number
    QVariant cellData(int row, int col) const;  // a value kept with the cell but not shown
    void setCellData(int row, int col, const QVariant& value);
    // Check-box cells keep their state as the text "1" or "0".
    bool checked(int row, int col) const;
    void setChecked(int row, int col, bool on);
    bool cellBold(int row, int col) const;
    void setCellBold(int row1, int col1, int row2, int col2, bool bold = true);
    void setRowBold(int row, bool bold = true);
    // Subtotal, blank and total rows are not data rows: sorting leaves them in place and sums
    // and printed totals skip them.
    bool isDataRow(int row) const;
    void setDataRow(int row, bool data);
    // The row's kind; setting one other than Data makes the row a non-data row, Data a data row.
    RowKind rowKind(int row) const;
    void setRowKind(int row, RowKind kind);

    // ---- columns
    void setColumns(const GridColumns& columns);  // column count, keys, captions, widths, ...
    GridColumns columns() const;
    GridColumn column(int col) const;
    void setColumn(int col, const GridColumn& column);
    // Column of a key (exact match first, then without regard to case); -1 when none.
    int columnIndex(const QString& key) const;
    QString colKey(int col) const;
    void setColKey(int col, const QString& key);
    ColumnKind colKind(int col) const { return gridColumnKind(colKey(col), col); }
    QString caption(int col) const;
    void setCaption(int col, const QString& caption);
    int colWidth(int col) const;  // twips
    void setColWidth(int col, int twips);
    bool colHidden(int col) const;
    void setColHidden(int col, bool hidden);
    Qt::Alignment colAlignment(int col) const;
    void setColAlignment(int col, Qt::Alignment alignment);
    Qt::Alignment headerAlignment(int col) const;
    void setHeaderAlignment(int col, Qt::Alignment alignment);
    bool colEditable(int col) const;  // column 0 is never editable
    void setColEditable(int col, bool editable);
    bool colCheckBox(int col) const;
    void setColCheckBox(int col, bool checkBox);
    QStringList colComboList(int col) const;  // drop-down list of an editable column
    void setColComboList(int col, const QStringList& items);

    // ---- merging
    bool mergeCol(int col) const;
    void setMergeCol(int col, bool merge);
    MergeMode mergeCells() const { return m_mergeMode; }
    void setMergeCells(MergeMode mode);
    // First and last row of the cell range shown as one cell with (row, col).
    QPair<int, int> mergedRange(int row, int col) const;
    // A column whose change of text ends every merged run (a report's document id: cells of
    // two documents never merge). -1: none. Rows that are not data rows never merge.
    int mergeBreakCol() const { return m_mergeBreakCol; }
    void setMergeBreakCol(int col);
    // A merged column whose runs follow its own text alone: over the break column's changes and
    // over the rows that are not data rows (a section label over its subtotal rows).
    bool mergeByText(int col) const;
    void setMergeByText(int col, bool byText);

    // ---- behaviour
    // Whether the editable columns' cells take edits (through setData).
    bool editable() const { return m_editable; }
    void setEditable(bool editable);
    // Sorts the data rows by a column: numbers as numbers, then texts in the Chinese order
    // (pinyin, case ignored); empty cells first (ascending). Rows that are not data rows stay
    // in place and each run of data rows between them is sorted on its own. Stable.
    void sortRows(int col, Qt::SortOrder order);
    // While off, cell writes send no change notices; switching it on again sends one.
    bool redraw() const { return m_redraw; }
    void setRedraw(bool on);
    // Background of column 0 (the row numbers).
    void setFixedColumnBrush(const QBrush& brush) { m_fixedBrush = brush; }

    // ---- GridSource (rows without the header row)
    GridColumns sourceColumns() const override { return columns(); }
    int sourceRowCount() const override { return m_rows; }
    QString sourceText(int row, int col) const override { return text(row + 1, col); }
    double sourceNumber(int row, int col) const override { return number(row + 1, col); }
    bool sourceIsDataRow(int row) const override { return isDataRow(row + 1); }

    // ---- QAbstractTableModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    void sort(int column, Qt::SortOrder order) override { sortRows(column, order); }

signals:
    // A cell changed through setData (an editor or a check box), in grid rows.
    void cellEdited(int row, int col);
    // The width or the hidden flag of a column changed.
    void columnViewChanged(int col);
    // Redraw was turned on again: the changes made meanwhile are to be shown.
    void redrawResumed();

private:
    // A cell's text in the store: block << 16 | offset, and its length (0: empty).
    struct TextRef {
        quint32 at = 0;
        quint32 len = 0;
        bool operator==(const TextRef& o) const { return at == o.at && len == o.len; }
    };
    // The cells' texts, in blocks that never move. A text that a cell no longer shows stays
    // until the store is compacted.
    class TextStore {
    public:
        TextRef add(QStringView t);
        // Room for up to n (at least 1) characters after the last text, to be written there and
        // made a text by commit, or left for the next text.
        char16_t* room(qsizetype n) {
            if (!m_blocks.empty()) {
                Block& b = m_blocks.back();
                if (qsizetype(b.cap - b.size) >= n && qsizetype(b.size) + n <= kBlockChars) return b.chars.get() + b.size;
            }
            return newBlock(n);
        }
        // The first n characters of the room, written, made a text.
        TextRef commit(qsizetype n) {
            if (n <= 0) return {};
            Block& b = m_blocks.back();
            const TextRef r{quint32((m_blocks.size() - 1) << 16 | b.size), quint32(n)};
            b.size += quint32(n);
            m_used += size_t(n);
            return r;
        }
        QStringView view(TextRef r) const {
            return r.len ? QStringView(m_blocks[r.at >> 16].chars.get() + (r.at & 0xFFFF), qsizetype(r.len))
                         : QStringView();
        }
        void drop(TextRef r) { m_garbage += r.len; }
        void clear();
        // Whether dropped texts are worth a compaction.
        bool wasteful() const { return m_garbage > (1u << 20) && m_garbage * 2 > m_used; }

    private:
        static constexpr qsizetype kBlockChars = 0x10000;  // the offset within a block takes 16 bits
        char16_t* newBlock(qsizetype n);
        struct Block {
            std::unique_ptr<char16_t[]> chars;
            quint32 size = 0, cap = 0;
        };
        std::vector<Block> m_blocks;
        size_t m_used = 0;     // characters in the blocks
        size_t m_garbage = 0;  // of them no longer shown
    };
    struct Column {
        GridColumn props;
        Qt::Alignment headerAlign = Qt::AlignCenter;
        QVariant headerData;
        bool editable = true;
        bool checkBox = false;
        bool merge = false;
        bool mergeByText = false;
        QStringList combo;
        PodArray<TextRef> text;
        QVector<QVariant> data;  // empty until a cell of the column gets data
        QVector<quint8> bold;    // empty until a cell of the column turns bold
    };

    bool validCell(int row, int col) const {
        return row >= 0 && row <= m_rows && col >= 0 && col < cols();
    }
    bool validCol(int col) const { return col >= 0 && col < cols(); }
    void setRowCount(int n);
    void resizeAll(int n);
    void setCellText(int r, int col, QStringView t);
    // What follows a cell's new text (0-based row): the merged runs forgotten, the view told.
    void cellSet(int r, int col) {
        if (m_cols[size_t(col)].merge) m_mergeDirty = true;
        if (m_redraw) cellShown(r, col);
    }
    void cellShown(int r, int col);  // the view told of one cell
    // Stores the text of a cell below the header (0-based row); a text equal to the one above
    // takes its place. A text written into the store's room is made a text there.
    void storeText(Column& c, int r, QStringView t, bool inRoom = false);
    QStringView cellView(const Column& c, int r) const { return m_store.view(c.text[r]); }
    void compactStore();
    void changedAll();
    void changedColumn(int col);
    void changedRows(int r1, int r2);
    void changedHeader(int col);
    // Forgets the runs found, and makes room to keep those of the merged columns.
    void clearRuns() const;
    // Whether rows r and r + 1 (below the header) of a merged column lie in one run.
    bool joined(int col, int r) const;

    std::vector<Column> m_cols;
    TextStore m_store;
    std::vector<TextRef> m_kept;  // keepText's texts by id
    std::vector<QChar> m_decoded;  // setTextUtf8's text
    QVector<quint8> m_rowFlags;
    int m_rows = 0;  // rows below the header
    bool m_redraw = true;
    bool m_editable = false;
    MergeMode m_mergeMode = MergeMode::Never;
    int m_mergeBreakCol = -1;
    QBrush m_fixedBrush;
    mutable bool m_mergeDirty = true;  // the runs found are out of date
    // By merged column and row below the header: the grid rows where the row's run starts and
    // ends, 0 where not found yet.
    mutable std::vector<QVector<int>> m_runStart;
    mutable std::vector<QVector<int>> m_runEnd;
};

}  // namespace ui
