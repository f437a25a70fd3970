#include <gtest/gtest.h>

#include <QApplication>

#include "app/Modules.h"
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
    return RUN_ALL_TESTS();
}
