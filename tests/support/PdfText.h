#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

// Reading back the text of PDF files that the program wrote.
namespace testenv {

// The PDF's text maps a glyph to the lowest code point that shows it, which for many
// ideographs is a radical of the same shape (U+2F08 for 人): maps those back to the unified
// ideographs.
QString unifyIdeographs(QString text);

// The text of a PDF file through pdftotext (with `layout`, in the physical layout of the page),
// ideographs unified. Empty, and `ok` false, when pdftotext fails.
QString pdfText(const QString& path, bool layout = false, bool* ok = nullptr);

// The same split into pages (pdftotext ends every page with a form feed).
QStringList pdfTextPages(const QString& path, bool layout = false, bool* ok = nullptr);

// A word of a PDF page (text between blanks) and its box, in points from the top-left corner.
struct PdfWord {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
struct PdfPage {
    double width = 0, height = 0;  // points
    QVector<PdfWord> words;
};
// The pages of a PDF file with their words (pdftotext -bbox), ideographs unified. Empty, and
// `ok` false, when pdftotext fails.
QVector<PdfPage> pdfWordPages(const QString& path, bool* ok = nullptr);

}  // namespace testenv
