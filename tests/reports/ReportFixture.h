#pragma once
#include <QString>
#include <QVariantList>

#include "db/Connection.h"
#include "reports/ReportDefinition.h"
#include "support/TestEnv.h"

namespace ui {
class GridModel;
}

namespace reportstest {

// A small year: two warehouses, three suppliers, one customer, two employees, two goods and
// purchase and sales documents of March 2024 whose totals are worked out by hand in the tests.
// Lines that name a goods item no longer stored, an empty quantity and an empty price are
// among them.
class ReportFixture : public testenv::LoggedInTest {
protected:
    void SetUp() override;
    void exec(const QString& sql, const QVariantList& params = {});
    // The conditions of the default period 2024-03-01 .. 2024-03-15, everything "all".
    static reports::Conditions march(const reports::ReportDefinition& def);
    // A grid model laid out with the window's factory layout.
    void layOut(const reports::ReportDefinition& def, ui::GridModel& grid);
    // Cell by column key.
    static QString cell(const ui::GridModel& grid, int row, const QString& key);
};

const reports::ReportDefinition& report(const QString& formName);

}  // namespace reportstest
