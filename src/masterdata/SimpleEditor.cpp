#include "masterdata/SimpleEditor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Session.h"
#include "db/Pinyin.h"
#include "ui/MessageService.h"
#include "ui/TextBoxBehaviour.h"


namespace masterdata {

namespace {
std::function<void(QWidget*)> g_departmentPicker;
constexpr int kTwips = 15;
}  // namespace

void setDepartmentPicker(std::function<void(QWidget*)> picker) {
    g_departmentPicker = std::move(picker);
}

QString pinyinInitials(const QString& name) { return db::GetPysz(name); }

SimpleEditor::SimpleEditor(const SimpleListConfig& config, const QString& editbz, qint64 id,
                           QWidget* parent)
    : QDialog(parent), m_c(config), m_store(config), m_editbz(editbz), m_id(id) {
    setObjectName(m_c.editorFormName);
    setWindowTitle(m_c.editorDesignCaption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    build();
    load();
}

void SimpleEditor::build() {
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(8);
    const QString starStyle = QStringLiteral("color: palette(highlight);");

    for (const FieldDef& f : m_c.fields) {
        auto* lbl = new QLabel(f.designCaption, frame);
        lbl->setObjectName(f.label());
        lbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* box = new QLineEdit(frame);
        box->setObjectName(f.textBox());
        box->setMaxLength(f.maxLength);
        box->installEventFilter(this);
        if (f.pickerOnly) box->setEnabled(false);
        m_boxes.insert(f.column, box);
        m_labels.insert(f.column, lbl);

        // Each row: label, box, mark (left half, columns 0-2) and the same on the right (3-5).
        const int col = f.side * 3;
        grid->addWidget(lbl, f.row, col);
        if (f.wholeRow && m_c.fields.size() > 1) {
            grid->addWidget(box, f.row, col + 1, 1, 5);
        } else if (f.pickerOnly) {
            auto* h = new QHBoxLayout;
            h->setSpacing(0);
            h->addWidget(box);
            m_picker = new QPushButton(QStringLiteral(">"), frame);
            m_picker->setObjectName(QStringLiteral("cmdxz"));
            m_picker->setAutoDefault(false);
            m_picker->setFixedWidth(22);
            connect(m_picker, &QPushButton::clicked, this, &SimpleEditor::pickDepartment);
            h->addWidget(m_picker);
            grid->addLayout(h, f.row, col + 1, 1, 2);
        } else {
            grid->addWidget(box, f.row, col + 1);
        }
        if (f.required) {
            auto* star = new QLabel(QStringLiteral("*"), frame);
            star->setStyleSheet(starStyle);
            grid->addWidget(star, f.row, col + 2);
        }
    }
    if (m_c.fields.size() > 1) {
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(4, 1);
    }

    m_ok = new QPushButton(m_c.okCaption, this);
    m_ok->setObjectName(QStringLiteral("cmdqd"));
    m_exit = new QPushButton(m_c.exitCaption, this);
    m_exit->setObjectName(QStringLiteral("cmdtc"));
    for (QPushButton* b : {m_ok, m_exit}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setFixedSize(1155 / kTwips, 420 / kTwips);
    }
    connect(m_ok, &QPushButton::clicked, this, &SimpleEditor::save);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_exit);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 6);
    v->addWidget(frame);
    v->addLayout(buttons);
    setFixedSize(m_c.clientWidthTwips / kTwips, m_c.clientHeightTwips / kTwips);

    // Tab order from the configuration; the disabled department box is never in it.
    QWidget* prev = nullptr;
    for (const QString& name : m_c.tabOrder) {
        QWidget* w = findChild<QWidget*>(name);
        if (!w) continue;
        if (prev) setTabOrder(prev, w);
        prev = w;
    }

    // Cyan focus with the text selected, Enter as Tab (also on a focused button: it presses it),
    // Esc does not close; the arrow keys follow the form's own map (eventFilter).
    ui::TextBoxOptions keys;
    keys.arrowKeys = false;
    keys.escapeCloses = false;
    keys.enterClicksButton = true;
    ui::installTextBoxBehaviour(this, keys);

    if (QLineEdit* name = m_boxes.value(m_c.nameColumn); name && !m_c.pinyinColumn.isEmpty()) {
        connect(name, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (QLineEdit* py = m_boxes.value(m_c.pinyinColumn)) py->setText(pinyinInitials(text));
        });
    }
}

void SimpleEditor::load() {
    if (MasterStore::readOnlySession()) m_ok->setEnabled(false);
    const auto captions = m_store.layoutCaptions();
    for (auto it = captions.begin(); it != captions.end(); ++it)
        if (QLabel* l = m_labels.value(it.key())) l->setText(it.value());

    if (m_editbz == QLatin1String("Add") || m_editbz == QLatin1String("NewAdd")) {
        if (m_c.hasCode()) m_boxes.value(m_c.codeColumn)->setText(m_store.proposeCode());
    } else if (m_editbz == QLatin1String("Edit")) {
        std::optional<Record> r = m_store.read(m_id);
        if (!r) ui::info(this, m_c.msgGoneOnOpen);
        else fill(*r);
    }
    if (QWidget* w = findChild<QWidget*>(m_c.firstFocus)) w->setFocus();
}

void SimpleEditor::fill(const Record& r) {
    for (const FieldDef& f : m_c.fields) {
        if (f.column == m_c.pinyinColumn) continue;
        const QVariant v = r.value(f.column);
        if (!v.isNull()) m_boxes.value(f.column)->setText(v.toString());
    }
    if (!m_c.pinyinColumn.isEmpty()) {
        const QVariant py = r.value(m_c.pinyinColumn);
        if (!py.isNull()) m_boxes.value(m_c.pinyinColumn)->setText(py.toString());
    }
}

Record SimpleEditor::values() const {
    Record r;
    for (auto it = m_boxes.begin(); it != m_boxes.end(); ++it) r.insert(it.key(), it.value()->text());
    return r;
}

void SimpleEditor::focusColumn(const QString& column) {
    if (QLineEdit* b = m_boxes.value(column)) b->setFocus();
}

void SimpleEditor::clearForNext() {
    for (const FieldDef& f : m_c.fields)
        if (!m_c.keepFieldOnAddAnother(f.column)) m_boxes.value(f.column)->clear();
    if (m_c.hasCode()) m_boxes.value(m_c.codeColumn)->setText(m_store.proposeCode());
    focusColumn(m_c.nameColumn);
}

void SimpleEditor::save() {
    const bool adding = m_editbz == QLatin1String("Add") || m_editbz == QLatin1String("NewAdd");
    const bool editing = m_editbz == QLatin1String("Edit");
    SaveResult r = !adding && !editing ? m_store.checkRequired(values())
                   : adding            ? m_store.add(values())
                                       : m_store.update(m_id, values());
    if (!adding && !editing && r.ok()) return;
    if (!r.ok()) {
        if (!r.message.isEmpty()) ui::info(this, r.message);
        if (!r.focus.isEmpty()) focusColumn(r.focus);
        return;
    }
    if (adding) {
        if (m_editbz == QLatin1String("Add")) emit recordAdded(r.stored);
        if (ui::askYesNo(this, kAddedAskAnother)) clearForNext();
        else accept();
    } else {
        emit recordUpdated(r.stored);
        ui::info(this, kModified);
        accept();
    }
}

void SimpleEditor::pickDepartment() {
    if (!g_departmentPicker) return;
    session::XzBmmc.clear();
    g_departmentPicker(this);
    const QString name = session::XzBmmc.trimmed();
    const FieldDef* dept = nullptr;
    for (const FieldDef& f : m_c.fields)
        if (f.pickerOnly) dept = &f;
    if (dept && !name.isEmpty()) m_boxes.value(dept->column)->setText(session::XzBmmc);
}

bool SimpleEditor::arrowMove(QLineEdit* box, int key) {
    const ArrowMoves* moves = nullptr;
    for (const auto& a : m_c.arrows)
        if (a.box == box->objectName()) moves = &a;
    if (!moves) return false;
    QString target;
    const int trimmedLen = box->text().trimmed().size();
    const int pos = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    switch (key) {
    case Qt::Key_Up: target = moves->up; break;
    case Qt::Key_Down: target = moves->down; break;
    case Qt::Key_Left:
        if (!box->hasSelectedText() && box->cursorPosition() == 0) target = moves->left;
        break;
    case Qt::Key_Right:
        if (pos == trimmedLen ||
            (box->hasSelectedText() && box->selectionStart() == 0 &&
             box->selectedText().size() == trimmedLen))
            target = moves->right;
        break;
    default: break;
    }
    if (target.isEmpty()) return false;
    QLineEdit* to = findChild<QLineEdit*>(target);
    if (!to) return false;
    to->setFocus(Qt::OtherFocusReason);
    return true;
}

bool SimpleEditor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        auto* ke = static_cast<QKeyEvent*>(event);
        if (box && ke->modifiers() == Qt::NoModifier &&
            (ke->key() == Qt::Key_Up || ke->key() == Qt::Key_Down || ke->key() == Qt::Key_Left ||
             ke->key() == Qt::Key_Right))
            return arrowMove(box, ke->key());
    }
    return QDialog::eventFilter(watched, event);
}

void showSimpleEditor(SimpleKind kind, const QString& editbz, qint64 id, QWidget* parent,
                      const QString& caption) {
    SimpleEditor editor(simpleList(kind), editbz, id, parent);
    if (!caption.isEmpty()) editor.setWindowTitle(caption);
    ui::execDialog(editor);
}

}  // namespace masterdata
