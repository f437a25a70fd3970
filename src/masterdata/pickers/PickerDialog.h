#pragma once
#include <QDialog>
#include <QVector>

#include "core/Pickers.h"
#include "masterdata/pickers/PickerSpec.h"

class QTabWidget;

namespace masterdata {

class PickerPage;

// A selection dialog from its description: a fixed dialog centred on the screen holding one
// page, or several on a tab control (frmxz_wldw). Every opening starts afresh; a choice on
// any page writes the picker results and closes the dialog accepted, the exit buttons and the
// close box close it without writing anything.
class PickerDialog : public QDialog {
    Q_OBJECT
public:
    // `options.readOnly`: no page offers its add button.
    explicit PickerDialog(const PickerSpec& spec, QWidget* parent = nullptr, const core::PickerOptions& options = {});

    const PickerSpec& spec() const { return m_spec; }
    int pageCount() const { return m_pages.size(); }
    PickerPage* page(int i = 0) const { return m_pages.value(i); }
    PickerPage* currentPage() const;
    QTabWidget* tabs() const { return m_tabs; }

    // The dialog became active (also called by tests, where no window manager activates it).
    void activate();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    const PickerSpec& m_spec;
    QVector<PickerPage*> m_pages;
    QTabWidget* m_tabs = nullptr;
    bool m_centred = false;
};

// Shows the picker of a name modally; true when a record was chosen. False for a name
// without a description.
bool showPicker(const QString& formName, QWidget* parent, const core::PickerOptions& options = {});

// Registers every selection dialog under its name (core::runPicker) and the department picker
// of the employee editor.
void registerPickers();

}  // namespace masterdata
