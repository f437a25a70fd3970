#pragma once
#include <QFont>
#include <QHash>
#include <QSet>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QVector>
#include <QStringList>
#include <functional>

#include "support/PdfText.h"

namespace print {
class GridReport;
class ReportViewer;
class ViewableReport;
}  // namespace print
namespace ui {
class GridSource;
}

// Printing a window to PDF in a test: the print preview it opens is written to a file and its
// text read back.
namespace testenv {

// What the print previews opened by one call showed.
struct PdfPrintout {
    QString path;
    int previews = 0;      // print previews opened
    bool written = false;  // the last one was written to `path`

    // The PDF's text (as pdfText); empty, and `ok` false, when nothing was written.
    QString text(bool layout = false, bool* ok = nullptr) const;
    // The text without its blanks, as most checks compare it.
    QString flatText() const;
    // The pages of the text (as pdfTextPages).
    QStringList pages(bool layout = false, bool* ok = nullptr) const;
    // The lines of the text in the page's layout, all white space removed.
    QStringList flatLines(bool* ok = nullptr) const;
};

using PreviewCheck = std::function<void(print::ReportViewer&)>;

// Runs `print` with the program's dialogs intercepted: each print preview it opens is shown to
// `check`, written to `path` as PDF (an empty path: not written) and closed. Any other dialog
// fails the test.
PdfPrintout printToPdf(const QString& path, const std::function<void()>& print,
                       const PreviewCheck& check = {});

// The text, without blanks, of the PDF `print` writes to `path` through its print preview.
QString printedText(const QString& path, const std::function<void()>& print,
                    const PreviewCheck& check = {});

// Writes a built report to `path` as PDF (fails the test when it can't) and returns the PDF's
// text without blanks.
QString reportPdfText(const print::ViewableReport& report, const QString& path);

// Prints `grid` through the generic grid report of the window `form`, `texts` set over the
// standard ones, to `path` and returns the PDF's text without blanks (empty, and the test
// failed, when the report is not built).
QString gridPdfText(const QString& form, const ui::GridSource& grid,
                    const QHash<QString, QString>& texts, const QString& path);

// The grid columns of a built grid report as its PDF shows them: `report` is written to `path`
// and read back word by word. Per printed source column, the words standing in the column's
// box between the page header and footer of every page, in reading order, joined without
// blanks; `outside` names every word of the detail band that reaches past its column's box.
struct PrintedColumns {
    QHash<int, QString> text;
    QHash<int, QStringList> words;  // the same words one by one
    QStringList outside;
    bool written = false;
};
PrintedColumns printedColumns(const print::GridReport& report, const QString& path);
// The same read from the report's PDF already at `path` (printed through the viewer, say).
PrintedColumns readColumns(const print::GridReport& report, const QString& path);

// Checks the detail cells of a built grid report of `grid` on its PDF at `path`: in a
// column whose cells never break (numbers, dates), every cell prints as its own words, each
// whole on one line, in row order; in the other columns (codes and document numbers among them,
// which break where they would be drawn too small) the words join to the cells' texts; no word
// reaches past its column. One line per fault; empty when none.
QStringList cellFaults(const print::GridReport& report, const ui::GridSource& grid, const QString& path);

// The runs of a text that a line never breaks: its numbers, dates, codes and document numbers
// (everything between blanks and Chinese characters).
QStringList unbrokenRuns(const QString& text);

// The texts of `column` of `grid` over all rows, joined without blanks (what printedColumns
// gives for a column printed whole).
QString joinedColumn(const ui::GridSource& grid, int column);

// A text as a report places it on a page: its box in twips from the top-left corner of the
// page's body.
struct PlacedText {
    QRectF box;
    QString text;
    bool mayBreak = false;  // a name, specification or remark of a cell: its runs may break
    QFont font;             // the font at its full size
    int column = -1;        // a detail cell: its source column
};
// The PDF at `path` (pages laid out by `layout`) read word by word against the texts placed on
// each page: the words whose middle lies in a text's box, in reading order, join to the text
// without its blanks, and none reaches out of that box across. `cut` names each text whose words join
// otherwise ("text -> printed"), `outside` each word that reaches out of its box, `strays` each
// word in no box; `split` each run of a text (unbrokenRuns) that no single word of its box holds.
struct PlacedTextCheck {
    QStringList cut, outside, strays, split;
    bool read = false;
};
PlacedTextCheck checkPlacedTexts(const QString& path, const QPageLayout& layout,
                                 const QVector<QVector<PlacedText>>& pages);
// The page header and the page footer texts of a built grid report, page by page.
QVector<QVector<PlacedText>> headerAndFooterTexts(const print::GridReport& report);
// The same with the report's detail cells of `grid` (their column given), page by page.
QVector<QVector<PlacedText>> reportTexts(const print::GridReport& report, const ui::GridSource& grid);

// A word of a PDF in a placed text's box and the size it is drawn at: its height against the
// height of the text's font at full size.
struct SizedWord {
    int page = 0;
    int text = -1;  // index into the page's placed texts
    PdfWord word;
    double share = 0;
};
// The words of the PDF at `path` (pages laid out by `layout`) that lie in the boxes of
// `pages`' texts, each with its size.
QVector<SizedWord> sizedWords(const QString& path, const QPageLayout& layout,
                              const QVector<QVector<PlacedText>>& pages);
// Checks the sizes of the words of a printout: none below kMinTextScale of its font's size, and,
// in every column of `numberColumns`, the words of one page at one size. One line per fault.
QStringList sizeFaults(const QVector<SizedWord>& words, const QVector<QVector<PlacedText>>& pages,
                       const QSet<int>& numberColumns = {});
// The printed columns of a grid that hold numbers, by the column kind of their keys.
QSet<int> numberColumns(const ui::GridSource& grid);

// The pages of an open print preview as the screen shows them and as the paper gets them, each
// page's lines of text without their blanks: the preview's pages written to `previewPath`
// through the preview's own printer, and the pages its print tool sends, the print dialog
// answered with a PDF file `paperPath` at the printer's resolution.
struct PreviewAndPaper {
    QVector<QStringList> preview, paper;
    QString previewPath, paperPath;
    int previewDpi = 0;
};
// Where a word of the preview is drawn at another size than on the paper: each word of the
// paper against the same word of the preview, their heights equal within the devices' pixels
// (a screen draws a size to the whole pixel at or below it). One line per fault.
QStringList previewSizeFaults(const PreviewAndPaper& pp);
PreviewAndPaper previewAndPaper(print::ReportViewer& viewer, const QString& previewPath,
                                const QString& paperPath);

}  // namespace testenv
