#include "ui/Language.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QProxyStyle>
#include <QTranslator>

namespace ui {

namespace {

const char* const kTranslatorName = "ckglQtTranslations";
const char* const kStyleName = "ckglStyle";

class ProgramStyle : public QProxyStyle {
public:
    ProgramStyle() { setObjectName(QString::fromLatin1(kStyleName)); }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

bool installChineseLanguage(QApplication& app) {
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    if (auto* t = app.findChild<QTranslator*>(QString::fromLatin1(kTranslatorName),
                                              Qt::FindDirectChildrenOnly))
        return !t->isEmpty();
    auto* translator = new QTranslator(&app);
    translator->setObjectName(QString::fromLatin1(kTranslatorName));
    // Beside the program first (an installation of its own), then Qt's own folder.
    const QStringList folders{QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString& folder : folders) {
        if (translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
    }
    return false;
}

void installPasswordMask(QApplication&) {
    if (QApplication::style()->objectName() == QLatin1String(kStyleName)) return;
    QApplication::setStyle(new ProgramStyle);
}

}  // namespace ui
