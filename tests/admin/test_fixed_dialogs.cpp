// The fixed dialogs of the program: a title bar with a close button and neither a minimise nor
// a maximise button, and a size the user cannot change.
#include <QDialog>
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

namespace {

using Make = std::function<std::unique_ptr<QDialog>()>;

template <class D, class... Args>
Make make(Args... args) {
    return [=] { return std::make_unique<D>(args...); };
}

class FixedDialogs : public testenv::LoggedInTest {};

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

    for (const Make& m : dialogs) {
        const std::unique_ptr<QDialog> d = m();
        SCOPED_TRACE(d->objectName().toStdString());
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
        d->hide();
    }
}

}  // namespace
