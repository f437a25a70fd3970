// A data folder that cannot be written: the login says so and names the folder; the year-end
// close, reopen, restore and initialisation each show their failure message with the reason,
// and change nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "admin/AdminTestSupport.h"
#include "admin/Backup.h"
#include "admin/DataInit.h"
#include "admin/Restore.h"
#include "app/Login.h"
#include "app/LoginDialog.h"
#include "admin/YearStart.h"
#include "admin/YearClose.h"
#include "admin/YearReopen.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/FolderUse.h"
#include "masterdata/MasterKindDef.h"
#include "masterdata/SimpleEditor.h"
#include "support/ReadOnlyFolder.h"
#include "support/TestEnv.h"

namespace {

class ReadOnlyFolderTest : public testenv::DataFolderTest {
protected:
    void TearDown() override {
        db::FolderUse::leave(dataDir());
        testenv::DataFolderTest::TearDown();
    }
    QString shownFolder() const { return QDir::toNativeSeparators(dataDir()); }
};

TEST_F(ReadOnlyFolderTest, TheLoginSaysSoAndEveryFileOperationGivesItsReason) {
    ASSERT_TRUE(admin::YearStart(dataDir()).run(QDate(2024, 1, 3)).done());
    const QString backup = programDir() + "/qh_ckgl20240601.BAK";
    ASSERT_TRUE(admin::Backup(dataDir()).run(backup).ok);
    const admintest::FolderBytes before = admintest::bytesOf(dataDir());
    testenv::ReadOnlyFolder readOnly(dataDir());

    // The login goes on, for viewing, after the notice.
    app::LoginDialog login;
    login.findChild<QPushButton*>("cmdqd")->click();
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_EQ(messages.texts(), QStringList("数据文件夹无法写入，只能查看数据，不能保存：\n" + shownFolder()));
    EXPECT_EQ(session::DbFileName, QString("qh_ckgl.mdb"));
    EXPECT_EQ(session::QybzFlag, 1);

    const QString reason = "数据文件夹无法写入：" + shownFolder();
    const struct {
        const char* name;
        std::function<QString()> run;
        QString failure;
    } ops[] = {
        {"close", [] { return admin::YearClose(session::dataDir()).run(QDate(2025, 1, 5), 2024, true).message; },
         "年终结转不成功！"},
        {"reopen", [] { return admin::YearReopen(session::dataDir()).run(2024, true, "qh_ckgl.mdb").message; },
         "反结转不成功！"},
        {"restore", [&] { return admin::Restore(dataDir()).run(backup).message; }, "操作失败！"},
        {"init", [&] { return admin::DataInit(yearDb(), accountDb(), true).run({}).message; }, "操作失败！"},
    };
    for (const auto& op : ops) {
        SCOPED_TRACE(op.name);
        const QString message = op.run();
        EXPECT_TRUE(message.startsWith(op.failure) && message.endsWith(reason)) << message.toStdString();
    }
    EXPECT_TRUE(admintest::bytesOf(dataDir()) == before);
}

// A save in the list editor tells the folder that cannot be written, in the user's language, and
// the editor stays open with what was typed.
TEST_F(ReadOnlyFolderTest, ASaveTellsTheFolderThatCannotBeWritten) {
    loginAsSystem();
    testenv::ReadOnlyFolder readOnly(dataDir());
    masterdata::SimpleEditor ed(masterdata::masterKind(masterdata::MasterKind::Warehouse), "Add");
    auto* name = ed.findChild<QLineEdit*>("txtckmc");
    ASSERT_TRUE(name);
    name->setText("北库");
    messages.clear();
    ed.findChild<QPushButton*>("cmdqd")->click();
    EXPECT_EQ(messages.texts(), QStringList("操作失败！数据文件夹无法写入：" + shownFolder()));
    EXPECT_EQ(name->text(), QString("北库"));
}

// A folder that can be written gives no notice.
TEST_F(ReadOnlyFolderTest, AWritableFolderGivesNoNotice) {
    const app::LoginOutcome out = app::performLogin("system", "", QDate(2024, 6, 1));
    ASSERT_TRUE(out.ok);
    EXPECT_TRUE(out.notice.isEmpty());
}

}  // namespace
