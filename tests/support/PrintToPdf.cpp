/*
 * Prints reports to PDF from tests and compares what the pages show with what the report and its
 * grid should have put there. printToPdf answers the preview dialog and writes its report; other
 * functions build a report directly or capture the preview and the paper output side by side. The
 * checks compute where each text belongs from the report's layout, read the words back with
 * pdfWordPages and match them by position. Layout measures are twentieths of a point from the
 * printable area's corner, PDF words are in points from the paper's corner, so boxes are divided
 * by 20 and shifted by the margins. The PDF must be written before a check reads it.
 */
#include "support/PrintToPdf.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

#include "core/Session.h"
#include "print/PreviewWindow.h"
#include "print/ReportDocument.h"
#include "print/CellFit.h"
#include "print/GridReport.h"
#include "support/PdfText.h"
#include "ui/ColumnKind.h"
#include "ui/GridColumn.h"
#include "ui/MessageService.h"

namespace testenv {

QString PdfPrintout::text(bool layout, bool* ok) const {
    // Without a written printout the path is not read at all, so the result is empty and ok is
    // false.
    if (!written) {
        if (ok) *ok = false;
        return {};
    }
    return pdfText(path, layout, ok);
}

// Only spaces go; line breaks stay, so text spread over two lines does not become one run.
QString PdfPrintout::flatText() const { return text().remove(' '); }

QStringList PdfPrintout::pages(bool layout, bool* ok) const {
    if (!written) {
        if (ok) *ok = false;
        return {};
    }
    return pdfTextPages(path, layout, ok);
}

QStringList PdfPrintout::flatLines(bool* ok) const {
    // \s also matches the form feed that pdftotext puts between pages, so the first line of a
    // later page compares like any other. Blank lines stay in the list as empty strings.
    static const QRegularExpression space(QStringLiteral("\\s"));
    QStringList lines = text(true, ok).split('\n');
    for (QString& l : lines) l.remove(space);
    return lines;
}

// An empty path opens the preview and runs the check, but writes nothing. The interceptor lives
// only in the inner block, so dialogs after print() has returned are not answered by it.
PdfPrintout printToPdf(const QString& path, const std::function<void()>& print,
                       const PreviewCheck& check) {
    PdfPrintout out;
    out.path = path;
    // A file left by an earlier run would otherwise pass for the result of this one.
    if (!path.isEmpty()) QFile::remove(path);
    {
        ui::DialogInterceptor preview([&](QDialog& d) {
            ++out.previews;
            // Reset for each dialog, so written tells how the last one ended, while previews
            // counts them all.
            out.written = false;
            auto* viewer = qobject_cast<print::ReportViewer*>(&d);
            if (!viewer) {
                ADD_FAILURE() << "not a print preview: " << d.objectName().toStdString();
                d.reject();
                return;
            }
            // The check sees the viewer while it is still open and before the PDF is written.
            if (check) check(*viewer);
            if (path.isEmpty()) {
                d.reject();
                return;
            }
            out.written = print::writeReportPdf(viewer->report(), path);
            EXPECT_TRUE(out.written) << path.toStdString();
            d.reject();
        });
        print();
    }
    return out;
}

QString printedText(const QString& path, const std::function<void()>& print,
                    const PreviewCheck& check) {
    return printToPdf(path, print, check).flatText();
}

// The expectation records a failure without stopping the test, so an unwritten report still
// returns, as an empty string.
QString reportPdfText(const print::ViewableReport& report, const QString& path) {
    const bool written = print::writeReportPdf(report, path);
    EXPECT_TRUE(written) << path.toStdString();
    return written ? pdfText(path).remove(' ') : QString();
}

// Builds the report without any preview window. The standard texts are set up first and the
// caller's entries laid over them, so a test names only those it wants to differ. A result other
// than Built fails the expectation and gives an empty string.
QString gridPdfText(const QString& form, const ui::GridSource& grid,
                    const QHash<QString, QString>& texts, const QString& path) {
    print::GridReport r(print::PrintTarget{form});
    r.setGrid(&grid);
    print::PrintTexts t = print::PrintTexts::standard(session::LoginCzyXm);
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) t.set(it.key(), it.value());
    r.setTexts(t);
    r.setAmountDecimals(session::JeDecimals);
    const print::BuildResult built = r.run();
    EXPECT_EQ(built, print::BuildResult::Built) << form.toStdString();
    return built == print::BuildResult::Built ? reportPdfText(r, path) : QString();
}

namespace {

// How far a word may stick out of its box sideways before it is reported.
constexpr double kSlack = 0.5;  // points

// Words in reading order: by line, then from the left.
void sortReading(QVector<PdfWord>& words) {
    std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
        // Vertical middles are compared. Words at 100.2 and 100.8 differ by 0.6 points and go by
        // xMin; at 100 and 112 the upper one comes first.
        const double ya = (a.yMin + a.yMax) / 2, yb = (b.yMin + b.yMax) / 2;
        return std::abs(ya - yb) > 1 ? ya < yb : a.xMin < b.xMin;
    });
}

}  // namespace

// Each word read goes to the text whose box holds its middle, then each text is compared with the
// words it received. strays are words in no box, outside those that cross a side edge, cut the
// texts that do not read as expected, and split the runs broken into several words.
PlacedTextCheck checkPlacedTexts(const QString& path, const QPageLayout& layout,
                                 const QVector<QVector<PlacedText>>& pages) {
    PlacedTextCheck out;
    const QVector<PdfPage> read = pdfWordPages(path, &out.read);
    if (!out.read) return out;
    const QRectF body = layout.paintRect(QPageLayout::Point);
    for (int p = 0; p < pages.size(); ++p) {
        const QVector<PlacedText>& texts = pages[p];
        QVector<QRectF> boxes;
        // For example, a left edge of 1440 lies 72 points to the right of the printable area's
        // edge.
        for (const PlacedText& t : texts)
            boxes << QRectF(body.left() + t.box.left() / 20, body.top() + t.box.top() / 20,
                            t.box.width() / 20, t.box.height() / 20);
        QVector<QVector<PdfWord>> in(texts.size());
        // value(p) gives an empty page when the PDF has fewer pages than expected, so the texts of
        // a missing page show up as cut.
        for (const PdfWord& w : read.value(p).words) {
            // The middle decides, so a word that runs a little into the neighbouring cell still
            // counts for its own and is then caught by the edge test. Where boxes overlap, the
            // first one wins.
            const QPointF middle((w.xMin + w.xMax) / 2, (w.yMin + w.yMax) / 2);
            int found = -1;
            for (int i = 0; i < boxes.size() && found < 0; ++i)
                if (!texts[i].text.isEmpty() && boxes[i].contains(middle)) found = i;
            if (found < 0) {
                out.strays << w.text;
                continue;
            }
            const QRectF& b = boxes[found];
            // Only the left and right edges are tested. The word still joins its text, so it can
            // be reported as outside and yet read correctly.
            if (w.xMin < b.left() - kSlack || w.xMax > b.right() + kSlack) out.outside << w.text;
            in[found] << w;
        }
        for (int i = 0; i < texts.size(); ++i) {
            if (texts[i].text.isEmpty()) continue;
            sortReading(in[i]);
            QString printed;
            // Words are joined without blanks, and the expected text loses its spaces too, so a
            // wrapped line does not count as a difference.
            for (const PdfWord& w : in[i]) printed += w.text;
            // The font draws 户 and 戶 with one glyph, which the PDF's text map names 戶.
            const QString expected = QString(texts[i].text).remove(' ').replace(QChar(0x6236), QChar(0x6237));
            printed.replace(QChar(0x6236), QChar(0x6237));
            if (printed != expected) out.cut << expected + " -> " + printed;
            if (texts[i].mayBreak) continue;
            // The joined text cannot show a break: AB-123 printed as "AB-" and "123" joins up
            // correctly. So each run must also be found whole within a single word.
            for (const QString& run : unbrokenRuns(texts[i].text)) {
                const bool whole = std::any_of(in[i].begin(), in[i].end(),
                                               [&](const PdfWord& w) { return w.text.contains(run); });
                if (!whole) out.split << run + " in " + texts[i].text;
            }
        }
    }
    return out;
}

QVector<QVector<PlacedText>> headerAndFooterTexts(const print::GridReport& report) {
    QVector<QVector<PlacedText>> pages;
    // Footer items are placed relative to the footer, which stands at the bottom of the body. This
    // offset turns their tops into page positions, while header items need none.
    const double footerTop = report.bodyHeight() - report.footerHeight();
    auto add = [](QVector<PlacedText>& page, const print::LayoutItem& it, double dy) {
        // Ruled lines and empty texts print no words, so they are not expected.
        if (it.kind == print::ItemKind::Line || it.text.isEmpty()) return;
        page.append({QRectF(it.left, it.top + dy, it.width, it.height), it.text, false,
                     print::printFont(it.font.name, it.font.size, it.font.bold)});
    };
    for (int p = 0; p < report.pageCount(); ++p) {
        QVector<PlacedText> page;
        for (const print::LayoutItem& it : report.layout().pageHeader().items) add(page, it, 0);
        // The header is the same on each page, but the footer is asked for page by page.
        for (const print::LayoutItem& it : report.footerOf(p)) add(page, it, footerTop);
        pages << page;
    }
    return pages;
}

// Adds the filled cells of the detail rows to the header and footer texts, following the page
// ranges of the report. The report must have been built from this same grid, since rows and
// columns are looked up by index.
QVector<QVector<PlacedText>> reportTexts(const print::GridReport& report, const ui::GridSource& grid) {
    QVector<QVector<PlacedText>> pages = headerAndFooterTexts(report);
    const ui::GridColumns columns = grid.sourceColumns();
    const print::ReportSection& detail = report.layout().detail();
    for (int p = 0; p < report.pageCount() && p < pages.size(); ++p) {
        const print::PageRange& range = report.pages()[p];
        // Rows are stacked from below the header. With a header of 600, a detail height of 300 and
        // extras of 0 and 240, the rows start at 600 and 900, and a third would start at 1440.
        double y = report.layout().pageHeader().height;
        for (int row = range.first; row < range.first + range.count; ++row) {
            const int extra = report.rowExtra(row);
            for (const print::LayoutItem& it : detail.items) {
                if (it.kind != print::ItemKind::Field) continue;
                const QString text = grid.sourceText(row, it.column);
                if (text.isEmpty()) continue;
                const ui::ColumnKind kind = ui::columnKind(columns.value(it.column).key);
                // The extra height of a row belongs to each of its cells. Numbers and dates must
                // not break; text in other columns may wrap.
                pages[p].append({QRectF(it.left, it.top + y, it.width, it.height + extra), text,
                                 kind != ui::ColumnKind::Number && kind != ui::ColumnKind::Date,
                                 print::printFont(it.font.name, it.font.size, it.font.bold), it.column});
            }
            y += detail.height + extra;
        }
    }
    return pages;
}

namespace {

// The height pdftotext gives a word of `font` at its full size (points).
double fullHeight(const QFont& font) {
    // Each font is measured once and then found again by its key.
    static QHash<QString, double> known;
    const QString key = font.key();
    if (const auto it = known.constFind(key); it != known.constEnd()) return *it;
    // The metrics are taken against an image of 1440 dots an inch, so they come out in twentieths
    // of a point, and the division by 20 gives points.
    QImage twips(1, 1, QImage::Format_Mono);  // one dot a twip
    twips.setDotsPerMeterX(int(std::lround(1440 / 0.0254)));
    twips.setDotsPerMeterY(int(std::lround(1440 / 0.0254)));
    const QFontMetricsF m(font, &twips);
    return known[key] = (m.ascent() + m.descent()) / 20;
}

}  // namespace

// Finds for each word the text it belongs to and how large it was drawn. The page and text numbers
// stored with a word are indexes into pages, so sizeFaults must be given the same pages. Words in
// no box are left out here; checkPlacedTexts reports those.
QVector<SizedWord> sizedWords(const QString& path, const QPageLayout& layout,
                              const QVector<QVector<PlacedText>>& pages) {
    QVector<SizedWord> out;
    bool ok = false;
    const QVector<PdfPage> read = pdfWordPages(path, &ok);
    EXPECT_TRUE(ok) << path.toStdString();
    const QRectF body = layout.paintRect(QPageLayout::Point);
    for (int p = 0; p < pages.size() && p < read.size(); ++p) {
        for (const PdfWord& w : read[p].words) {
            const QPointF middle((w.xMin + w.xMax) / 2, (w.yMin + w.yMax) / 2);
            for (int i = 0; i < pages[p].size(); ++i) {
                const PlacedText& t = pages[p][i];
                const QRectF box(body.left() + t.box.left() / 20, body.top() + t.box.top() / 20,
                                 t.box.width() / 20, t.box.height() / 20);
                if (t.text.isEmpty() || !box.contains(middle)) continue;
                // A word 8.4 points high in a font whose full height is 12 has a share of 0.7,
                // meaning it was shrunk to 70 percent.
                out.append({p, i, w, (w.yMax - w.yMin) / fullHeight(t.font)});
                break;
            }
        }
    }
    return out;
}

// Tests two rules: no word is drawn below the least text scale, and the numbers of one column
// share one size within a page. The same column may differ in size from page to page.
QStringList sizeFaults(const QVector<SizedWord>& words, const QVector<QVector<PlacedText>>& pages,
                       const QSet<int>& numberColumns) {
    // The paper's pixels round a size by a fraction of a percent.
    constexpr double kRounding = 0.005;
    QStringList faults;
    QHash<QPair<int, int>, QPair<double, double>> range;  // page and column: least, largest
    for (const SizedWord& w : words) {
        const PlacedText& t = pages[w.page][w.text];
        // If the least scale were 0.7, a word would be reported from below 0.695.
        if (w.share < print::kMinTextScale - kRounding)
            faults << QStringLiteral("%1 at %2% in %3").arg(w.word.text).arg(w.share * 100, 0, 'f', 1).arg(t.text);
        if (!numberColumns.contains(t.column)) continue;
        const QPair<int, int> key{w.page, t.column};
        const auto it = range.constFind(key);
        // Widens the column's range to take in this word; the first word sets both ends.
        range.insert(key, it == range.constEnd() ? qMakePair(w.share, w.share)
                                                 : qMakePair(std::min(it->first, w.share), std::max(it->second, w.share)));
    }
    for (auto it = range.cbegin(); it != range.cend(); ++it)
        if (it->second - it->first > kRounding)
            faults << QStringLiteral("page %1, column %2: numbers from %3% to %4%")
                          .arg(it.key().first + 1)
                          .arg(it.key().second)
                          .arg(it->first * 100, 0, 'f', 1)
                          .arg(it->second * 100, 0, 'f', 1);
    return faults;
}

// The indexes are those of the grid's columns, the same that reportTexts stores with each cell.
QSet<int> numberColumns(const ui::GridSource& grid) {
    QSet<int> out;
    const ui::GridColumns columns = grid.sourceColumns();
    for (int c = 0; c < columns.size(); ++c)
        if (ui::columnKind(columns[c].key) == ui::ColumnKind::Number) out.insert(c);
    return out;
}

PrintedColumns printedColumns(const print::GridReport& report, const QString& path) {
    const bool written = print::writeReportPdf(report, path);
    EXPECT_TRUE(written) << path.toStdString();
    if (!written) return {};
    // Reading happens only after a successful write, so a file from an earlier run is not taken
    // for this report.
    return readColumns(report, path);
}

// Sorts the words of the detail area into columns by their place across the page. Pages are taken
// in order, so a column's text runs on from one page to the next. written says only that the file
// exists.
PrintedColumns readColumns(const print::GridReport& report, const QString& path) {
    PrintedColumns out;
    out.written = QFile::exists(path);
    if (!out.written) return out;
    const QRectF body = report.pageLayout().paintRect(QPageLayout::Point);
    struct Box {
        int column;
        double left, right;
    };
    QVector<Box> boxes;
    for (const print::LayoutItem& it : report.layout().detail().items)
        if (it.kind == print::ItemKind::Field)
            boxes.append({it.column, body.left() + it.left / 20.0, body.left() + (it.left + it.width) / 20.0});
    const double top = body.top() + report.layout().pageHeader().height / 20.0;
    // Words whose middle lies above top or below bottom belong to the header or footer and are
    // skipped without being reported.
    const double bottom = body.top() + (report.bodyHeight() - report.footerHeight()) / 20.0;
    constexpr double slack = 0.5;  // points
    for (const PdfPage& page : pdfWordPages(path)) {
        QHash<int, QVector<PdfWord>> words;
        for (const PdfWord& w : page.words) {
            const double y = (w.yMin + w.yMax) / 2, x = (w.xMin + w.xMax) / 2;
            if (y < top || y > bottom) continue;
            const Box* in = nullptr;
            for (const Box& b : boxes)
                if (x >= b.left && x <= b.right) in = &b;
            // A word between the columns belongs to none, so it is reported and kept out of the
            // texts.
            if (!in) {
                out.outside << w.text;
                continue;
            }
            // A word that crosses its column's edge is reported but still counts as part of that
            // column.
            if (w.xMin < in->left - slack || w.xMax > in->right + slack) out.outside << w.text;
            words[in->column].append(w);
        }
        for (auto it = words.begin(); it != words.end(); ++it) {
            // Sorting per column and page puts the lines of a wrapped cell in reading order before
            // the next row's cell follows.
            std::sort(it->begin(), it->end(), [](const PdfWord& a, const PdfWord& b) {
                const double ya = (a.yMin + a.yMax) / 2, yb = (b.yMin + b.yMax) / 2;
                return std::abs(ya - yb) > 1 ? ya < yb : a.xMin < b.xMin;
            });
            for (const PdfWord& w : *it) {
                // text is the joined form for comparing cells that may wrap; words keeps the
                // pieces apart, so a broken number can be noticed.
                out.text[it.key()] += w.text;
                out.words[it.key()] << w.text;
            }
        }
    }
    return out;
}

// Reads a PDF that has already been written and compares each printed column with the grid's
// source.
QStringList cellFaults(const print::GridReport& report, const ui::GridSource& grid, const QString& path) {
    const PrintedColumns printed = readColumns(report, path);
    if (!printed.written) return {QStringLiteral("no printout: ") + path};
    QStringList faults;
    for (const QString& w : printed.outside) faults << QStringLiteral("past its column: ") + w;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const ui::GridColumns columns = grid.sourceColumns();
    for (const print::LayoutItem& it : report.layout().detail().items) {
        if (it.kind != print::ItemKind::Field) continue;
        const QString key = columns.value(it.column).key;
        const ui::ColumnKind kind = ui::columnKind(key);
        // Text columns compare as one joined string, because wrapping splits their cells at places
        // that do not matter.
        if (kind != ui::ColumnKind::Number && kind != ui::ColumnKind::Date) {
            if (printed.text.value(it.column) != joinedColumn(grid, it.column))
                faults << key + ": " + printed.text.value(it.column) + " for " + joinedColumn(grid, it.column);
            continue;
        }
        // Numbers and dates compare word by word. A number 1234.50 printed as "1234." and "50"
        // would join up correctly but gives two words where one is expected. A cell with a blank
        // inside is expected as several words, an empty cell as none.
        QStringList cells;
        for (int row = 0; row < grid.sourceRowCount(); ++row)
            cells << grid.sourceText(row, it.column).split(blanks, Qt::SkipEmptyParts);
        if (printed.words.value(it.column) != cells)
            faults << key + ": " + printed.words.value(it.column).join(" | ") + " for " + cells.join(" | ");
    }
    return faults;
}

// Returns the stretches that a line break should not divide: what is left between blanks, Chinese
// characters and full-width signs. "单号AB-12 共3件" gives "AB-12" and "3".
QStringList unbrokenRuns(const QString& text) {
    auto chinese = [](char32_t u) {
        return QChar::script(u) == QChar::Script_Han || (u >= 0x3000 && u <= 0x303F) ||
               (u >= 0xFF00 && u <= 0xFFEF);
    };
    QStringList runs;
    QString run;
    // UCS-4 keeps a character outside the basic plane in one piece, so its script can be looked
    // up.
    for (const char32_t u : text.toUcs4()) {
        if (QChar::isSpace(u) || chinese(u)) {
            if (!run.isEmpty()) runs << run;
            run.clear();
        } else {
            run += QString::fromUcs4(&u, 1);
        }
    }
    // A run that reaches the end of the text has nothing after it to close it.
    if (!run.isEmpty()) runs << run;
    return runs;
}

namespace {

// The lines of text of every page: words whose middles lie within a few points of each other
// vertically form one line (the baselines of one row differ by a device pixel from cell to
// cell), read from the left and joined without blanks.
QVector<QStringList> pageLines(const QString& path) {
    constexpr double kSameLine = 3;  // points; lines of text lie at least a small font apart
    bool ok = false;
    const QVector<PdfPage> pages = pdfWordPages(path, &ok);
    EXPECT_TRUE(ok) << path.toStdString();
    QVector<QStringList> out;
    for (const PdfPage& page : pages) {
        QVector<PdfWord> words = page.words;
        auto middle = [](const PdfWord& w) { return (w.yMin + w.yMax) / 2; };
        std::sort(words.begin(), words.end(), [&](const PdfWord& a, const PdfWord& b) { return middle(a) < middle(b); });
        QVector<QVector<PdfWord>> lines;
        double first = 0;
        for (const PdfWord& w : words) {
            // The distance is taken from the line's first word, not from the word before, so a
            // line cannot creep downwards: middles at 100, 102 and 104 give two lines, the second
            // starting at 104.
            if (lines.isEmpty() || middle(w) - first > kSameLine) {
                lines.append(QVector<PdfWord>());
                first = middle(w);
            }
            lines.last().append(w);
        }
        QStringList texts;
        for (QVector<PdfWord>& line : lines) {
            // Until here the words of a line stand in order of height, so they are sorted again
            // from left to right before joining.
            std::sort(line.begin(), line.end(), [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
            QString t;
            for (const PdfWord& w : line) t += w.text;
            texts << t;
        }
        out << texts;
    }
    return out;
}

}  // namespace

// Takes the same report down both ways: the pages as the preview widget draws them, and the pages
// sent through the print dialog. Both end as PDF files, so they can be compared word by word.
PreviewAndPaper previewAndPaper(print::ReportViewer& viewer, const QString& previewPath,
                                const QString& paperPath) {
    // Old files go first, so that output which was not produced fails the reading instead of
    // passing unnoticed.
    QFile::remove(previewPath);
    QFile::remove(paperPath);
    QPrinter& shown = viewer.previewPrinter();
    shown.setOutputFileName(previewPath);
    viewer.previewWidget()->print();
    // An empty name ends printing to a file, so later output of this printer does not land in
    // previewPath.
    shown.setOutputFileName({});
    int dialogs = 0;
    {
        ui::DialogInterceptor printDialog([&](QDialog& d) {
            ++dialogs;
            auto* pd = qobject_cast<QPrintDialog*>(&d);
            if (!pd) {
                ADD_FAILURE() << "not the print dialog: " << d.objectName().toStdString();
                d.reject();
                return;
            }
            // Format and file name are set before the dialog is accepted, so the job that follows
            // goes to paperPath and not to a real printer.
            pd->printer()->setOutputFormat(QPrinter::PdfFormat);
            pd->printer()->setOutputFileName(paperPath);
            pd->done(QDialog::Accepted);
        });
        viewer.clickTool(2);  // 打印...
    }
    // Without the dialog nothing would have been redirected to paperPath, so exactly one is
    // expected.
    EXPECT_EQ(dialogs, 1);
    // The resolution goes along because previewSizeFaults works out its tolerance from it.
    return {pageLines(previewPath), pageLines(paperPath), previewPath, paperPath, shown.resolution()};
}

QStringList previewSizeFaults(const PreviewAndPaper& pp) {
    bool shownRead = false, paperRead = false;
    const QVector<PdfPage> shown = pdfWordPages(pp.previewPath, &shownRead);
    const QVector<PdfPage> paper = pdfWordPages(pp.paperPath, &paperRead);
    // Pages are compared by index, so unreadable files or differing page counts end the check with
    // a single message.
    if (!shownRead || !paperRead || shown.size() != paper.size() || pp.previewDpi <= 0)
        return {QStringLiteral("the preview's and the paper's pages cannot be set side by side")};
    // The paper draws a size to its nearest pixel, the screen to the whole pixel at or below it:
    // a word of the preview is no higher than on paper, and lower by one of the screen's pixels
    // at most, in the heights of a face whose words are up to 1.5 times as high as its size.
    const double paperRounding = 0.5 * 72 / 1200.0 * 1.5 + 0.01;
    // At 96 dots an inch this comes to 72 / 96 * 1.5 + 0.01 = 1.135 points, against 0.055 for the
    // paper.
    const double screenPixel = 72.0 / pp.previewDpi * 1.5 + 0.01;
    QStringList faults;
    for (int p = 0; p < paper.size(); ++p) {
        // A working copy: each word matched is taken out, so a number printed in several rows is
        // not matched twice to the same place.
        QVector<PdfWord> left = shown[p].words;
        for (const PdfWord& w : paper[p].words) {
            // The same word nearest on the preview's page, by its left end, middle or right end
            // across (as it is aligned, its width differing a little from device to device).
            int best = -1;
            // A word with the same text four or more points away does not count as its
            // counterpart.
            double distance = 4;  // points
            for (int i = 0; i < left.size(); ++i) {
                const PdfWord& o = left[i];
                if (o.text != w.text) continue;
                const double across = std::min({std::abs(o.xMin - w.xMin), std::abs(o.xMax - w.xMax),
                                                 std::abs(o.xMin + o.xMax - w.xMin - w.xMax) / 2});
                const double d = across + std::abs(o.yMin + o.yMax - w.yMin - w.yMax) / 2;
                // The distance adds the best of the three sideways differences to that of the
                // vertical middles: 1 point across and 0.5 down make 1.5.
                if (d < distance) {
                    distance = d;
                    best = i;
                }
            }
            if (best < 0) {
                faults << QStringLiteral("page %1: %2 (at %3 pt across) not on the preview").arg(p + 1).arg(w.text).arg(w.xMin);
                continue;
            }
            const double a = left[best].yMax - left[best].yMin, b = w.yMax - w.yMin;
            // For a word 12 points high on paper and a preview of 96 dots an inch, heights from
            // 10.81 to 12.055 pass.
            if (a > b + paperRounding || a < b - paperRounding - screenPixel)
                faults << QStringLiteral("page %1: %2 %3 pt high on the preview, %4 on paper")
                              .arg(p + 1).arg(w.text).arg(a, 0, 'f', 2).arg(b, 0, 'f', 2);
            left.removeAt(best);
        }
    }
    return faults;
}

// Joins the cells from the first row to the last and drops the spaces, which matches how
// readColumns joins the printed words.
QString joinedColumn(const ui::GridSource& grid, int column) {
    QString s;
    for (int row = 0; row < grid.sourceRowCount(); ++row) s += grid.sourceText(row, column);
    return s.remove(' ');
}

}  // namespace testenv
