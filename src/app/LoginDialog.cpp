/*
 * Builds the login window and passes what the operator enters to performLogin. The constructor
 * lays a painted background under the fields, places the controls from twips through px, sets the
 * tab order and the Enter actions, and fills the fields with load. Both the OK button and Enter in
 * the password field end in login, which closes the dialog on success and otherwise shows the
 * message and leaves the window open for another try.
 */
#include "app/LoginDialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "app/About.h"
#include "app/Login.h"
#include "core/Session.h"
#include "app/Shell.h"
#include "ui/DatePicker.h"
#include "ui/MessageService.h"
#include "ui/TextBoxBehaviour.h"
#include "ui/Twips.h"
#include "ui/FixedDialog.h"

namespace app {

namespace {

using ui::px;
const QColor kBlue(0, 88, 168);

QFont liShu(double points, bool bold) {
    QFont f;
    // The families are tried in this order, so a system without the first two draws with the serif
    // face.
    f.setFamilies({QStringLiteral("LiSu"), QStringLiteral("隶书"), QStringLiteral("Noto Serif CJK SC")});
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The banner and the frame around the three fields.
class LoginBackground : public QWidget {
public:
    LoginBackground(QWidget* parent, QString edition) : QWidget(parent), m_edition(std::move(edition)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const QRect banner(0, 0, px(6045), px(1215));
        p.fillRect(banner, kBlue);
        // Centres the picture in the banner's height: in a banner 81 pixels high it starts at (81
        // - 52) / 2 = 14.
        p.drawPixmap(14, (banner.height() - 52) / 2, productPicture(52));
        const QColor text = palette().color(QPalette::HighlightedText);
        p.setPen(text);
        const QFont title = liShu(21.75, false);
        p.setFont(title);
        // Starts 10 pixels right of the picture, which ends at 14 + 52 = 66, and leaves 10 free at
        // the right edge.
        const QRect titleRect(76, 6, banner.width() - 86, banner.height() - 24);
        p.drawText(titleRect, Qt::AlignVCenter | Qt::AlignLeft, productName());
        const int titleRight = 76 + QFontMetrics(title).horizontalAdvance(productName());
        p.setFont(liShu(12, true));
        const QFontMetrics fm(p.font());
        const QString ed = m_edition;
        const int w = fm.horizontalAdvance(ed);
        // The edition follows the title by 8 pixels, but never so far that it leaves the banner.
        // With a banner of 403 and a text 60 wide the limit is 335, so a title ending at 350 gets
        // the edition at 335 instead of 358.
        p.drawText(QPoint(std::min(titleRight + 8, banner.width() - w - 8), banner.height() - 8), ed);
        p.setPen(QPen(kBlue, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(px(150), px(1320), px(5445), px(1725)));
    }

private:
    QString m_edition;
};

QLabel* fieldLabel(QWidget* parent, const QString& text, int left, int top, int width, int height) {
    auto* l = new QLabel(text, parent);
    // The given size is a minimum; a larger font widens the label instead of cutting the text.
    l->setGeometry(px(left), px(top), std::max(px(width), l->sizeHint().width()),
                   std::max(px(height), l->sizeHint().height()));
    return l;
}

// A field at its place, no smaller than its font needs.
void place(QWidget* w, int left, int top, int width, int height) {
    const int h = std::max(px(height), w->sizeHint().height());
    // Extra height is shared above and below, so the field stays centred on its row: a planned
    // height of 20 with a need of 26 moves the top up by 3. The width stays as planned.
    w->setGeometry(px(left), px(top) - (h - px(height)) / 2, px(width), h);
}

}  // namespace

LoginDialog::LoginDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmload"));
    setWindowTitle(QStringLiteral("系统登录"));
    ui::fixedDialog(this, {6045, 3750});

    // An empty fallback is passed, so an edition that cannot be read leaves its place in the
    // banner blank instead of showing readEdition's default.
    const QString edition = readEdition(session::accountDbPath(), QString());
    // Created before the fields, because later siblings are stacked above earlier ones; made last,
    // it would cover them.
    auto* bg = new LoginBackground(this, edition.isEmpty() ? QString() : QStringLiteral("V") + edition);
    bg->setGeometry(rect());

    fieldLabel(this, QStringLiteral("用户名："), 600, 1575, 720, 180);
    m_user = new QComboBox(this);
    m_user->setObjectName(QStringLiteral("cboyhm"));
    m_user->setEditable(false);
    place(m_user, 1410, 1500, 3675, 300);

    fieldLabel(this, QStringLiteral("密  码："), 600, 2055, 720, 180);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("txtmm"));
    m_password->setEchoMode(QLineEdit::Password);
    place(m_password, 1410, 1995, 3675, 300);

    fieldLabel(this, QStringLiteral("日  期："), 600, 2550, 720, 180);
    m_date = new ui::DatePicker(this);
    m_date->setObjectName(QStringLiteral("dtpdlrq"));
    m_date->setDateRange(QDate(1753, 1, 1), QDate(9998, 12, 31));
    place(m_date, 1410, 2490, 3705, 300);

    QLabel* note = fieldLabel(this, QStringLiteral("注意：初始密码为空。"), 300, 3330, 1800, 180);
    note->setStyleSheet(QStringLiteral("color: blue;"));
    // fieldLabel may have made the note taller than planned, so it is centred on its row again: 12
    // planned and 17 needed moves it up by 2.
    note->move(note->x(), px(3330) + (px(180) - note->height()) / 2);

    m_ok = new QPushButton(QStringLiteral("确 定(&O)"), this);
    m_ok->setObjectName(QStringLiteral("cmdqd"));
    m_ok->setGeometry(px(3030), px(3210), px(1275), px(400));
    m_exit = new QPushButton(QStringLiteral("退 出(&X)"), this);
    m_exit->setObjectName(QStringLiteral("cmdtc"));
    m_exit->setGeometry(px(4320), px(3210), px(1275), px(400));

    // Each call puts the second widget after the first, so the calls must follow the chain:
    // password, OK, exit, user, date. The password comes first because the focus starts there.
    setTabOrder(m_password, m_ok);
    setTabOrder(m_ok, m_exit);
    setTabOrder(m_exit, m_user);
    setTabOrder(m_user, m_date);

    ui::TextBoxOptions opt;
    opt.enterInLists = false;
    ui::installTextBoxBehaviour(this, opt);
    ui::setEnterAction(m_password, [this] { login(); });
    // Enter in the date only moves on to the OK button; it does not log in.
    ui::setEnterAction(m_date, [this] { m_ok->setFocus(Qt::TabFocusReason); });

    connect(m_ok, &QPushButton::clicked, this, &LoginDialog::login);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);

    load();
    m_password->setFocus(Qt::OtherFocusReason);
}

void LoginDialog::load() {
    m_user->clear();
    // The list is empty when the names cannot be read. The window still opens then, and login()
    // passes an empty name.
    m_user->addItems(operatorNames(session::accountDbPath()));
    if (m_user->count() > 0) m_user->setCurrentIndex(0);
    m_date->setDate(QDate::currentDate());
}

void LoginDialog::login() {
    const LoginOutcome out = performLogin(m_user->currentText(), m_password->text(), m_date->date());
    if (out.ok) {
        // Shown before accept(), while the dialog is still open to serve as the message's parent.
        if (!out.notice.isEmpty()) ui::message(this, out.notice);
        accept();
        return;
    }
    // A year file that does not open is told as at the start.
    ui::message(this, out.message,
                out.failure == LoginOutcome::Failure::YearFile ? ui::Icon::Critical : ui::Icon::Information);
    // Only wrong credentials lead back to the password, with its text selected so that typing
    // replaces it. After other failures the entries stay as they are, so that the date, for
    // instance, can be changed.
    if (out.failure == LoginOutcome::Failure::Credentials) {
        m_password->setFocus(Qt::OtherFocusReason);
        ui::SelectAllText(m_password);
    }
}

}  // namespace app
