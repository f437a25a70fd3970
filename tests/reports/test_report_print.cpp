// The printouts of the report windows: the factory print rows hide the header fields a report
// leaves unused and, without an amount column, the page subtotal; what is shown carries the
// report's own texts.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

#include "ReportFixture.h"
#include "core/Session.h"
#include "db/Recordset.h"
#include "print/FactoryPrint.h"
#include "print/PrintGrid.h"
#include "reports/ReportFrame.h"
#include "reports/ReportModule.h"
#include "reports/stock/StockReports.h"
#include "reports/summary/SummaryReports.h"
#include "support/PdfText.h"
#include "support/PrintToPdf.h"

using namespace reports;

namespace {

std::vector<ReportDefinition> allReports() {
    std::vector<ReportDefinition> out = purchaseSalesReports();
    for (ReportDefinition& d : summaryReports()) out.push_back(std::move(d));
    out.push_back(stock::stockValueDefinition());
    out.push_back(stock::stockMovementDefinition());
    return out;
}

const ReportDefinition& definition(const QString& form) {
    static const std::vector<ReportDefinition> defs = allReports();
    for (const ReportDefinition& d : defs)
        if (d.formName == form) return d;
    throw std::runtime_error("no report " + form.toStdString());
}

class ReportPrintTest : public reportstest::ReportFixture {
protected:
    // visble of each element of a window's print rows.
    QHash<QString, bool> shown(db::Connection& c, const QString& form) {
        QHash<QString, bool> out;
        db::Recordset rs = c.query("SELECT obj, visble FROM Reportset WHERE frmName = ?", {form});
        for (; !rs.eof(); rs.moveNext()) out.insert(rs.text("obj"), rs.value("visble").toInt() != 0);
        return out;
    }

    // Queries the window, prints it and returns its PDF's path.
    QString printToPdf(const ReportDefinition& def) {
        ReportFrame f(def);
        f.query();
        print::PrinterProbe old = print::setPrinterProbe([] { return true; });
        const testenv::PdfPrintout out =
            testenv::printToPdf(programDir() + "/" + def.formName + ".pdf", [&] { f.print(); });
        print::setPrinterProbe(old);
        EXPECT_TRUE(out.written) << def.formName.toStdString();
        return out.path;
    }
};

// Every report window: a header field the factory rows show carries the report's own text, never
// a placeholder; the page subtotal shows exactly where the grid has an amount column.
TEST_F(ReportPrintTest, FactoryRowsShowOnlyTheFieldsAReportFills) {
    db::Connection c = db::Connection::open(yearDb());
    for (const ReportDefinition& def : allReports()) {
        SCOPED_TRACE(def.formName.toStdString());
        const QHash<QString, bool> vis = shown(c, def.formName);
        ASSERT_EQ(vis.size(), 19);
        QHash<QString, QString> texts;
        for (const auto& [obj, text] : printTextsFor(def, march(def))) texts.insert(obj, text);
        for (int i = 1; i <= 6; ++i) {
            const QString obj = QString("PageHeader_field%1").arg(i);
            if (!vis.value(obj)) continue;
            ASSERT_TRUE(texts.contains(obj)) << obj.toStdString();
            EXPECT_FALSE(texts.value(obj).contains("字段")) << obj.toStdString();
        }
        for (const char* obj : {"PageHeader_field1", "PageHeader_field2", "PageHeader_field3"})
            EXPECT_FALSE(vis.value(obj)) << obj;
        const bool amounts =
            c.scalar("SELECT COUNT(*) FROM GridSet WHERE FormName = ? AND lower(ColsSign) = 'je'",
                     {def.formName}).toInt() > 0;
        EXPECT_EQ(vis.value("PageFooter_xiaoji"), amounts);
        EXPECT_TRUE(vis.value("PageFooter_field1"));
        EXPECT_TRUE(vis.value("PageHeader_field6"));
    }
    // The detail and goods summaries total their amounts; the goods summary names its type.
    EXPECT_TRUE(shown(c, "frmbbcx_cgbb_cgmxb").value("PageFooter_xiaoji"));
    EXPECT_TRUE(shown(c, "frmbbcx_cgbb_spcghzb").value("PageHeader_field5"));
    EXPECT_FALSE(shown(c, "frmbbcx_cgbb_gysghhzb").value("PageFooter_xiaoji"));
}

// A report window without a definition here yet, or without a column layout, still gets its
// unused fields and the empty subtotal hidden; the transfer windows keep their receiving-warehouse
// field; other families are unchanged.
TEST_F(ReportPrintTest, FactoryRowsOfOtherReportWindowsAreSafeByDefault) {
    db::Connection c = db::Connection::open(yearDb());
    struct Case {
        const char* form;
        bool field5, xiaoji, field1;
    };
    const Case cases[] = {
        {"frmbbcx_qtbb_bmscmxb", false, false, false},
        {"frmbbcx_ckdbbb_ckdbhzb", true, false, false},
        {"frmbbcx_new_report", false, false, false},
        {"frmckgl_rkgl_cgrkd", false, true, true},
        {"frmjbxx_ckgl", false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.form);
        c.exec("DELETE FROM Reportset WHERE frmName = ?", {QString(k.form)});
        c.exec("DELETE FROM GridSet WHERE FormName = ?", {QString(k.form)});
        print::insertFactoryPrintRows(c, k.form);
        const QHash<QString, bool> vis = shown(c, k.form);
        EXPECT_EQ(vis.value("PageHeader_field5"), k.field5);
        EXPECT_EQ(vis.value("PageFooter_xiaoji"), k.xiaoji);
        EXPECT_EQ(vis.value("PageHeader_field1"), k.field1);
    }
}

// Printouts of the detail, grouped, summary, ranking and stock families.
TEST_F(ReportPrintTest, PrintoutsShowTheirConditionsAndFooterWithoutPlaceholders) {
    session::LoginCzyXm = "系统管理员";
    struct Case {
        const char* form;
        QStringList texts;  // blanks removed
        bool subtotal;
    };
    const Case cases[] = {
        {"frmbbcx_cgbb_cgmxb", {"仓库名称:全部仓库", "业务日期:2024-03-01至2024-03-15"}, true},
        {"frmbbcx_cgbb_spcghzb", {"货品:全部货品", "单据类型:全部", "业务日期:2024-03-01至2024-03-15"}, true},
        {"frmbbcx_cgbb_gysghhzb", {"供应商:全部供应商", "业务日期:2024-03-01至2024-03-15"}, false},
        {"frmbbcx_cgbb_gysghph", {"仓库名称:", "业务日期:2024-03-01至2024-03-15"}, false},
        {"frmbbcx_crktj", {"仓库名称:全部仓库", "业务日期:2024-03-01至2024-03-15"}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.form);
        const ReportDefinition& def = definition(k.form);
        const QString path = printToPdf(def);
        bool ok = false;
        const QString text = testenv::pdfText(path, false, &ok).remove(' ');
        ASSERT_TRUE(ok);
        EXPECT_FALSE(text.contains("字段")) << text.toStdString();
        for (const QString& t : k.texts) EXPECT_TRUE(text.contains(t)) << t.toStdString();
        EXPECT_TRUE(text.contains("制单人：系统管理员"));
        EXPECT_EQ(text.contains("小计："), k.subtotal);
        EXPECT_EQ(text.contains("总计："), k.subtotal);
        if (const char* dir = getenv("CKGL_PRINT_PNG")) {
            QProcess::execute("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", path,
                                           QString(dir) + "/" + k.form});
        }
    }
}

}  // namespace
