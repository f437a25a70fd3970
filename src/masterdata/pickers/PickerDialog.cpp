/*
 * Builds a selection dialog from its description and runs it modally. The dialog itself handles
 * the window: size, tabs, keys, centring and activation, while its pages query, fill and choose. A
 * page's chosen signal accepts the dialog and its exit signal rejects it. The chosen record
 * travels through session variables, which the registered picker functions read after the dialog
 * has closed.
 */
#include "masterdata/pickers/PickerDialog.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTabWidget>

#include "core/Pickers.h"
#include "core/Session.h"
#include "core/SessionYear.h"
#include "masterdata/DepartmentPicker.h"
#include "masterdata/SimpleEditor.h"
#include "masterdata/pickers/PickerPage.h"
#include "masterdata/pickers/PickerQuery.h"
#include "ui/MessageService.h"
#include "ui/TextBoxBehaviour.h"
#include "ui/Twips.h"
#include "ui/FixedDialog.h"

namespace masterdata {

using ui::px;

// The description is kept by reference and must outlive the dialog. It needs at least one page.
PickerDialog::PickerDialog(const PickerSpec& spec, QWidget* parent, const core::PickerOptions& options)
    : QDialog(parent), m_spec(spec) {
    // The first page's opening rows are stepped while the dialog builds itself.
    const ListQuery first = pickerOpeningQuery(spec.pages.at(0));
    std::unique_ptr<db::StartedQuery> opening = session::beginOnYearDb(first.sql, first.params);
    setObjectName(spec.formName);
    setWindowTitle(spec.caption);
    ui::fixedDialog(this);
    const QSize size(px(spec.clientTwips.width()), px(spec.clientTwips.height()));
    setFixedSize(size);

    if (spec.pages.size() > 1) {
        m_tabs = new QTabWidget(this);
        m_tabs->setObjectName(spec.tabName);
        m_tabs->setGeometry(QRect(QPoint(0, 0), size));
        for (int i = 0; i < spec.pages.size(); ++i) {
            auto* p = new PickerPage(spec.pages[i], m_tabs, options.readOnly);
            // A tab without a caption in the description gets an empty one, since value() accepts
            // an index past the end.
            m_tabs->addTab(p, spec.tabCaptions.value(i));
            m_pages << p;
        }
        m_tabs->setCurrentIndex(0);
    } else {
        // With a single page m_tabs stays null, which is how currentPage tells the two layouts
        // apart.
        auto* p = new PickerPage(spec.pages.at(0), this, options.readOnly);
        p->setGeometry(QRect(QPoint(0, 0), size));
        m_pages << p;
    }
    for (PickerPage* p : m_pages) {
        connect(p, &PickerPage::chosen, this, &QDialog::accept);
        connect(p, &PickerPage::exitClicked, this, &QDialog::reject);
    }

    // Focused keyword boxes turn cyan with their text selected; Enter there runs the query
    // (each page set its own Enter); Enter does not move between fields and Esc does not close.
    ui::TextBoxOptions keys;
    keys.enterToTab = false;
    keys.enterInLists = false;
    keys.escapeCloses = false;
    ui::installTextBoxBehaviour(this, keys);

    // The query begun above belongs to the first page alone; later pages get null and run their
    // own opening query when they fill.
    for (PickerPage* p : m_pages) p->open(p == m_pages.first() ? std::move(opening) : nullptr);
}

// value() gives null for an index outside the list, so callers must test the result.
PickerPage* PickerDialog::currentPage() const {
    return m_tabs ? m_pages.value(m_tabs->currentIndex()) : m_pages.value(0);
}

void PickerDialog::activate() {
    if (PickerPage* p = currentPage()) p->activated();
}

// The base class handles the event first. Activation comes again whenever the user returns to the
// window, for instance after a message box; the page then only takes the focus back, as its first
// fill is done.
bool PickerDialog::event(QEvent* e) {
    const bool done = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate) activate();
    return done;
}

void PickerDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (m_centred) return;
    // Centring happens at the first show only, so a dialog moved by the user and shown again stays
    // where it was put.
    m_centred = true;
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), s->availableGeometry()));
}

// The dialog lives on the stack and is gone on return; what remains of a choice is in the session
// variables.
bool showPicker(const QString& formName, QWidget* parent, const core::PickerOptions& options) {
    const PickerSpec* spec = pickerSpec(formName);
    if (!spec) return false;
    PickerDialog d(*spec, parent, options);
    return ui::execDialog(d) == QDialog::Accepted;
}

void registerPickers() {
    for (const PickerSpec& s : pickerSpecs()) {
        // Name and result kind are copied into the function below, so it does not depend on the
        // loop variable when it runs later.
        const PickerResultKind result = s.pages.value(0).result;
        core::registerPicker(s.formName, [name = s.formName, result](QWidget* parent,
                                                                     const core::PickerOptions& options) {
            // A choice is a non-empty name result.
            showPicker(name, parent, options);
            // Each kind is judged by its own session variable; the return value of showPicker is
            // not used here.
            switch (result) {
            case PickerResultKind::Partner: return !session::XzDwmc.isEmpty();
            case PickerResultKind::Goods: return !session::XzSpmc.isEmpty();
            case PickerResultKind::Department: return !session::XzBmmc.isEmpty();
            }
            return false;
        });
    }
    // The employee editor's ">" button shows the department picker.
    setDepartmentPicker([](QWidget* parent) { showDepartmentPicker(parent); });
}

}  // namespace masterdata
