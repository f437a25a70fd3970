#include "ui/GridExport.h"
#include "ui/DesktopOpen.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <algorithm>
#include <optional>
#include <utility>

#include <xlsxwriter.h>

#include "ui/GridModel.h"
#include "ui/MessageService.h"
#include "ui/NumberFormat.h"

namespace ui {

namespace {

QVector<int> exportedColumns(const GridSource& grid, bool includeHidden) {
    const GridColumns cols = grid.sourceColumns();
    QVector<int> out;
    for (int c = 0; c < cols.size(); ++c)
        if (includeHidden || (!cols[c].hidden && cols[c].widthTwips >= 1)) out.append(c);
    return out;
}

QString cellText(const GridSource& grid, const GridColumns& cols, int row, int col) {
    return row == 0 ? cols[col].caption : grid.sourceText(row - 1, col);
}

bool writeText(const GridSource& grid, const QString& fileName, const QVector<int>& out) {
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const GridColumns cols = grid.sourceColumns();
    const int rows = grid.sourceRowCount() + 1;
    QByteArray buf;
    for (int r = 0; r < rows; ++r) {
        QString line;
        for (int i = 0; i < out.size(); ++i) {
            if (i > 0) line += QLatin1Char('\t');
            line += cellText(grid, cols, r, out[i]);
        }
        buf += line.toUtf8();
        buf += "\r\n";
        if (buf.size() > (1 << 20)) {
            if (f.write(buf) != buf.size()) return false;
            buf.clear();
        }
    }
    if (f.write(buf) != buf.size()) return false;
    return f.flush();
}

// How a column's cells go into a workbook: the row numbers and the number columns that the
// grid writes in its number format become numeric cells, every other column stays text.
enum class CellKind { Text, RowNumbers, Numbers };

// A row number: digits without a leading zero, as the rows are numbered.
bool rowNumberText(QStringView t) {
    if (t.isEmpty() || t.size() > 15 || t[0] == u'0') return false;
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// How the cells of column `col` are written. Only a number column by its kind (gridColumnKind)
// holds numbers: a code, a specification or a date stays text however it looks. Of them the
// row numbers (column 0, or the key "hh") are written as numbers when every filled cell is one,
// another number column when every filled cell of its data rows (of its other rows, where no
// data row fills it) is written in the number format with one number of places.
CellKind cellKind(const GridSource& grid, const GridColumn& column, int col) {
    if (gridColumnKind(column.key, col) != ColumnKind::Number) return CellKind::Text;
    const bool rowNumbers = col == 0 || column.key.trimmed().compare(QLatin1String("hh"), Qt::CaseInsensitive) == 0;
    for (const bool dataRows : {true, false}) {
        int filled = 0;
        std::optional<int> places;
        bool fits = true;
        for (int r = 0; fits && r < grid.sourceRowCount(); ++r) {
            if (grid.sourceIsDataRow(r) != dataRows) continue;
            const QString t = grid.sourceText(r, col);
            if (t.isEmpty()) continue;
            ++filled;
            if (rowNumbers) {
                fits = rowNumberText(t);
            } else {
                const std::optional<int> p = patternPlaces(t);
                fits = p && (!places || *p == *places);
                places = p;
            }
        }
        if (!fits) return CellKind::Text;
        if (filled > 0) return rowNumbers ? CellKind::RowNumbers : CellKind::Numbers;
    }
    return CellKind::Text;
}

// The number format code that shows a cell's text: "0" for the row numbers, else the grid's
// pattern ("#,##0.0000"); at 0 places the point is a literal ("#,##0".""), which every
// spreadsheet shows, where some drop a point that no digit follows.
QByteArray numberFormatCode(int places) {
    if (places < 0) return "0";
    if (places == 0) return "#,##0\".\"";
    return formatPattern(places).toLatin1();
}

// The cell formats of a workbook: the text's, each number format's (by places, -1 for the row
// numbers), each shrinking its text to fit when the export leaves hidden columns out.
class CellFormats {
public:
    CellFormats(lxw_workbook* wb, bool shrink) : m_wb(wb), m_shrink(shrink) {
        if (shrink) m_text = make();
    }
    lxw_format* text() const { return m_text; }
    lxw_format* number(int places) {
        if (lxw_format* f = m_numbers.value(places)) return f;
        lxw_format* f = make();
        format_set_num_format(f, numberFormatCode(places).constData());
        m_numbers.insert(places, f);
        return f;
    }

private:
    lxw_format* make() const {
        lxw_format* f = workbook_add_format(m_wb);
        if (m_shrink) format_set_shrink(f);
        return f;
    }
    lxw_workbook* m_wb;
    bool m_shrink;
    lxw_format* m_text = nullptr;
    QHash<int, lxw_format*> m_numbers;
};

// Writes one cell below the header: a number where the column's kind and the cell's text say
// so, with the format that shows the same text; else the text.
lxw_error writeCell(lxw_worksheet* ws, lxw_row_t row, lxw_col_t col, const QString& t, CellKind kind,
                    CellFormats& formats) {
    if (kind == CellKind::RowNumbers && rowNumberText(t))
        return worksheet_write_number(ws, row, col, t.toDouble(), formats.number(-1));
    if (kind == CellKind::Numbers) {
        if (const std::optional<int> places = patternPlaces(t))
            return worksheet_write_number(ws, row, col, parseNumber(t).value_or(0), formats.number(*places));
    }
    return worksheet_write_string(ws, row, col, t.toUtf8().constData(), formats.text());
}

bool writeWorkbook(const GridSource& grid, const QString& fileName, const QVector<int>& out,
                   bool shrink) {
    const int rows = grid.sourceRowCount() + 1;
    if (rows > LXW_ROW_MAX || out.size() > LXW_COL_MAX) return false;
    const QByteArray path = QFile::encodeName(fileName);
    lxw_workbook* wb = workbook_new(path.constData());
    if (!wb) return false;
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    CellFormats formats(wb, shrink);
    const GridColumns cols = grid.sourceColumns();
    QVector<CellKind> kinds;
    kinds.reserve(out.size());
    for (int c : out) kinds.append(cellKind(grid, cols[c], c));
    bool ok = ws != nullptr;
    for (int r = 0; ok && r < rows; ++r) {
        for (int i = 0; i < out.size(); ++i) {
            const QString t = cellText(grid, cols, r, out[i]);
            if (t.isEmpty()) continue;
            const lxw_error e = r == 0 ? worksheet_write_string(ws, 0, lxw_col_t(i), t.toUtf8().constData(), formats.text())
                                       : writeCell(ws, lxw_row_t(r), lxw_col_t(i), t, kinds[i], formats);
            if (e != LXW_NO_ERROR) {
                ok = false;
                break;
            }
        }
    }
    const lxw_error closed = workbook_close(wb);
    return ok && closed == LXW_NO_ERROR;
}

void desktopOpener(const QString& fileName, const std::function<void()>& failed) {
    openOnDesktop(fileName, nullptr, failed);
}

FileOpener& fileOpener() {
    static FileOpener opener = desktopOpener;
    return opener;
}

}  // namespace

FileOpener setFileOpener(FileOpener opener) {
    if (!opener) opener = desktopOpener;
    return std::exchange(fileOpener(), std::move(opener));
}

ExportForm WriteGridFile(const GridSource& grid, const QString& fileName, bool includeHidden) {
    if (fileName.isEmpty() || !QFileInfo(fileName).absoluteDir().exists()) return ExportForm::None;
    const QVector<int> out = exportedColumns(grid, includeHidden);
    const bool textName = QFileInfo(fileName).suffix().compare(QLatin1String("txt"),
                                                               Qt::CaseInsensitive) == 0;
    if (!textName && writeWorkbook(grid, fileName, out, !includeHidden))
        return ExportForm::Workbook;
    return writeText(grid, fileName, out) ? ExportForm::Text : ExportForm::None;
}

QString exportFileName(const QString& typed) {
    if (typed.isEmpty()) return typed;
    if (typed.endsWith(QLatin1Char('.'))) return typed + QStringLiteral("xlsx");
    const QString suffix = QFileInfo(typed).suffix();
    if (suffix.isEmpty()) return typed + QStringLiteral(".xlsx");
    // A workbook under the old suffix is refused by spreadsheet programs.
    if (suffix.compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0)
        return typed.left(typed.size() - suffix.size()) + QStringLiteral("xlsx");
    return typed;
}

ExportForm ExportGridToFile(QWidget* window, const GridSource& grid, const QString& typedName,
                            int includeHidden) {
    const QString fileName = exportFileName(typedName);
    const ExportForm form = WriteGridFile(grid, fileName, includeHidden != 0);
    const QString shown = QDir::toNativeSeparators(fileName);
    if (form == ExportForm::None && !fileName.isEmpty())
        message(window, QStringLiteral("导出失败，无法写入") + shown + QStringLiteral("！"),
                Icon::Critical);
    if (form == ExportForm::Workbook) {
        if (askYesNo(window, QStringLiteral("导出成功，是否打开") + shown + QStringLiteral("？"),
                     Icon::Information)) {
            const QPointer<QWidget> owner(window);
            fileOpener()(fileName, [owner, window, shown] {
                if (window && !owner) return;
                message(owner, QStringLiteral("无法打开") + shown + QStringLiteral("，没有找到可以打开此类文件的程序！"),
                        Icon::Warning);
            });
        }
    }
    return form;
}

QString ChooseExportFile(QWidget* window) {
    QFileDialog dialog(window);
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.setWindowTitle(QStringLiteral("另存为"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Excel Files (*.xlsx)"));
    // The file is replaced without a question, as the export has always done.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (execDialog(dialog) != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty()) return {};
    return exportFileName(files.first());
}

void ExportGrid(QWidget* window, const GridSource& grid, int includeHidden) {
    const QString name = ChooseExportFile(window);
    if (name.isEmpty()) return;
    ExportGridToFile(window, grid, name, includeHidden);
}

}  // namespace ui
