/*
 * Edits a page layout through a paper list, two orientation buttons and four margin boxes. The
 * constructor copies the given layout into the controls, and pageLayout() builds a new layout from
 * them, so the caller's own object is never changed. The paper list carries a numeric paper code
 * as item data; selecting and reading back both go through that code, not through the displayed
 * text.
 */
#include "print/PreviewPaperDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "print/ReportSettings.h"

namespace print {

namespace {

QDoubleSpinBox* marginBox(QWidget* parent, const char* name) {
    auto* b = new QDoubleSpinBox(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setRange(0, 200);
    b->setDecimals(1);
    b->setSuffix(QStringLiteral(" 毫米"));
    return b;
}

// Width and height are rounded to whole millimetres for display only, as in "A4 (210 x 297 毫米)".
QString paperText(const QPageSize& s) {
    const QSizeF mm = s.size(QPageSize::Millimeter);
    return QStringLiteral("%1 (%2 x %3 毫米)")
        .arg(s.name())
        .arg(mm.width(), 0, 'f', 0)
        .arg(mm.height(), 0, 'f', 0);
}

}  // namespace

PaperDialog::PaperDialog(const QPageLayout& layout, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PaperDialog"));
    setWindowTitle(QStringLiteral("纸张选择"));

    m_paper = new QComboBox(this);
    m_paper->setObjectName(QStringLiteral("cboPaper"));
    for (QPageSize::PageSizeId id : {QPageSize::A4, QPageSize::A3, QPageSize::A5, QPageSize::B5,
                                     QPageSize::Letter, QPageSize::Legal, QPageSize::Executive})
        m_paper->addItem(paperText(QPageSize(id)), int(id));
    // The custom entry appears only when a custom size is available; without it,
    // selectPaper(QPageSize::Custom) finds nothing.
    if (auto custom = customPaperSize())
        m_paper->addItem(paperText(*custom), int(QPageSize::Custom));

    auto* orient = new QGroupBox(QStringLiteral("方向"), this);
    m_portrait = new QRadioButton(QStringLiteral("纵向"), orient);
    m_portrait->setObjectName(QStringLiteral("optPortrait"));
    m_landscape = new QRadioButton(QStringLiteral("横向"), orient);
    m_landscape->setObjectName(QStringLiteral("optLandscape"));
    auto* ol = new QHBoxLayout(orient);
    ol->addWidget(m_portrait);
    ol->addWidget(m_landscape);

    auto* margins = new QGroupBox(QStringLiteral("页边距"), this);
    m_top = marginBox(margins, "txtTopMargin");
    m_bottom = marginBox(margins, "txtBottomMargin");
    m_left = marginBox(margins, "txtLeftMargin");
    m_right = marginBox(margins, "txtRightMargin");
    auto* ml = new QFormLayout(margins);
    ml->addRow(QStringLiteral("上："), m_top);
    ml->addRow(QStringLiteral("下："), m_bottom);
    ml->addRow(QStringLiteral("左："), m_left);
    ml->addRow(QStringLiteral("右："), m_right);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOk"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("纸张："), m_paper);
    auto* main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addWidget(orient);
    main->addWidget(margins);
    main->addWidget(buttons);

    // A report may use a paper that is not in the list. It is then inserted at the top and
    // selected, because otherwise confirming the dialog unchanged would switch the report to
    // another paper.
    if (!selectPaper(paperCode(layout.pageSize()))) {
        m_paper->insertItem(0, paperText(layout.pageSize()), paperCode(layout.pageSize()));
        m_paper->setCurrentIndex(0);
    }
    setOrientation(layout.orientation());
    // The margins are converted here, whatever unit the given layout uses.
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    setMarginsMm(m.left(), m.top(), m.right(), m.bottom());
}

// When the code is not found, the current selection stays as it was.
bool PaperDialog::selectPaper(int code) {
    const int i = m_paper->findData(code);
    if (i < 0) return false;
    m_paper->setCurrentIndex(i);
    return true;
}

// Radio buttons in the same group box exclude each other, so checking one clears the other.
void PaperDialog::setOrientation(QPageLayout::Orientation o) {
    (o == QPageLayout::Landscape ? m_landscape : m_portrait)->setChecked(true);
}

void PaperDialog::setMarginsMm(double left, double top, double right, double bottom) {
    m_left->setValue(left);
    m_top->setValue(top);
    m_right->setValue(right);
    m_bottom->setValue(bottom);
}

// The size is given in its portrait form; the orientation argument makes the layout swap width and
// height.
QPageLayout PaperDialog::pageLayout() const {
    const QPageSize size = pageSizeOfCode(m_paper->currentData().toInt());
    QPageLayout l(size, m_landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait,
                  QMarginsF(), QPageLayout::Millimeter);
    // QPageLayout refuses margins below its minimum, so the minimum is set to zero before the
    // user's values are applied. The order is left, top, right, bottom.
    l.setMinimumMargins(QMarginsF());
    l.setMargins(QMarginsF(m_left->value(), m_top->value(), m_right->value(), m_bottom->value()));
    return l;
}

}  // namespace print
