#include "ui/GridExport.h"
#include "ui/DesktopOpen.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <utility>

#include <xlsxwriter.h>

#include "ui/GridColumn.h"
#include "ui/MessageService.h"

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

bool writeWorkbook(const GridSource& grid, const QString& fileName, const QVector<int>& out,
                   bool shrink) {
    const int rows = grid.sourceRowCount() + 1;
    if (rows > LXW_ROW_MAX || out.size() > LXW_COL_MAX) return false;
    const QByteArray path = QFile::encodeName(fileName);
    lxw_workbook* wb = workbook_new(path.constData());
    if (!wb) return false;
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* fmt = nullptr;
    if (shrink) {
        fmt = workbook_add_format(wb);
        format_set_shrink(fmt);
    }
    const GridColumns cols = grid.sourceColumns();
    bool ok = ws != nullptr;
    for (int r = 0; ok && r < rows; ++r) {
        for (int i = 0; i < out.size(); ++i) {
            const QString t = cellText(grid, cols, r, out[i]);
            if (t.isEmpty()) continue;
            if (worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(i), t.toUtf8().constData(),
                                       fmt) != LXW_NO_ERROR) {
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
