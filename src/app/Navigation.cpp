/*
 * Builds, paints and runs the fixed-size navigation screen: group labels on the left and one panel
 * per group, of which one shows at a time. The constructor creates the controls from a table that
 * merges fixed rows with the document kinds. A click on a panel control leads by its name to a
 * menu entry, through that entry's guard, to the command of the same name. Hover colours are set
 * by the control under the pointer and undone by the board or panel around it when the pointer
 * moves there. Positions are kept in twips and converted to pixels where widgets are placed.
 */
#include "app/Navigation.h"

#include <QHash>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>

#include "core/Commands.h"
#include "app/Menu.h"
#include "core/Session.h"
#include "app/Shell.h"
#include "documents/engine/DjKind.h"
#include "ui/ImageButton.h"
#include "ui/Twips.h"

namespace app {

namespace {

// Twips per pixel at 96 dpi: 1440 / 96. A width of 1024 pixels is therefore 15360 twips.
constexpr double kTw = 15.0;
using ui::px;

const QColor kHoverRed(192, 0, 0);

// The families are tried in order, so the Noto fonts serve where SimSun isn't installed.
QFont songTi(double points) {
    QFont f;
    f.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("Noto Serif CJK SC"),
                   QStringLiteral("Noto Sans CJK SC")});
    f.setPointSizeF(points);
    return f;
}

enum class ItemKind { Button, Star, Link };

// A button or link of a panel.
struct NavItem {
    // Becomes the widget's object name and is the key entryOf() searches by, so it has to be
    // unique across all panels.
    QString control;
    QString panel;
    ItemKind kind;
    QString text;
    int a;  // button: row; star: top; link: left (twips)
    // Stars carry 0 here; their left edge is the same for all and set in the constructor.
    int b;  // button: column; link: top (twips)
    QString entry;  // the menu entry whose command it runs
    QString glyph;  // the character on the button's picture
};

// The buttons and links that are not document kinds; each document panel's kind buttons come
// first on the panel, from the document kind table.
struct FixedItem {
    const char* control;
    const char* panel;
    ItemKind kind;
    const char* text;
    int a;
    int b;
    const char* entry;
    const char* glyph;
};

// Stars and plain links shared by the stock-in and stock-out panels.
#define NAV_STARS_3_TO_8(p, pre)                                                              \
    {pre "3", p, ItemKind::Star, "☆ 借入借出汇总表", 3200, 0, "bbcx_qtbb_jrjchzb", ""},     \
    {pre "4", p, ItemKind::Star, "☆ 货品生产汇总表", 3975, 0, "bbcx_qtbb_spschzb", ""},     \
    {pre "5", p, ItemKind::Star, "☆ 货品领用汇总表", 4750, 0, "bbcx_qtbb_splyhzb", ""},     \
    {pre "6", p, ItemKind::Star, "☆ 库存明细报表", 5525, 0, "bbcx_kcmxbb", ""},             \
    {pre "7", p, ItemKind::Star, "☆ 库存金额统计", 6300, 0, "bbcx_kcjetj", ""},             \
    {pre "8", p, ItemKind::Star, "☆ 出入库统计报表", 7075, 0, "bbcx_crktj", ""}
// Two rows of three links, at 7300 and 7950 twips. The prefix is joined to the number as a string
// literal, which keeps the control names of the two panels apart.
#define NAV_LINKS_1_TO_6(p, pre)                                                      \
    {pre "1", p, ItemKind::Link, "供应商管理", 1530, 7300, "jbxx_gysgl", ""},        \
    {pre "2", p, ItemKind::Link, "客户管理", 4350, 7300, "jbxx_khgl", ""},           \
    {pre "3", p, ItemKind::Link, "货品管理", 7170, 7300, "jbxx_spgl", ""},           \
    {pre "4", p, ItemKind::Link, "部门管理", 1530, 7950, "jbxx_bmgl", ""},           \
    {pre "5", p, ItemKind::Link, "仓库管理", 4350, 7950, "jbxx_ckgl", ""},           \
    {pre "6", p, ItemKind::Link, "员工管理", 7170, 7950, "jbxx_yggl", ""}

// Rows of one panel must stay together: navItems() inserts the panel's kind buttons whenever the
// panel name changes, so a panel split into two runs would get them twice. A panel needs at least
// one row here for its kind buttons to appear.
const FixedItem kFixedItems[] = {
    {"UCkh", "PicJbxx", ItemKind::Button, "客户管理", 1, 1, "jbxx_khgl", "客"},
    {"UCgys", "PicJbxx", ItemKind::Button, "供应商管理", 1, 2, "jbxx_gysgl", "供"},
    {"UCsp", "PicJbxx", ItemKind::Button, "货品管理", 1, 3, "jbxx_spgl", "货"},
    {"UCck", "PicJbxx", ItemKind::Button, "仓库管理", 1, 4, "jbxx_ckgl", "仓"},
    {"UCbm", "PicJbxx", ItemKind::Button, "部门管理", 2, 1, "jbxx_bmgl", "部"},
    {"UCyg", "PicJbxx", ItemKind::Button, "员工管理", 2, 2, "jbxx_yggl", "员"},
    {"UCdw", "PicJbxx", ItemKind::Button, "货品单位", 2, 3, "jbxx_qtgl_spdwgl", "单"},
    {"Lbldjb1", "PicJbxx", ItemKind::Link, "期初库存", 1530, 7300, "jbxx_qcxx_qckc", ""},

    {"Lblrk1", "PicRkgl", ItemKind::Star, "☆ 货品采购汇总表", 1650, 0, "bbcx_cgbb_spcghzb", ""},
    {"Lblrk2", "PicRkgl", ItemKind::Star, "☆ 员工采购汇总表", 2425, 0, "bbcx_cgbb_ygcghzb", ""},
    NAV_STARS_3_TO_8("PicRkgl", "Lblrk"),
    NAV_LINKS_1_TO_6("PicRkgl", "Lbldrk"),

    {"Lblck1", "PicCkgl", ItemKind::Star, "☆ 货品销售汇总表", 1650, 0, "bbcx_xsbb_spxshzb", ""},
    {"Lblck2", "PicCkgl", ItemKind::Star, "☆ 员工销售汇总表", 2425, 0, "bbcx_xsbb_ygxshzb", ""},
    NAV_STARS_3_TO_8("PicCkgl", "Lblck"),
    NAV_LINKS_1_TO_6("PicCkgl", "Lbldck"),

    {"Lblkc1", "PicKcgl", ItemKind::Star, "☆ 报损报溢汇总表", 1650, 0, "bbcx_ckbb_spsyhzb", ""},
    {"Lblkc2", "PicKcgl", ItemKind::Star, "☆ 报损报溢明细表", 2425, 0, "bbcx_ckbb_spsymxb", ""},
    {"Lblkc3", "PicKcgl", ItemKind::Star, "☆ 仓库调拨汇总表", 3200, 0, "bbcx_ckbb_ckdbhzb", ""},
    {"Lblkc4", "PicKcgl", ItemKind::Star, "☆ 仓库调拨明细表", 3975, 0, "bbcx_ckbb_ckdbmxb", ""},
    {"Lblkc5", "PicKcgl", ItemKind::Star, "☆ 货品拆装汇总表", 4750, 0, "bbcx_ckbb_spczhzb", ""},
    {"Lblkc6", "PicKcgl", ItemKind::Star, "☆ 货品拆装明细表", 5525, 0, "bbcx_ckbb_spczmxb", ""},
    {"Lbldkc1", "PicKcgl", ItemKind::Link, "仓库管理", 1530, 7300, "jbxx_ckgl", ""},
    {"Lbldkc2", "PicKcgl", ItemKind::Link, "货品管理", 4350, 7300, "jbxx_spgl", ""},
    {"Lbldkc3", "PicKcgl", ItemKind::Link, "货品单位", 7170, 7300, "jbxx_qtgl_spdwgl", ""},

    {"UCxtsz", "PicXtwh", ItemKind::Button, "系统设置", 1, 1, "xtgl_xtsz", "设"},
    {"UCsjbf", "PicXtwh", ItemKind::Button, "数据备份", 1, 2, "xtgl_sjbf", "备"},
    {"UCsjhf", "PicXtwh", ItemKind::Button, "数据恢复", 1, 3, "xtgl_sjhf", "恢"},
    {"UCmmxg", "PicXtwh", ItemKind::Button, "密码修改", 1, 4, "xtgl_mmxg", "密"},
};

// The panel of a menu group's kinds.
const char* panelOf(documents::MenuGroup g) {
    switch (g) {
    case documents::MenuGroup::StockIn: return "PicRkgl";
    case documents::MenuGroup::StockOut: return "PicCkgl";
    case documents::MenuGroup::Warehouse: return "PicKcgl";
    }
    // An empty name matches no panel, so a kind of another group gets no button.
    return "";
}

// The panel's kind buttons, four to a row in the kind table's order, each running the kind's
// menu entry.
void appendKindButtons(QVector<NavItem>& out, const QString& panel) {
    // Counts only the kinds of this panel, so its grid fills without gaps. kButtonTops has two
    // rows of four, which gives a panel room for eight kinds.
    int n = 0;
    for (const documents::DjKind* k : documents::menuKinds()) {
        if (panel != QLatin1String(panelOf(k->menuGroup))) continue;
        // Rows and columns count from 1: n = 5, the sixth kind, gives row 5 / 4 + 1 = 2 and column
        // 5 % 4 + 1 = 2.
        out.append({k->tile, panel, ItemKind::Button, k->tileCaption, n / 4 + 1, n % 4 + 1, k->menuControl,
                    k->tileGlyph});
        ++n;
    }
}

const QVector<NavItem>& navItems() {
    // Built on first use and kept, so the kind table is read here once.
    static const QVector<NavItem> items = [] {
        QVector<NavItem> out;
        QString panel;
        for (const FixedItem& f : kFixedItems) {
            // The first row of a new panel brings in its kind buttons ahead of the fixed rows.
            if (panel != QLatin1String(f.panel)) {
                panel = QString::fromLatin1(f.panel);
                appendKindButtons(out, panel);
            }
            out.append({QString::fromLatin1(f.control), panel, f.kind, QString::fromUtf8(f.text), f.a, f.b,
                        QString::fromLatin1(f.entry), QString::fromUtf8(f.glyph)});
        }
        return out;
    }();
    return items;
}

// Before the system start the stock groups offer only the three stock reports, which work then
// as their menu items do; everything else on their panels waits for the start.
bool usableNow(const NavItem& it) {
    if (session::QybzFlag != 0) return true;
    static const QStringList stockPanels{QStringLiteral("PicRkgl"), QStringLiteral("PicCkgl"),
                                         QStringLiteral("PicKcgl")};
    static const QStringList beforeStart{QStringLiteral("bbcx_kcmxbb"), QStringLiteral("bbcx_kcjetj"),
                                         QStringLiteral("bbcx_crktj")};
    // Panels outside the stock groups are usable at any time. On the stock panels the menu entry
    // decides, not the control: "Lblrk6" and "Lblck6" both run "bbcx_kcmxbb" and so are both
    // usable before the start.
    return !stockPanels.contains(it.panel) || beforeStart.contains(it.entry);
}

// topTwips places the label and barTopTwips the highlight bar behind it, which starts 95 to 110
// twips higher so that it surrounds the text.
struct GroupDef {
    const char* label;
    const char* text;
    int topTwips;
    const char* panel;
    int barTopTwips;
    QColor colour;  // of the group's button pictures
};
// The bar tops are repeated in slotTops of NavBoard::paintEvent(), which draws the slots the bar
// moves between; change both together.
const GroupDef kGroups[] = {
    {"lbljbxx", "基 本 信 息", 2125, "PicJbxx", 2030, QColor(36, 118, 196)},
    {"lblrkgl", "入 库 管 理", 2800, "PicRkgl", 2700, QColor(32, 150, 96)},
    {"lblckgl", "出 库 管 理", 3460, "PicCkgl", 3360, QColor(200, 110, 30)},
    {"lblkcgl", "仓 库 管 理", 4150, "PicKcgl", 4050, QColor(130, 80, 170)},
    {"lblxtwh", "系 统 维 护", 4850, "PicXtwh", 4740, QColor(90, 100, 120)},
};

// Left and top edges in twips, indexed by column - 1 and row - 1. Columns are 2260 apart and a
// button is 1935 wide, which leaves a gap of 325.
const int kButtonLefts[] = {660, 2920, 5180, 7440};
const int kButtonTops[] = {1530, 3810};

// Paints from back to front: glow, shadow, tile, highlight line, glyph. The hover picture has the
// same size as the normal one, so swapping them doesn't move anything.
QPixmap buttonPicture(const QString& glyph, QColor colour, bool hover) {
    QPixmap pm(83, 70);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (hover) colour = colour.lighter(125);
    const QRectF tile(12, 3, 59, 59);
    if (hover) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 200, 60, 150));
        // The glow reaches from 8 to 75 across and from 0 to 67 down, which still fits the 83 by
        // 70 picture.
        p.drawRoundedRect(tile.adjusted(-4, -3, 4, 5), 14, 14);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    // Drawn before the tile, so only the part shifted out to the right and below stays visible.
    p.drawRoundedRect(tile.translated(2, 3), 11, 11);
    QLinearGradient g(tile.topLeft(), tile.bottomLeft());
    g.setColorAt(0, colour.lighter(140));
    g.setColorAt(1, colour.darker(115));
    p.setBrush(g);
    p.setPen(QPen(colour.darker(140), 1));
    p.drawRoundedRect(tile, 11, 11);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1.2));
    p.drawLine(QPointF(tile.left() + 9, tile.top() + 5), QPointF(tile.right() - 9, tile.top() + 5));
    QFont f = songTi(22);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(tile, Qt::AlignCenter, glyph);
    return pm;
}

QPixmap barPicture() {
    QPixmap pm(147, 30);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 30);
    g.setColorAt(0, QColor(214, 234, 252));
    g.setColorAt(1, QColor(168, 208, 244));
    p.setBrush(g);
    p.setPen(QPen(QColor(120, 170, 220), 1));
    // The half-pixel offset puts the one-pixel outline on pixel centres, which keeps it sharp
    // under antialiasing.
    p.drawRoundedRect(QRectF(0.5, 0.5, 146, 29), 6, 6);
    return pm;
}

void drawGlobe(QPainter& p, QPointF c, double r) {
    p.setPen(QPen(QColor(30, 110, 190), 1));
    p.setBrush(QColor(150, 205, 250));
    p.drawEllipse(c, r, r);
    p.setBrush(Qt::NoBrush);
    // The narrow ellipse is the globe's meridian and the line below it the equator.
    p.drawEllipse(c, r * 0.45, r);
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
}

}  // namespace

// Centres a 1024 by 768 area on a wider screen; the width alone decides. For 1920 by 1080 the
// result is 896 * 15 / 2 = 6720 and 312 * 15 / 2 = 2340 twips.
QPointF navLoadPlacementTwips(const QSize& screenPixels) {
    if (!(float(screenPixels.width()) > 1024.0f)) return {0, 0};
    return {(screenPixels.width() - 1024) * kTw / 2, (screenPixels.height() - 768) * kTw / 2};
}

QPointF navPlacementTwips(const QSize& screenPixels, const QSizeF& outerTwips) {
    if (!(float(screenPixels.width()) > 1024.0f)) return {0, 0};
    // Both limits must be exceeded, otherwise the screen goes to the origin. An outer size of
    // 19200 by 12000 gives left 3840 / 2 - 150 = 1770 and top 1965 / 2 - 550 = 432.5. Left is
    // negative up to a width of 15660 and top up to a height of 11135.
    if (outerTwips.width() > 15330 && outerTwips.height() > 10640) {
        const float left = float(outerTwips.width() - 15360) / 2.0f - 150.0f;
        const float top = float(outerTwips.height() - 10035) / 2.0f - 550.0f;
        return {left, top};
    }
    return {0, 0};
}

// ---------------------------------------------------------------------------------------------

NavLabel::NavLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // Without tracking, move events would come only while a button is held, and hovered() would
    // not fire on plain movement.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
    setTextColor(Qt::black);
}

void NavLabel::setTextColor(const QColor& c) {
    // Only the active and inactive groups: a disabled label keeps the greyed text.
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::WindowText, c);
    p.setColor(QPalette::Inactive, QPalette::WindowText, c);
    setPalette(p);
}

// Reads the Active group, which setTextColor() keeps equal to the Inactive one.
QColor NavLabel::textColor() const { return palette().color(QPalette::Active, QPalette::WindowText); }

// Accepting the event keeps it from the panel or board beneath, whose handler would reset the
// hover colour just set.
void NavLabel::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
    emit hovered();
}

void NavLabel::mousePressEvent(QMouseEvent* e) {
    e->accept();
    // A press with another button clears the flag, so a click needs the left button for both press
    // and release.
    m_pressed = e->button() == Qt::LeftButton;
}

void NavLabel::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    const bool was = m_pressed;
    // Cleared before clicked() is emitted, because a slot may run a command that destroys this
    // label; no member is touched after the signal.
    m_pressed = false;
    // A release outside the label cancels the click.
    if (was && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

// The window's own background (inside the thin border).
class NavBoard : public QWidget {
public:
    // Tracking is on so that leaving a label for the background is noticed without a pressed
    // button.
    NavBoard(NavigationScreen* screen) : QWidget(screen), m_screen(screen) {
        setObjectName(QStringLiteral("frmdhjm_board"));
        setMouseTracking(true);
    }

protected:
    void mouseMoveEvent(QMouseEvent* e) override {
        e->accept();
        // The pointer is on bare background here, so no group label or exit label is hovered any
        // more.
        m_screen->boardMoved();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const QRect r = rect();
        QLinearGradient bg(0, 0, 0, r.height());
        bg.setColorAt(0, QColor(232, 241, 250));
        bg.setColorAt(1, QColor(208, 226, 244));
        p.fillRect(r, bg);

        // Banner: logo and title.
        const QRect banner(0, 0, r.width(), 76);
        QLinearGradient bn(banner.topLeft(), banner.topRight());
        bn.setColorAt(0, QColor(0, 88, 168));
        bn.setColorAt(0.55, QColor(60, 140, 210));
        bn.setColorAt(1, QColor(226, 238, 250));
        p.fillRect(banner, bn);
        p.drawPixmap(18, 8, productPicture(60));
        QFont title;
        title.setFamilies({QStringLiteral("LiSu"), QStringLiteral("隶书"), QStringLiteral("Noto Serif CJK SC")});
        title.setPointSizeF(24);
        title.setBold(true);
        p.setFont(title);
        p.setPen(QColor(0, 40, 90, 120));
        // The title is drawn twice: a translucent dark copy two pixels right and down as its
        // shadow, then the white text over it.
        p.drawText(QRect(92, 2, 500, 72), Qt::AlignVCenter | Qt::AlignLeft, productName());
        p.setPen(Qt::white);
        p.drawText(QRect(90, 0, 500, 72), Qt::AlignVCenter | Qt::AlignLeft, productName());

        // Left column with its six slots, and the frame of the panel area.
        const QRect column(14, 92, 170, 380);
        p.setPen(QPen(QColor(120, 160, 205), 1));
        p.setBrush(QColor(255, 255, 255, 150));
        p.drawRoundedRect(QRectF(column).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        p.setPen(QColor(40, 90, 150));
        QFont head = songTi(10.5);
        head.setBold(true);
        p.setFont(head);
        p.drawText(QRect(column.left(), column.top() + 8, column.width(), 24), Qt::AlignCenter,
                   QStringLiteral("功 能 导 航"));
        // The first five are the groups' bar tops, the last is the slot behind the exit label,
        // whose text starts at 6420.
        const int slotTops[] = {2030, 2700, 3360, 4050, 4740, 6310};
        p.setBrush(QColor(255, 255, 255, 200));
        p.setPen(QPen(QColor(180, 205, 230), 1));
        // The left edge is the bar's 390 twips, 26 pixels, plus the half pixel for a sharp
        // outline, so the bar covers the slot exactly.
        for (int t : slotTops) p.drawRoundedRect(QRectF(26.5, px(t) + 0.5, 146, 29), 6, 6);
        p.setPen(QPen(QColor(120, 160, 205), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(186.5, 78.5, r.width() - 190, r.height() - 81), 8, 8);
    }

private:
    NavigationScreen* m_screen;
};

// A group's panel: headed areas over the buttons, the star links and the plain links.
class NavPanel : public QWidget {
public:
    NavPanel(NavigationScreen* screen, QWidget* parent) : QWidget(parent), m_screen(screen) {
        setMouseTracking(true);
    }
    // Centres in panel pixels, one for each plain link. The screen's constructor fills the list
    // while it places the links, and paintEvent() draws from it.
    QVector<QPointF> globes;

protected:
    void mouseMoveEvent(QMouseEvent* e) override {
        e->accept();
        // Reached only when the pointer is on the panel itself, since the labels accept their own
        // moves.
        m_screen->panelMoved(this);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.fillRect(rect(), QColor(246, 250, 254));
        // The frames are in pixels and have to match the twips of the item tables: stars start at
        // 9990 / 15 = 666, inside the second frame, and plain links at 7300 / 15, about 487 down,
        // inside the third.
        area(p, QRectF(24, 40, 610, 352), QStringLiteral("业务操作"));
        area(p, QRectF(648, 40, 170, 535), QStringLiteral("相关查询"));
        area(p, QRectF(24, 410, 610, 165), QStringLiteral("相关操作"));
        for (const QPointF& g : globes) drawGlobe(p, g, 5.5);
    }

private:
    static void area(QPainter& p, const QRectF& r, const QString& title) {
        p.setPen(QPen(QColor(170, 198, 228), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        const QRectF head(r.left() + 1, r.top() + 1, r.width() - 2, 26);
        QLinearGradient g(head.topLeft(), head.bottomLeft());
        g.setColorAt(0, QColor(222, 236, 251));
        g.setColorAt(1, QColor(196, 221, 247));
        QPainterPath path;
        path.addRoundedRect(head, 5, 5);
        // The heading is filled as a path because its corners are rounded; it sits one pixel
        // inside the frame so the outline stays visible.
        p.fillPath(path, g);
        p.setPen(QColor(20, 70, 130));
        QFont f = songTi(10.5);
        f.setBold(true);
        p.setFont(f);
        p.drawText(head.adjusted(12, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, title);
    }
    NavigationScreen* m_screen;
};

// ---------------------------------------------------------------------------------------------

NavigationScreen::NavigationScreen(QWidget* owner, QWidget* parent)
    : QWidget(parent), m_mainWindow(owner) {
    setObjectName(QStringLiteral("frmdhjm"));
    setFixedSize(kOuterWidth, kOuterHeight);
    setMouseTracking(true);

    m_board = new NavBoard(this);
    // Leaves a border of three pixels at the left and top, which paintEvent() of the screen fills.
    m_board->setGeometry(3, 3, 1018, 663);

    // Created before the group labels: later siblings stack above earlier ones, so the label text
    // stays readable over the bar.
    m_bar = new QLabel(m_board);
    m_bar->setObjectName(QStringLiteral("Imgbackcolor"));
    m_bar->setPixmap(barPicture());
    // A picture on the background: movement over it is movement over the background.
    m_bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_bar->setGeometry(px(390), px(2030), 147, 30);

    const QFont groupFont = songTi(11.25);
    for (const GroupDef& g : kGroups) {
        auto* label = new NavLabel(QString::fromUtf8(g.text), m_board);
        label->setObjectName(QString::fromLatin1(g.label));
        label->setFont(groupFont);
        label->setAlignment(Qt::AlignCenter);
        // At least 225 twips high, more if the font needs it, so the text isn't cut off.
        label->setGeometry(px(630), px(g.topTwips), px(1740), std::max(px(225), label->sizeHint().height()));
        auto* panel = new NavPanel(this, m_board);
        panel->setObjectName(QString::fromLatin1(g.panel));
        m_groups.append({label, panel, g.barTopTwips});
        // The lambda captures the name by value, and chooseGroup() finds the group again by it.
        const QString name = label->objectName();
        // Only sets the colour; boardMoved() takes it back.
        connect(label, &NavLabel::hovered, this, [label] { label->setTextColor(kHoverRed); });
        connect(label, &NavLabel::clicked, this, [this, name] { chooseGroup(name); });
    }

    m_exit = new NavLabel(QStringLiteral("退 出 系 统"), m_board);
    m_exit->setObjectName(QStringLiteral("lbltcxt"));
    m_exit->setFont(groupFont);
    m_exit->setAlignment(Qt::AlignCenter);
    m_exit->setGeometry(px(870), px(6420), px(1260), std::max(px(225), m_exit->sizeHint().height()));
    connect(m_exit, &NavLabel::hovered, this, [this] { m_exit->setTextColor(kHoverRed); });
    connect(m_exit, &NavLabel::clicked, this, [this] { core::runCommand(QStringLiteral("xtgl_tcxt"), mainWindow()); });

    QString address = makerInfo().webAddress;
    QString shown = address;
    // Cuts the scheme and one trailing slash from the displayed text only.
    shown.remove(QRegularExpression(QStringLiteral("^[a-zA-Z]+://"))).remove(QRegularExpression(QStringLiteral("/$")));
    auto* visit = new NavLabel(QStringLiteral("欢迎访问:") + shown, m_board);
    visit->setObjectName(QStringLiteral("lblvisit"));
    visit->setTextColor(QColor(192, 64, 0));
    visit->adjustSize();
    // Keeps six pixels free at the right edge, which needs the width from adjustSize() first. With
    // a label 200 pixels wide the left edge is min(846, 1018 - 200 - 6) = 812.
    visit->move(std::min(px(12690), m_board->width() - visit->width() - 6), px(690));
    connect(visit, &NavLabel::clicked, this, [this] { OpenMakerWebPage(this); });

    // Panels and their controls, from the table.
    const QFont linkFont = songTi(9.75);
    QHash<const NavPanel*, bool> offered;  // a panel holds something usable now
    // The twips count from the screen's corner, while the panels are children of the board, which
    // starts at 3, 3; hence the subtraction. Left is 2850 / 15 - 3 = 187.
    for (const Group& g : m_groups) g.panel->setGeometry(px(2850) - 3, px(1200) - 3, px(12345), px(9015));
    for (const NavItem& it : navItems()) {
        NavPanel* panel = nullptr;
        for (const Group& g : m_groups)
            if (g.panel->objectName() == it.panel) panel = static_cast<NavPanel*>(g.panel);
        // An item that names no known panel is left out.
        if (!panel) continue;
        const QString control = it.control;
        const QString text = it.text;
        const bool usable = usableNow(it);
        // One usable item is enough to mark the panel; a missing key reads as false.
        offered[panel] = offered.value(panel) || usable;
        if (it.kind == ItemKind::Button) {
            QColor colour;
            // The button takes the colour of the group that owns its panel.
            for (const GroupDef& g : kGroups)
                if (QLatin1String(g.panel) == it.panel) colour = g.colour;
            auto* b = new ui::ImageButton(panel);
            b->setObjectName(control);
            const QString glyph = it.glyph;
            // Enabled is one of the loaded settings: a button that waits for the start shows
            // the disabled picture and takes no input.
            b->readProperties({{QStringLiteral("lblCaption"), text},
                               {QStringLiteral("Enabled"), usable},
                               {QStringLiteral("FontSize"), 10.5},
                               {QStringLiteral("Outcolor"), 0u},
                               {QStringLiteral("OnImagePath"), buttonPicture(glyph, colour, true)},
                               {QStringLiteral("OutImagePath"), buttonPicture(glyph, colour, false)}});
            // Row 2, column 3 reads kButtonTops[1] = 3810 and kButtonLefts[2] = 5180.
            b->setGeometry(px(kButtonLefts[it.b - 1]), px(kButtonTops[it.a - 1]), px(1935), px(1785));
            // The button is passed along so that activate() can reset its picture afterwards.
            connect(b, &ui::ImageButton::Click, this, [this, control, b] { activate(control, b); });
        } else {
            auto* l = new NavLabel(text, panel);
            l->setObjectName(control);
            if (it.kind == ItemKind::Star) {
                l->adjustSize();
                l->move(px(9990), px(it.a));
                // The highlight colour stays until the pointer moves over the bare panel, where
                // panelMoved() resets it.
                connect(l, &NavLabel::hovered, this,
                        [l] { l->setTextColor(l->palette().color(QPalette::Active, QPalette::Highlight)); });
            } else {
                l->setFont(linkFont);
                l->adjustSize();
                l->move(px(it.a), px(it.b));
                // The centre lies 11 pixels left of the text and at half its height, so
                // adjustSize() has to come first. With a radius of 5.5 the globe ends 5.5 pixels
                // before the text.
                panel->globes.append(QPointF(px(it.a) - 11, px(it.b) + l->height() / 2.0));
            }
            // A disabled label receives no mouse events, so it neither changes colour nor clicks.
            l->setEnabled(usable);
            connect(l, &NavLabel::clicked, this, [this, control, l] { activate(control, l); });
        }
    }

    // Load: the first group chosen; a group whose panel offers nothing yet is greyed.
    chooseGroup(QStringLiteral("lbljbxx"));
    // A panel that got no items at all has no key, and the default true leaves its label enabled.
    for (const Group& g : m_groups) g.label->setEnabled(offered.value(static_cast<NavPanel*>(g.panel), true));
}

// Moves the bar behind the label and shows that group's panel while hiding the others. An unknown
// name changes nothing.
void NavigationScreen::chooseGroup(const QString& labelName) {
    for (const Group& g : m_groups) {
        if (g.label->objectName() != labelName) continue;
        m_bar->move(px(390), px(g.barTopTwips));
        for (const Group& other : m_groups) other.panel->setVisible(other.panel == g.panel);
        return;
    }
}

QString NavigationScreen::chosenPanel() const {
    for (const Group& g : m_groups)
        if (!g.panel->isHidden()) return g.panel->objectName();
    return {};
}

// Returns the first match, or an empty string for a name that isn't in the table.
QString NavigationScreen::entryOf(const QString& controlName) {
    for (const NavItem& it : navItems())
        if (it.control == controlName) return it.entry;
    return {};
}

// Resets all labels rather than tracking which one was hovered. The web page label has no hover
// colour and keeps its own.
void NavigationScreen::boardMoved() {
    for (const Group& g : m_groups) g.label->setTextColor(Qt::black);
    m_exit->setTextColor(Qt::black);
}

void NavigationScreen::panelMoved(QWidget* panel) {
    for (auto* b : panel->findChildren<ui::ImageButton*>()) b->UCtrlOut();
    // Stars are recognised by the first character of their text, here and in activate(), so a
    // star's text has to keep it. Plain links have no hover colour and are left alone.
    for (auto* l : panel->findChildren<NavLabel*>())
        if (l->text().startsWith(QStringLiteral("☆")))
            l->setTextColor(l->palette().color(QPalette::Active, QPalette::ButtonText));
}

void NavigationScreen::activate(const QString& control, QWidget* sender) {
    const QString entry = entryOf(control);
    // The command may close this screen and destroy the control with it; the pointer then turns
    // null and nothing of the screen is touched afterwards.
    QPointer<QWidget> guard(sender);
    // The command runs only after the guard has passed; a refused guard still goes on to the reset
    // below.
    if (menuGuardPasses(entry, this)) core::runCommand(entry, mainWindow());
    if (!guard) return;
    if (auto* b = qobject_cast<ui::ImageButton*>(sender)) {
        // The command may have moved focus or pointer elsewhere without a move over the panel, so
        // the hover look is undone here.
        b->UCtrlOut();
    } else if (auto* l = qobject_cast<NavLabel*>(sender); l && l->text().startsWith(QStringLiteral("☆"))) {
        l->setTextColor(l->palette().color(QPalette::Active, QPalette::ButtonText));
    }
}

void NavigationScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(150, 170, 195));
    p.setPen(QColor(90, 110, 140));
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so the
    // rectangle is shrunk to keep the right and bottom edges visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace app
