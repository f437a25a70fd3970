#include <QApplication>

#include "app/Startup.h"
#include "ui/Fonts.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ui::installFontSubstitutions();
    return app::run(app);
}
