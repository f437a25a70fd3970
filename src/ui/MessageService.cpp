#include "ui/MessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QStyle>

#include <algorithm>

#include "ui/FixedDialog.h"

namespace ui {

namespace {
MessageRecorder* g_recorder = nullptr;
DialogInterceptor* g_interceptor = nullptr;

QMessageBox::StandardButton toStd(Answer a) {
    switch (a) {
    case Answer::Ok: return QMessageBox::Ok;
    case Answer::Cancel: return QMessageBox::Cancel;
    case Answer::Yes: return QMessageBox::Yes;
    case Answer::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}
// The default answer among the buttons shown.
Answer defaultOf(Buttons buttons, Answer wanted) {
    switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return wanted == Answer::No ? Answer::No : Answer::Yes;
    case Buttons::OkCancel: return wanted == Answer::Cancel ? Answer::Cancel : Answer::Ok;
    }
    return wanted;
}

// A message box never narrower than its title needs beside the window icon and the frame's
// buttons. QMessageBox sizes itself again on every show and layout pass, so each one ends with
// the widening.
class MessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* e) override {
        QMessageBox::showEvent(e);
        widenForTitle();
    }
    bool event(QEvent* e) override {
        const bool done = QMessageBox::event(e);
        if (e->type() == QEvent::LayoutRequest || e->type() == QEvent::WindowTitleChange)
            widenForTitle();
        return done;
    }
    void changeEvent(QEvent* e) override {
        QMessageBox::changeEvent(e);
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) widenForTitle();
    }

private:
    void widenForTitle() {
        if (!isVisible()) return;
        const int need = titleWidth(*this);
        if (width() < need) setFixedSize(need, height());
        centreOnOwner();
    }
    // Centred on the window it speaks for (the screen without one), whole on its screen. The box
    // sizes itself after Qt placed it, so the place is set again on every widening.
    void centreOnOwner() {
        QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        if (owner && !owner->isVisible()) owner = nullptr;
        QScreen* screen = owner ? owner->screen() : this->screen();
        const QRect area = screen ? screen->availableGeometry() : QRect();
        const QRect around = owner ? owner->frameGeometry() : area;
        if (around.isEmpty()) return;
        QRect r = frameGeometry();
        r.moveCenter(around.center());
        if (!area.isEmpty()) {
            r.moveRight(qMin(r.right(), area.right()));
            r.moveBottom(qMin(r.bottom(), area.bottom()));
            r.moveLeft(qMax(r.left(), area.left()));
            r.moveTop(qMax(r.top(), area.top()));
        }
        move(r.topLeft());
    }
};

// Brings the keyboard back after a modal window closed: the window that was active before gets
// it again, on the control that had the focus. Window managers leave no window active when a
// modal window closes right after another one did.
class FocusReturn {
public:
    explicit FocusReturn(QWidget* opener) {
        m_window = QApplication::activeWindow();
        if (!m_window && opener) m_window = opener->window();
        QWidget* f = QApplication::focusWidget();
        if (f && m_window && f->window() == m_window) m_focus = f;
        else if (m_window) m_focus = m_window->focusWidget();
    }
    ~FocusReturn() {
        if (!m_window || !m_window->isVisible()) return;
        // A window that opened another modal window stays blocked until that one closes.
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != m_window &&
                                                               !m_window->isAncestorOf(modal))
            return;
        if (m_focus && m_focus->isVisible() && m_focus->isEnabled() && m_focus->window() == m_window)
            m_focus->setFocus(Qt::ActiveWindowFocusReason);
        m_window->activateWindow();
    }
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};

}  // namespace

int titleWidth(const QWidget& window) {
    // Title bars draw their text bold and usually larger than the text of the window.
    QFont f = QApplication::font("QMdiSubWindowTitleBar");
    f.setBold(true);
    const QFontMetrics fm(f);
    const int bar = std::max(window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window),
                             fm.height() + 10);
    // The window icon, three frame buttons and the margins each take about a square of the bar.
    return fm.horizontalAdvance(window.windowTitle()) + 5 * bar;
}

std::unique_ptr<QMessageBox> createMessageBox(QWidget* parent, const QString& text, Icon icon,
                                              Buttons buttons, Answer defaultAnswer, const QString& title) {
    auto owned = std::make_unique<MessageBox>(parent);
    QMessageBox& box = *owned;
    fixedDialog(&box);
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    }
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("是(&Y)"));
        box.button(QMessageBox::No)->setText(QStringLiteral("否(&N)"));
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("取消"));
        break;
    }
    box.setDefaultButton(toStd(defaultOf(buttons, defaultAnswer)));
    return owned;
}

namespace {
Answer show(QWidget* parent, const QString& title, const QString& text, Icon icon, Buttons buttons,
            Answer defaultAnswer) {
    defaultAnswer = defaultOf(buttons, defaultAnswer);
    if (g_recorder) return g_recorder->take({text, icon, buttons, defaultAnswer, title});

    const FocusReturn back(parent);
    const std::unique_ptr<QMessageBox> box =
        createMessageBox(parent, text, icon, buttons, defaultAnswer, title);
    switch (box->exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    case QMessageBox::Ok: return Answer::Ok;
    default:
        // Closed by Esc or the title bar: the negative answer.
        return buttons == Buttons::YesNo ? Answer::No
             : buttons == Buttons::OkCancel ? Answer::Cancel : Answer::Ok;
    }
}
}  // namespace

Answer message(QWidget* parent, const QString& text, Icon icon, Buttons buttons,
               Answer defaultAnswer) {
    return show(parent, QStringLiteral("系统提示"), text, icon, buttons, defaultAnswer);
}

void messageTitled(QWidget* parent, const QString& title, const QString& text, Icon icon) {
    show(parent, title, text, icon, Buttons::Ok, Answer::Ok);
}

MessageRecorder::MessageRecorder() : m_previous(g_recorder) { g_recorder = this; }
MessageRecorder::~MessageRecorder() { g_recorder = m_previous; }

QStringList MessageRecorder::texts() const {
    QStringList out;
    for (const auto& m : m_messages) out << m.text;
    return out;
}

Answer MessageRecorder::take(const RecordedMessage& m) {
    m_messages.append(m);
    if (m_answers.isEmpty()) return m.defaultAnswer;
    return m_answers.takeFirst();
}

int execDialog(QDialog& dialog) {
    const FocusReturn back(dialog.parentWidget());
    // Modal without a minimise box: minimised by a window manager all the same, it comes back.
    if (!dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint)) comeBackWhenMinimised(&dialog);
    if (g_interceptor) {
        g_interceptor->handle(dialog);
        return dialog.result();
    }
    return dialog.exec();
}

DialogInterceptor::DialogInterceptor(DialogHandler handler)
    : m_handler(std::move(handler)), m_previous(g_interceptor) {
    g_interceptor = this;
}
DialogInterceptor::~DialogInterceptor() { g_interceptor = m_previous; }

}  // namespace ui
