// The fixed dialogs of the program: a title bar with a close button and neither a minimise nor
// a maximise button, and a size the user cannot change; what the window manager is told so that
// it offers neither; and a dialog minimised all the same comes back.
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>

#include "admin/Backup.h"
#include "admin/BackupDialog.h"
#include "admin/DataInitDialog.h"
#include "admin/OperatorWindows.h"
#include "admin/RestoreDialog.h"
#include "admin/SettingsDialog.h"
#include "app/About.h"
#include "app/LoginDialog.h"
#include "documents/engine/DjKind.h"
#include "documents/opening/OpeningLoanEditor.h"
#include "documents/opening/OpeningStockEditor.h"
#include "documents/ui/DocSearchDialog.h"
#include "documents/ui/DocWindow.h"
#include "documents/ui/LineEditorDialog.h"
#include "documents/ui/LineGridModel.h"
#include "masterdata/CategoryPicker.h"
#include "masterdata/MasterSearchDialog.h"
#include "masterdata/SimpleEditor.h"
#include "masterdata/category/CategoryEditor.h"
#include "masterdata/category/CategoryTreeEditor.h"
#include "masterdata/goods/GoodsEditor.h"
#include "masterdata/partners/PartnerEditor.h"
#include "masterdata/pickers/PickerDialog.h"
#include "masterdata/pickers/PickerSpec.h"
#include "print/GridSetDialog.h"
#include "support/TestEnv.h"
#include "ui/FixedDialog.h"
#include "ui/MessageService.h"

namespace {

using Make = std::function<std::unique_ptr<QDialog>()>;

template <class D, class... Args>
Make make(Args... args) {
    return [=] { return std::make_unique<D>(args...); };
}

class FixedDialogs : public testenv::LoggedInTest {};

// Openbox reads neither the Motif hints' minimise nor the fixed size for its minimise button,
// only the window type; the others keep the dialog type.
TEST(FixedDialogType, AToolbarWindowOnlyUnderOpenbox) {
    const struct {
        const char* name;
        ui::FixedDialogType type;
    } cases[] = {
        {"Openbox", ui::FixedDialogType::Toolbar},
        {"openbox", ui::FixedDialogType::Toolbar},
        {"IceWM 3.3.1 (Linux 6.1.0-21-amd64/x86_64)", ui::FixedDialogType::Dialog},
        {"KWin", ui::FixedDialogType::Dialog},
        {"Mutter (Muffin)", ui::FixedDialogType::Dialog},
        {"GNOME Shell", ui::FixedDialogType::Dialog},
        {"Xfwm4", ui::FixedDialogType::Dialog},
        {"Openbox-like", ui::FixedDialogType::Dialog},
        {"", ui::FixedDialogType::Dialog},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::fixedDialogType(QString::fromUtf8(c.name)), c.type) << c.name;
}

TEST_F(FixedDialogs, OfferNeitherMinimiseNorMaximiseAndKeepTheirSize) {
    using namespace masterdata;
    documents::LineGridModel lines(2, 2);
    const auto noFill = [](const auto&) {};
    std::vector<Make> dialogs = {
        [&] { return std::make_unique<admin::BackupDialog>(dataDir(), nullptr, admin::defaultBackupFolder()); },
        [&] { return std::make_unique<admin::RestoreDialog>(dataDir()); },
        make<admin::DataInitDialog>(),
        make<admin::SettingsDialog>(),
        make<admin::PasswordDialog>(),
        [] { return std::make_unique<admin::OperatorEditor>("Add", 0); },
        make<app::AboutDialog>(),
        make<app::LoginDialog>(),
        [] { return ui::createMessageBox(nullptr, "数据备份完毕！", ui::Icon::Information, ui::Buttons::Ok, ui::Answer::Ok); },
        [] { return ui::createMessageBox(nullptr, "此文件夹下已经有此文件，是否覆盖？", ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::Yes); },
        [] { return std::make_unique<print::GridSetDialog>("frmjbxx_ckgl", "VSFlexGrid1"); },
        [] { return std::make_unique<SimpleEditor>(masterKind(MasterKind::Warehouse), "Add"); },
        [] { return std::make_unique<GoodsEditor>("Add", 0, GoodsEditorContext{}); },
        [] { return std::make_unique<PartnerEditor>(partnerKind(MasterKind::Supplier), "Add", 0, PartnerEditorContext{}); },
        [] { return std::make_unique<CategoryTreeEditor>(categoryKind(CategoryVariant::Goods)); },
        [] { return std::make_unique<CategoryPicker>("gys"); },
        [&] { return std::make_unique<MasterSearchDialog>("frmjbxx_bmgl", "VSFlexGrid1", noFill); },
        [&] { return std::make_unique<documents::DocSearchDialog>("frmckgl_rkgl_cgrkgl", "VSFlexGrid1", noFill); },
        [&] {
            return std::make_unique<documents::LineEditorDialog>(documents::djKind(documents::KindCode::Cgrk), "Add",
                                                                 lines);
        },
        [] { return std::make_unique<documents::opening::OpeningStockEditor>("Add"); },
        [] { return std::make_unique<documents::opening::OpeningLoanEditor>("Add"); },
    };
    for (const PickerSpec& spec : pickerSpecs())
        dialogs.push_back([&spec] { return std::make_unique<PickerDialog>(spec); });
    CategoryTreeEditor treeEditor(categoryKind(CategoryVariant::Goods));
    dialogs.push_back([&] { return std::make_unique<CategoryEditor>(categoryKind(CategoryVariant::Goods), "Add", treeEditor.tree()); });

    const ui::WindowManagerName openbox("Openbox");
    for (const Make& m : dialogs) {
        const std::unique_ptr<QDialog> d = m();
        SCOPED_TRACE((d->objectName() + " " + d->windowTitle()).toStdString());
        const Qt::WindowFlags f = d->windowFlags();
        EXPECT_EQ(f & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_TRUE(f.testFlag(Qt::WindowTitleHint));
        EXPECT_TRUE(f.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(f.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(f.testFlag(Qt::WindowMaximizeButtonHint));

        d->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        const QSize shown = d->size();
        EXPECT_EQ(d->minimumSize(), shown);
        EXPECT_EQ(d->maximumSize(), shown);
        // What the window manager is told: the same size as least and as most.
        EXPECT_EQ(d->windowHandle()->minimumSize(), shown);
        EXPECT_EQ(d->windowHandle()->maximumSize(), shown);
        d->resize(shown + QSize(40, 30));
        EXPECT_EQ(d->size(), shown);
        // Under Openbox the window is a toolbar window first, the one type it draws no minimise
        // (nor maximise) button for.
        EXPECT_TRUE(d->testAttribute(Qt::WA_X11NetWmWindowTypeToolBar));
        // Minimised by the window manager all the same, the dialog comes back at once.
        d->setWindowState(Qt::WindowMinimized);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !d->windowState().testFlag(Qt::WindowMinimized); }, 2000));
        EXPECT_TRUE(d->isVisible());
        d->hide();
    }
}

// A modal window shown through the program's modal helper comes back when a window manager
// minimises it, where its window has no minimise box (the unit editor, a window of its own in the
// task bar; a document window); a document window with a minimise box may stay minimised.
TEST_F(FixedDialogs, ModalWindowsWithoutAMinimiseBoxComeBackWhenMinimised) {
    using namespace masterdata;
    const struct {
        const char* what;
        Make make;
        bool comesBack;
    } cases[] = {
        {"unit editor", [] { return std::make_unique<SimpleEditor>(masterKind(MasterKind::Unit), "NewAdd"); }, true},
        {"purchase receipt",
         [] { return std::make_unique<documents::DocWindow>(documents::djKind(documents::KindCode::Cgrk), "Add"); },
         true},
        {"lent goods returned",
         [] { return std::make_unique<documents::DocWindow>(documents::djKind(documents::KindCode::Jchr), "Add"); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<QDialog> d = c.make();
        EXPECT_EQ(d->windowFlags().testFlag(Qt::WindowMinimizeButtonHint), !c.comesBack);
        ui::DialogInterceptor shown([&](QDialog& dialog) {
            dialog.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            dialog.setWindowState(Qt::WindowMinimized);
            if (c.comesBack) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.windowState().testFlag(Qt::WindowMinimized); }, 2000));
                EXPECT_TRUE(dialog.isVisible());
            } else {
                QCoreApplication::processEvents();
                EXPECT_TRUE(dialog.windowState().testFlag(Qt::WindowMinimized));
            }
            dialog.reject();
        });
        ui::execDialog(*d);
        EXPECT_EQ(shown.count(), 1);
    }
}

// Under a window manager that reads the Motif hints or the fixed size, the dialog stays a dialog.
TEST_F(FixedDialogs, StayDialogsUnderOtherWindowManagers) {
    const ui::WindowManagerName icewm("IceWM 3.3.1 (Linux 6.1.0-21-amd64/x86_64)");
    app::LoginDialog login;
    login.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&login));
    EXPECT_FALSE(login.testAttribute(Qt::WA_X11NetWmWindowTypeToolBar));
    EXPECT_FALSE(login.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

}  // namespace
