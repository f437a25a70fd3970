#include <QApplication>

#include "app/Startup.h"
#include "ui/Fonts.h"
#include "ui/Language.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    ui::installChineseLanguage(app);
    ui::installPasswordMask(app);
    return app::run(app);
}
