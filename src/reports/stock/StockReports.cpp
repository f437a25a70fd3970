/*
 * Builds the definitions of two stock reports for the shared report frame. Each function fills a
 * fresh ReportDefinition with names, bar elements, buttons and print texts, and reads no data
 * while doing so. The queries run when the definition's fill callback is called with a connection,
 * the chosen conditions and the decimal places. In both callbacks a warehouse that is not set
 * becomes 0, which the statistics functions read as all warehouses.
 */
#include "reports/stock/StockReports.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "reports/stock/StockStatistics.h"
#include "ui/GridModel.h"

namespace reports::stock {

namespace {

// The statistic type: "全部" (-1), "入库统计" (0), "出库统计" (1).
MovementType movementType(const Conditions& c) {
    // These numbers are not those of MovementType: type 0 here is StockIn, whose enum value is 1,
    // so a plain cast would pick the wrong section. Values other than 0 and 1 fall through to All.
    if (c.type == 0) return MovementType::StockIn;
    if (c.type == 1) return MovementType::StockOut;
    return MovementType::All;
}

}  // namespace

ReportDefinition stockValueDefinition() {
    ReportDefinition d;
    d.formName = kValueForm;
    d.caption = QStringLiteral("库存金额统计");
    d.menuCommand = QStringLiteral("bbcx_kcjetj");
    d.columnCount = 10;
    d.bar = {Element::Warehouse};
    d.buttons = {"cmdcx", "cmddy", "cmddc", "cmdtc"};
    d.busyDisabled = {"cbockmc", "cmdcx", "cmddy", "cmdtc"};
    d.resizeMargin = 630;
    d.layout.places = {at("VSFlexGrid1", 60, 780), at("Frame2", 4110, 2940)};
    d.mergedKeys = {"ckmc"};
    d.headerSort = true;
    d.renumberAfterSort = false;
    d.failure = FailurePolicy::EmptyResult;
    d.printTexts = {{"PageHeader_bt", "库存金额统计"},
                    {"PageHeader_field4", "仓库名称:{warehouse}"},
                    {"PageHeader_field5", ""},
                    {"PageHeader_field6", ""}};
    d.fill = [](db::Connection& c, const Conditions& cond, const Decimals& places, ui::GridModel& grid) {
        fillStockValue(c, cond.warehouse.value_or(0), places, grid);
        return 1;
    };
    return d;
}

ReportDefinition stockMovementDefinition() {
    ReportDefinition d;
    d.formName = kMovementForm;
    d.caption = QStringLiteral("出入库统计报表");
    d.menuCommand = QStringLiteral("bbcx_crktj");
    d.columnCount = 9;
    d.bar = {Element::Warehouse, Element::DocType, Element::Period};
    d.warehouseFirst = true;
    d.typeCombo = QStringLiteral("cbotjlx");
    d.typeLabel = QStringLiteral("统计类型：");
    d.typeTexts = {"入库统计", "出库统计"};
    d.buttons = {"cmdcx", "cmdsz", "cmddy", "cmddc", "cmdtc"};
    d.busyDisabled = {"cbockmc", "cbotjlx", "dtpqsrq", "dtpjzrq", "cmdcx", "cmddy", "cmdtc"};
    d.resizeMargin = 600;
    d.layout.places = {at("VSFlexGrid1", 30, 720), at("Frame2", 4110, 2940)};
    d.mergedKeys = {"tjlx"};
    d.mergedByText = {"tjlx"};  // one cell per section, over its subtotal rows
    // A subtotal belongs directly under its kind rows, an order that sorting by a column would
    // break up.
    d.headerSort = false;
    d.failure = FailurePolicy::EmptyResult;
    d.printTexts = {{"PageHeader_field4", "仓库名称:{warehouse}"},
                    {"PageHeader_field5", "字段5"},
                    {"PageHeader_field6", "{period}"}};
    d.fill = [](db::Connection& c, const Conditions& cond, const Decimals& places, ui::GridModel& grid) {
        const MovementResult r = stockMovements(c, cond.warehouse.value_or(0), cond.from, cond.to, movementType(cond));
        // stockMovements hands a database failure back in its result, so it is thrown again here,
        // before the grid is touched.
        if (!r.ok) throw db::DbError(r.error);
        fillMovementGrid(grid, r, places);
        return 2;
    };
    return d;
}

}  // namespace reports::stock
