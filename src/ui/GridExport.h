#pragma once
#include <QString>

class QWidget;

namespace ui {

class GridSource;

enum class ExportForm { None, Workbook, Text };

// Writes the grid's header row and rows, as the grid shows them, to a file: an .xlsx workbook,
// or tab-separated text (CR LF line ends) when the name ends in ".txt" or the workbook cannot
// be written. Without includeHidden, hidden columns and columns narrower than 1 twip are left
// out and the remaining ones close up. Returns what was written.
ExportForm WriteGridFile(const GridSource& grid, const QString& fileName, bool includeHidden);

// Exports to a chosen file and, when a workbook was written, asks whether to open it.
ExportForm ExportGridToFile(QWidget* window, const GridSource& grid, const QString& fileName,
                            int includeHidden = 0);

// The save dialog of the export (filter "Excel Files (*.xlsx)"); ".xlsx" is added to a name
// typed without an ending. Empty when cancelled.
QString ChooseExportFile(QWidget* window);

// The export behind every "导出(&T)" button: asks for the file, then ExportGridToFile.
void ExportGrid(QWidget* window, const GridSource& grid, int includeHidden = 0);

}  // namespace ui
