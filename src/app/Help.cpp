/*
 * Supplies the product's name, picture and maker details to the windows, and opens the help page
 * and the maker's web page. makerInfo reads the settings file afresh on each call, so nothing is
 * cached here. Help goes to the desktop first and falls back to a window of the program's own,
 * while the web page has no such fallback.
 */
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSettings>
#include <QUrl>

#include "core/Session.h"
#include "app/Shell.h"
#include "ui/DesktopOpen.h"

namespace app {

QString productName() { return QStringLiteral("启衡仓库管理"); }

MakerInfo makerInfo() {
    // Read only: the installation's settings file is written by the program's start-up.
    QSettings s(session::settingsFilePath(), QSettings::IniFormat);
    s.beginGroup(QStringLiteral("Maker"));
    MakerInfo m;
    // Company and web address have defaults that apply when the key is absent. Telephone, fax and
    // hotline come back empty then, and callers must handle that, as the about box does with a
    // dash.
    m.company = s.value(QStringLiteral("Company"), QStringLiteral("启衡软件")).toString();
    m.telephone = s.value(QStringLiteral("Telephone")).toString();
    m.fax = s.value(QStringLiteral("Fax")).toString();
    m.hotline = s.value(QStringLiteral("Hotline")).toString();
    m.webAddress = s.value(QStringLiteral("WebAddress"), QStringLiteral("https://www.example.com/")).toString();
    return m;
}

QString setDesktopOpener(const QString& program) { return ui::setDesktopProgram(program); }

QWidget* showHelpWindow(QWidget* owner, const QString& path) {
    const QString name = QStringLiteral("frmhelp");
    // An owner has at most one help window in use: a second call finds it by name among the direct
    // children and only brings it forward. The path counts only when the window is created.
    // Without an owner there is nothing to search, so each call makes a new window.
    QDialog* w = owner ? owner->findChild<QDialog*>(name, Qt::FindDirectChildrenOnly) : nullptr;
    if (!w) {
        w = new QDialog(owner, Qt::Window);
        w->setObjectName(name);
        // Closing deletes the window, so a later call no longer finds it and builds a new one.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setWindowTitle(productName() + QStringLiteral(" 帮助"));
        auto* text = new QTextBrowser(w);
        text->setObjectName(QStringLiteral("txthelp"));
        text->setOpenExternalLinks(true);
        text->setSource(QUrl::fromLocalFile(path));
        auto* box = new QVBoxLayout(w);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(text);
        w->resize(760, 560);
    }
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void openHelp(QWidget* owner) {
    const QString path = QDir(session::programDir()).filePath(QStringLiteral("HELP.html"));
    // When no browser takes the file, the program shows the help itself.
    const QPointer<QWidget> guard(owner);
    // The callback may run after the owner is gone, so it holds a QPointer, which turns null when
    // the widget is destroyed. Then no help window is shown.
    ui::openOnDesktop(path, owner, [guard, path] {
        if (guard) showHelpWindow(guard, path);
    });
}

void OpenMakerWebPage(QWidget* owner) {
    Q_UNUSED(owner);
    // fromUserInput completes what was typed: a bare host name gains the http scheme and passes
    // the test below, while an absolute file path becomes a file URL and is refused.
    const QUrl url = QUrl::fromUserInput(makerInfo().webAddress);
    // Only web addresses: the setting never starts a program or opens a local file.
    if (url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")))
        QDesktopServices::openUrl(url);
}

QPixmap productPicture(int size) {
    QPixmap pm(size, size);
    // A new pixmap has undefined content; the transparent fill lets the background show around the
    // building.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The shapes below are given on a 64 by 64 grid and scaled to the size asked for: 52 gives a
    // factor of 0.8125. The divisor must stay 64.0, since whole-number division would give 0 for
    // 52.
    p.scale(size / 64.0, size / 64.0);
    // A warehouse: roof, walls, door with stacked boxes before it.
    QLinearGradient wall(0, 20, 0, 60);
    wall.setColorAt(0, QColor(250, 250, 252));
    wall.setColorAt(1, QColor(205, 218, 232));
    p.setPen(QPen(QColor(30, 70, 120), 1.5));
    p.setBrush(wall);
    p.drawRect(QRectF(10, 26, 44, 32));
    QPainterPath roof;
    // The roof's foot at 28 lies below the wall's top at 26, so the roof must be painted after the
    // wall to cover its upper edge.
    roof.moveTo(4, 28);
    roof.lineTo(32, 6);
    roof.lineTo(60, 28);
    roof.closeSubpath();
    QLinearGradient rg(0, 6, 0, 28);
    rg.setColorAt(0, QColor(230, 80, 50));
    rg.setColorAt(1, QColor(180, 40, 30));
    p.setBrush(rg);
    p.drawPath(roof);
    p.setBrush(QColor(70, 90, 120));
    p.drawRect(QRectF(24, 36, 16, 22));
    p.setPen(QPen(QColor(120, 75, 25), 1));
    p.setBrush(QColor(236, 170, 70));
    p.drawRect(QRectF(40, 46, 12, 12));
    p.drawRect(QRectF(12, 46, 12, 12));
    // Stands on the left box: it ends at 36 + 10 = 46, where that box begins.
    p.drawRect(QRectF(16, 36, 8, 10));
    return pm;
}

}  // namespace app
