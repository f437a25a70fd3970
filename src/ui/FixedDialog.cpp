#include "ui/FixedDialog.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <memory>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

#include "ui/Twips.h"

namespace ui {

namespace {

WindowManagerName* g_name = nullptr;

// The window type Qt's X11 window reads back whenever it writes the window's hints again (a
// toolbar window is 0x8 in its list of types).
constexpr char kXcbWindowTypeProperty[] = "_q_xcb_wm_window_type";
constexpr int kXcbToolbarType = 0x8;

// Keeps a window on the screen: a minimised state is undone at once; for a fixed dialog also the
// window type its window manager needs, asked for once the dialog has its window.
class WindowGuard : public QObject {
public:
    static constexpr char kName[] = "windowGuard";
    explicit WindowGuard(QWidget* window) : QObject(window), m_watched(window), m_window(window) {
        setObjectName(QLatin1String(kName));
        window->installEventFilter(this);
    }
    static WindowGuard* of(QWidget* window) {
        if (auto* g = window->findChild<WindowGuard*>(QLatin1String(kName), Qt::FindDirectChildrenOnly)) return g;
        return new WindowGuard(window);
    }
    void setFixedDialog() { m_fixedDialog = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // Compared by address: the window also sends events while it is being destroyed.
        if (watched != m_watched) return false;
        if (e->type() == QEvent::Show && m_fixedDialog) askWindowType();
        if (e->type() == QEvent::WindowStateChange && m_window->windowState().testFlag(Qt::WindowMinimized))
            QMetaObject::invokeMethod(this, [this] { restore(); }, Qt::QueuedConnection);
        return false;
    }

private:
    void askWindowType() {
        QWindow* window = m_window->windowHandle();
        if (m_typed || !window) return;
        m_typed = true;
        if (fixedDialogType(windowManagerName()) != FixedDialogType::Toolbar) return;
        // Read by every later write of the window's hints; the attribute writes the type now,
        // before the window is mapped.
        window->setProperty(kXcbWindowTypeProperty, kXcbToolbarType);
        m_window->setAttribute(Qt::WA_X11NetWmWindowTypeToolBar);
    }
    void restore() {
        if (!m_window || !m_window->isVisible() || !m_window->windowState().testFlag(Qt::WindowMinimized)) return;
        // Mapped again, the window is shown and raised by its window manager.
        m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
        m_window->activateWindow();
    }

    const QObject* m_watched;
    QPointer<QWidget> m_window;
    bool m_fixedDialog = false;
    bool m_typed = false;
};

#if QT_CONFIG(xcb)
template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    const Reply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr), &std::free);
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

Reply<xcb_get_property_reply_t> property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t name, xcb_atom_t type) {
    return {xcb_get_property_reply(c, xcb_get_property(c, 0, w, name, type, 0, 1024), nullptr), &std::free};
}

// The window a window manager names as its check window on `w` (the root, or the check window
// itself), or none.
xcb_window_t checkWindow(xcb_connection_t* c, xcb_window_t w, xcb_atom_t check) {
    const auto r = property(c, w, check, XCB_ATOM_WINDOW);
    if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) < 4) return XCB_WINDOW_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(r.get()));
}
#endif

}  // namespace

void fixedDialog(QDialog* dialog) {
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    WindowGuard::of(dialog)->setFixedDialog();
}

void comeBackWhenMinimised(QWidget* window) { WindowGuard::of(window); }

void fixedDialog(QDialog* dialog, QSize sizeTwips) {
    fixedDialog(dialog);
    dialog->setFixedSize(px(sizeTwips.width()), px(sizeTwips.height()));
}

FixedDialogType fixedDialogType(const QString& windowManagerName) {
    // Openbox draws a minimise button on every window but menus and toolbars, whatever the Motif
    // hints say (and a maximise button, disabled, whenever it draws minimise). Other window
    // managers leave both off a dialog of fixed size or without them in its Motif hints.
    return windowManagerName.compare(QLatin1String("Openbox"), Qt::CaseInsensitive) == 0 ? FixedDialogType::Toolbar
                                                                                         : FixedDialogType::Dialog;
}

QString windowManagerName() {
    if (g_name) return g_name->name();
#if QT_CONFIG(xcb)
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return {};
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_atom_t check = internAtom(c, "_NET_SUPPORTING_WM_CHECK");
    const xcb_window_t wm = screen ? checkWindow(c, screen->root, check) : xcb_window_t(XCB_WINDOW_NONE);
    // A check window that does not name itself is left over from a window manager that ended.
    if (wm == XCB_WINDOW_NONE || checkWindow(c, wm, check) != wm) return {};
    const auto name = property(c, wm, internAtom(c, "_NET_WM_NAME"), internAtom(c, "UTF8_STRING"));
    if (!name || name->format != 8) return {};
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(name.get())),
                             xcb_get_property_value_length(name.get()));
#else
    return {};
#endif
}

WindowManagerName::WindowManagerName(QString name) : m_name(std::move(name)), m_previous(g_name) { g_name = this; }
WindowManagerName::~WindowManagerName() { g_name = m_previous; }

}  // namespace ui
