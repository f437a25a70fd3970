#include "app/MainWindow.h"
#include "ui/Twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include "core/Commands.h"
#include "app/Menu.h"
#include "app/Navigation.h"
#include "core/Session.h"
#include "core/WindowHost.h"
#include "app/Shell.h"
#include "ui/MessageService.h"

namespace app {

namespace {
constexpr double kTw = 15.0;
constexpr int kDesignWidth = 10905, kDesignHeight = 6555;  // outer size when restored, twips
const QString kNavEntry = QStringLiteral("xtgl_dhjm");
}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    // The modules show their child windows and end the program through core.
    core::setWindowHost({&ShowChildForm, &closeMainWindowFromProgram});
    setObjectName(QStringLiteral("MDIfrmmain"));
    setWindowTitle(productName());
    setWindowIcon(QIcon(productPicture(64)));
    placeRestored();

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    m_mdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    m_mdi->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(m_mdi);
    // A child larger than the area scrolls, so that the area never holds the window large.
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The title names a maximised child only while that child is in front. A maximised child
    // writes its name into the title whenever the title changes, so this window's own filter
    // goes before the children's.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this] {
        removeEventFilter(this);
        installEventFilter(this);
        QTimer::singleShot(0, this, &MainWindow::updateTitle);
    });
    // A child that closes hands the front to the child the user had before it (see eventFilter).
    m_mdi->viewport()->installEventFilter(this);

    buildMenuBar(menuBar(), [this](const QString& name) { triggerEntry(name); });

    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("stb1"));
    bar->setSizeGripEnabled(false);
    const int widths[3] = {8500, 4000, 3000};
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(bar);
        m_panels[i]->setObjectName(QStringLiteral("stb1_%1").arg(i + 1));
        // The panel's width, or less in a narrower window: the panels never hold the window wide.
        m_panels[i]->setMaximumWidth(ui::px(widths[i]));
        m_panels[i]->setMinimumWidth(0);
        m_panels[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        m_panels[i]->setFrameShape(QFrame::Panel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        m_panels[i]->setContentsMargins(4, 0, 4, 0);
        bar->addWidget(m_panels[i], widths[i] / 100);
    }

    // Load: the navigation screen placed for the screen and shown, the status texts, and the
    // menu state of the system-started value (fixed for the session).
    openNavigation(navLoadPlacementTwips(screenPixels()));
    setStatusTexts();
    applyMenuState(menuBar(), session::QybzFlag == 1);
}

void MainWindow::placeRestored() {
    // The designed outer size, centred on the screen's free area; the frame is taken off the
    // size once the window has one.
    const QMargins frame = isVisible() ? QMargins(geometry().left() - frameGeometry().left(),
                                                  geometry().top() - frameGeometry().top(),
                                                  frameGeometry().right() - geometry().right(),
                                                  frameGeometry().bottom() - geometry().bottom())
                                       : QMargins();
    const QScreen* s = screen();
    const QRect area = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    QRect outer(0, 0, ui::px(kDesignWidth), ui::px(kDesignHeight));
    outer.moveCenter(area.center());
    setGeometry(outer.marginsRemoved(frame));
}

void MainWindow::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange) return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(e);
    // Restored from maximised: the designed size again, whatever the window manager kept; once
    // more when the window manager has told the size of its frame.
    if ((change->oldState() & Qt::WindowMaximized) && windowState() == Qt::WindowNoState)
        for (const int ms : {0, 250})
            QTimer::singleShot(ms, this, [this] {
                if (windowState() == Qt::WindowNoState) placeRestored();
            });
}

bool MainWindow::maximisedChildInFront() const {
    const QMdiSubWindow* active = m_mdi->activeSubWindow();
    return active && active->isMaximized() && !active->windowTitle().isEmpty();
}

void MainWindow::updateTitle() {
    const QString title = maximisedChildInFront()
                              ? QStringLiteral("%1 - [%2]").arg(productName(), m_mdi->activeSubWindow()->windowTitle())
                              : productName();
    if (windowTitle() != title) setWindowTitle(title);
}

void MainWindow::childLeaving(QMdiSubWindow* leaving) {
    // The area itself would activate the next window in the order of creation, which wraps
    // round to the navigation screen: it would come over a maximised child, whose foot shows
    // below it and whose buttons stay in the menu bar.
    const QList<QMdiSubWindow*> recent = m_mdi->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = recent.crbegin(); it != recent.crend(); ++it) {
        QMdiSubWindow* sub = *it;
        if (sub == leaving || sub == m_navWindow || !sub->isVisible()) continue;
        if (m_navWindow) m_navWindow->lower();
        m_mdi->setActiveSubWindow(sub);
        sub->raise();
        return;
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
    // A child closing tells the area before the area picks the window to activate; the child
    // of the user's choice is active by then, so the area keeps it.
    if (watched == m_mdi->viewport() && e->type() == QEvent::ChildRemoved) {
        if (auto* leaving = qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(e)->child()))
            childLeaving(leaving);
        return false;
    }
    // With another child in front, a maximised child behind it does not hear of the title, and
    // a title it wrote itself (its own title changed) gives way to the program's name.
    if (watched == this && e->type() == QEvent::WindowTitleChange && !maximisedChildInFront()) {
        if (windowTitle() != productName()) QTimer::singleShot(0, this, &MainWindow::updateTitle);
        return true;
    }
    return QMainWindow::eventFilter(watched, e);
}

QSize MainWindow::screenPixels() const {
    const QScreen* s = screen();
    return s ? s->geometry().size() : QSize(1024, 768);
}

void MainWindow::setStatusTexts() {
    const MakerInfo maker = makerInfo();
    QString first = maker.company;
    if (!maker.telephone.isEmpty()) first += QStringLiteral("  服务电话：") + maker.telephone;
    m_panels[0]->setText(first);
    const QDate d = session::LoginYwrq;
    m_panels[1]->setText(d.isValid() ? QStringLiteral("业务日期：%1年%2月%3日").arg(d.year()).arg(d.month()).arg(d.day())
                                     : QStringLiteral("业务日期："));
    m_panels[2]->setText(QStringLiteral("当前用户：") + session::LoginUser.trimmed());
}

NavigationScreen* MainWindow::navigation() const {
    return m_navWindow ? qobject_cast<NavigationScreen*>(m_navWindow->widget()) : nullptr;
}

void MainWindow::openNavigation(const QPointF& placeTwips) {
    auto* nav = new NavigationScreen(this);
    QMdiSubWindow* sub = m_mdi->addSubWindow(nav, Qt::SubWindow | Qt::FramelessWindowHint);
    sub->setObjectName(QStringLiteral("frmdhjm_window"));
    sub->setContentsMargins(0, 0, 0, 0);
    sub->setFixedSize(NavigationScreen::kOuterWidth, NavigationScreen::kOuterHeight);
    sub->move(ui::px(placeTwips.x()), ui::px(placeTwips.y()));
    m_navWindow = sub;
    if (QAction* a = menuBar()->findChild<QAction*>(kNavEntry)) a->setChecked(true);
    // The dying window is compared by address only: by then it is no sub-window any more.
    connect(sub, &QObject::destroyed, this, [this](QObject* gone) {
        if (gone != m_navWindow) return;
        m_navWindow = nullptr;
        if (QAction* a = menuBar()->findChild<QAction*>(kNavEntry)) a->setChecked(false);
    });
    sub->show();
}

MainWindow::~MainWindow() {
    // The child windows go while this window and its area are whole: they call back into it as
    // they end (the navigation entry's check, the title of a maximised child).
    removeEventFilter(this);
    m_mdi->viewport()->removeEventFilter(this);
    disconnect(m_mdi, nullptr, this, nullptr);
    // Closed ones still waiting for their deletion included.
    for (QMdiSubWindow* sub : m_mdi->viewport()->findChildren<QMdiSubWindow*>(Qt::FindDirectChildrenOnly)) delete sub;
}

void MainWindow::PlaceNavScreen() {
    if (!m_navWindow) return;
    const QRect outer = frameGeometry();
    const QPointF tw = navPlacementTwips(screenPixels(), QSizeF(outer.width() * kTw, outer.height() * kTw));
    m_navWindow->move(ui::px(tw.x()), ui::px(tw.y()));
}

void MainWindow::toggleNavigation() {
    QAction* a = menuBar()->findChild<QAction*>(kNavEntry);
    if (m_navWindow) {
        QMdiSubWindow* sub = m_navWindow;
        m_navWindow = nullptr;
        sub->close();
        if (a) a->setChecked(false);
        return;
    }
    const QRect outer = frameGeometry();
    openNavigation(navPlacementTwips(screenPixels(), QSizeF(outer.width() * kTw, outer.height() * kTw)));
}

void MainWindow::triggerEntry(const QString& name) {
    if (menuGuardPasses(name, this)) core::runCommand(name, this);
}

void MainWindow::MDIForm_QueryUnload(bool& cancel, int closeReason) {
    if (closeReason != 0) return;
    if (!ui::askYesNo(this, QStringLiteral("确定退出本系统吗？"), ui::Icon::Question)) cancel = true;
}

void MainWindow::exitSystem() {
    bool cancel = false;
    MDIForm_QueryUnload(cancel, 0);
    if (cancel) return;
    m_confirmed = true;
    close();
    m_confirmed = false;
}

void MainWindow::closeFromProgram() {
    m_fromProgram = true;
    close();
    m_fromProgram = false;
}

void MainWindow::closeEvent(QCloseEvent* e) {
    bool cancel = false;
    // A close from code (the year operations, initialisation, restore) asks nothing.
    const bool fromProgram = m_fromProgram || property("noExitQuestion").toBool();
    if (!m_confirmed) MDIForm_QueryUnload(cancel, fromProgram ? 1 : 0);
    if (cancel) {
        e->ignore();
        return;
    }
    m_mdi->closeAllSubWindows();
    for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
        if (sub->isVisible()) {  // a child refused to close
            setProperty("noExitQuestion", QVariant());
            e->ignore();
            return;
        }
    }
    e->accept();
}

void MainWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    PlaceNavScreen();
}

}  // namespace app
