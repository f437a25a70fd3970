/*
 * Table model whose cells hold small references into one shared UTF-16 text store, so that equal
 * neighbouring texts can share a stored copy. Cell texts are written through storeText, except for
 * the bulk load in setRowsWithTexts, and are read back through cellView. Arguments named row count
 * the header as row 0, so grid row n is entry n - 1 in the column vectors. Those vectors,
 * m_rowFlags and m_rows have to change length together, between Qt's begin and end notices.
 * Changes to rows, row flags or merge settings only mark the merged runs dirty; mergedRange finds
 * them again when asked. Sorting moves references, not characters.
 */
#include "ui/GridModel.h"

#include <QCollator>
#include <QFont>
#include <QHash>
#include <QHashFunctions>
#include <QLocale>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <numeric>
#include <optional>
#include <string>

#include "ui/NumberFormat.h"

namespace ui {

namespace {

// A cell reads as a number in the shown form only: no exponent.
bool parseNumberText(QStringView s, double* out) {
    if (s.isEmpty() || s.contains(QLatin1Char('e'), Qt::CaseInsensitive)) return false;
    const std::optional<double> v = parseNumber(s);
    // out may be null, as isNumber passes it, and is left alone on failure, so callers set their
    // own default first.
    if (v && out) *out = *v;
    return v.has_value();
}

// Reads a cell as a check mark: a number is true unless it is zero, and other text is true only if
// it is the word "true" in any case. So "TRUE" is true, while "0", "yes" and a blank cell are
// false.
bool truthText(QStringView t) {
    const QStringView s = t.trimmed();
    if (s.isEmpty()) return false;
    double v = 0;
    if (parseNumberText(s, &v)) return v != 0;
    return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// Bit 0 of a row's flags. Bits 1 and 2 hold the RowKind, so a further flag would have to start at
// 8.
constexpr quint8 kNonData = 1;

// Decodes utf8 into out (room for utf8.size() characters) when it holds only well-formed
// sequences of up to three bytes: the characters written, or -1 for anything else (four bytes,
// a malformed sequence, a byte order mark the decoder drops). ASCII runs go eight bytes a step.
qsizetype decodeBmpUtf8(QByteArrayView utf8, char16_t* out) {
    const auto* b = reinterpret_cast<const uchar*>(utf8.data());
    const qsizetype n = utf8.size();
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return -1;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
#if defined(__SSE2__)
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + i));  // the rest zero
        // A byte with its high bit set ends the fast loop before anything of this step is written;
        // the loop below takes the same eight bytes again one at a time.
        if (_mm_movemask_epi8(bytes) != 0) break;
        // Writes eight characters, out[i] to out[i + 7], which fit because i + 8 <= n and out has
        // room for n.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(bytes, _mm_setzero_si128()));
#else
        quint64 word;
        // Copied rather than read through a cast pointer, since b + i need not be aligned for a
        // 64-bit load.
        std::memcpy(&word, b + i, 8);
        if (word & 0x8080808080808080ULL) break;
        for (int k = 0; k < 8; ++k) out[i + k] = b[i + k];
#endif
    }
    const auto cont = [](uchar c) { return (c & 0xC0) == 0x80; };
    // Up to here each byte gave one character, so both positions agree. From the first longer
    // sequence on, o falls behind i and can never pass it.
    qsizetype o = i;
    while (i < n) {
        const uchar c = b[i];
        if (c < 0x80) {
            out[o++] = c;
            ++i;
        } else if (c >= 0xC2 && c <= 0xDF) {
            // Lead bytes 0xC0 and 0xC1 are outside this range because they could only spell
            // overlong forms of ASCII; they end in the last branch with -1.
            if (i + 1 >= n || !cont(b[i + 1])) return -1;
            // Five bits of the lead and six of the second byte: C3 A9 gives 0x03 << 6 | 0x29 =
            // 0xE9.
            out[o++] = char16_t((c & 0x1F) << 6 | (b[i + 1] & 0x3F));
            i += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            if (i + 2 >= n || !cont(b[i + 1]) || !cont(b[i + 2])) return -1;
            if ((c == 0xE0 && b[i + 1] < 0xA0) || (c == 0xED && b[i + 1] >= 0xA0)) return -1;  // overlong, surrogate
            // Four, six and six bits: E4 B8 AD gives 0x4000 | 0x0E00 | 0x2D = 0x4E2D.
            out[o++] = char16_t((c & 0x0F) << 12 | (b[i + 1] & 0x3F) << 6 | (b[i + 2] & 0x3F));
            i += 3;
        } else {
            return -1;
        }
    }
    return o;
}

}  // namespace

// ---- text store

GridModel::TextRef GridModel::TextStore::add(QStringView t) {
    // An empty text takes no room: it is the default reference with len 0, which compactStore and
    // joined test for.
    if (t.isEmpty()) return {};
    std::memcpy(room(t.size()), t.utf16(), size_t(t.size()) * sizeof(char16_t));
    return commit(t.size());
}

// Starts a block with room for at least n characters. Capacities double from 256, since 128 stands
// in for a missing last block, until kBlockChars stops them. After an oversized block the next one
// is held to kBlockChars again, unless its own text needs more.
char16_t* GridModel::TextStore::newBlock(qsizetype n) {
    // Small grids take small blocks; a text longer than a block takes one of its own.
    const qsizetype last = m_blocks.empty() ? 128 : qsizetype(m_blocks.back().cap);
    const qsizetype cap = std::max(n, std::min(kBlockChars, last * 2));
    if (m_blocks.size() >= 0x10000) qFatal("grid texts beyond the store's reach");
    // The characters are an allocation of their own, so when m_blocks grows only the pointers move
    // and views into older blocks stay valid.
    m_blocks.push_back({std::unique_ptr<char16_t[]>(new char16_t[size_t(cap)]), 0, quint32(cap)});
    return m_blocks.back().chars.get();
}

void GridModel::TextStore::clear() {
    // Assigning a new vector frees the vector's own memory as well as the blocks. Every TextRef
    // given out before is dead afterwards, so callers replace or remove the cells' references and
    // m_kept in the same step.
    m_blocks = std::vector<Block>();
    m_used = m_garbage = 0;
}

// Points cell r (a model row) at t, reusing the reference of the cell above or below when it holds
// the same text, so a column of repeated values stores each run once. With inRoom the characters
// already lie in the store's room, put there by setTextUtf8, and only need committing; if a
// neighbour matches they are simply left uncommitted.
void GridModel::storeText(Column& c, int r, QStringView t, bool inRoom) {
    TextRef& ref = c.text[r];
    m_store.drop(ref);
    if (t.isEmpty()) ref = {};
    else if (r > 0 && cellView(c, r - 1) == t) ref = c.text[r - 1];
    else if (r + 1 < m_rows && cellView(c, r + 1) == t) ref = c.text[r + 1];
    else ref = inRoom ? m_store.commit(t.size()) : m_store.add(t);
    // Has to come last: compacting replaces the store and frees the old blocks, so no view from
    // cellView or textView may be used after a text has been written.
    if (m_store.wasteful()) compactStore();
}

// Copies the texts still referenced into a fresh store and redirects the references. Apart from
// kept texts, sharing survives only between neighbouring cells of a column: references a, a, b, a
// end up as three stored texts, or two if a is in m_kept.
void GridModel::compactStore() {
    TextStore fresh;
    // Kept texts stay one text each, shared by their cells.
    QHash<quint32, TextRef> kept;
    for (TextRef& ref : m_kept) {
        if (!ref.len) continue;
        const TextRef old = ref;
        ref = fresh.add(m_store.view(old));
        // Keyed by the old position, since the cells still carry old references when they are
        // looked up below.
        kept.insert(old.at, ref);
    }
    for (Column& c : m_cols) {
        TextRef prevOld, prevNew;
        for (TextRef& ref : c.text) {
            // Empty cells are passed over without resetting prevOld, so the same reference on both
            // sides of a gap still leads to one copy.
            if (!ref.len) continue;
            const TextRef old = ref;
            // The map knows the position only, so the length must match too before the kept copy
            // is taken.
            const auto k = kept.constFind(old.at);
            ref = k != kept.cend() && k->len == old.len ? *k
                  : old == prevOld                      ? prevNew
                                                        : fresh.add(m_store.view(old));
            prevOld = old;
            prevNew = ref;
        }
    }
    m_store = std::move(fresh);
}

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

GridModel::~GridModel() = default;

// ---- QAbstractTableModel

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_cols.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int r = index.row();
    const Column& c = m_cols[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        // A check box column gives no display text, so the view draws the mark alone; the "0" or
        // "1" behind it can still be read through EditRole.
        return c.checkBox ? QVariant() : QVariant(cellView(c, r).toString());
    case Qt::EditRole:
        return cellView(c, r).toString();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(c.props.alignment);
    case Qt::FontRole:
        // The bold vector stays empty until some cell of the column is made bold, so it must be
        // tested before it is indexed.
        if (!c.bold.isEmpty() && c.bold[r]) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::CheckStateRole:
        if (c.checkBox) return truthText(cellView(c, r)) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::BackgroundRole:
        if (index.column() == 0 && m_fixedBrush.style() != Qt::NoBrush) return m_fixedBrush;
        return {};
    default:
        return {};
    }
}

// Entry point for edits made through a view. Check states are written as the texts "1" and "0",
// which truthText reads back, so a check box cell is an ordinary text cell in the store.
bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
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
    // The signal counts grid rows: an edit in model row 0 is reported as row 1.
    emit cellEdited(r + 1, col);
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const Column& c = m_cols[index.column()];
    // Column 0 is never editable, whatever its own flag says, and a check box column can be ticked
    // but not typed into.
    if (m_editable && index.column() > 0 && c.editable)
        f |= c.checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

QVariant GridModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || section < 0 || section >= cols()) return {};
    if (role == Qt::DisplayRole) return m_cols[section].props.caption;
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(m_cols[section].headerAlign);
    return {};
}

// ---- structure

namespace {

// Resizes a column's vector growing its capacity by half (not to the next power of two), and
// gives back the spare room of a vector cut well below it: a report of a million rows keeps
// little more than its rows.
template <class V>
void resizeColumn(V& v, int n) {
    const qsizetype cap = v.capacity();
    if (n > cap) v.reserve(std::max<qsizetype>(n, cap + cap / 2));
    v.resize(n);
    if (n < v.capacity() / 4 * 3 && v.capacity() > 1024) v.squeeze();
}

}  // namespace

// Brings all per-row vectors to n body rows. It sends no notices itself, so it must run between
// the matching begin and end calls, as setRowCount does.
void GridModel::resizeAll(int n) {
    for (Column& c : m_cols) {
        // Emptied, the store goes whole (below): no text is dropped one by one.
        if (n > 0)
            for (int r = n; r < c.text.size(); ++r) m_store.drop(c.text[r]);
        resizeColumn(c.text, n);
        // An empty data or bold vector means that no cell of the column has such a value. It stays
        // empty here rather than growing to n default entries.
        if (!c.data.isEmpty()) resizeColumn(c.data, n);
        if (!c.bold.isEmpty()) resizeColumn(c.bold, n);
    }
    resizeColumn(m_rowFlags, n);
    m_rows = n;
    if (n == 0) {
        m_store.clear();
        // Positions returned by keepText refer to nothing once the grid has been emptied.
        m_kept.clear();
    }
    else if (m_store.wasteful()) compactStore();
}

// n counts body rows without the header. Going from 5 to 8 announces model rows 5 to 7 as
// inserted, going from 5 to 3 announces rows 3 and 4 as removed, and going to 0 is a model reset.
void GridModel::setRowCount(int n) {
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
    m_mergeDirty = true;
}

// count includes the header: setRows(11) leaves 10 body rows, and 1 or less leaves none.
void GridModel::setRows(int count) { setRowCount(std::max(count, 1) - 1); }

int GridModel::addRow() {
    setRowCount(m_rows + 1);
    // The new row count is also the grid row of the last row: with 4 body rows before, the new one
    // is grid row 5.
    return m_rows;
}

void GridModel::appendRows(int count) {
    if (count > 0) setRowCount(m_rows + count);
}

void GridModel::insertRow(int row) {
    // The new row takes the grid row asked for and pushes the old one down. Rows below 1 insert at
    // the top, rows past the end append.
    const int r = std::clamp(row - 1, 0, m_rows);
    beginInsertRows({}, r, r);
    for (Column& c : m_cols) {
        c.text.insert(r, TextRef());
        if (!c.data.isEmpty()) c.data.insert(r, QVariant());
        if (!c.bold.isEmpty()) c.bold.insert(r, 0);
    }
    m_rowFlags.insert(r, 0);
    ++m_rows;
    endInsertRows();
    m_mergeDirty = true;
}

void GridModel::removeRow(int row) {
    const int r = row - 1;
    // The header, grid row 0, becomes -1 here and so cannot be removed.
    if (r < 0 || r >= m_rows) return;
    beginRemoveRows({}, r, r);
    for (Column& c : m_cols) {
        // The store has to hear of the text while the reference still exists, so this comes before
        // the entry is removed.
        m_store.drop(c.text[r]);
        c.text.remove(r);
        if (!c.data.isEmpty()) c.data.remove(r);
        if (!c.bold.isEmpty()) c.bold.remove(r);
    }
    m_rowFlags.remove(r);
    --m_rows;
    endRemoveRows();
    m_mergeDirty = true;
}

void GridModel::setCols(int count) {
    const int n = std::max(count, 0);
    const int old = int(m_cols.size());
    if (n == old) return;
    if (n > old) {
        beginInsertColumns({}, old, n - 1);
        m_cols.resize(n);
        // cellView indexes text by row without asking, so a new column needs one empty reference
        // per row before anyone reads it. Its data and bold may stay empty.
        for (int i = old; i < n; ++i) m_cols[i].text.resize(m_rows);
        endInsertColumns();
        for (int i = old; i < n; ++i) emit columnViewChanged(i);
    } else {
        beginRemoveColumns({}, n, old - 1);
        // Only reports the texts as dropped; the store is checked for waste at the next storeText
        // or resizeAll.
        for (int i = n; i < old; ++i)
            for (const TextRef& ref : m_cols[i].text) m_store.drop(ref);
        m_cols.resize(n);
        endRemoveColumns();
    }
    m_mergeDirty = true;
}

// ---- change notices

void GridModel::changedAll() {
    if (m_rows > 0 && !m_cols.empty())
        emit dataChanged(index(0, 0), index(m_rows - 1, int(m_cols.size()) - 1));
}

// With redraw off the notice is lost, not queued; setRedraw(true) makes up for it by reporting
// every cell as changed.
void GridModel::changedColumn(int col) {
    if (m_redraw && m_rows > 0) emit dataChanged(index(0, col), index(m_rows - 1, col));
}

void GridModel::changedRows(int r1, int r2) {
    if (m_redraw && m_rows > 0 && !m_cols.empty())
        emit dataChanged(index(r1, 0), index(r2, int(m_cols.size()) - 1));
}

void GridModel::changedHeader(int col) { emit headerDataChanged(Qt::Horizontal, col, col); }

void GridModel::setRedraw(bool on) {
    // The switch does not nest: one call with true ends any number of calls with false. Row,
    // column and header notices go out even while it is off.
    if (on == m_redraw) return;
    m_redraw = on;
    if (on) {
        changedAll();
        emit redrawResumed();
    }
}

// ---- cells

void GridModel::setCellText(int r, int col, QStringView t) {
    storeText(m_cols[col], r, t);
    cellSet(r, col);
}

void GridModel::cellShown(int r, int col) {
    const QModelIndex i = index(r, col);
    emit dataChanged(i, i);
}

void GridModel::setColumnTexts(int col, int firstRow, QVector<QString> texts) {
    if (!validCol(col) || firstRow < 1 || firstRow > m_rows) return;
    Column& c = m_cols[col];
    const int r0 = firstRow - 1;
    // Texts past the last row are ignored: with 10 body rows and firstRow 9, r0 is 8 and only two
    // of five texts are used.
    const int n = std::min(int(texts.size()), m_rows - r0);
    for (int i = 0; i < n; ++i) storeText(c, r0 + i, texts[i]);
    if (m_cols[col].merge) m_mergeDirty = true;
    // One notice for the column instead of one per cell.
    changedColumn(col);
}

void GridModel::setColumnTexts(int col, int firstRow, const TextPool& pool, const QVector<int>& ids) {
    if (!validCol(col) || firstRow < 1 || firstRow > m_rows) return;
    Column& c = m_cols[col];
    const int r0 = firstRow - 1;
    const int n = std::min(int(ids.size()), m_rows - r0);
    // storeText compares with the direct neighbours only, so a pool text that returns further down
    // is stored again; setRowsWithTexts shares it across the whole grid.
    for (int i = 0; i < n; ++i) storeText(c, r0 + i, pool.view(ids[i]));
    if (c.merge) m_mergeDirty = true;
    changedColumn(col);
}

// Replaces all body rows at once inside a model reset. Texts, cell data, bold marks and row flags
// are discarded, while captions and column settings stay. Cells that no column list reaches are
// empty.
void GridModel::setRowsWithTexts(int count, const TextPool& pool, const QVector<QPair<int, QVector<int>>>& columns) {
    count = std::max(count, 0);
    beginResetModel();
    m_store.clear();
    m_kept.clear();
    for (Column& c : m_cols) {
        c.text = PodArray<TextRef>(count);
        c.data.clear();
        c.bold.clear();
    }
    m_rowFlags = QVector<quint8>(count, 0);
    m_rows = count;
    // A pool text is stored at its first cell; from its second on it is kept as shared.
    struct Placed {
        TextRef ref;
        bool kept = false;
    };
    std::vector<Placed> placed(size_t(std::max(pool.size(), 1)));
    for (const auto& [col, ids] : columns) {
        if (!validCol(col)) continue;
        Column& c = m_cols[col];
        const int n = std::min(int(ids.size()), count);
        for (int r = 0; r < n; ++r) {
            const int id = ids[r];
            // Ids of 0 or less, or beyond the pool, leave the cell empty.
            if (id <= 0 || id >= pool.size()) continue;
            Placed& p = placed[size_t(id)];
            if (!p.ref.len) {
                p.ref = m_store.add(pool.view(id));
            } else if (!p.kept) {
                // Cells sharing this text may be far apart or in different columns. Without an
                // entry in m_kept, compactStore would give each separate run its own copy. For ids
                // 3, 5, 3 the third cell reuses the first one's reference and adds it here, once.
                m_kept.push_back(p.ref);
                p.kept = true;
            }
            c.text[r] = p.ref;
        }
    }
    endResetModel();
    m_mergeDirty = true;
}

QString GridModel::text(int row, int col) const {
    if (!validCell(row, col)) return {};
    if (row == 0) return m_cols[col].props.caption;
    return cellView(m_cols[col], row - 1).toString();
}

// The view points into the store or the caption, so it holds only until the next change of a text;
// use text() for a copy that lasts.
QStringView GridModel::textView(int row, int col) const {
    if (!validCell(row, col)) return {};
    if (row == 0) return m_cols[col].props.caption;
    return cellView(m_cols[col], row - 1);
}

void GridModel::setText(int row, int col, const QString& text) { setText(row, col, QStringView(text)); }

void GridModel::setText(int row, int col, QStringView text) {
    if (!validCell(row, col)) return;
    if (row == 0) setCaption(col, text.toString());
    else setCellText(row - 1, col, text);
}

void GridModel::setTextUtf8(int row, int col, QByteArrayView utf8) {
    // Captions are not in the store, so the header takes the ordinary way through setText, which
    // also ignores cells outside the grid.
    if (row == 0 || !validCell(row, col)) {
        setText(row, col, QString::fromUtf8(utf8));
        return;
    }
    if (utf8.isEmpty()) {
        setCellText(row - 1, col, {});
        return;
    }
    // Decoded straight into the store's room: a UTF-8 text has at least as many bytes as it
    // has UTF-16 characters.
    char16_t* room = m_store.room(utf8.size());
    // On -1 nothing has been committed, so the characters decoded so far do not count as a stored
    // text and the slower way below starts afresh.
    if (const qsizetype n = decodeBmpUtf8(utf8, room); n >= 0) {
        storeText(m_cols[size_t(col)], row - 1, QStringView(room, n), true);
        cellSet(row - 1, col);
        return;
    }
    // Reached by four-byte sequences, which need surrogate pairs, by malformed input and by a
    // leading byte order mark.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The buffer only grows and is reused between calls. requiredSpace is an upper bound, so the
    // true length comes from the end pointer.
    m_decoded.resize(std::max(m_decoded.size(), size_t(decoder.requiredSpace(utf8.size()))));
    const QChar* end = decoder.appendToBuffer(m_decoded.data(), utf8);
    setCellText(row - 1, col, QStringView(m_decoded.data(), end - m_decoded.data()));
}

// Stores a text without needing a cell for it and returns its position in m_kept. compactStore
// rewrites the references in place, so the position stays good until setRowCount(0) or
// setRowsWithTexts clears the list.
int GridModel::keepText(QStringView text) {
    m_kept.push_back(m_store.add(text));
    return int(m_kept.size()) - 1;
}

void GridModel::setNumber(int row, int col, double value, int decimals) {
    setText(row, col, formatNumber(value, decimals));
}

bool GridModel::isNumber(int row, int col) const { return parseNumberText(textView(row, col), nullptr); }

// Text that is no number gives 0; isNumber tells the two cases apart.
double GridModel::number(int row, int col) const {
    double v = 0;
    return parseNumberText(textView(row, col), &v) ? v : 0.0;
}

QVariant GridModel::cellData(int row, int col) const {
    if (!validCell(row, col)) return {};
    const Column& c = m_cols[col];
    if (row == 0) return c.headerData;
    return c.data.isEmpty() ? QVariant() : c.data[row - 1];
}

// Attaches a value that data() does not hand out under any role, hence no change notice.
void GridModel::setCellData(int row, int col, const QVariant& value) {
    if (!validCell(row, col)) return;
    Column& c = m_cols[col];
    if (row == 0) {
        c.headerData = value;
        return;
    }
    if (c.data.isEmpty()) {
        // Clearing a value in a column that has none must not allocate a whole vector.
        if (!value.isValid()) return;
        c.data.resize(m_rows);
    }
    c.data[row - 1] = value;
}

bool GridModel::checked(int row, int col) const { return truthText(textView(row, col)); }

void GridModel::setChecked(int row, int col, bool on) {
    setText(row, col, on ? QStringLiteral("1") : QStringLiteral("0"));
}

bool GridModel::cellBold(int row, int col) const {
    if (!validCell(row, col) || row == 0) return false;
    const auto& b = m_cols[col].bold;
    return !b.isEmpty() && b[row - 1];
}

void GridModel::setCellBold(int row1, int col1, int row2, int col2, bool bold) {
    // The corners may come in any order. After clamping, row 0 is left out, since the header has
    // no bold flag here, and a range wholly outside the grid is empty.
    if (row1 > row2) std::swap(row1, row2);
    if (col1 > col2) std::swap(col1, col2);
    row1 = std::max(row1, 1);
    row2 = std::min(row2, rows() - 1);
    col1 = std::max(col1, 0);
    col2 = std::min(col2, cols() - 1);
    if (row1 > row2 || col1 > col2) return;
    for (int col = col1; col <= col2; ++col) {
        Column& c = m_cols[col];
        if (c.bold.isEmpty()) {
            if (!bold) continue;
            c.bold.resize(m_rows);
        }
        for (int r = row1; r <= row2; ++r) c.bold[r - 1] = bold ? 1 : 0;
    }
    changedRows(row1 - 1, row2 - 1);
}

void GridModel::setRowBold(int row, bool bold) { setCellBold(row, 0, row, cols() - 1, bold); }

bool GridModel::isDataRow(int row) const {
    if (row < 1 || row >= rows()) return false;
    return !(m_rowFlags[row - 1] & kNonData);
}

void GridModel::setDataRow(int row, bool data) {
    if (row < 1 || row >= rows()) return;
    if (data) m_rowFlags[row - 1] &= ~kNonData;
    else m_rowFlags[row - 1] |= kNonData;
    // Rows that are not data interrupt merged runs, so the runs must be found again.
    m_mergeDirty = true;
}

RowKind GridModel::rowKind(int row) const {
    if (row < 1 || row >= rows()) return RowKind::Data;
    // Flags 5, binary 101, mean kind 2 with the non-data bit set.
    return RowKind((m_rowFlags[row - 1] >> 1) & 3);
}

void GridModel::setRowKind(int row, RowKind kind) {
    if (row < 1 || row >= rows()) return;
    quint8& f = m_rowFlags[row - 1];
    // Two bits are available, so a kind's value must be 0 to 3. Setting kind 2 on cleared flags
    // gives 4, and the setDataRow call then adds bit 0 for any kind but Data. setDataRow on its
    // own leaves the kind as it was.
    f = quint8((f & ~quint8(6)) | (quint8(kind) << 1));
    setDataRow(row, kind == RowKind::Data);
}

void GridModel::setMergeBreakCol(int col) {
    m_mergeBreakCol = col;
    m_mergeDirty = true;
    if (m_mergeMode == MergeMode::Free) changedAll();
}

// ---- columns

void GridModel::setColumns(const GridColumns& columns) {
    // The columns must exist first, because setColumn ignores an index that is out of range.
    setCols(int(columns.size()));
    for (int c = 0; c < columns.size(); ++c) setColumn(c, columns[c]);
}

GridColumns GridModel::columns() const {
    GridColumns out;
    out.reserve(cols());
    for (const Column& c : m_cols) out.append(c.props);
    return out;
}

// Outside the grid this is a default GridColumn, which is why the getters built on it need no
// check of their own.
GridColumn GridModel::column(int col) const { return validCol(col) ? m_cols[col].props : GridColumn{}; }

// Replaces the properties only; header alignment, editable, check box, combo and merge settings of
// the column are kept.
void GridModel::setColumn(int col, const GridColumn& column) {
    if (!validCol(col)) return;
    GridColumn& p = m_cols[col].props;
    // Compared before p is overwritten. Alignment is the one property that data() gives for the
    // cells, so only its change needs a notice for the cells.
    const bool alignChanged = p.alignment != column.alignment;
    p = column;
    p.widthTwips = std::max(column.widthTwips, 0);
    emit columnViewChanged(col);
    changedHeader(col);
    if (alignChanged) changedColumn(col);
}

// An exact match anywhere wins over one that differs in case: with keys "ID" and "id", looking for
// "id" finds the second. Among equal keys the first column wins, and -1 means none.
int GridModel::columnIndex(const QString& key) const {
    for (int c = 0; c < cols(); ++c)
        if (m_cols[c].props.key == key) return c;
    for (int c = 0; c < cols(); ++c)
        if (m_cols[c].props.key.compare(key, Qt::CaseInsensitive) == 0) return c;
    return -1;
}

QString GridModel::colKey(int col) const { return column(col).key; }

ColumnKind gridColumnKind(const QString& key, int col) {
    // Without a key the position decides: column 0 counts as a number column, the others as text.
    if (key.trimmed().isEmpty()) return col == 0 ? ColumnKind::Number : ColumnKind::Text;
    return columnKind(key);
}

void GridModel::setColKey(int col, const QString& key) {
    if (validCol(col)) m_cols[col].props.key = key;
}

QString GridModel::caption(int col) const { return column(col).caption; }

void GridModel::setCaption(int col, const QString& caption) {
    if (!validCol(col)) return;
    m_cols[col].props.caption = caption;
    changedHeader(col);
}

int GridModel::colWidth(int col) const { return column(col).widthTwips; }

void GridModel::setColWidth(int col, int twips) {
    if (!validCol(col)) return;
    m_cols[col].props.widthTwips = std::max(twips, 0);
    emit columnViewChanged(col);
}

bool GridModel::colHidden(int col) const { return column(col).hidden; }

void GridModel::setColHidden(int col, bool hidden) {
    if (!validCol(col)) return;
    m_cols[col].props.hidden = hidden;
    emit columnViewChanged(col);
}

Qt::Alignment GridModel::colAlignment(int col) const { return column(col).alignment; }

void GridModel::setColAlignment(int col, Qt::Alignment alignment) {
    if (!validCol(col)) return;
    m_cols[col].props.alignment = alignment;
    changedColumn(col);
}

Qt::Alignment GridModel::headerAlignment(int col) const {
    return validCol(col) ? m_cols[col].headerAlign : Qt::Alignment(Qt::AlignCenter);
}

void GridModel::setHeaderAlignment(int col, Qt::Alignment alignment) {
    if (!validCol(col)) return;
    m_cols[col].headerAlign = alignment;
    changedHeader(col);
}

// Agrees with flags(): for column 0 setColEditable stores the setting, but it has no effect.
bool GridModel::colEditable(int col) const { return col > 0 && validCol(col) && m_cols[col].editable; }

void GridModel::setColEditable(int col, bool editable) {
    if (validCol(col)) m_cols[col].editable = editable;
}

bool GridModel::colCheckBox(int col) const { return validCol(col) && m_cols[col].checkBox; }

void GridModel::setColCheckBox(int col, bool checkBox) {
    if (!validCol(col)) return;
    m_cols[col].checkBox = checkBox;
    changedColumn(col);
}

QStringList GridModel::colComboList(int col) const {
    return validCol(col) ? m_cols[col].combo : QStringList();
}

void GridModel::setColComboList(int col, const QStringList& items) {
    if (validCol(col)) m_cols[col].combo = items;
}

void GridModel::setEditable(bool editable) { m_editable = editable; }

// ---- merging

bool GridModel::mergeCol(int col) const { return validCol(col) && m_cols[col].merge; }

void GridModel::setMergeCol(int col, bool merge) {
    if (!validCol(col)) return;
    m_cols[col].merge = merge;
    m_mergeDirty = true;
    changedColumn(col);
}

bool GridModel::mergeByText(int col) const { return validCol(col) && m_cols[col].mergeByText; }

void GridModel::setMergeByText(int col, bool byText) {
    if (!validCol(col)) return;
    m_cols[col].mergeByText = byText;
    m_mergeDirty = true;
    changedColumn(col);
}

void GridModel::setMergeCells(MergeMode mode) {
    m_mergeMode = mode;
    m_mergeDirty = true;
    if (m_redraw) changedAll();
}

// Returns the first and last grid row, both included, of the merged run around a cell. The header,
// cells outside the grid and columns that do not merge give the row itself twice.
QPair<int, int> GridModel::mergedRange(int row, int col) const {
    if (row < 1 || row >= rows() || !validCol(col)) return {row, row};
    // Must precede the lookup below, since clearRuns is what sizes the run vectors to the current
    // columns and rows.
    if (m_mergeDirty) clearRuns();
    QVector<int>& start = m_runStart[col];
    if (start.isEmpty()) return {row, row};
    QVector<int>& end = m_runEnd[col];
    const int r = row - 1;
    // 0 can mean "not yet found" because the stored values are grid rows of the body and start at
    // 1.
    if (start[r] == 0) {
        // The run is found from the row both ways, and kept for each of its rows: a grid asks
        // only for the rows it paints.
        int first = r, last = r;
        while (first > 0 && joined(col, first - 1)) --first;
        while (last + 1 < m_rows && joined(col, last)) ++last;
        // If model rows 4 to 6 hold the same text, asking for any of them stores 5 and 7 for all
        // three, so the other two are answered without a search.
        for (int k = first; k <= last; ++k) {
            start[k] = first + 1;  // grid rows
            end[k] = last + 1;
        }
    }
    return {start[r], end[r]};
}

// Tells whether model rows r and r + 1 belong to one run of the column; the caller must make sure
// that r + 1 exists. Empty cells never join. Testing only row r for that is enough, as the texts
// must be equal anyway.
bool GridModel::joined(int col, int r) const {
    const Column& t = m_cols[col];
    const bool byText = t.mergeByText;
    // Merging by text looks at nothing but the column's own texts; otherwise a non-data row on
    // either side ends the run.
    const quint8 stop = byText ? 0 : kNonData;
    if (!t.text[r].len || (m_rowFlags[r] & stop) || (m_rowFlags[r + 1] & stop)) return false;
    // Equal places hold equal texts; other places are compared by their texts.
    const auto same = [this](const Column& c, int a) {
        return c.text[a] == c.text[a + 1] || cellView(c, a) == cellView(c, a + 1);
    };
    if (!same(t, r)) return false;
    // The break column splits runs in the other columns: two equal cells stay apart if their rows
    // differ there. A column number outside the grid switches this off.
    return byText || !validCol(m_mergeBreakCol) || same(m_cols[m_mergeBreakCol], r);
}

void GridModel::clearRuns() const {
    m_mergeDirty = false;
    // Each column gets an empty vector, which mergedRange takes as "does not merge". Only merging
    // columns in Free mode are given room below.
    m_runStart.assign(m_cols.size(), {});
    m_runEnd.assign(m_cols.size(), {});
    if (m_mergeMode != MergeMode::Free) return;
    // Runs are found when asked for (0: not yet).
    for (int col = 0; col < cols(); ++col) {
        if (!m_cols[col].merge) continue;
        m_runStart[col].resize(m_rows);
        m_runEnd[col].resize(m_rows);
    }
}

// ---- sorting

namespace {

// The distinct texts of the rows, in order of first appearance, and for each row the index of
// its text among them (an open-addressing table over the texts' hashes).
std::vector<QStringView> distinctTexts(const std::vector<QStringView>& texts, const std::vector<int>& rows,
                                       std::vector<int>* id) {
    // Finds the table size as a power of two with at least two slots per row: 100 rows take 256.
    // The table is thus never more than half full, and the probing below always meets a free slot
    // and ends.
    int bits = 4;
    while ((size_t(1) << bits) < 2 * rows.size()) ++bits;
    const size_t mask = (size_t(1) << bits) - 1;
    std::vector<int> table(mask + 1, -1);
    std::vector<size_t> hashes;
    std::vector<QStringView> distinct;
    id->resize(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const QStringView t = texts[rows[i]];
        const size_t h = qHash(t);
        // The hash's high bits after a multiplicative mix pick the slot.
        size_t slot = size_t((quint64(h) * 0x9E3779B97F4A7C15ull) >> (64 - bits));
        int found = -1;
        // Steps to the next slot, wrapping round, until the text or a free slot turns up. If the
        // text is new, slot is then the place where it goes.
        for (; table[slot] >= 0; slot = (slot + 1) & mask) {
            const int d = table[slot];
            // Comparing the hashes first spares most text comparisons between different texts that
            // meet in the table.
            if (hashes[d] == h && distinct[d] == t) {
                found = d;
                break;
            }
        }
        if (found < 0) {
            found = int(distinct.size());
            table[slot] = found;
            hashes.push_back(h);
            distinct.push_back(t);
        }
        (*id)[i] = found;
    }
    return distinct;
}

// Letters and digits only: the Chinese collation, case ignored, orders these as a comparison
// without regard to case does (digits before letters, a prefix before its longer texts).
bool plainAscii(QStringView t) {
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')))
            return false;
    }
    return true;
}

// Ranks texts in an order: equal neighbours (by `same`) share a rank.
template <class Less, class Same>
std::vector<int> ranks(size_t n, Less less, Same same) {
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    // An unstable sort will do, because equal entries get the same rank whatever their order. Keys
    // b, a, b sort as 1, 0, 2 and get the ranks 1, 0, 1.
    std::sort(order.begin(), order.end(), less);
    std::vector<int> rank(n);
    int current = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && !same(order[i - 1], order[i])) ++current;
        rank[order[i]] = current;
    }
    return rank;
}

// The rank of each of the rows' texts in the Chinese collation (pinyin, case ignored): texts the
// collation holds equal share a rank.
std::vector<int> collationRanks(const std::vector<QStringView>& texts, const std::vector<int>& rows) {
    // One text with any other character sends all of them through the collator, so that the ranks
    // always come from a single order.
    const bool plain = std::all_of(rows.begin(), rows.end(), [&](int r) { return plainAscii(texts[r]); });
    if (plain) {
        // Codes and document numbers: their lower-case bytes give the same order, without
        // collation keys.
        std::vector<std::string> keys(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const QStringView t = texts[rows[i]];
            std::string& k = keys[i];
            k.resize(size_t(t.size()));
            for (qsizetype j = 0; j < t.size(); ++j) {
                const char16_t u = t.at(j).unicode();
                k[size_t(j)] = char(u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u);
            }
        }
        return ranks(
            rows.size(), [&](int a, int b) { return keys[a] < keys[b]; },
            [&](int a, int b) { return keys[a] == keys[b]; });
    }
    // Collation keys are dear: one per distinct text.
    std::vector<int> id;
    const std::vector<QStringView> distinct = distinctTexts(texts, rows, &id);
    QCollator collator{QLocale(QLocale::Chinese, QLocale::China)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(distinct.size());
    for (const QStringView t : distinct) keys.push_back(collator.sortKey(t.toString()));
    // Texts that are distinct but equal to the collator, such as those differing only in case,
    // share a rank here and so keep their row order in the sort.
    const std::vector<int> rank = ranks(
        distinct.size(), [&](int a, int b) { return keys[a].compare(keys[b]) < 0; },
        [&](int a, int b) { return keys[a].compare(keys[b]) == 0; });
    std::vector<int> out(rows.size());
    // Back from distinct texts to rows: texts x, y, x have ids 0, 1, 0, so the first and third row
    // get the same rank.
    for (size_t i = 0; i < rows.size(); ++i) out[i] = rank[id[i]];
    return out;
}

}  // namespace

void GridModel::sortRows(int col, Qt::SortOrder order) {
    if (!validCol(col) || m_rows < 2) return;
    // These views point into the store and are last used for the ranks; nothing on the way there
    // may write a text.
    std::vector<QStringView> texts(static_cast<size_t>(m_rows));
    for (int r = 0; r < m_rows; ++r) texts[size_t(r)] = cellView(m_cols[col], r);

    // One key per row, computed before the sort: class (0 empty, 1 number, 2 text), then the
    // number or the text's collation rank, so that comparing two rows compares two numbers.
    struct Key {
        quint8 cls;
        double value;
    };
    std::vector<Key> key(m_rows);
    std::vector<int> textRows;
    for (int r = 0; r < m_rows; ++r) {
        const QStringView t = texts[size_t(r)];
        double v = 0;
        // Cells of blanks only count as empty. Ascending, empty cells come first, then numbers by
        // value, then texts: "abc", "12", "", "7" becomes "", "7", "12", "abc".
        if (t.trimmed().isEmpty()) {
            key[r] = {0, 0.0};
        } else if (parseNumberText(t, &v)) {
            key[r] = {1, v};
        } else {
            key[r] = {2, 0.0};
            textRows.push_back(r);
        }
    }
    if (!textRows.empty()) {
        const std::vector<int> rank = collationRanks(texts, textRows);
        for (size_t i = 0; i < textRows.size(); ++i) key[textRows[i]].value = rank[i];
    }
    auto less = [&](int a, int b) {
        if (key[a].cls != key[b].cls) return key[a].cls < key[b].cls;
        return key[a].value < key[b].value;
    };

    std::vector<int> perm(m_rows);  // perm[new position] = old position
    std::iota(perm.begin(), perm.end(), 0);
    // Non-data rows keep their places and fence off the blocks between them, each sorted on its
    // own. If row 2 of five is not data, rows 0 to 1 and rows 3 to 4 are sorted separately.
    int r = 0;
    while (r < m_rows) {
        if (m_rowFlags[r] & kNonData) {
            ++r;
            continue;
        }
        int e = r;
        while (e < m_rows && !(m_rowFlags[e] & kNonData)) ++e;
        // Descending swaps the arguments instead of reversing the result, so rows with equal keys
        // keep their present order both ways.
        if (order == Qt::AscendingOrder)
            std::stable_sort(perm.begin() + r, perm.begin() + e, less);
        else
            std::stable_sort(perm.begin() + r, perm.begin() + e,
                             [&](int a, int b) { return less(b, a); });
        r = e;
    }

    // Must go out before any row moves, so that listeners can still note which rows their
    // positions belong to.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // In place, cycle by cycle: no second copy of each column, and rows that stay are not touched.
    std::vector<int> cycles;  // the positions of each cycle in order, each cycle closed by -1
    {
        // For perm 2, 0, 1, 3 the walk from 0 visits 0, 2, 1 and records 0, 2, 1, -1. Row 3 stays
        // where it is and is left out.
        std::vector<bool> done(m_rows, false);
        for (int i = 0; i < m_rows; ++i) {
            if (done[i] || perm[i] == i) continue;
            for (int j = i; !done[j]; j = perm[j]) {
                done[j] = true;
                cycles.push_back(j);
            }
            cycles.push_back(-1);
        }
    }
    // Each position takes the entry that perm names and the first entry, held aside, fills the
    // last gap. With the cycle 0, 2, 1 the entries A B C D become C A B D. Columns without data or
    // bold flags have nothing to move.
    auto permute = [&](auto& vec) {
        if (vec.isEmpty()) return;
        auto* v = vec.data();
        for (size_t k = 0; k < cycles.size(); ++k) {
            auto held = std::move(v[cycles[k]]);
            for (; cycles[k + 1] >= 0; ++k) v[cycles[k]] = std::move(v[perm[cycles[k]]]);
            v[cycles[k]] = std::move(held);
            ++k;  // past the -1
        }
    };
    for (Column& c : m_cols) {
        permute(c.text);
        permute(c.data);
        permute(c.bold);
    }
    permute(m_rowFlags);
    // perm leads from new to old, but persistent indexes know their old row and need the new one.
    // For perm 2, 0, 1, 3 this is 1, 2, 0, 3, so an index on row 0 moves to row 1.
    std::vector<int> inv(m_rows);
    for (int i = 0; i < m_rows; ++i) inv[perm[i]] = i;
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& i : from) to.append(index(inv[i.row()], i.column()));
    // Qt wants persistent indexes updated between the two layout signals; otherwise selections and
    // the current cell would stay on the old row numbers.
    changePersistentIndexList(from, to);
    // Set before layoutChanged, so that a listener asking for merged ranges gets those of the new
    // order.
    m_mergeDirty = true;
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

}  // namespace ui
