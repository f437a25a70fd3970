/*
 * Checks the path from JSON layout files to the GridSet table and on to grid columns. The first
 * test writes two layouts and a stray text file to a temporary folder, loads them into the year
 * database, compares the stored rows with the JSON and passes them through readLayout and
 * layoutColumns. The second test hands malformed layouts straight to parseFactoryLayout, without a
 * database, and expects a DbError that names the window.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "db/Connection.h"
#include "db/DbError.h"
#include "print/FactoryLayouts.h"
#include "print/GridSet.h"
#include "support/TestEnv.h"

namespace {

using FactoryLayouts = testenv::DataFolderTest;

// Returns void because ASSERT_TRUE can only be used in a void function. The QFile destructor
// closes the file, so the bytes are on disk before the loader reads the folder.
void write(const QString& path, const QByteArray& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Each column leaves out or sets different items, so that the defaults show: hh has no printWidth,
// sl prints narrower than it stands on screen, bz is hidden by "shown" and id by "visible".
const QByteArray kDocument = R"({
  "prints": true,
  "grids": [
    { "name": "VSFlexGrid1", "columns": [
      { "key": "hh", "caption": "行号", "width": 500, "align": "center" },
      { "key": "spmc", "caption": "货品名称", "width": 2000, "field": "spxxb.spmc" },
      { "key": "sl", "caption": "数量", "width": 1000, "align": "right", "printWidth": 800 },
      { "key": "bz", "caption": "备注", "width": 1500, "shown": false },
      { "key": "id", "caption": "ID", "width": 0, "visible": false, "print": false }
    ] },
    { "name": "VSFlexGrid2", "columns": [
      { "key": "hh", "caption": "行号", "width": 500, "print": false }
    ] }
  ]
})";

// No "prints" item here, so the load must not ask for print rows for this window.
const QByteArray kList = R"({ "grids": [ { "name": "VSFlexGrid1", "columns": [
  { "key": "hh", "caption": "行号", "width": 400 } ] } ] })";

TEST_F(FactoryLayouts, EveryFileOfTheFolderBecomesItsWindowsRows) {
    QTemporaryDir dir;
    write(dir.filePath("frmtest_doc.json"), kDocument);
    write(dir.filePath("frmtest_list.json"), kList);
    write(dir.filePath("README.md"), "not a layout");
    db::Connection c = db::Connection::open(yearDb());
    QStringList printed;
    // The callback stands in for the writer of print rows and only records which forms it is
    // called for.
    const QStringList loaded = print::loadFactoryLayoutsFrom(
        c, dir.path(), [&](db::Connection&, const QString& form) { printed << form; });
    EXPECT_EQ(loaded, QStringList({"frmtest_doc", "frmtest_list"}));
    EXPECT_EQ(printed, QStringList({"frmtest_doc"}));

    db::Recordset rs = c.query(
        "SELECT * FROM GridSet WHERE FormName = 'frmtest_doc' AND GridName = 'VSFlexGrid1' "
        "ORDER BY Cols");
    QStringList rows;
    // Each row is flattened to one string in the order of the JSON-fed fields, so a mismatch shows
    // the whole row. A null FieldName is spelt NULL to tell it from an empty text.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        rows << QStringList{rs.text("Cols"), rs.text("ColsSign"), rs.text("ColName"),
                            rs.text("ColWidth"), rs.text("Alignment"), rs.text("Visible"),
                            rs.text("Vis"), rs.text("PrintSign"), rs.text("PrintWidth"),
                            rs.value("FieldName").isNull() ? "NULL" : rs.text("FieldName")}
                    .join('|');
        // Factory copies equal the current values.
        EXPECT_EQ(rs.value("cols_sys"), rs.value("Cols"));
        EXPECT_EQ(rs.value("ColName_Sys"), rs.value("ColName"));
        EXPECT_EQ(rs.value("Width_Sys"), rs.value("ColWidth"));
        EXPECT_EQ(rs.value("Alignment_Sys"), rs.value("Alignment"));
        EXPECT_EQ(rs.value("Vis_Sys"), rs.value("Vis"));
        EXPECT_EQ(rs.value("PrintWidth_Sys"), rs.value("PrintWidth"));
        EXPECT_EQ(rs.value("PrintSign_Sys"), rs.value("PrintSign"));
    }
    // Alignment is stored as 0 for center, 1 for left (also when left out) and 2 for right. An
    // omitted printWidth takes the width, so hh gets 500, while sl keeps its own 800 beside a
    // width of 1000. bz names no "print" item and gets PrintSign 0 along with Vis 0; id has
    // Visible 0 but still Vis 1.
    EXPECT_EQ(rows, QStringList({"0|hh|行号|500|0|1|1|1|500|NULL",
                                 "1|spmc|货品名称|2000|1|1|1|1|2000|spxxb.spmc",
                                 "2|sl|数量|1000|2|1|1|1|800|NULL",
                                 "3|bz|备注|1500|1|1|0|0|1500|NULL",
                                 "4|id|ID|0|1|0|1|0|0|NULL"}));
    EXPECT_EQ(c.scalar("SELECT PrintSign FROM GridSet WHERE FormName = 'frmtest_doc' AND "
                       "GridName = 'VSFlexGrid2'").toInt(), 0);
    EXPECT_EQ(c.scalar("SELECT ColWidth FROM GridSet WHERE FormName = 'frmtest_list'").toInt(), 400);

    // The loaded layout lays a grid out as the window expects.
    const print::AppliedLayout a =
        print::layoutColumns(print::readLayout(c, "frmtest_doc", "vsflexgrid1"));
    EXPECT_TRUE(a.ok);
    // Position 2 comes from the order of the columns in the JSON array.
    EXPECT_EQ(print::columnIndex(a.columns, "sl"), 2);
    // bz is hidden by Vis 0, and id below by Visible 0 although its Vis is 1: either flag is
    // enough.
    EXPECT_TRUE(a.columns[3].hidden);
    EXPECT_TRUE(a.columns[4].hidden);

    // A window is loaded once.
    EXPECT_THROW(print::loadFactoryLayoutsFrom(c, dir.path(), {}), db::DbError);
}

TEST(FactoryLayoutFile, FaultsNameTheWindowAndStopTheLoad) {
    // Each text should be refused by itself. The pairs G/g and sl/SL expect grid names and column
    // keys to count as duplicates when they differ only in case.
    const std::pair<const char*, QByteArray> cases[] = {
        {"not json", "{ \"grids\": [ "},
        {"no grids", R"({ "prints": true })"},
        {"empty grids", R"({ "grids": [] })"},
        {"unknown top item", R"({ "grid": [] })"},
        {"grid without name", R"({ "grids": [ { "columns": [ { "key": "hh", "caption": "行号", "width": 1 } ] } ] })"},
        {"duplicate grid", R"({ "grids": [
            { "name": "G", "columns": [ { "key": "hh", "caption": "行号", "width": 1 } ] },
            { "name": "g", "columns": [ { "key": "hh", "caption": "行号", "width": 1 } ] } ] })"},
        {"missing caption", R"({ "grids": [ { "name": "G", "columns": [ { "key": "hh", "width": 1 } ] } ] })"},
        {"blank key", R"({ "grids": [ { "name": "G", "columns": [ { "key": " ", "caption": "行号", "width": 1 } ] } ] })"},
        {"duplicate key", R"({ "grids": [ { "name": "G", "columns": [
            { "key": "sl", "caption": "a", "width": 1 }, { "key": "SL", "caption": "b", "width": 1 } ] } ] })"},
        {"missing width", R"({ "grids": [ { "name": "G", "columns": [ { "key": "hh", "caption": "行号" } ] } ] })"},
        {"negative width", R"({ "grids": [ { "name": "G", "columns": [ { "key": "hh", "caption": "行号", "width": -5 } ] } ] })"},
        {"width as text", R"({ "grids": [ { "name": "G", "columns": [ { "key": "hh", "caption": "行号", "width": "500" } ] } ] })"},
        {"bad alignment", R"({ "grids": [ { "name": "G", "columns": [ { "key": "hh", "caption": "行号", "width": 1, "align": "middle" } ] } ] })"},
        {"flag as number", R"({ "grids": [ { "name": "G", "columns": [ { "key": "hh", "caption": "行号", "width": 1, "shown": 1 } ] } ] })"},
        {"misspelt item", R"({ "grids": [ { "name": "G", "columns": [ { "key": "hh", "caption": "行号", "widht": 1 } ] } ] })"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        try {
            print::parseFactoryLayout("frmbad", text);
            // ADD_FAILURE does not leave the loop, so one accepted text does not keep the
            // remaining cases from running.
            ADD_FAILURE() << "accepted";
        } catch (const db::DbError& e) {
            // The form name has to be in the message, since the texts themselves do not contain
            // it.
            EXPECT_TRUE(e.message().contains("frmbad")) << e.message().toStdString();
        }
    }
}

}  // namespace
