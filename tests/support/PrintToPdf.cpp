#include "support/PrintToPdf.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "print/PreviewWindow.h"
#include "print/ReportDocument.h"
#include "print/GridReport.h"
#include "support/PdfText.h"
#include "ui/MessageService.h"

namespace testenv {

QString PdfPrintout::text(bool layout, bool* ok) const {
    if (!written) {
        if (ok) *ok = false;
        return {};
    }
    return pdfText(path, layout, ok);
}

QString PdfPrintout::flatText() const { return text().remove(' '); }

QStringList PdfPrintout::pages(bool layout, bool* ok) const {
    if (!written) {
        if (ok) *ok = false;
        return {};
    }
    return pdfTextPages(path, layout, ok);
}

QStringList PdfPrintout::flatLines(bool* ok) const {
    static const QRegularExpression space(QStringLiteral("\\s"));
    QStringList lines = text(true, ok).split('\n');
    for (QString& l : lines) l.remove(space);
    return lines;
}

PdfPrintout printToPdf(const QString& path, const std::function<void()>& print,
                       const PreviewCheck& check) {
    PdfPrintout out;
    out.path = path;
    QFile::remove(path);
    {
        ui::DialogInterceptor preview([&](QDialog& d) {
            ++out.previews;
            out.written = false;
            auto* viewer = qobject_cast<print::ReportViewer*>(&d);
            if (!viewer) {
                ADD_FAILURE() << "not a print preview: " << d.objectName().toStdString();
                d.reject();
                return;
            }
            if (check) check(*viewer);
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

QString reportPdfText(const print::ViewableReport& report, const QString& path) {
    const bool written = print::writeReportPdf(report, path);
    EXPECT_TRUE(written) << path.toStdString();
    return written ? pdfText(path).remove(' ') : QString();
}

QString gridPdfText(const QString& form, const ui::GridSource& grid,
                    const QHash<QString, QString>& texts, const QString& path) {
    print::GridReport r(print::PrintTarget{form});
    r.setGrid(&grid);
    print::PrintTexts t = print::PrintTexts::standard();
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) t.set(it.key(), it.value());
    r.setTexts(t);
    const print::BuildResult built = r.run();
    EXPECT_EQ(built, print::BuildResult::Built) << form.toStdString();
    return built == print::BuildResult::Built ? reportPdfText(r, path) : QString();
}

}  // namespace testenv
