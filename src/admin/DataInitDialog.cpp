#include "admin/DataInitDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/DataInit.h"
#include "admin/DialogParts.h"
#include "admin/AdminCheck.h"
#include "core/Session.h"
#include "ui/MessageService.h"
#include "ui/Twips.h"

namespace admin {

namespace {
using ui::px;
}

DataInitDialog::DataInitDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmxtgl_sjcsh"));
    setWindowTitle(QStringLiteral("数据初始化"));

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(px(300));
    int i = 0;
    for (const InitGroup& g : initGroups()) {
        auto* b = new QCheckBox(g.caption, frame);
        b->setObjectName(g.objectName);
        b->setChecked(true);
        b->setEnabled(g.optional);
        grid->addWidget(b, i / 3, i % 3);
        ++i;
    }
    auto* note = new QLabel(texts::kInitNote, this);
    note->setObjectName(QStringLiteral("Label1"));
    QPalette red = note->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    note->setPalette(red);

    m_run = new QPushButton(QStringLiteral("初始化(&I)"), this);
    m_run->setObjectName(QStringLiteral("cmdcsh"));
    m_exit = new QPushButton(QStringLiteral("退出(&X)"), this);
    m_exit->setObjectName(QStringLiteral("cmdtc"));
    for (QPushButton* b : {m_run, m_exit}) {
        b->setAutoDefault(false);
        b->setFixedSize(px(1155), px(420));
    }
    connect(m_run, &QPushButton::clicked, this, &DataInitDialog::initialise);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(note, 1);
    buttons->addWidget(m_run);
    buttons->addWidget(m_exit);
    stackDialog(this, frame, 1, buttons, {6900, 3900});
}

QCheckBox* DataInitDialog::box(const QString& objectName) const { return findChild<QCheckBox*>(objectName); }

QSet<QString> DataInitDialog::tickedGroups() const {
    QSet<QString> out;
    for (const InitGroup& g : initGroups())
        if (g.optional && box(g.objectName)->isChecked()) out.insert(g.objectName);
    return out;
}

void DataInitDialog::initialise() {
    if (!admin::AdminCheck(this)) return;
    if (session::OpenYearFlag == 0) {
        ui::info(this, texts::kInitClosedYear);
        return;
    }
    if (!ui::askYesNo(this, texts::kInitQuestion, ui::Icon::Information)) return;
    m_run->setEnabled(false);
    m_exit->setEnabled(false);
    const InitResult r = DataInit(session::yearDbPath(), session::accountDbPath(), session::OpenYearFlag != 0)
                             .run(tickedGroups());
    m_run->setEnabled(true);
    m_exit->setEnabled(true);
    ui::info(this, r.message);
    if (r.done()) {
        m_done = true;
        accept();
    }
}

}  // namespace admin
