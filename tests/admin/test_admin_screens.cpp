// Pictures of the administration windows for looking at them (run with CKGL_SCREENSHOTS set to
// a folder).
#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>

#include "admin/AdminTestSupport.h"
#include "admin/BackupDialog.h"
#include "admin/DataInitDialog.h"
#include "admin/OperatorWindows.h"
#include "admin/RestoreDialog.h"
#include "admin/SettingsDialog.h"
#include "core/Session.h"

namespace {

class AdminScreens : public testenv::DataFolderTest {
protected:
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so without the variable
    // no login is made and no window opens.
    void SetUp() override {
        DataFolderTest::SetUp();
        m_out = qEnvironmentVariable("CKGL_SCREENSHOTS");
        if (m_out.isEmpty()) { GTEST_SKIP() << "CKGL_SCREENSHOTS names no folder"; }
        loginAsSystem(QDate(2024, 1, 5));
    }
    // Running the pending events first lets layout and show handling finish before the grab. A
    // failed ASSERT leaves only this function, so the windows after it are still pictured.
    void shoot(QWidget& w, const QString& name) {
        w.show();
        QApplication::processEvents();
        const QPixmap p = w.grab();
        ASSERT_FALSE(p.isNull());
        ASSERT_TRUE(p.save(m_out + "/" + name + ".png")) << name.toStdString();
    }
    QString m_out;
};

TEST_F(AdminScreens, EachWindow) {
    db::Connection a = db::Connection::open(accountDb());
    a.exec("INSERT INTO czyb (user, password, xm, bz) VALUES ('zhang', 'x', '张三', '仓库管理员'), "
           "('li', 'x', '李四', '')");
    admin::OperatorListWindow list;
    list.resize(900, 500);
    shoot(list, "frmxtgl_czygl");
    admin::OperatorEditor editor("Edit", 2);
    editor.setWindowTitle("操作员－修改");
    editor.box("txtkl")->setText("secret");
    shoot(editor, "frmxtgl_czygl_edit");
    session::LoginUser = "zhang";
    admin::PasswordDialog password;
    password.box("txtymm")->setText("abc");
    shoot(password, "frmxtgl_mmxg");
    // The fixed time gives the same file name in each run, matching the stamp in the restore path
    // below.
    admin::BackupDialog backup(dataDir(), nullptr, programDir() + "/sybak", QTime(9, 3, 7));
    shoot(backup, "frmxtgl_sjbf");
    admin::RestoreDialog restore(dataDir());
    // Only fills the box for the picture; restore() is not called, so the file need not exist.
    restore.pathBox()->setText(programDir() + "/sybak/qh_ckgl20240105090307.BAK");
    shoot(restore, "frmxtgl_sjhf");
    admin::DataInitDialog init;
    shoot(init, "frmxtgl_sjcsh");
    admin::SettingsDialog settings;
    // Saves one picture per tab with the index in its name: frmxtgl_xtsz_0.png, frmxtgl_xtsz_1.png
    // and so on.
    for (int i = 0; i < settings.tabs()->count(); ++i) {
        settings.tabs()->setCurrentIndex(i);
        shoot(settings, QString("frmxtgl_xtsz_%1").arg(i));
    }
}

}  // namespace
