// Every kind's printed document and every report's printout show each text whole, with the
// longest codes, numbers and names the editors take and four decimal places: the fourteen kinds
// that print through the generic grid report, the assembly with its own form, and the report
// windows. Numbers, dates, codes and document numbers stay one word on one line inside their
// boxes; the preview breaks every line where the paper does.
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

    // The preview's lines are the paper's, page by page. Returns the paper's PDF.
    static QString expectPreviewIsPaper(print::ReportViewer& v, const QString& name) {
        const QString paper = session::dataDir() + "/" + name + "-paper.pdf";
        const testenv::PreviewAndPaper pp =
            testenv::previewAndPaper(v, session::dataDir() + "/" + name + "-preview.pdf", paper);
        EXPECT_FALSE(pp.paper.isEmpty());
        EXPECT_EQ(pp.preview, pp.paper);
        return paper;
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

// The texts of the assembly form page by page; the page indicator's "n", "/" and "m", set
// against each other, read as one.
QVector<QVector<testenv::PlacedText>> formTexts(const AssemblyFormReport& form) {
    QVector<QVector<testenv::PlacedText>> pages;
    for (int p = 0; p < form.pageCount(); ++p) {
        QVector<testenv::PlacedText> page;
        const QVector<FormText> texts = form.textsOf(p);
        for (int i = 0; i < texts.size(); ++i) {
            if (texts[i].fill != FormText::Fill::PageNumber || i + 2 >= texts.size()) {
                page.append({texts[i].box, texts[i].text, texts[i].cell && print::cellMayWrap(texts[i].key)});
                continue;
            }
            EXPECT_EQ(texts[i + 2].fill, FormText::Fill::PageCount);
            page.append({texts[i].box.united(texts[i + 2].box), texts[i].text + texts[i + 1].text + texts[i + 2].text});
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
// specification or remark that still does not fit wraps inside its column, while every number,
// date, code and document number is one word on one line. The preview (a 50-character supplier
// among them) breaks its lines where the paper does.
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
                texts = testenv::headerAndFooterTexts(*report);
                everyWordPlaced = false;
            } else {
                auto* form = dynamic_cast<AssemblyFormReport*>(&v.report());
                ASSERT_NE(form, nullptr);
                texts = formTexts(*form);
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
// number, date, code and document number of its grid as one word on one line inside its column,
// wraps only names, specifications and remarks, keeps its header and footer texts whole inside
// their boxes, and its preview breaks its lines where the paper does.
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
