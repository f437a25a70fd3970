// Every kind's printed document and every report's printout show each text whole, with the
// longest codes, numbers and names the editors take and four decimal places: the fourteen kinds
// that print through the generic grid report, the assembly with its own form, and the report
// windows. Numbers and dates stay one word on one line inside their boxes, codes and document
// numbers too where they fit at 70%; the preview breaks every line where the paper does.
#include <algorithm>

#include "core/Session.h"
#include "db/Connection.h"
#include "documents/engine/DjKind.h"
#include "documents/ui/AssemblyForm.h"
#include "documents/ui/DocUiTestSupport.h"
#include "documents/ui/DocWindow.h"
#include "print/CellFit.h"
#include "print/GridReport.h"
#include "print/PreviewWindow.h"
#include "reports/ReportFrame.h"
#include "reports/ReportModule.h"
#include "reports/department/DepartmentReports.h"
#include "reports/movement/MovementReports.h"
#include "reports/stock/StockReports.h"
#include "reports/summary/SummaryReports.h"
#include "support/PrintToPdf.h"
#include "ui/ColumnKind.h"
#include "ui/Grid.h"

using namespace documents;

namespace {

// As long as the editors let them be: goods code, name and specification 50 characters, unit
// 20; document number 50; partner 50; department, warehouse and employee 20; maker 25.
const QString kCode = QStringLiteral("GDFM09001-").leftJustified(49, '7') + "1";
const QString kName = QStringLiteral("华东地区机械配件制造与进出口贸易有限责任公司").repeated(3).left(50);
const QString kSpec = QStringLiteral("M12x1.25-120-8.8级镀锌").leftJustified(49, 'x') + "9";
const QString kUnit = QStringLiteral("标准包装箱每箱二十四件装").leftJustified(20, QChar(0x4EF6));
const QString kDepartment = QStringLiteral("华北区域第二生产制造事业部总装车间班组");  // 19
const QString kWarehouse1 = QStringLiteral("华东地区配件物流中心第一号成品仓库东");
const QString kWarehouse2 = QStringLiteral("华东地区配件物流中心第二号成品仓库西");
const QString kHandler = QStringLiteral("欧阳").leftJustified(20, QChar(0x6167));
const QString kMaker = QStringLiteral("系统管理员").leftJustified(25, QChar(0x660E));
const QString kRemark = QStringLiteral("首批进货，按合同第三条逐件验收入库，破损件另行退换");

class DocumentPrintCellFit : public docuitest::DocUiTest {
protected:
    void SetUp() override {
        DocUiTest::SetUp();
        session::JeDecimals = 4;
        session::SlDecimals = 4;
        conn().exec("UPDATE spxxb SET spbh = ?, spmc = ?, ggxh = ?, spdw = ? WHERE id = ?",
                    {kCode, kName, kSpec, kUnit, m().goodsA});
        conn().exec("UPDATE wldwb SET dwmc = ? WHERE id IN (?, ?)", {kName, m().supplier, m().customer});
        conn().exec("UPDATE bmxxb SET bmmc = ? WHERE id = ?", {kDepartment, m().department});
        conn().exec("UPDATE ckglb SET ckmc = ? WHERE id = ?", {kWarehouse1, m().warehouse1});
        conn().exec("UPDATE ckglb SET ckmc = ? WHERE id = ?", {kWarehouse2, m().warehouse2});
        conn().exec("UPDATE ygxxb SET ygmc = ? WHERE id = ?", {kHandler, m().handler1});
    }

    // A document of the kind with one line of the long goods (in every line set), stored.
    qint64 storeLong(const DjKind& k, const QString& number) {
        DocLine l = line(m().goodsA, 1234567.89, 98765.43, kRemark);
        l.zmsl = 1234567.89;
        l.pdsl = 7654321.98;
        Document d = document(k, number, {l});
        for (auto& set : d.lineSets) set = {l};
        if (k.counterpart) d.header.counterpart.text = k.counterpart->table == "bmxxb" ? kDepartment : kName;
        for (int i = 0; i < d.header.warehouses.size(); ++i) d.header.warehouses[i].text = i == 0 ? kWarehouse1 : kWarehouse2;
        d.header.handler.text = kHandler;
        d.header.zdr = kMaker;
        const core::OutcomeOf<DocSaved> saved = save(k, Mode::Add, d);
        EXPECT_TRUE(saved.ok()) << saved.message;
        return saved.id;
    }

    // A number as long as the kind's numbering and the number box take.
    static QString longNumber(const DjKind& k, int serial) {
        return (k.numberPrefix + QString("2024-0115-327%1-").arg(serial, 2, 10, QChar('0'))).leftJustified(49, '8') + "9";
    }

    // The preview's lines are the paper's, page by page, and its words the paper's sizes.
    // Returns the paper's PDF.
    static QString expectPreviewIsPaper(print::ReportViewer& v, const QString& name) {
        const QString paper = session::dataDir() + "/" + name + "-paper.pdf";
        const testenv::PreviewAndPaper pp =
            testenv::previewAndPaper(v, session::dataDir() + "/" + name + "-preview.pdf", paper);
        EXPECT_FALSE(pp.paper.isEmpty());
        EXPECT_EQ(pp.preview, pp.paper);
        const QStringList sizes = testenv::previewSizeFaults(pp);
        EXPECT_TRUE(sizes.isEmpty()) << sizes.join("\n");
        return paper;
    }

    // No word of the printout at `path` below the least size of its font, and the numbers of
    // each column on each page at one size.
    static void expectSizes(const QString& path, const QPageLayout& layout,
                            const QVector<QVector<testenv::PlacedText>>& texts, const QSet<int>& numbers) {
        const QVector<testenv::SizedWord> words = testenv::sizedWords(path, layout, texts);
        EXPECT_FALSE(words.isEmpty());
        const QStringList faults = testenv::sizeFaults(words, texts, numbers);
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n");
    }

    // The names a kind's printout carries besides its lines.
    static QStringList headerNames(const DjKind& k) {
        QStringList names{kMaker, kHandler};
        if (k.counterpart) names << (k.counterpart->table == "bmxxb" ? kDepartment : kName);
        switch (k.printStyle) {
        case PrintStyle::DamageOverflow:
        case PrintStyle::OwnForm: names << kWarehouse1; break;
        case PrintStyle::Transfer: names << kWarehouse1 << kWarehouse2; break;
        default: break;
        }
        return names;
    }
};

// A line cell's column of the assembly form, the two grids' columns told apart.
int formColumn(const FormText& t) { return t.block * 1000 + t.column; }

// The number columns of the assembly form's lines.
QSet<int> formNumberColumns(const AssemblyFormReport& form) {
    QSet<int> out;
    for (int p = 0; p < form.pageCount(); ++p)
        for (const FormText& t : form.textsOf(p))
            if (t.block >= 0 && ui::columnKind(t.key) == ui::ColumnKind::Number) out.insert(formColumn(t));
    return out;
}

// The texts of the assembly form page by page; the page indicator's "n", "/" and "m", set
// against each other, read as one.
QVector<QVector<testenv::PlacedText>> formTexts(const AssemblyFormReport& form) {
    QVector<QVector<testenv::PlacedText>> pages;
    for (int p = 0; p < form.pageCount(); ++p) {
        QVector<testenv::PlacedText> page;
        const QVector<FormText> texts = form.textsOf(p);
        for (int i = 0; i < texts.size(); ++i) {
            const FormText& t = texts[i];
            if (t.fill != FormText::Fill::PageNumber || i + 2 >= texts.size()) {
                const ui::ColumnKind kind = ui::columnKind(t.key);
                page.append({t.box, t.text, t.cell && kind != ui::ColumnKind::Number && kind != ui::ColumnKind::Date,
                             t.font, t.block >= 0 ? formColumn(t) : -1});
                continue;
            }
            EXPECT_EQ(texts[i + 2].fill, FormText::Fill::PageCount);
            page.append({texts[i].box.united(texts[i + 2].box), texts[i].text + texts[i + 1].text + texts[i + 2].text,
                         false, texts[i].font});
            i += 2;
        }
        pages << page;
    }
    return pages;
}

// On the printout of every kind, as the document window prints it, the texts of the lines, the
// header and the footer each stand whole inside their own box: every character of the number,
// the goods code and name, the partner, warehouse, handler and maker on the page, none cut and
// none running into the text beside it. Columns too narrow take the page's room; a name,
// specification or remark that still does not fit wraps inside its column, a code breaks
// after its separators where it would be drawn below 70%, while every number and date is one
// word on one line. No word is drawn below 70% of its font's size, the numbers of a column on a
// page at one size. The preview (a 50-character supplier among them) breaks its lines where the
// paper does and draws every word at the paper's size.
TEST_F(DocumentPrintCellFit, EveryKindsDocumentPrintShowsEachTextWhole) {
    // With CKGL_SCREENSHOTS set to a folder the printouts are kept there.
    const QString kept = qEnvironmentVariable("CKGL_SCREENSHOTS");
    int serial = 0;
    for (const DjKind* k : menuKinds()) {
        SCOPED_TRACE(k->codeText.toStdString());
        const QString number = longNumber(*k, ++serial);
        const QString path = (kept.isEmpty() ? session::dataDir() : kept) + "/" + k->codeText + "_whole.pdf";
        const qint64 id = storeLong(*k, number);
        DocWindow w(*k, "Edit", id);
        QString all;  // every text printed, joined
        const testenv::PdfPrintout out = testenv::printToPdf(path, [&] { EXPECT_TRUE(w.printDocument()); },
                                                             [&](print::ReportViewer& v) {
            // What the printer gets, checked word by word.
            const QString read = expectPreviewIsPaper(v, k->codeText);
            QVector<QVector<testenv::PlacedText>> texts;
            bool everyWordPlaced = true;
            if (auto* report = dynamic_cast<print::GridReport*>(&v.report())) {
                // The lines column by column, the page header and footer by their texts.
                const testenv::PrintedColumns cells = testenv::readColumns(*report, read);
                EXPECT_TRUE(cells.outside.isEmpty()) << cells.outside.join(" | ");
                for (const print::LayoutItem& it : report->layout().detail().items) {
                    if (it.kind != print::ItemKind::Field) continue;
                    EXPECT_EQ(cells.text.value(it.column), testenv::joinedColumn(w.lines(), it.column)) << it.column;
                    all += cells.text.value(it.column);
                }
                const QStringList faults = testenv::cellFaults(*report, w.lines(), read);
                EXPECT_TRUE(faults.isEmpty()) << faults.join("\n");
                expectSizes(read, report->pageLayout(), testenv::reportTexts(*report, w.lines()),
                            testenv::numberColumns(w.lines()));
                texts = testenv::headerAndFooterTexts(*report);
                everyWordPlaced = false;
            } else {
                auto* form = dynamic_cast<AssemblyFormReport*>(&v.report());
                ASSERT_NE(form, nullptr);
                texts = formTexts(*form);
                expectSizes(read, form->pageLayout(), texts, formNumberColumns(*form));
            }
            const testenv::PlacedTextCheck check = testenv::checkPlacedTexts(read, v.report().pageLayout(), texts);
            ASSERT_TRUE(check.read);
            EXPECT_TRUE(check.cut.isEmpty()) << check.cut.join("\n");
            EXPECT_TRUE(check.outside.isEmpty()) << check.outside.join(" | ");
            EXPECT_TRUE(check.split.isEmpty()) << check.split.join("\n");
            if (everyWordPlaced) {
                EXPECT_TRUE(check.strays.isEmpty()) << check.strays.join(" | ");
            }
            for (const auto& page : texts)
                for (const testenv::PlacedText& t : page) all += t.text;
        });
        EXPECT_EQ(out.previews, 1);
        docuitest::expectContainsAll(all, QStringList{number, kCode, kName, kUnit} + headerNames(*k));
        if (k->editorStyle != EditorStyle::Count) docuitest::expectContainsAll(all, {kSpec});
    }
}

// The report windows over every kind's long document: each report's printout shows every
// number and date of its grid as one word on one line inside its column, codes and document
// numbers whole (in pieces where too long for 70%), keeps its header and footer texts whole
// inside their boxes, draws no word below 70% of its font's size and the numbers of a column on
// a page at one size, and its preview breaks its lines where the paper does, at the paper's sizes.
TEST_F(DocumentPrintCellFit, EveryReportPrintKeepsNumbersAndCodesWholeOnOneLine) {
    static const std::vector<reports::ReportDefinition> defs = [] {
        std::vector<reports::ReportDefinition> all = reports::purchaseSalesReports();
        for (auto family : {reports::summaryReports(), reports::movement::movementReports(),
                            reports::department::departmentReports()})
            for (reports::ReportDefinition& d : family) all.push_back(std::move(d));
        all.push_back(reports::stock::stockValueDefinition());
        all.push_back(reports::stock::stockMovementDefinition());
        return all;
    }();
    int serial = 0;
    for (const DjKind* k : menuKinds()) storeLong(*k, longNumber(*k, ++serial));
    for (const reports::ReportDefinition& def : defs) {
        SCOPED_TRACE(def.formName.toStdString());
        reports::ReportFrame f(def);
        f.query();
        ASSERT_GT(f.grid()->sourceRowCount(), 0);
        const testenv::PdfPrintout out = testenv::printToPdf({}, [&] { f.print(); }, [&](print::ReportViewer& v) {
                auto* report = dynamic_cast<print::GridReport*>(&v.report());
                ASSERT_NE(report, nullptr);
                // What the printer gets.
                const QString paper = expectPreviewIsPaper(v, def.formName);
                const QStringList faults = testenv::cellFaults(*report, *f.grid(), paper);
                EXPECT_TRUE(faults.isEmpty()) << faults.join("\n");
                expectSizes(paper, report->pageLayout(), testenv::reportTexts(*report, *f.grid()),
                            testenv::numberColumns(*f.grid()));
                const testenv::PlacedTextCheck check =
                    testenv::checkPlacedTexts(paper, report->pageLayout(), testenv::headerAndFooterTexts(*report));
                ASSERT_TRUE(check.read);
                EXPECT_TRUE(check.cut.isEmpty()) << check.cut.join("\n");
                EXPECT_TRUE(check.outside.isEmpty()) << check.outside.join(" | ");
                EXPECT_TRUE(check.split.isEmpty()) << check.split.join("\n");
            });
        EXPECT_EQ(out.previews, 1);
    }
}

}  // namespace

namespace {

// 采购明细表 of a fortnight's purchase receipts at four amount places, A4 portrait and the
// factory print widths, printed as its window prints it: with ordinary goods codes, then with one
// of them 50 characters long on one line. The long code changes only its own cell: the document
// numbers keep their size (within a tenth), and the code prints whole, in pieces after its
// separators, each at 70% of its font's size or more. No word is below 70%, the amounts of a
// column on a page stand at one size, and the preview draws every word at the paper's size.
TEST_F(DocumentPrintCellFit, OneLongCodeChangesOnlyItsOwnCellOnPaper) {
    conn().exec("UPDATE spxxb SET spbh = 'SP0001', spmc = '螺丝', ggxh = 'M6', spdw = '个' WHERE id = ?", {m().goodsA});
    const double prices[] = {5.25, 12.5, 709.2, 1.5, 38.45, 2.2};
    for (int d = 1; d <= 14; ++d) {
        // Goods C, whose code grows long, on one line only.
        Document doc = document(cgrk(), QString("CGJH-2024-0115-%1").arg(d, 5, 10, QChar('0')),
                                {line(m().goodsA, d * 3, prices[d % 6]),
                                 line(d == 7 ? m().goodsC : m().goodsB, d * 37 + 0.5, prices[(d + 2) % 6] * 9)});
        doc.header.counterpart.text = kName;
        for (auto& w : doc.header.warehouses) w.text = kWarehouse1;
        doc.header.handler.text = kHandler;
        const auto saved = save(cgrk(), Mode::Add, doc);
        ASSERT_TRUE(saved.ok()) << saved.message;
    }
    const std::vector<reports::ReportDefinition> defs = reports::purchaseSalesReports();
    const auto def = std::find_if(defs.begin(), defs.end(), [](const auto& d) { return d.formName == "frmbbcx_cgbb_cgmxb"; });
    ASSERT_NE(def, defs.end());
    const QString kept = qEnvironmentVariable("CKGL_SCREENSHOTS");
    // The document numbers as printed without and with the long code: their words and sizes.
    QVector<testenv::SizedWord> numberWords[2];
    for (const bool longCode : {false, true}) {
        SCOPED_TRACE(longCode ? "one long code" : "ordinary codes");
        if (longCode) conn().exec("UPDATE spxxb SET spbh = ? WHERE id = ?", {kCode, m().goodsC});
        reports::ReportFrame f(*def);
        f.query();
        const QString name = QString("cgmxb-%1").arg(longCode ? "long" : "plain");
        testenv::printToPdf((kept.isEmpty() ? session::dataDir() : kept) + "/" + name + ".pdf", [&] { f.print(); },
                            [&](print::ReportViewer& v) {
            auto* report = dynamic_cast<print::GridReport*>(&v.report());
            ASSERT_NE(report, nullptr);
            const QString paper = expectPreviewIsPaper(v, name);
            const QVector<QVector<testenv::PlacedText>> texts = testenv::reportTexts(*report, *f.grid());
            const QVector<testenv::SizedWord> words = testenv::sizedWords(paper, report->pageLayout(), texts);
            const QStringList faults = testenv::sizeFaults(words, texts, testenv::numberColumns(*f.grid()));
            EXPECT_TRUE(faults.isEmpty()) << faults.join("\n");
            const int djh = f.grid()->gridModel()->columnIndex("djh");
            QString code;
            bool amountsSmaller = false;
            for (const testenv::SizedWord& w : words) {
                const testenv::PlacedText& t = texts[w.page][w.text];
                if (t.column == djh) numberWords[longCode] << w;
                if (t.text == kCode) {
                    code += w.word.text;
                    EXPECT_GE(w.share, print::kMinTextScale - 0.005) << w.word.text;
                }
                if (t.column == f.grid()->gridModel()->columnIndex("je") && w.share < 1) amountsSmaller = true;
            }
            EXPECT_TRUE(amountsSmaller) << "the page is too narrow for the amounts at their full size";
            if (longCode) {
                EXPECT_EQ(code, kCode);
            }
        });
    }
    // Word by word the document numbers print alike: in the same pieces, at sizes within a tenth
    // (the taller row of the long code moves rows between pages, so they are compared in order
    // of their texts).
    for (QVector<testenv::SizedWord>& words : numberWords)
        std::stable_sort(words.begin(), words.end(), [](const testenv::SizedWord& a, const testenv::SizedWord& b) {
            return a.word.text < b.word.text;
        });
    ASSERT_FALSE(numberWords[0].isEmpty());
    ASSERT_EQ(numberWords[1].size(), numberWords[0].size());
    for (int i = 0; i < numberWords[0].size(); ++i) {
        EXPECT_EQ(numberWords[1][i].word.text, numberWords[0][i].word.text);
        EXPECT_NEAR(numberWords[1][i].share / numberWords[0][i].share, 1, 0.1) << numberWords[0][i].word.text;
    }
}

}  // namespace
