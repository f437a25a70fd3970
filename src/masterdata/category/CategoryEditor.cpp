/*
 * Shows a small dialog that adds or edits one category and mirrors the saved result in the tree
 * behind it. The constructor builds the controls and then loads them from the tree's current node
 * and the year database. Typing a name refreshes the proposed prefix, and ok() checks both boxes,
 * writes through the store in one transaction and touches the tree only after success. The tree's
 * current item supplies the key both at loading and at saving, so the selection must not change
 * while the dialog is open.
 */
#include "masterdata/category/CategoryEditor.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/Session.h"
#include "core/Write.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "masterdata/category/CategoryTree.h"
#include "ui/BoxesInView.h"
#include "ui/MessageService.h"
#include "ui/TextBoxBehaviour.h"
#include "ui/Twips.h"
#include "ui/FixedDialog.h"

namespace masterdata {

namespace {

QRect twipsRect(int left, int top, int width, int height) {
    return QRect(ui::px(left), ui::px(top), ui::px(width), ui::px(height));
}

}  // namespace

CategoryEditor::CategoryEditor(const CategoryKind& kind, const QString& editbz, CategoryTree* tree,
                               QWidget* parent)
    : QDialog(parent), m_k(kind), m_store(kind, session::OpenYearFlag == 0), m_editbz(editbz), m_tree(tree) {
    // The name and caption come first, then build() before load(), which writes into the boxes
    // build() creates.
    setObjectName(m_k.editorForm);
    setWindowTitle(m_k.editorDesignCaption);
    ui::fixedDialog(this);
    build();
    load();
}

void CategoryEditor::build() {
    setFixedSize(ui::px(5460), ui::px(1845));
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(twipsRect(90, 30, 3795, 1635));

    // Ties each member pointer to its control name, label and top position, so one loop can create
    // the three rows and fill the members through the stored addresses.
    struct BoxDef {
        QLineEdit** box;
        const char* name;
        QString label;
        int top;
    };
    const BoxDef boxes[] = {
        {&m_parent, "txtflbmc", QStringLiteral("父类别名称："), 270},
        {&m_name, "txtlbmc", QStringLiteral("类别名称："), 720},
        {&m_prefix, "txtbhqz", QStringLiteral("编号前缀："), 1170},
    };
    for (const BoxDef& b : boxes) {
        auto* label = new QLabel(b.label, frame);
        label->setGeometry(twipsRect(60, b.top, 1260, 300));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* box = new QLineEdit(frame);
        box->setObjectName(QString::fromLatin1(b.name));
        box->setGeometry(twipsRect(1350, b.top, 2145, 300));
        ui::setMaxChars(box, 50);
        label->setBuddy(box);
        *b.box = box;
    }
    // The parent's name is for display and is not passed to the store. Being disabled, the box
    // paints from the palette's Disabled group, so the tooltip colour has to be set there too.
    m_parent->setEnabled(false);
    QPalette info = m_parent->palette();
    info.setColor(QPalette::Base, palette().color(QPalette::ToolTipBase));
    info.setColor(QPalette::Disabled, QPalette::Base, palette().color(QPalette::ToolTipBase));
    m_parent->setPalette(info);

    m_ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    m_ok->setObjectName(QStringLiteral("cmdqd"));
    m_ok->setGeometry(twipsRect(4050, 240, 1185, 420));
    m_exit = new QPushButton(QStringLiteral("退出(&X)"), this);
    m_exit->setObjectName(QStringLiteral("cmdtc"));
    m_exit->setGeometry(twipsRect(4050, 870, 1185, 420));
    connect(m_ok, &QPushButton::clicked, this, &CategoryEditor::ok);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(m_name, m_prefix);
    setTabOrder(m_prefix, m_ok);
    setTabOrder(m_ok, m_exit);
    m_name->installEventFilter(this);
    m_prefix->installEventFilter(this);
    // Connected before load() runs, so filling in the name there proposes a prefix as well.
    connect(m_name, &QLineEdit::textChanged, this, &CategoryEditor::proposePrefix);

    // Cyan focus with the text selected, Enter to the next control; neither button is the
    // default or the cancel button.
    ui::TextBoxOptions keys;
    keys.escapeCloses = false;
    ui::installTextBoxBehaviour(this, keys);
}

// Add mode shows the selected node as the parent and leaves the other boxes empty. Edit mode shows
// the node's own parent, if it has one, with its name and stored prefix. A read-only store
// disables the OK button but still lets the data be viewed.
void CategoryEditor::load() {
    if (m_store.readOnly()) m_ok->setEnabled(false);
    QTreeWidgetItem* selected = m_tree ? m_tree->currentItem() : nullptr;
    if (m_editbz == QLatin1String("Add")) {
        if (selected) m_parent->setText(selected->text(0));
    } else if (m_editbz == QLatin1String("Edit") && selected) {
        if (QTreeWidgetItem* up = selected->parent()) m_parent->setText(up->text(0));
        m_name->setText(selected->text(0));
        m_name->selectAll();
        try {
            db::Connection c = db::Connection::open(session::yearDbPath());
            // Must follow the setText of the name, whose textChanged signal puts a proposed prefix
            // in the box; the stored one then replaces it. If none is found or the database fails,
            // the proposal stays.
            if (const auto stored = m_store.storedPrefix(c, CategoryTree::keyOf(selected))) m_prefix->setText(*stored);
        } catch (const db::DbError&) {
        }
    }
    ui::showStartOfTexts(this);
    m_name->setFocus();
}

// Runs on every change of the name and replaces the prefix, even one typed by hand, so a prefix of
// the user's own has to be entered after the name. A database error leaves the box as it was.
void CategoryEditor::proposePrefix() {
    try {
        db::Connection c = db::Connection::open(session::yearDbPath());
        m_prefix->setText(m_store.proposePrefix(c, m_name->text()));
    } catch (const db::DbError&) {
    }
}

// Maps the control name carried by a store outcome to its box. Any other name, an empty one
// included, leaves the focus where it is.
void CategoryEditor::focusBox(const QString& name, bool selectAll) {
    QLineEdit* box = name == QLatin1String("txtbhqz") ? m_prefix : name == QLatin1String("txtlbmc") ? m_name : nullptr;
    if (!box) return;
    box->setFocus();
    if (selectAll) box->selectAll();
}

void CategoryEditor::ok() {
    // ok() is public and can be called without a click, so the disabled state has to be tested
    // here too.
    if (!m_ok->isEnabled()) return;
    // Checked before the database is opened; a refusal shows its message and puts the cursor in
    // the box concerned.
    const core::OutcomeOf<CategoryWritten> required = CategoryStore::checkRequired(m_name->text(), m_prefix->text());
    if (!required.ok()) {
        ui::info(this, required.message);
        focusBox(required.focus, false);
        return;
    }
    const bool adding = m_editbz == QLatin1String("Add");
    if (!adding && m_editbz != QLatin1String("Edit")) return;
    QTreeWidgetItem* selected = m_tree ? m_tree->currentItem() : nullptr;
    const QString key = CategoryTree::keyOf(selected);
    const QString name = m_name->text();
    const QString prefix = m_prefix->text();
    // The lambda's outcome becomes the result of the whole write, so refusals and success are both
    // handled below, outside the transaction.
    const core::OutcomeOf<CategoryWritten> out =
        core::writeInTransaction<core::OutcomeOf<CategoryWritten>>(session::yearDbPath(), [&](db::Transaction& tx) {
            return adding ? m_store.add(tx, key, name, prefix) : m_store.edit(tx, key, name, prefix);
        });
    if (out.ok()) {
        // The row is written first; only then does the tree show it.
        if (adding) m_tree->addCategoryNode(key, out.key, out.name);
        else if (selected) selected->setText(0, out.name);
        accept();
        return;
    }
    // A read-only refusal is silent and leaves the dialog open.
    if (out.status == core::Status::ReadOnly) return;
    // Too many categories cannot be cured by editing the text, so the dialog closes after the
    // message. Other refusals keep it open for another try.
    if (out.tooMany) {
        ui::info(this, out.message);
        reject();
        return;
    }
    if (!out.message.isEmpty()) ui::info(this, out.message);
    focusBox(out.focus, out.selectName);
}

// With two editable boxes, Up and Down do the same thing: each moves to the other box. Returning
// true keeps the key from the line edit.
bool CategoryEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == m_name || watched == m_prefix)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            (watched == m_name ? m_prefix : m_name)->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace masterdata
