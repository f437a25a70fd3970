#include <gtest/gtest.h>

#include <QApplication>

#include "app/Modules.h"
#include "db/Connection.h"
#include "ui/Fonts.h"
#include "ui/Language.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    ui::installChineseLanguage(app);
    ui::installPasswordMask(app);
    app::registerModules();
    ui::installFontSubstitutions();
    const int rc = RUN_ALL_TESTS();
    // The pooled handles end with the tests, as the program closes them at its end.
    db::Connection::closeAllPools();
    return rc;
}
