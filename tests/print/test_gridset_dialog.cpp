#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "db/Connection.h"
#include "print/GridSet.h"
#include "print/GridSetDialog.h"
#include "support/TestEnv.h"
#include "ui/Grid.h"

namespace {

using print::GridSetDialog;

const QString kForm = QStringLiteral("frmtest_list");
const QString kGrid = QStringLiteral("VSFlexGrid1");

// hh, three listed columns and one column that is never listed; factory copies differ from the
// stored values (the user had swapped and edited the listed ones).
void insertLayout(db::Connection& c) {
    struct R { int cols; const char* key; const char* name; int width; int align; int visible; int vis;
               int colsSys; const char* nameSys; int widthSys; int alignSys; int visSys; };
    const R rows[] = {
        {0, "hh", "行号", 500, 0, 1, 1, 0, "行号", 500, 0, 1},
        {1, "spmc", "名称", 1800, 1, 1, 1, 2, "货品名称", 2000, 1, 1},
        {2, "spbh", "编号", 1000, 0, 1, 0, 1, "货品编号", 1200, 1, 1},
        {3, "sl", "数量", 1000, 2, 1, 1, 3, "数量", 1100, 2, 1},
        {4, "id", "ID", 0, 0, 0, 1, 4, "ID", 0, 0, 1},
    };
    for (const R& r : rows)
        c.exec("INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, Alignment, "
               "Visible, Vis, ColWidth, PrintSign, PrintWidth, cols_sys, ColName_Sys, Width_Sys, "
               "Alignment_Sys, Vis_Sys, PrintWidth_Sys, PrintSign_Sys) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 333, ?, ?, ?, ?, ?, 444, 1)",
               {kForm, kGrid, r.cols, QString::fromUtf8(r.name), QString::fromUtf8(r.key), r.align,
                r.visible, r.vis, r.width, r.colsSys, QString::fromUtf8(r.nameSys), r.widthSys,
                r.alignSys, r.visSys});
}

class GridSetDialogTest : public testenv::LoggedInTest {
protected:
    void SetUp() override {
        LoggedInTest::SetUp();
        db::Connection c = db::Connection::open(yearDb());
        insertLayout(c);
    }

    // The grid as the user sees it: one "列号|列名|列宽|对齐方式|是否显示|列标志" line per row.
    static QStringList shown(GridSetDialog& d) {
        QStringList out;
        QAbstractItemModel* m = d.table()->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            for (int c = GridSetDialog::ColCols; c < GridSetDialog::ColumnCount; ++c) {
                if (c == GridSetDialog::ColVis)
                    cells << (m->index(r, c).data(Qt::CheckStateRole).toInt() == Qt::Checked ? "√" : "");
                else
                    cells << m->index(r, c).data().toString();
            }
            out << cells.join('|');
        }
        return out;
    }
    // The stored layout rows in position order: "Cols|ColName|ColWidth|Alignment|Vis|ColsSign".
    QStringList stored() {
        db::Connection c = db::Connection::open(yearDb());
        db::Recordset rs = c.query("SELECT * FROM GridSet WHERE FormName = ? ORDER BY Cols", {kForm});
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << QStringList{rs.text("Cols"), rs.text("ColName"), rs.text("ColWidth"),
                               rs.text("Alignment"), rs.text("Vis"), rs.text("ColsSign")}
                       .join('|');
        return out;
    }
    static void click(GridSetDialog& d, const char* name) {
        auto* b = d.findChild<QAbstractButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
    // Current row of the dialog's grid, counted from 0 below the header row (-1: none).
    static int currentRow(GridSetDialog& d) {
        const int r = d.table()->row();
        return r < 1 ? -1 : r - 1;
    }
    static void setCurrentRow(GridSetDialog& d, int r) {
        d.table()->setCurrentCell(r + 1, GridSetDialog::ColRow);
    }
    static void setCell(GridSetDialog& d, int row, int col, const QVariant& v,
                        int role = Qt::EditRole) {
        QAbstractItemModel* m = d.table()->model();
        ASSERT_TRUE(m->setData(m->index(row, col), v, role));
    }

    const QStringList kStored = {"0|行号|500|0|1|hh",     "1|名称|1800|1|1|spmc",
                                 "2|编号|1000|0|0|spbh",  "3|数量|1000|2|1|sl",
                                 "4|ID|0|0|1|id"};
};

TEST_F(GridSetDialogTest, OpensWithTheListedColumnsCaptionsAndNames) {
    GridSetDialog d(kForm, kGrid);
    EXPECT_EQ(d.objectName(), QString("frmGridSet"));
    EXPECT_EQ(d.windowTitle(), QString("表格设置"));
    const std::pair<const char*, const char*> controls[] = {
        {"cmdsy", "上移(&U)"}, {"cmdxy", "下移(&Y)"}, {"cmdqd", "保存(&S)"},
        {"cmdtc", "退出(&X)"}, {"chkhfmr", "恢复默认"}};
    for (const auto& [name, text] : controls) {
        auto* b = d.findChild<QAbstractButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->text(), QString::fromUtf8(text)) << name;
    }
    EXPECT_FALSE(d.findChild<QCheckBox*>("chkhfmr")->isChecked());
    auto* grid = d.findChild<ui::Grid*>("VSFlexGrid1");
    ASSERT_EQ(grid, d.table());
    QStringList headers;
    for (int c = 0; c < GridSetDialog::ColumnCount; ++c)
        headers << grid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"行号", "列号", "列名", "列宽", "对齐方式", "是否显示", "列标志"}));
    EXPECT_TRUE(grid->isColumnHidden(GridSetDialog::ColCols));
    EXPECT_TRUE(grid->isColumnHidden(GridSetDialog::ColKey));

    EXPECT_EQ(shown(d), QStringList({"1|名称|1800|左对齐|√|spmc", "2|编号|1000|居中对齐||spbh",
                                     "3|数量|1000|右对齐|√|sl"}));
    EXPECT_EQ(grid->model()->index(2, GridSetDialog::ColRow).data().toString(), QString("3"));
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, GridSetDialog::ColRow));
}

TEST_F(GridSetDialogTest, MovingAColumnKeepsThePositionNumbersAndSavesTheNewOrder) {
    GridSetDialog d(kForm, kGrid);
    setCurrentRow(d, 0);
    click(d, "cmdsy");  // first row: nothing
    setCurrentRow(d, 2);
    click(d, "cmdxy");  // last row: nothing
    EXPECT_EQ(shown(d)[0], QString("1|名称|1800|左对齐|√|spmc"));
    click(d, "cmdsy");
    click(d, "cmdsy");  // the same column again, now to the top
    EXPECT_EQ(currentRow(d), 0);
    EXPECT_EQ(shown(d), QStringList({"1|数量|1000|右对齐|√|sl", "2|名称|1800|左对齐|√|spmc",
                                     "3|编号|1000|居中对齐||spbh"}));
    EXPECT_EQ(stored(), kStored);  // nothing written before the save
    d.setXg(0);
    click(d, "cmdqd");
    EXPECT_EQ(d.xg(), 1);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(stored(), QStringList({"0|行号|500|0|1|hh", "1|数量|1000|2|1|sl",
                                     "2|名称|1800|1|1|spmc", "3|编号|1000|0|0|spbh",
                                     "4|ID|0|0|1|id"}));
    GridSetDialog again(kForm, kGrid);
    EXPECT_EQ(shown(again)[0], QString("1|数量|1000|右对齐|√|sl"));
}

TEST_F(GridSetDialogTest, EditsOfCaptionWidthAlignmentAndVisibilityAreSaved) {
    GridSetDialog d(kForm, kGrid);
    setCell(d, 0, GridSetDialog::ColName, "货品名");
    setCell(d, 0, GridSetDialog::ColWidth, "2,500");
    setCell(d, 0, GridSetDialog::ColAlign, "右对齐");
    setCell(d, 0, GridSetDialog::ColVis, Qt::Unchecked, Qt::CheckStateRole);  // hide
    setCell(d, 1, GridSetDialog::ColWidth, "abc");                            // not a number: 0
    setCell(d, 1, GridSetDialog::ColVis, Qt::Checked, Qt::CheckStateRole);
    setCell(d, 2, GridSetDialog::ColName, "   ");  // a blank caption keeps the stored one
    click(d, "cmdqd");
    EXPECT_EQ(d.xg(), 1);
    EXPECT_EQ(stored(), QStringList({"0|行号|500|0|1|hh", "1|货品名|2500|2|0|spmc",
                                     "2|编号|0|0|1|spbh", "3|数量|1000|2|1|sl", "4|ID|0|0|1|id"}));
    // The hidden column is still listed, unticked, so it can be shown again; the grid hides it.
    GridSetDialog again(kForm, kGrid);
    EXPECT_EQ(shown(again)[0], QString("1|货品名|2500|右对齐||spmc"));
    const print::AppliedLayout a = print::loadGridSetColumns(kForm, kGrid);
    EXPECT_TRUE(a.columns[1].hidden);
    EXPECT_EQ(a.columns[1].widthTwips, 0);
    EXPECT_FALSE(a.columns[2].hidden);
    EXPECT_EQ(a.columns[2].widthTwips, 0);
}

TEST_F(GridSetDialogTest, TypingAndClickingInTheGridReachTheSave) {
    GridSetDialog d(kForm, kGrid);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    ui::Grid* t = d.table();
    // Typing into 列名 and saving by the button's shortcut, with the editor still open.
    t->setCurrentIndex(t->model()->index(1, GridSetDialog::ColName));
    t->setFocus();
    QTest::keyClicks(t, "X");
    auto* editor = t->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Y");
    // A click on the check box of the first row unticks it.
    const QRect box = t->visualRect(t->model()->index(0, GridSetDialog::ColVis));
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, box.center());
    // The drop-down list of 对齐方式.
    t->setCurrentIndex(t->model()->index(2, GridSetDialog::ColAlign));
    t->edit(t->currentIndex());
    auto* combo = t->viewport()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), QString("左对齐"));
    combo->setCurrentIndex(1);
    click(d, "cmdqd");
    EXPECT_EQ(d.xg(), 1);
    EXPECT_EQ(stored(), QStringList({"0|行号|500|0|1|hh", "1|名称|1800|1|0|spmc",
                                     "2|XY|1000|0|0|spbh", "3|数量|1000|0|1|sl", "4|ID|0|0|1|id"}));
}

TEST_F(GridSetDialogTest, TheFactoryCopiesAreShownByTheBoxAndWrittenOnlyBySave) {
    GridSetDialog d(kForm, kGrid);
    auto* reset = d.findChild<QCheckBox*>("chkhfmr");
    setCell(d, 2, GridSetDialog::ColName, "改过");
    reset->setChecked(true);
    const QStringList factory = {"1|货品编号|1200|左对齐|√|spbh", "2|货品名称|2000|左对齐|√|spmc",
                                 "3|数量|1100|右对齐|√|sl"};
    EXPECT_EQ(shown(d), factory);
    EXPECT_EQ(stored(), kStored);
    setCell(d, 0, GridSetDialog::ColName, "丢弃");
    reset->setChecked(false);  // stored values again, edits discarded
    EXPECT_EQ(shown(d), QStringList({"1|名称|1800|左对齐|√|spmc", "2|编号|1000|居中对齐||spbh",
                                     "3|数量|1000|右对齐|√|sl"}));
    reset->setChecked(true);
    click(d, "cmdqd");
    EXPECT_EQ(d.xg(), 1);
    EXPECT_EQ(stored(), QStringList({"0|行号|500|0|1|hh", "1|货品编号|1200|1|1|spbh",
                                     "2|货品名称|2000|1|1|spmc", "3|数量|1100|2|1|sl",
                                     "4|ID|0|0|1|id"}));
    // Print width and print flag stay as they were.
    db::Connection c = db::Connection::open(yearDb());
    EXPECT_EQ(c.scalar("SELECT count(*) FROM GridSet WHERE PrintSign = 0 AND PrintWidth = 333")
                  .toInt(), 5);
}

TEST_F(GridSetDialogTest, ExitAndCloseWriteNothing) {
    GridSetDialog d(kForm, kGrid);
    setCell(d, 0, GridSetDialog::ColName, "不存");
    d.setXg(1);
    click(d, "cmdtc");
    EXPECT_EQ(d.xg(), 0);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    GridSetDialog closed(kForm, kGrid);
    closed.setXg(1);
    closed.show();
    closed.close();  // the close box leaves xg as it was
    EXPECT_EQ(closed.xg(), 1);
    EXPECT_EQ(stored(), kStored);
}

TEST_F(GridSetDialogTest, ALayoutWithoutListedColumnsOpensEmptyAndSaveDoesNothing) {
    db::Connection c = db::Connection::open(yearDb());
    c.exec("UPDATE GridSet SET Visible = 0 WHERE Cols > 0");
    GridSetDialog d(kForm, kGrid);
    d.show();
    EXPECT_EQ(d.table()->model()->rowCount(), 0);
    click(d, "cmdsy");
    d.findChild<QCheckBox*>("chkhfmr")->setChecked(true);
    EXPECT_EQ(d.table()->model()->rowCount(), 0);
    click(d, "cmdqd");
    EXPECT_EQ(d.xg(), 0);
    EXPECT_TRUE(d.isVisible());  // the dialog stays open
    click(d, "cmdtc");
    EXPECT_FALSE(d.isVisible());
}

TEST_F(GridSetDialogTest, AFailedSaveShowsTheFailureAndLeavesTheLayoutAsStored) {
    {
        db::Connection c = db::Connection::open(yearDb());
        c.exec("CREATE TRIGGER lock_sl BEFORE UPDATE ON GridSet WHEN OLD.ColsSign = 'sl' "
               "BEGIN SELECT RAISE(ABORT, 'layout locked'); END");
    }
    GridSetDialog d(kForm, kGrid);
    d.show();
    setCurrentRow(d, 2);
    click(d, "cmdsy");
    setCell(d, 0, GridSetDialog::ColName, "新名");
    click(d, "cmdqd");
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.last().startsWith("操作失败！")) << messages.last().toStdString();
    EXPECT_TRUE(messages.last().contains("layout locked"));
    EXPECT_EQ(messages.messages().last().icon, ui::Icon::Critical);
    EXPECT_NE(d.xg(), 1);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(stored(), kStored);
    EXPECT_EQ(shown(d)[0], QString("1|新名|1800|左对齐|√|spmc"));  // the edits stay for a retry
}

TEST_F(GridSetDialogTest, TheCallerRelaysItsGridOnlyAfterASave) {
    struct Grid {
        ui::GridColumns cols;
        void setColumns(const ui::GridColumns& c) { cols = c; }
    } grid;
    print::LoadGridSet(grid, kForm, kGrid);
    ASSERT_EQ(print::columnIndex(grid.cols, "sl"), 3);
    int refills = 0;
    int slColumn = -1;
    auto refill = [&] {
        ++refills;
        slColumn = print::columnIndex(grid.cols, "sl");
    };
    {
        ui::DialogInterceptor exit([](QDialog& dlg) {
            dlg.findChild<QAbstractButton*>("cmdtc")->click();
        });
        EXPECT_FALSE(print::GridSetReload(nullptr, grid, kForm, kGrid, refill));
        EXPECT_EQ(exit.count(), 1);
    }
    EXPECT_EQ(refills, 0);
    {
        ui::DialogInterceptor save([](QDialog& dlg) {
            auto& d = static_cast<GridSetDialog&>(dlg);
            EXPECT_EQ(d.formName(), kForm);
            setCurrentRow(d, 2);
            d.findChild<QAbstractButton*>("cmdsy")->click();
            d.findChild<QAbstractButton*>("cmdqd")->click();
        });
        EXPECT_TRUE(print::GridSetReload(nullptr, grid, kForm, kGrid, refill));
    }
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(slColumn, 2);
    EXPECT_EQ(grid.cols[3].key, QString("spbh"));
}

}  // namespace
