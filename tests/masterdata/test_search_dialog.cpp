/*
 * Drives the search dialog as a user would, by typing, pressing Enter and clicking, and checks the
 * queries it hands to its list. The fixture seeds three departments and a grid layout, from which
 * the condition box takes its captions. In place of a real list, each dialog gets a callback that
 * runs the query at once and appends the names found to a shared list, so a test sees both how
 * many queries ran and what the last one found.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ui/TextBoxBehaviour.h"
#include "db/Connection.h"
#include "core/Session.h"
#include "db/ExecSql.h"
#include "masterdata/MasterTestSupport.h"
#include "masterdata/MasterSearchDialog.h"
#include "support/TestEnv.h"

using namespace masterdata;

namespace {

class SearchDialogTest : public testenv::LoggedInTest {
protected:
    void SetUp() override {
        LoggedInTest::SetUp();
        auto c = db::Connection::open(yearDb());
        // Clears the stored layout, so the captions offered depend on the four rows below alone.
        c.exec("DELETE FROM GridSet WHERE FormName = 'frmjbxx_bmgl'");
        const QString ins = "INSERT INTO GridSet (FormName, GridName, Cols, ColName, ColsSign, "
                            "FieldName, Visible, Vis) VALUES ('frmjbxx_bmgl', 'VSFlexGrid1', ?, ?, "
                            "?, ?, 1, ?)";
        c.exec(ins, {0, "行号", "hh", QVariant(), 1});
        c.exec(ins, {1, "部门名称", "bmmc", "bmmc", 1});
        c.exec(ins, {2, "拼音", "pysz", "pysz", 1});
        c.exec(ins, {3, "负责人", "bmfzr", "bmfzr", 0});  // hidden by the user
        c.exec("INSERT INTO bmxxb (bmbh, bmmc, pysz) VALUES ('BM1', '生产部', 'SCB')");
        c.exec("INSERT INTO bmxxb (bmbh, bmmc, pysz) VALUES ('BM2', 'O''Neil部', 'ONB')");
        c.exec("INSERT INTO bmxxb (bmbh, bmmc, pysz) VALUES ('BM3', '仓储部', 'CCB')");
    }
    // The names that each query handed to the list finds.
    ListFill recorder() {
        // Each call appends one entry, an empty one if the query fails, so the size of fills
        // counts the queries run. The lambda holds a pointer to the fixture and must not outlive
        // it.
        return [this](const ListQuery& q) {
            QStringList names;
            auto rs = db::ExecSql(session::yearDbPath(), q.sql, q.params);
            if (rs)
                for (rs->moveFirst(); !rs->eof(); rs->moveNext()) names << rs->text("bmmc");
            // The department query has no ORDER BY; sorting makes the comparison independent of
            // row order.
            names.sort();
            fills << names;
        };
    }
    QVector<QStringList> fills;
};

TEST_F(SearchDialogTest, ConditionsQueriesAndLiveFilter) {
    MasterSearchDialog dlg("frmjbxx_bmgl", "VSFlexGrid1", recorder());
    dlg.setWindowTitle("部门查询");
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    auto* cond = dlg.findChild<QComboBox*>("cmbcxtj");
    auto* key = dlg.findChild<QLineEdit*>("txtgjz");
    ASSERT_TRUE(cond && key);
    EXPECT_EQ(dlg.objectName(), QString("frmjbxx_search"));
    EXPECT_EQ(ui::maxChars(key), 50);
    QStringList items;
    for (int i = 0; i < cond->count(); ++i) items << cond->itemText(i);
    EXPECT_EQ(items, QStringList({"部门名称", "拼音", "全部"}));
    EXPECT_EQ(cond->currentText(), QString("全部"));

    // "全部": typing runs nothing, the button runs the query
    key->setText("o'n");
    EXPECT_TRUE(fills.isEmpty());
    dlg.findChild<QPushButton*>("cmdcx")->click();
    ASSERT_EQ(fills.size(), 1);
    EXPECT_EQ(fills.last(), QStringList{"O'Neil部"});

    // Enter in the keyword box runs it as well; the dialog stays open
    cond->setCurrentText("部门名称");
    key->setText("  部 ");
    key->setFocus();
    QTest::keyClick(key, Qt::Key_Return);
    ASSERT_EQ(fills.size(), 2);
    EXPECT_EQ(fills.last(), QStringList({"O'Neil部", "仓储部", "生产部"}));
    EXPECT_TRUE(dlg.isVisible());

    // under the pinyin caption each change filters by the start of the initials
    cond->setCurrentText("拼音");
    // Switching the caption runs nothing: the count rises by one, for the text change. The pattern
    // c% finds CCB but not SCB, where the C comes second.
    key->setText("c");
    ASSERT_EQ(fills.size(), 3);
    EXPECT_EQ(fills.last(), QStringList{"仓储部"});
    // An empty keyword leaves the bare pattern %, which matches all three departments.
    key->setText("");
    EXPECT_EQ(fills.last().size(), 3);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(SearchDialogTest, UnitListHasNoLiveFilterAndUnknownListsSearchNothing) {
    MasterSearchDialog units("frmjbxx_qtgl_spdw", "VSFlexGrid1", recorder());
    units.findChild<QLineEdit*>("txtgjz")->setText("个");
    EXPECT_TRUE(fills.isEmpty());

    MasterSearchDialog unknown("frmnosuch", "VSFlexGrid1", recorder());
    auto* cond = unknown.findChild<QComboBox*>("cmbcxtj");
    EXPECT_EQ(cond->count(), 1);
    // Called directly, without a click; the callback must not be reached when the form has no
    // known list.
    unknown.runQuery();
    EXPECT_TRUE(fills.isEmpty());
}

TEST_F(SearchDialogTest, ShownModallyWithItsCaption) {
    QString title;
    // The guard must exist before the modal call below, since its callback works the dialog while
    // that call is running. The title is copied out for checking afterwards.
    ui::DialogInterceptor guard([&](QDialog& d) {
        title = d.windowTitle();
        d.findChild<QLineEdit*>("txtgjz")->setText("生产");
        d.findChild<QPushButton*>("cmdcx")->click();
        d.findChild<QPushButton*>("cmdtc")->click();
    });
    showMasterSearch(nullptr, "frmjbxx_bmgl", "部门查询", recorder());
    EXPECT_EQ(title, QString("部门查询"));
    ASSERT_EQ(fills.size(), 1);
    EXPECT_EQ(fills.last(), QStringList{"生产部"});
}

}  // namespace
