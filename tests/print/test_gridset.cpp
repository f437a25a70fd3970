#include <gtest/gtest.h>

#include "core/Session.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "print/GridSet.h"
#include "support/TestEnv.h"

namespace {

const QString kForm = QStringLiteral("frmtest_list");
const QString kGrid = QStringLiteral("VSFlexGrid1");

// The numbers are QVariants so that they bind straight into the INSERT. Left-out members mean left
// aligned (1), Visible and Vis set.
struct Col {
    const char* key;
    const char* caption;
    QVariant width;
    QVariant align = 1;
    QVariant visible = 1;
    QVariant vis = 1;
};

// One row per column at Cols = index, factory copies equal, printed at the column's width.
void insertLayout(db::Connection& c, const QString& form, const QString& grid,
                  const QVector<Col>& cols) {
    for (int i = 0; i < cols.size(); ++i) {
        const Col& k = cols[i];
        // Sixteen values are bound for eighteen columns, as PrintSign and its factory copy are
        // literal 1s. The width is bound four times: for the screen, for print and for the factory
        // copy of each. Visible has no factory copy.
        c.exec("INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, Alignment, "
               "Visible, Vis, ColWidth, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, "
               "Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, 1)",
               {form, grid, i, QString::fromUtf8(k.caption), QString::fromUtf8(k.key), k.align,
                k.visible, k.vis, k.width, k.width, i, QString::fromUtf8(k.caption), k.width,
                k.align, k.vis, k.width});
    }
}

// Positions 0 to 4 follow the order here. The tests count on hh standing first and on id having
// Visible 0 with Vis 1.
QVector<Col> standardLayout() {
    return {{"hh", "行号", 500, 0},     {"spbh", "货品编号", 1200, 1}, {"spmc", "货品名称", 2000, 1},
            {"sl", "数量", 1000, 2},    {"id", "ID", 0, 0, 0, 1}};
}

class GridSetStore : public testenv::LoggedInTest {
protected:
    void SetUp() override {
        LoggedInTest::SetUp();
        db::Connection c = db::Connection::open(yearDb());
        insertLayout(c, kForm, kGrid, standardLayout());
    }
    // Reads over a connection of its own, so a test sees what was committed and not what its own
    // transaction still holds. The column name is put in with arg() because SQL cannot bind
    // identifiers. The grid name is not part of the condition, so a form with two grids would make
    // the result ambiguous.
    QVariant field(const QString& key, const QString& column) {
        db::Connection c = db::Connection::open(yearDb());
        return c.scalar(QStringLiteral("SELECT %1 FROM GridSet WHERE FormName = ? AND ColsSign = ?")
                            .arg(column),
                        {kForm, key});
    }
};

TEST_F(GridSetStore, ReadsEveryRowInPositionOrderMatchingNamesWithoutCase) {
    db::Connection c = db::Connection::open(yearDb());
    // Moves spbh to 9 and id to 1, leaving the order hh 0, id 1, spmc 2, sl 3, spbh 9. The order
    // thus differs from that of insertion, and the gap after 3 must do no harm.
    c.exec("UPDATE GridSet SET Cols = 9 WHERE ColsSign = 'spbh'");
    c.exec("UPDATE GridSet SET Cols = 1 WHERE ColsSign = 'id'");
    c.exec("UPDATE GridSet SET Vis = NULL WHERE ColsSign = 'spmc'");
    const print::GridSetRows rows = print::readLayout(c, "FRMTEST_LIST", "Vsflexgrid1");
    ASSERT_EQ(rows.size(), 5);
    QStringList keys;
    for (const auto& r : rows) keys << r.colsSign;
    EXPECT_EQ(keys, QStringList({"hh", "id", "spmc", "sl", "spbh"}));
    EXPECT_FALSE(rows[1].visible);
    // id still has Vis 1, so it is Visible 0 alone that keeps it from being shown.
    EXPECT_FALSE(rows[1].shown());
    // A null Vis stays distinguishable from false, yet counts as shown.
    EXPECT_FALSE(rows[2].vis.has_value());
    EXPECT_TRUE(rows[2].shown());
    EXPECT_EQ(rows[3].alignment, 2);
    EXPECT_EQ(rows[3].colWidth, 1000);
    EXPECT_TRUE(rows[3].printSign);
    EXPECT_EQ(rows[3].printWidth, 1000.0);
    EXPECT_EQ(rows[3].widthSys, 1000);

    const print::GridSetRows listed = print::listedRows(rows);
    QStringList listedKeys;
    for (const auto& r : listed) listedKeys << r.colsSign;
    EXPECT_EQ(listedKeys, QStringList({"spmc", "sl", "spbh"}));  // no hh, no invisible id
}

TEST_F(GridSetStore, SaveWritesListedRowsByKeyAndLeavesTheRestAlone) {
    db::Connection c = db::Connection::open(yearDb());
    // The members are key, position, caption, width, alignment and shown. Two of the four edits
    // name a row that may be written.
    QVector<print::ColumnEdit> edits = {
        {"spmc", 1, "名称", 2400, 0, true},
        {"spbh", 2, "  ", 900, std::nullopt, false},  // blank caption, unknown alignment
        {"id", 3, "改不了", 800, 2, true},             // Visible false: not written
        {"nokey", 4, "无", 100, 1, true},
    };
    db::Transaction t(c, db::TxMode::Write);
    // The result counts rows written: spmc and spbh, but neither the invisible id nor the unknown
    // key.
    EXPECT_EQ(print::saveLayout(t, kForm, kGrid, edits), 2);
    t.commit();
    EXPECT_EQ(field("spmc", "Cols").toInt(), 1);
    EXPECT_EQ(field("spmc", "ColName").toString(), QString("名称"));
    EXPECT_EQ(field("spmc", "ColWidth").toInt(), 2400);
    EXPECT_EQ(field("spmc", "Alignment").toInt(), 0);
    EXPECT_EQ(field("spbh", "Cols").toInt(), 2);
    // A blank caption keeps the stored one, and a missing alignment keeps the stored code 1, while
    // the position and Vis of the same edit are written.
    EXPECT_EQ(field("spbh", "ColName").toString(), QString("货品编号"));
    EXPECT_EQ(field("spbh", "Alignment").toInt(), 1);
    EXPECT_EQ(field("spbh", "Vis").toInt(), 0);
    EXPECT_EQ(field("id", "ColName").toString(), QString("ID"));
    // Still the inserted position 4, not the 3 of the edit.
    EXPECT_EQ(field("id", "Cols").toInt(), 4);
    // Print columns and factory copies are never written here.
    EXPECT_EQ(field("spmc", "ColName_Sys").toString(), QString("货品名称"));
    // Hiding spbh on screen does not stop it from printing.
    EXPECT_EQ(field("spbh", "PrintSign").toInt(), 1);
}

TEST_F(GridSetStore, SaveWritesInsideTheCallersTransactionOnly) {
    db::Connection c = db::Connection::open(yearDb());
    db::Transaction t(c, db::TxMode::Write);
    EXPECT_EQ(print::saveLayout(t, kForm, kGrid, {{"spmc", 1, "名称", 2400, 0, true}}), 1);
    EXPECT_TRUE(c.inTransaction());  // neither committed nor ended by the save
    EXPECT_FALSE(t.done());
    // After the rollback the old caption and width must be back, which would fail if saveLayout
    // had committed by itself.
    t.rollback();
    EXPECT_EQ(field("spmc", "ColName").toString(), QString("货品名称"));
    EXPECT_EQ(field("spmc", "ColWidth").toInt(), 2000);
}

TEST_F(GridSetStore, AFailingSaveWritesNothing) {
    db::Connection c = db::Connection::open(yearDb());
    // Makes an update of the sl row fail inside the database, while the spbh row stays writable.
    c.exec("CREATE TRIGGER lock_sl BEFORE UPDATE ON GridSet WHEN NEW.ColsSign = 'sl' "
           "BEGIN SELECT RAISE(ABORT, 'layout locked'); END");
    // spbh stands before sl, so its change can already be made when the trigger raises the error;
    // the checks below then show that it was undone.
    QVector<print::ColumnEdit> edits = {{"spbh", 3, "编号", 100, 2, false},
                                        {"sl", 1, "数量", 1000, 2, true}};
    try {
        // The transaction is declared inside the try block, so the exception destroys it without a
        // commit before the handler runs. That must end it and undo its changes.
        db::Transaction t(c, db::TxMode::Write);
        print::saveLayout(t, kForm, kGrid, edits);
        t.commit();
        FAIL() << "save reported success";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains("layout locked"));
    }
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(field("spbh", "Cols").toInt(), 1);
    EXPECT_EQ(field("spbh", "ColName").toString(), QString("货品编号"));
    EXPECT_EQ(field("spbh", "Vis").toInt(), 1);
}

TEST_F(GridSetStore, ResetRestoresFactoryCopiesOfTheListedRows) {
    db::Connection c = db::Connection::open(yearDb());
    // 4 - Cols swaps the two positions: spbh goes from 1 to 3 and sl from 3 to 1. The reset has to
    // bring both back.
    c.exec("UPDATE GridSet SET Cols = 4 - Cols, ColName = 'x', ColWidth = 1, Alignment = 0, "
           "Vis = 0, PrintSign = 0, PrintWidth = 7 WHERE ColsSign IN ('spbh', 'sl')");
    c.exec("UPDATE GridSet SET ColName = 'hh changed' WHERE ColsSign = 'hh'");
    c.exec("UPDATE GridSet SET ColName = 'id changed' WHERE ColsSign = 'id'");
    c.exec("UPDATE GridSet SET ColName_Sys = NULL WHERE ColsSign = 'sl'");
    // Three rows are reset: spbh, spmc and sl. hh and the invisible id are not listed, so their
    // changed captions stay.
    EXPECT_EQ(print::resetLayout(c, kForm, kGrid), 3);
    EXPECT_EQ(field("spbh", "Cols").toInt(), 1);
    EXPECT_EQ(field("spbh", "ColName").toString(), QString("货品编号"));
    EXPECT_EQ(field("spbh", "ColWidth").toInt(), 1200);
    EXPECT_EQ(field("spbh", "Alignment").toInt(), 1);
    EXPECT_EQ(field("spbh", "Vis").toInt(), 1);
    EXPECT_EQ(field("sl", "Cols").toInt(), 3);
    EXPECT_EQ(field("sl", "ColName").toString(), QString("x"));  // no factory caption: kept
    EXPECT_EQ(field("spbh", "PrintSign").toInt(), 0);            // print columns untouched
    EXPECT_EQ(field("hh", "ColName").toString(), QString("hh changed"));
    EXPECT_EQ(field("id", "ColName").toString(), QString("id changed"));

    // One row more than the reset above: the count matches the four rows with Visible 1, hh among
    // them.
    EXPECT_EQ(print::resetPrintLayout(c, kForm, kGrid), 4);
    EXPECT_EQ(field("spbh", "PrintSign").toInt(), 1);
    // The print width returns from 7 to its factory copy, which insertLayout set to the column's
    // width.
    EXPECT_EQ(field("spbh", "PrintWidth").toDouble(), 1200.0);
}

// --- applying a layout to grid columns ---

print::GridSetRow row(int cols, const char* key, const char* caption, std::optional<int> width,
                      std::optional<int> align = 1, bool visible = true,
                      std::optional<bool> vis = true, bool print = true) {
    // The factory copies are left unset, as layoutColumns is tested here on the current values
    // only.
    print::GridSetRow r;
    r.cols = cols;
    r.colsSign = QString::fromUtf8(key);
    r.colName = QString::fromUtf8(caption);
    r.colWidth = width;
    r.alignment = align;
    r.visible = visible;
    r.vis = vis;
    r.printSign = print;
    return r;
}

TEST(GridSetLayout, ColumnsTakeCaptionKeyWidthAlignmentAndVisibility) {
    const print::GridSetRows rows = {
        row(0, "hh", "行号", 500, 0),
        row(1, "spmc", "名称", 2000, 1, true, std::nullopt),  // Vis empty: shown
        row(2, "sl", "数量", 1000, 2, true, true, false),
        row(3, "bz", "备注", std::nullopt, 1, true, false),   // hidden: no width needed
        row(4, "id", "ID", 900, 0, false, true),             // not visible: hidden
        row(5, "je", "金额", 1200, 3),                       // unknown alignment
    };
    ui::GridColumns base(6);
    // Alignment code 3 of the je row is unknown, so the column must keep this alignment from the
    // base grid.
    base[5].alignment = Qt::AlignRight | Qt::AlignVCenter;
    // bz is hidden and has no width, and 0 is expected for it. The 777 shows that the base width
    // is not carried over.
    base[3].widthTwips = 777;
    const print::AppliedLayout a = print::layoutColumns(rows, base);
    EXPECT_TRUE(a.ok);
    EXPECT_EQ(a.applied, 6);
    ASSERT_EQ(a.columns.size(), 6);
    // The print flag is "1" or "0" for a shown column and empty for a hidden one, whatever its
    // row's printSign says. Hidden columns also get width 0, so the 900 of id is dropped.
    struct Expect { const char* key; const char* caption; int width; bool hidden; Qt::Alignment al; const char* print; };
    const Expect expect[] = {
        {"hh", "行号", 500, false, Qt::AlignHCenter | Qt::AlignVCenter, "1"},
        {"spmc", "名称", 2000, false, Qt::AlignLeft | Qt::AlignVCenter, "1"},
        {"sl", "数量", 1000, false, Qt::AlignRight | Qt::AlignVCenter, "0"},
        {"bz", "备注", 0, true, Qt::AlignLeft | Qt::AlignVCenter, ""},
        {"id", "ID", 0, true, Qt::AlignHCenter | Qt::AlignVCenter, ""},
        {"je", "金额", 1200, false, Qt::AlignRight | Qt::AlignVCenter, "1"},
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.columns[i].key, QString::fromUtf8(expect[i].key));
        EXPECT_EQ(a.columns[i].caption, QString::fromUtf8(expect[i].caption));
        EXPECT_EQ(a.columns[i].widthTwips, expect[i].width);
        EXPECT_EQ(a.columns[i].hidden, expect[i].hidden);
        EXPECT_EQ(a.columns[i].alignment, expect[i].al);
        EXPECT_EQ(a.printFlags[i], QString::fromUtf8(expect[i].print));
    }
    // Applying the same layout again gives the same grid.
    const print::AppliedLayout again = print::layoutColumns(rows, a.columns);
    // The result serves as the base of the second run, so the alignment that je took from the base
    // must survive as well.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(again.columns[i].key, a.columns[i].key);
        EXPECT_EQ(again.columns[i].widthTwips, a.columns[i].widthTwips);
        EXPECT_EQ(again.columns[i].alignment, a.columns[i].alignment);
    }
}

TEST(GridSetLayout, AFaultyRowStopsTheLayoutThere) {
    struct Case { const char* name; print::GridSetRow bad; };
    // Each case spoils one thing in an otherwise valid row for position 2. Position 7 lies outside
    // because four rows make a grid of four columns. The last case clears the position afterwards,
    // since row() takes a plain int.
    const Case cases[] = {
        {"empty caption", row(2, "sl", "", 1000)},
        {"empty key", row(2, "", "数量", 1000)},
        {"shown without width", row(2, "sl", "数量", std::nullopt)},
        {"position beyond the grid", row(7, "sl", "数量", 1000)},
        {"no position", [] { auto r = row(2, "sl", "数量", 1000); r.cols.reset(); return r; }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const print::GridSetRows rows = {row(0, "hh", "行号", 500), row(1, "spmc", "名称", 2000),
                                         c.bad, row(3, "je", "金额", 1200)};
        const print::AppliedLayout a = print::layoutColumns(rows);
        EXPECT_FALSE(a.ok);
        // The two rows before the faulty one stay applied. The valid je row after it is not
        // reached, so column 3 stays empty like column 2.
        EXPECT_EQ(a.applied, 2);
        ASSERT_EQ(a.columns.size(), 4);
        EXPECT_EQ(a.columns[1].key, QString("spmc"));
        EXPECT_TRUE(a.columns[2].key.isEmpty());
        EXPECT_TRUE(a.columns[3].key.isEmpty());
    }
}

TEST(GridSetLayout, ColumnIndexFindsKeysWithoutCase) {
    ui::GridColumns cols(3);
    cols[0].key = "hh";
    cols[1].key = "SPMC";
    cols[2].key = "sl";
    EXPECT_EQ(print::columnIndex(cols, "spmc"), 1);
    EXPECT_EQ(print::columnIndex(cols, "sl"), 2);
    // A key that no column has gives -1, which callers must check before indexing.
    EXPECT_EQ(print::columnIndex(cols, "je"), -1);
}

// Grids as LoadGridSet sees them: one that reports its columns, one that only takes them.
struct ReportingGrid {
    // Starts empty, so the first LoadGridSet has no earlier columns to build on. The counter shows
    // whether a later call touched the grid at all.
    ui::GridColumns current;
    int sets = 0;
    ui::GridColumns sourceColumns() const { return current; }
    void setColumns(const ui::GridColumns& c) { current = c; ++sets; }
};
// Has no sourceColumns(), so LoadGridSet must also work with a grid that cannot tell its present
// columns.
struct PlainGrid {
    ui::GridColumns got;
    int sets = 0;
    void setColumns(const ui::GridColumns& c) { got = c; ++sets; }
};

TEST_F(GridSetStore, LoadGridSetLaysTheGridOutAndFollowsMovedColumns) {
    PlainGrid plain;
    print::LoadGridSet(plain, kForm, "vsflexgrid1");
    ASSERT_EQ(plain.sets, 1);
    ASSERT_EQ(plain.got.size(), 5);
    EXPECT_EQ(plain.got[1].key, QString("spbh"));
    EXPECT_EQ(plain.got[4].key, QString("id"));
    EXPECT_TRUE(plain.got[4].hidden);

    ReportingGrid grid;
    print::LoadGridSet(grid, kForm, kGrid);
    // Column 3 holds sl here. Its alignment is set to a value that neither sl (right) nor spbh
    // (left) has in the layout, so its origin can be recognised later.
    grid.current[3].alignment = Qt::AlignCenter;
    {
        db::Connection c = db::Connection::open(yearDb());
        // Swaps spbh and sl between positions 1 and 3, and gives spbh the unknown alignment code
        // 7. The WHERE limits the update to these two rows, so ELSE 1 applies to sl alone.
        c.exec("UPDATE GridSet SET Cols = CASE ColsSign WHEN 'spbh' THEN 3 ELSE 1 END, "
               "Alignment = CASE ColsSign WHEN 'spbh' THEN 7 ELSE Alignment END "
               "WHERE ColsSign IN ('spbh', 'sl')");
    }
    print::LoadGridSet(grid, kForm, kGrid);
    EXPECT_EQ(grid.sets, 2);
    EXPECT_EQ(print::columnIndex(grid.current, "sl"), 1);
    EXPECT_EQ(print::columnIndex(grid.current, "spbh"), 3);
    EXPECT_EQ(grid.current[3].caption, QString("货品编号"));
    // The fallback goes by position and not by key: spbh takes the centering set on column 3 while
    // sl stood there.
    EXPECT_EQ(grid.current[3].alignment, Qt::AlignCenter);  // unknown code kept the column's
    // sl brings its own code 2 along to position 1, so nothing is taken from the column that stood
    // there before.
    EXPECT_EQ(grid.current[1].alignment, Qt::AlignRight | Qt::AlignVCenter);

    // No layout, or no database: the grid is left alone.
    print::LoadGridSet(grid, "frm_none", kGrid);
    // Points the session at a file that does not exist; the next call must return without an
    // exception.
    session::DbFileName = "missing.mdb";
    print::LoadGridSet(grid, kForm, kGrid);
    // Still the two loads from above, so neither the unknown form nor the absent database led to a
    // setColumns call.
    EXPECT_EQ(grid.sets, 2);
}

}  // namespace
