#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "db/Connection.h"
#include "db/DbError.h"
#include "print/FactoryPrint.h"
#include "print/PageSetupData.h"
#include "print/PageSetupDialog.h"
#include "support/TestEnv.h"
#include "ui/Grid.h"

using namespace print;

namespace {

const QString kForm = QStringLiteral("frmjbxx_spgl");

class PageSetupTest : public testenv::LoggedInTest {
protected:
    void SetUp() override {
        LoggedInTest::SetUp();
        db::Connection c = db::Connection::open(yearDb());
        // The suite lays the list out itself, in place of its factory rows.
        c.exec("DELETE FROM GridSet WHERE FormName=?", {kForm});
        c.exec("DELETE FROM Reportset WHERE frmName=?", {kForm});
        insertFactoryPrintRows(c, kForm);
        // Row-number column and eight shown columns, one column not shown.
        row(c, 0, "hh", "", 1, 1, 300, 0, 0);
        const char* names[] = {"编号", "名称", "规格", "单位", "数量", "单价", "金额", "备注"};
        for (int i = 1; i <= 8; ++i)
            row(c, i, QStringLiteral("k%1").arg(i), QString::fromUtf8(names[i - 1]), 1,
                i == 4 ? QVariant() : QVariant(1), 1000 + i, 0, 2000 + i);
        row(c, 9, "hidden", "隐藏", 0, 1, 900, 1, 900);
        target = PrintTarget{kForm, QStringLiteral("Vsflexgrid1"), 0};
    }
    void row(db::Connection& c, int cols, const QString& key, const QString& name, int visible,
             QVariant sign, double width, QVariant signSys, double widthSys) {
        c.exec("INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, Visible, "
               "PrintSign, PrintWidth, PrintSign_Sys, PrintWidth_Sys) VALUES (?,?,?,?,?,?,?,?,?,?)",
               {kForm, "VSFlexGrid1", cols, name, key, visible, sign, width, signSys, widthSys});
    }
    QVariant gridValue(int cols, const char* column) {
        return db::Connection::open(yearDb()).scalar(
            QStringLiteral("SELECT %1 FROM GridSet WHERE FormName=? AND Cols=?").arg(column),
            {kForm, cols});
    }
    QVariant element(const char* obj, const char* column) {
        return db::Connection::open(yearDb()).scalar(
            QStringLiteral("SELECT %1 FROM Reportset WHERE frmName=? AND obj=?").arg(column),
            {kForm, obj});
    }
    // GridSet print settings and (with `elements`) the Reportset rows.
    QStringList snapshot(bool elements = true) {
        QStringList out;
        db::Connection c = db::Connection::open(yearDb());
        QStringList queries{"SELECT Cols, PrintSign, PrintWidth FROM GridSet ORDER BY Cols"};
        if (elements)
            queries << "SELECT obj, obj_Name, Font_Name, Font_Size, Font_Bold, visble "
                       "FROM Reportset ORDER BY rowid";
        for (const QString& sql : queries) {
            db::Recordset rs = c.query(sql);
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                QStringList v;
                for (int i = 0; i < rs.fieldCount(); ++i)
                    v << (rs.value(i).isNull() ? "NULL" : rs.value(i).toString());
                out << v.join('|');
            }
        }
        return out;
    }
    // The listed columns by data row r from 0 (grid row r + 1), reached as the user reaches
    // them: edits and ticks go through the grid's model.
    static int rowCount(const ui::Grid* g) { return g->gridModel()->rows() - 1; }
    static QStringList column(const ui::Grid* g, int c) {
        QStringList out;
        for (int r = 0; r < rowCount(g); ++r) out << g->gridModel()->text(r + 1, c);
        return out;
    }
    static QModelIndex index(const ui::Grid* g, int r, int c) { return g->model()->index(r, c); }
    static Qt::ItemFlags flags(const ui::Grid* g, int r, int c) {
        return g->model()->flags(index(g, r, c));
    }
    static Qt::CheckState checkState(const ui::Grid* g, int r) {
        return Qt::CheckState(index(g, r, PageSetupDialog::ColSign).data(Qt::CheckStateRole).toInt());
    }
    static void edit(ui::Grid* g, int r, int c, const QString& text) {
        ASSERT_TRUE(flags(g, r, c) & Qt::ItemIsEditable);
        g->model()->setData(index(g, r, c), text, Qt::EditRole);
    }
    static void setCheckState(ui::Grid* g, int r, Qt::CheckState state) {
        ASSERT_TRUE(flags(g, r, PageSetupDialog::ColSign) & Qt::ItemIsUserCheckable);
        g->model()->setData(index(g, r, PageSetupDialog::ColSign), state, Qt::CheckStateRole);
    }

    PrintTarget target;
};

}  // namespace

TEST_F(PageSetupTest, OpensWithTheShownColumnsAndTheStoredTitleAndFormat) {
    db::Connection::open(yearDb()).exec(
        "UPDATE Reportset SET obj_Name='  货品清单 ', Font_Name='宋体', Font_Size=14, Font_Bold=1 "
        "WHERE frmName=? AND obj='PageHeader_bt'", {kForm});
    PageSetupDialog d(target);
    EXPECT_EQ(d.objectName(), QString("frmymsz"));
    EXPECT_EQ(d.windowTitle(), QString("页面设置"));
    ui::Grid* g = d.grid();
    EXPECT_EQ(g->objectName(), QString("VSFlexGrid1"));
    ASSERT_EQ(rowCount(g), 8);
    EXPECT_EQ(column(g, 0), QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(column(g, 1).first(), QString("编号"));
    EXPECT_EQ(column(g, 2).first(), QString("1001"));
    EXPECT_TRUE(g->isColumnHidden(0));
    EXPECT_EQ(checkState(g, 0), Qt::Checked);
    EXPECT_EQ(checkState(g, 3), Qt::Unchecked);  // stored flag Null
    EXPECT_FALSE(flags(g, 0, 1) & Qt::ItemIsEditable);
    EXPECT_TRUE(flags(g, 0, 2) & Qt::ItemIsEditable);
    EXPECT_TRUE(flags(g, 0, 3) & Qt::ItemIsUserCheckable);

    EXPECT_EQ(d.findChild<QLineEdit*>("txtbtnr")->text(), QString("货品清单"));
    EXPECT_EQ(d.findChild<QComboBox*>("cmbztmc")->currentText(), QString("宋体"));
    EXPECT_EQ(d.findChild<QComboBox*>("cmbztdx")->currentText(), QString("14"));
    EXPECT_EQ(d.findChild<QComboBox*>("cmbztdx")->count(), 16);
    EXPECT_TRUE(d.findChild<QCheckBox*>("chkct")->isChecked());
    // The master list's factory rows hide the handler and the receiver's signature.
    const struct { const char* box; bool checked; } boxes[] = {
        {"chkzdr", true}, {"chkjbr", false}, {"chkdwqz", false}, {"chkym", true},
        {"chkwgx", true}, {"chkywx2", false}};
    for (const auto& b : boxes)
        EXPECT_EQ(d.findChild<QCheckBox*>(b.box)->isChecked(), b.checked) << b.box;
    EXPECT_TRUE(d.findChild<QCheckBox*>("chkywx2")->isHidden());
    EXPECT_FALSE(d.findChild<QCheckBox*>("Check5")->isChecked());
}

TEST_F(PageSetupTest, FontsAndSizesOutsideTheListsOpenEmpty) {
    db::Connection::open(yearDb()).exec(
        "UPDATE Reportset SET Font_Name='Arial', Font_Size=13 WHERE frmName=? AND "
        "obj='PageHeader_bt'", {kForm});
    PageSetupDialog d(target);
    EXPECT_EQ(d.findChild<QComboBox*>("cmbztmc")->currentIndex(), -1);
    EXPECT_EQ(d.findChild<QComboBox*>("cmbztdx")->currentIndex(), -1);
    d.confirm();
    EXPECT_EQ(element("PageHeader_bt", "Font_Name").toString(), QString(""));
    EXPECT_EQ(element("PageHeader_bt", "Font_Size").toInt(), 13);  // kept
}

TEST_F(PageSetupTest, RestoreDefaultTogglesBetweenFactoryAndStoredSettings) {
    PageSetupDialog d(target);
    ui::Grid* g = d.grid();
    edit(g, 0, 2, "7777");
    QCheckBox* restore = d.findChild<QCheckBox*>("Check5");
    restore->click();
    ASSERT_EQ(rowCount(g), 9);  // the row-number column first
    EXPECT_EQ(column(g, 0).first(), QString("0"));
    EXPECT_EQ(column(g, 2), QStringList({"0", "2001", "2002", "2003", "2004", "2005", "2006", "2007", "2008"}));
    EXPECT_EQ(checkState(g, 1), Qt::Unchecked);
    restore->click();
    ASSERT_EQ(rowCount(g), 9);
    EXPECT_EQ(column(g, 2), QStringList({"300", "1001", "1002", "1003", "1004", "1005", "1006", "1007", "1008"}));
    EXPECT_EQ(checkState(g, 0), Qt::Checked);
    EXPECT_EQ(d.values().columns[4].sign, QString(""));  // Null flag
}

TEST_F(PageSetupTest, ConfirmSavesColumnsTitleAndFormatAndReloads) {
    PageSetupDialog d(target);
    ui::Grid* g = d.grid();
    edit(g, 0, 2, "1800");
    edit(g, 1, 2, "abc");
    edit(g, 2, 2, "");
    setCheckState(g, 1, Qt::Unchecked);
    d.findChild<QLineEdit*>("txtbtnr")->setText("  新标题  ");
    d.findChild<QComboBox*>("cmbztmc")->setCurrentText("隶书");
    d.findChild<QComboBox*>("cmbztdx")->setCurrentText("24");
    d.findChild<QCheckBox*>("chkct")->setChecked(false);
    d.findChild<QCheckBox*>("chkzdr")->setChecked(false);
    d.findChild<QCheckBox*>("chkdwqz")->setChecked(true);
    d.findChild<QPushButton*>("Command1")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(target.bz, -1);

    struct Expect { int cols; QVariant width; QVariant sign; };
    const Expect expected[] = {
        {1, 1800, 1}, {2, 0, 0}, {3, 0, 1}, {4, 1004, QVariant()}, {5, 1005, 1},
        {0, 300, 1},    // the row-number column was not listed
        {9, 900, 1},    // nor the column that is not shown
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.cols);
        EXPECT_EQ(gridValue(e.cols, "PrintWidth").toDouble(), e.width.toDouble());
        EXPECT_EQ(gridValue(e.cols, "PrintSign").isNull(), e.sign.isNull());
        if (!e.sign.isNull()) { EXPECT_EQ(gridValue(e.cols, "PrintSign").toInt(), e.sign.toInt()); }
    }
    EXPECT_EQ(gridValue(5, "PrintSign").toInt(), 1);
    EXPECT_EQ(element("PageHeader_bt", "obj_Name").toString(), QString("新标题"));
    EXPECT_EQ(element("PageHeader_bt", "Font_Name").toString(), QString("隶书"));
    EXPECT_EQ(element("PageHeader_bt", "Font_Size").toInt(), 24);
    EXPECT_EQ(element("PageHeader_bt", "Font_Bold").toInt(), 0);
    EXPECT_EQ(element("PageFooter_field1", "visble").toInt(), 0);
    EXPECT_EQ(element("PageFooter_field3", "visble").toInt(), 1);
    EXPECT_EQ(element("PageFooter_prtline2", "visble").toInt(), 0);  // carried unchanged

    PageSetupDialog again(target);
    EXPECT_EQ(column(again.grid(), 2).mid(0, 3), QStringList({"1800", "0", "0"}));
    EXPECT_EQ(checkState(again.grid(), 3), Qt::Unchecked);
    EXPECT_EQ(again.values().columns[3].sign, QString(""));  // Null stays Null
    EXPECT_EQ(again.values().columns[4].sign, QString("-1"));
    EXPECT_EQ(again.findChild<QLineEdit*>("txtbtnr")->text(), QString("新标题"));
    EXPECT_FALSE(again.findChild<QCheckBox*>("chkzdr")->isChecked());
    setCheckState(again.grid(), 3, Qt::Checked);  // ticks the Null flag
    again.confirm();
    EXPECT_EQ(gridValue(4, "PrintSign").toInt(), 1);
}

TEST_F(PageSetupTest, AFailedSaveLeavesEveryRowAsItWas) {
    const QStringList before = snapshot();
    db::Connection::open(yearDb()).exec(
        "CREATE TRIGGER refuse BEFORE UPDATE OF visble ON Reportset "
        "WHEN NEW.obj = 'Detail_GridLine' BEGIN SELECT RAISE(ABORT, 'locked'); END");
    PageSetupDialog d(target);
    edit(d.grid(), 0, 2, "5000");
    d.findChild<QLineEdit*>("txtbtnr")->setText("不会保存");
    d.findChild<QCheckBox*>("chkwgx")->setChecked(false);
    target.bz = 0;
    d.confirm();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(target.bz, 0);
    EXPECT_NE(d.result(), QDialog::Accepted);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.last().startsWith("操作失败！"));
}

TEST_F(PageSetupTest, CancelWritesNothing) {
    const QStringList before = snapshot();
    target.bz = -1;
    PageSetupDialog d(target);
    edit(d.grid(), 0, 2, "5000");
    d.findChild<QLineEdit*>("txtbtnr")->setText("不会保存");
    d.findChild<QPushButton*>("Command2")->click();
    EXPECT_EQ(target.bz, 0);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(PageSetupTest, WindowWithoutLayoutRowsShowsEmptyControlsAndWritesNoElement) {
    db::Connection::open(yearDb()).exec("DELETE FROM Reportset");
    target.formName = "frmnothing";
    PageSetupDialog d(target);
    EXPECT_EQ(rowCount(d.grid()), 0);
    EXPECT_TRUE(d.findChild<QLineEdit*>("txtbtnr")->text().isEmpty());
    EXPECT_EQ(d.findChild<QComboBox*>("cmbztmc")->currentIndex(), -1);
    d.findChild<QLineEdit*>("txtbtnr")->setText("x");
    d.confirm();
    EXPECT_EQ(target.bz, -1);
    EXPECT_EQ(db::Connection::open(yearDb()).scalar("SELECT count(*) FROM Reportset").toInt(), 0);
}

TEST_F(PageSetupTest, TypedWidthsAndClickedFlagsReachTheSaveWithTheEditorOpen) {
    PageSetupDialog d(target);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    ui::Grid* g = d.grid();
    g->setFocus();
    // 列名 refuses the keyboard.
    g->setCurrentIndex(index(g, 0, PageSetupDialog::ColName));
    QTest::keyClicks(g, "X");
    EXPECT_EQ(g->viewport()->findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(column(g, 1).first(), QString("编号"));
    // Clicks on the boxes: the first row's unticks, the Null flag of the fourth ticks and
    // clears, the fifth's ticks after an untick and keeps the stored form "-1".
    auto click = [&](int r) {
        const QRect box = g->visualRect(index(g, r, PageSetupDialog::ColSign));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, box.center());
    };
    for (int r : {0, 3, 3, 4, 4}) click(r);
    EXPECT_EQ(column(g, 3).mid(0, 5), QStringList({"0", "-1", "-1", "0", "-1"}));
    // 列宽 of the second row typed, and 确定 pressed while its editor is still open.
    g->setCurrentIndex(index(g, 1, PageSetupDialog::ColWidth));
    QTest::keyClicks(g, "2");
    auto* editor = g->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "345");
    d.findChild<QPushButton*>("Command1")->click();
    EXPECT_EQ(target.bz, -1);
    EXPECT_EQ(gridValue(1, "PrintSign").toInt(), 0);
    EXPECT_EQ(gridValue(2, "PrintWidth").toDouble(), 2345);
    EXPECT_EQ(gridValue(4, "PrintSign").toInt(), 0);  // ticked and cleared: no longer Null
    EXPECT_EQ(gridValue(5, "PrintSign").toInt(), 1);
}

TEST_F(PageSetupTest, SaveWritesInsideTheCallersTransactionOnly) {
    const QStringList before = snapshot();
    PageSetupDialog d(target);
    edit(d.grid(), 0, 2, "5000");
    d.findChild<QLineEdit*>("txtbtnr")->setText("回滚");
    db::Connection c = db::Connection::open(yearDb());
    db::Transaction t(c, db::TxMode::Write);
    PageSetupData::save(t, kForm, QStringLiteral("Vsflexgrid1"), d.values());
    EXPECT_TRUE(c.inTransaction());
    EXPECT_FALSE(t.done());
    t.rollback();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(PageSetupTest, SettingsThatCannotBeReadShowTheFailureAndAreNeverWritten) {
    db::Connection::open(yearDb()).exec("ALTER TABLE Reportset RENAME TO Reportset_gone");
    const QStringList before = snapshot(false);
    target.bz = -1;
    PageSetupDialog d(target);
    EXPECT_FALSE(d.isLoaded());
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(messages.last(), QString("操作失败！no such table: reportset"));
    d.confirm();  // the empty controls are not written over the stored settings
    EXPECT_EQ(target.bz, 0);
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(snapshot(false), before);
}
