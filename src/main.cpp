/*
 * Sets up grid memory before the QApplication exists, then fonts, language and password mask
 * before app::run() takes over.
 */
#include <QApplication>

#include "app/Startup.h"
#include "ui/Fonts.h"
#include "ui/GridMemory.h"
#include "ui/Language.h"

int main(int argc, char** argv) {
    ui::keepGridMemory();
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    ui::installChineseLanguage(app);
    ui::installPasswordMask(app);
    return app::run(app);
}
