#include "ui/NumberBox.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <cmath>

namespace ui {

namespace {

const QString kFitName = QStringLiteral("ckglNumberBox");
// A line edit keeps this much room on each side of its text.
constexpr int kSideMargin = 2;
constexpr qreal kSmallestPoint = 1.0;

// The width in which the box draws its text unscrolled: its contents less the text margins,
// the side margins, the caret and the font's overhangs.
qreal roomFor(const QLineEdit* box, const QFont& font) {
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = box->contentsRect();
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    if (box->isReadOnly()) opt.state |= QStyle::State_ReadOnly;
    opt.features = QStyleOptionFrame::None;
    const QRect r = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box)
                        .marginsRemoved(box->textMargins());
    const QFontMetricsF fm(font);
    return r.width() - 2 * kSideMargin - 1 - qMax<qreal>(0, -fm.minLeftBearing()) -
           qMax<qreal>(0, -fm.minRightBearing());
}

qreal textWidth(const QString& text, const QFont& font) {
    return std::ceil(QFontMetricsF(font).horizontalAdvance(text));
}

qreal sizeOf(const QFont& f) { return f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize(); }

void setSize(QFont& f, qreal size, bool points) {
    if (points) f.setPointSizeF(size);
    else f.setPixelSize(qMax(1, int(size)));
}

class NumberFit : public QObject {
public:
    explicit NumberFit(QLineEdit* box) : QObject(box), m_box(box) {
        setObjectName(kFitName);
        remember();
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, &NumberFit::fit);
        fit();
    }
    // The box as the window made it, its own font again.
    void release() {
        m_box->removeEventFilter(this);
        if (m_shrunk) setGuarded(m_ownFont ? m_own : QFont());
    }

    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::FontChange:
            if (!m_applying) {
                remember();
                fit();
            }
            break;
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::StyleChange:
        case QEvent::ContentsRectChange:
            fit();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The font the window gave the box, or none: it takes its parent's. A change while the
    // text is drawn smaller is the window's own only when it is not the smaller font.
    void remember() {
        if (m_shrunk && m_box->font() == m_applied) return;
        m_shrunk = false;
        m_ownFont = m_box->testAttribute(Qt::WA_SetFont);
        m_own = m_box->font();
    }

    void fit() {
        if (m_shrunk) {
            setGuarded(m_ownFont ? m_own : QFont());
            m_shrunk = false;
        }
        const QFont normal = m_box->font();
        const QString text = m_box->displayText();
        qreal w = textWidth(text, normal);
        qreal room = roomFor(m_box, normal);
        if (text.isEmpty() || w <= room || room <= 0) return;
        const bool points = normal.pointSizeF() > 0;
        QFont f = normal;
        qreal size = sizeOf(normal) * room / w;
        for (int i = 0; i < 60; ++i) {
            size = qMax(size, kSmallestPoint);
            setSize(f, size, points);
            w = textWidth(text, f);
            room = roomFor(m_box, f);
            if (w <= room || size <= kSmallestPoint) break;
            size -= qMax<qreal>(0.1, size * 0.02);
        }
        setGuarded(f);
        m_applied = m_box->font();
        m_shrunk = true;
    }

    void setGuarded(const QFont& f) {
        m_applying = true;
        m_box->setFont(f);
        m_applying = false;
    }

    QLineEdit* m_box;
    bool m_ownFont = false;
    QFont m_own;
    bool m_shrunk = false;
    QFont m_applied;
    bool m_applying = false;
};

NumberFit* fitOf(const QLineEdit* box) {
    return box ? box->findChild<NumberFit*>(kFitName, Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace

void setNumberBox(QLineEdit* box, bool on) {
    if (!box) return;
    NumberFit* f = fitOf(box);
    if (on && !f) new NumberFit(box);
    if (!on && f) {
        f->release();
        delete f;
    }
}

bool isNumberBox(const QLineEdit* box) { return fitOf(box) != nullptr; }

}  // namespace ui
