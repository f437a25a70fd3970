#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/Commands.h"
#include "app/MainWindow.h"
#include "core/Session.h"
#include "app/Shell.h"
#include "db/Connection.h"
#include "db/ExecSql.h"
#include "masterdata/MasterTestSupport.h"
#include "masterdata/SimpleListWindow.h"
#include "print/GridSetDialog.h"
#include "print/PrintGrid.h"
#include "support/TestEnv.h"
#include "ui/Grid.h"

using namespace masterdata;

namespace {

class SimpleListTest : public PerListTest {
protected:
    qint64 add(const QString& code, const QString& name) {
        Record r;
        if (cfg().hasCode()) r.insert(cfg().codeColumn, code);
        r.insert(cfg().nameColumn, name);
        SaveResult s = MasterStore(cfg()).add(r);
        EXPECT_TRUE(s.ok()) << s.message;
        return s.stored.value("id").toLongLong();
    }
    int col(const ui::Grid& g, const QString& key) {
        for (int c = 0; c < g.cols(); ++c)
            if (g.colKey(c) == key) return c;
        ADD_FAILURE() << "no column " << key;
        return 0;
    }
    QStringList column(const ui::Grid& g, const QString& key) {
        QStringList out;
        const int c = col(g, key);
        for (int r = 1; r < g.rows(); ++r) out << g.text(r, c);
        return out;
    }
    QStringList numbers(const ui::Grid& g) {
        QStringList out;
        for (int r = 1; r < g.rows(); ++r) out << g.text(r, 0);
        return out;
    }
    static QPushButton* button(QWidget& w, const char* name) {
        auto* b = w.findChild<QPushButton*>(name);
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    int count() {
        return db::ExecSql("SELECT count(*) AS n FROM " + cfg().table)->value("n").toInt();
    }
    QString nameBox() const { return "txt" + cfg().nameColumn; }
};

TEST_P(SimpleListTest, ShowsEveryRecordInItsStoredLayout) {
    add("A1", "Alpha");
    const qint64 b = add("B1", "Beta's");
    SimpleListWindow w(cfg());
    EXPECT_EQ(w.objectName(), cfg().formName);
    EXPECT_EQ(w.windowTitle(), cfg().windowCaption);
    EXPECT_EQ(w.findChild<QLabel*>("lblpath")->text(), cfg().pathCaption);
    EXPECT_EQ(button(w, "cmdxz")->text(), cfg().addCaption);
    EXPECT_EQ(button(w, "cmdxg")->text(), cfg().modifyCaption);
    EXPECT_EQ(button(w, "cmdsc")->text(), cfg().deleteCaption);
    for (const char* n : {"cmdcz", "cmdsx", "cmddc", "cmddy", "cmdtc", "cmdgrid"}) button(w, n);
    ui::Grid& g = *w.grid();
    EXPECT_EQ(g.objectName(), QString("VSFlexGrid1"));
    EXPECT_EQ(g.cols(), cfg().gridColumnCount);
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(numbers(g), QStringList({"1", "2"}));
    EXPECT_EQ(column(g, cfg().nameColumn), QStringList({"Alpha", "Beta's"}));
    EXPECT_EQ(g.colKey(w.idColIndex()), QString("id"));
    EXPECT_TRUE(g.colHidden(w.idColIndex()));
    EXPECT_EQ(g.text(2, w.idColIndex()), QString::number(b));
    EXPECT_FALSE(g.text(0, col(g, cfg().nameColumn)).isEmpty());  // caption from the layout
    EXPECT_EQ(g.row(), 1);
}

TEST_P(SimpleListTest, AddAppendsEachSavedRecordAndSelectsTheLast) {
    add("A1", "Alpha");
    SimpleListWindow w(cfg());
    ui::DialogInterceptor guard([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), cfg().editorFormName);
        EXPECT_EQ(d.windowTitle(), cfg().editorAddTitle);
        for (const char* name : {"Second", "Third"}) {
            d.findChild<QLineEdit*>(nameBox())->setText(name);
            d.findChild<QPushButton*>("cmdqd")->click();
        }
    });
    messages.answer(ui::Answer::Yes);
    messages.answer(ui::Answer::No);
    button(w, "cmdxz")->click();
    ui::Grid& g = *w.grid();
    EXPECT_EQ(column(g, cfg().nameColumn), QStringList({"Alpha", "Second", "Third"}));
    EXPECT_EQ(numbers(g), QStringList({"1", "2", "3"}));
    EXPECT_EQ(g.row(), 3);
    EXPECT_FALSE(g.text(3, w.idColIndex()).isEmpty());
    if (cfg().hasCode())
        EXPECT_EQ(column(g, cfg().codeColumn).last(),
                  cfg().codePrefix + QString::number(2).rightJustified(cfg().codeWidth, '0'));
    EXPECT_EQ(count(), 3);
}

TEST_P(SimpleListTest, ModifyPatchesTheCurrentRow) {
    add("A1", "Alpha");
    add("B1", "Beta");
    SimpleListWindow w(cfg());
    ui::Grid& g = *w.grid();
    g.setCurrentCell(2, 1);
    ui::DialogInterceptor guard([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), cfg().editorEditTitle);
        auto* name = d.findChild<QLineEdit*>(nameBox());
        EXPECT_EQ(name->text(), QString("Beta"));
        name->setText("Gamma");
        d.findChild<QPushButton*>("cmdqd")->click();
    });
    emit g.dblClick();
    EXPECT_EQ(guard.count(), 1);
    EXPECT_EQ(messages.last(), kModified);
    EXPECT_EQ(column(g, cfg().nameColumn), QStringList({"Alpha", "Gamma"}));

    // a row whose id cell is not a whole number opens nothing
    g.setText(2, w.idColIndex(), "x");
    button(w, "cmdxg")->click();
    EXPECT_EQ(guard.count(), 1);
}

TEST_P(SimpleListTest, DeleteRemovesTheRowAfterTheQuestion) {
    add("A1", "Alpha");
    add("B1", "Beta");
    add("C1", "Gamma");
    SimpleListWindow w(cfg());
    ui::Grid& g = *w.grid();
    g.setCurrentCell(2, 1);
    messages.answer(ui::Answer::No);
    button(w, "cmdsc")->click();
    EXPECT_EQ(messages.texts(), QStringList{cfg().deleteQuestion});
    EXPECT_EQ(g.rows(), 4);

    messages.clear();
    messages.answer(ui::Answer::Yes);
    if (cfg().confirmAfterChecks) {
        messages.answer(ui::Answer::Cancel);
        button(w, "cmdsc")->click();
        EXPECT_EQ(messages.texts(), QStringList({cfg().deleteQuestion, kEmployeeDeleteConfirm}));
        EXPECT_EQ(messages.messages()[1].buttons, ui::Buttons::OkCancel);
        EXPECT_EQ(g.rows(), 4);
        messages.answer(ui::Answer::Yes);
        messages.answer(ui::Answer::Ok);
    }
    button(w, "cmdsc")->click();
    EXPECT_EQ(column(g, cfg().nameColumn), QStringList({"Alpha", "Gamma"}));
    EXPECT_EQ(numbers(g), QStringList({"1", "2"}));
    EXPECT_EQ(count(), 2);
}

TEST_P(SimpleListTest, SearchNarrowsTheListAndRefreshShowsAll) {
    add("A1", "O'Brien 50%");
    add("B1", "Beta");
    SimpleListWindow w(cfg());
    ui::DialogInterceptor guard([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), QString("frmjbxx_search"));
        EXPECT_EQ(d.windowTitle(), cfg().searchCaption);
        d.findChild<QLineEdit*>("txtgjz")->setText("'brien 50%");
        d.findChild<QPushButton*>("cmdcx")->click();
        d.findChild<QPushButton*>("cmdtc")->click();
    });
    button(w, "cmdcz")->click();
    EXPECT_EQ(column(*w.grid(), cfg().nameColumn), QStringList{"O'Brien 50%"});
    button(w, "cmdsx")->click();
    EXPECT_EQ(w.grid()->rows(), 3);
}

TEST_P(SimpleListTest, SortingRenumbersAndKeepsEachIdWithItsRow) {
    const qint64 a = add("A1", "Alpha");
    const qint64 b = add("B1", "Beta");
    SimpleListWindow w(cfg());
    ui::Grid& g = *w.grid();
    const int name = col(g, cfg().nameColumn);
    emit g.horizontalHeader()->sectionClicked(name);
    emit g.horizontalHeader()->sectionClicked(name);  // descending
    EXPECT_EQ(column(g, cfg().nameColumn), QStringList({"Beta", "Alpha"}));
    EXPECT_EQ(numbers(g), QStringList({"1", "2"}));
    EXPECT_EQ(column(g, "id"), QStringList({QString::number(b), QString::number(a)}));
}

TEST_P(SimpleListTest, ClosedYearRefusesDeleteAndSave) {
    add("A1", "Alpha");
    session::OpenYearFlag = 0;
    SimpleListWindow w(cfg());
    EXPECT_FALSE(button(w, "cmdsc")->isEnabled());
    ui::DialogInterceptor guard([&](QDialog& d) {
        EXPECT_FALSE(d.findChild<QPushButton*>("cmdqd")->isEnabled());
        d.reject();
    });
    button(w, "cmdxg")->click();
    EXPECT_EQ(guard.count(), 1);
}

TEST_P(SimpleListTest, PrintNeedsRowsAndAPrinter) {
    auto old = print::setPrinterProbe([] { return false; });
    {
        SimpleListWindow empty(cfg());
        button(empty, "cmddy")->click();
        EXPECT_TRUE(messages.texts().isEmpty());
    }
    add("A1", "Alpha");
    SimpleListWindow w(cfg());
    button(w, "cmddy")->click();
    EXPECT_EQ(messages.texts(), QStringList{"您还没有安装打印机！"});
    print::setPrinterProbe([] { return true; });
    ui::DialogInterceptor guard([&](QDialog& d) { d.reject(); });
    button(w, "cmddy")->click();
    EXPECT_EQ(guard.count(), 1);
    print::setPrinterProbe(old);
}

TEST_P(SimpleListTest, GridSettingsReloadOnlyAfterASave) {
    add("A1", "Alpha");
    add("B1", "Beta");
    SimpleListWindow w(cfg());
    w.fill({cfg().listSql + " WHERE id = 1", {}});
    ASSERT_EQ(w.grid()->rows(), 2);
    ui::DialogInterceptor leave([&](QDialog& d) { d.reject(); });
    button(w, "cmdgrid")->click();
    EXPECT_EQ(leave.count(), 1);
    EXPECT_EQ(w.grid()->rows(), 2);  // the search result stays
}

TEST_P(SimpleListTest, SavedGridSettingsRelayOutRefillAndFindTheIdAgain) {
    add("A1", "Alpha");
    const qint64 b = add("B1", "Beta");
    SimpleListWindow w(cfg());
    w.fill({cfg().listSql + " WHERE id = ?", {b}});
    const int oldId = w.idColIndex();
    const int oldName = col(*w.grid(), cfg().nameColumn);
    ui::DialogInterceptor save([&](QDialog& d) {
        // the user moved the name column to where the id column was
        auto c = db::Connection::open(yearDb());
        const QString upd = "UPDATE GridSet SET Cols = ? WHERE FormName = ? AND ColsSign = ?";
        c.exec(upd, {oldName, cfg().formName, "id"});
        c.exec(upd, {oldId, cfg().formName, cfg().nameColumn});
        auto* gs = dynamic_cast<print::GridSetDialog*>(&d);
        ASSERT_NE(gs, nullptr);
        gs->setXg(1);
        d.accept();
    });
    button(w, "cmdgrid")->click();
    ui::Grid& g = *w.grid();
    EXPECT_EQ(g.rows(), 3);  // the whole table again
    EXPECT_EQ(w.idColIndex(), oldName);
    EXPECT_EQ(col(g, cfg().nameColumn), oldId);
    g.setCurrentCell(2, 1);
    QString opened;
    ui::DialogInterceptor edit([&](QDialog& d) {
        opened = d.findChild<QLineEdit*>(nameBox())->text();
        d.reject();
    });
    button(w, "cmdxg")->click();
    EXPECT_EQ(opened, QString("Beta"));
}

TEST_P(SimpleListTest, EmptyCellsFailedQueriesAndAnAddLeftWithoutSaving) {
    ASSERT_TRUE(db::ExecAction("INSERT INTO " + cfg().table + " (" + cfg().nameColumn +
                               ") VALUES ('Solo')"));  // every other column null
    SimpleListWindow w(cfg());
    ui::Grid& g = *w.grid();
    ASSERT_EQ(g.rows(), 2);
    for (int c = 1; c < g.cols(); ++c)
        if (g.colKey(c) != "id" && g.colKey(c) != cfg().nameColumn) EXPECT_TRUE(g.text(1, c).isEmpty());

    g.setText(1, 0, "");
    ui::DialogInterceptor leave([&](QDialog& d) { d.reject(); });
    button(w, "cmdxz")->click();
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(g.text(1, 0), QString("1"));

    w.fill({"SELECT * FROM nosuchtable", {}});
    EXPECT_EQ(g.rows(), 1);
    button(w, "cmdxg")->click();  // no data row: nothing opens
    button(w, "cmdsc")->click();
    EXPECT_EQ(leave.count(), 1);
    EXPECT_TRUE(messages.texts().isEmpty());
}

CKGL_FOR_FOUR_LISTS(FourLists, SimpleListTest);

using SimpleListRulesTest = testenv::LoggedInTest;

TEST_F(SimpleListRulesTest, InUseRecordStaysInTheGridWithTheMessage) {
    struct Case {
        SimpleKind kind;
        QString insert;
        QString message;
    };
    const QVector<Case> cases{
        {SimpleKind::Warehouse, "INSERT INTO ckglb_mx (ckid, spid, kcsl) VALUES (?, 1, 3)",
         "该仓库中含有货品，无法删除！"},
        {SimpleKind::Warehouse, "INSERT INTO ckdbb (shckid) VALUES (?)", "调拨信息中含有该仓库记录，无法删除！"},
        {SimpleKind::Employee, "INSERT INTO xsb (jbrid) VALUES (?)", "销售信息中含有该员工记录，无法删除！"},
        {SimpleKind::Department, "INSERT INTO lyb (bmid) VALUES (?)", "领用信息中含有该部门记录，无法删除！"},
    };
    for (const auto& c : cases) {
        const auto& cfg = simpleList(c.kind);
        Record r{{cfg.codeColumn, "X1"}, {cfg.nameColumn, "Used"}};
        const qint64 id = MasterStore(cfg).add(r).stored.value("id").toLongLong();
        ASSERT_TRUE(db::ExecAction(c.insert, {id}));
        SimpleListWindow w(cfg);
        messages.clear();
        messages.answer(ui::Answer::Yes);
        w.findChild<QPushButton*>("cmdsc")->click();
        EXPECT_EQ(messages.last(), c.message);
        EXPECT_EQ(w.grid()->rows(), 2);
        EXPECT_TRUE(MasterStore(cfg).read(id).has_value());
        db::ExecAction("DELETE FROM " + cfg.table);
    }
}

TEST_F(SimpleListRulesTest, MenuCommandsOpenOneWindowPerList) {
    app::MainWindow main;
    main.show();
    for (SimpleKind k : simpleKinds()) {
        const auto& cfg = simpleList(k);
        ASSERT_TRUE(core::hasCommand(cfg.menuCommand)) << cfg.menuCommand;
        ASSERT_TRUE(core::runCommand(cfg.menuCommand, &main));
        QWidget* first = app::findChildForm(&main, cfg.formName);
        ASSERT_NE(first, nullptr) << cfg.formName;
        core::runCommand(cfg.menuCommand, &main);
        EXPECT_EQ(app::findChildForm(&main, cfg.formName), first);
        EXPECT_TRUE(first->parentWidget()->isMaximized());
    }
    for (const char* name : {"jbxx_ckgl", "jbxx_yggl", "jbxx_bmgl", "jbxx_qtgl_spdwgl"})
        EXPECT_TRUE(core::hasCommand(name)) << name;
}

}  // namespace
