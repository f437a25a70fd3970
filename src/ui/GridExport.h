#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace ui {

class GridSource;

enum class ExportForm { None, Workbook, Text };

// Writes the grid's header row and rows, as the grid shows them, to a file: an .xlsx workbook,
// or tab-separated text (CR LF line ends) when the name ends in ".txt" or the workbook cannot
// be written. Without includeHidden, hidden columns and columns narrower than 1 twip are left
// out and the remaining ones close up. In the workbook the row numbers and the number columns
// (by their kind: quantities, prices, amounts, totals) that the grid shows in its number format
// are numeric cells whose number format shows the grid's text ("#,##0.0000"; at 0 places "#,##0"
// and a literal point); every other cell (codes, document numbers, specifications, names, dates,
// captions) is a text, whatever it looks like. Returns what was written.
ExportForm WriteGridFile(const GridSource& grid, const QString& fileName, bool includeHidden);

// The file an export writes for a typed name: ".xlsx" added to a name without an ending, and
// ".xls" (the old workbook form, which an .xlsx workbook must not carry) made ".xlsx".
QString exportFileName(const QString& typed);

// Hands a written file to the desktop's program for its type; calls `failed` (at once or later
// from the event loop) when none took it.
using FileOpener = std::function<void(const QString& fileName, const std::function<void()>& failed)>;
// Replaces the opener (tests); an empty one puts the desktop's back. Returns the previous one.
FileOpener setFileOpener(FileOpener opener);

// Exports to the file exportFileName gives for the name and, when a workbook was written, asks
// whether to open it; a file that cannot be written (no such folder, no write permission), and
// one the desktop cannot open, is named in a message.
ExportForm ExportGridToFile(QWidget* window, const GridSource& grid, const QString& typedName,
                            int includeHidden = 0);

// The save dialog of the export (filter "Excel Files (*.xlsx)"), returning exportFileName of the
// chosen name. Empty when cancelled.
QString ChooseExportFile(QWidget* window);

// The export behind every "导出(&T)" button: asks for the file, then ExportGridToFile.
void ExportGrid(QWidget* window, const GridSource& grid, int includeHidden = 0);

}  // namespace ui
