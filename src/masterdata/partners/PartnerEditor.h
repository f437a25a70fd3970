#pragma once
#include <QDialog>
#include <QMap>
#include <optional>

#include "masterdata/EditMode.h"
#include "masterdata/MasterStore.h"
#include "masterdata/partners/PartnerKind.h"
#include "masterdata/partners/PartnerStore.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace masterdata {

// What the partner editor may do to the list that opened it.
class PartnerListSink {
public:
    virtual ~PartnerListSink() = default;
    // The key of the category node selected in the list's tree.
    virtual QString selectedCategoryKey() const = 0;
    // A saved new partner as the list's new last row, which becomes its current row; the list
    // numbers its rows when the editor has closed.
    virtual void appendPartner(const Record& row) = 0;
    // A saved change written into the list's current row.
    virtual void patchCurrentPartner(const Record& row) = 0;
};

// What the opener hands the editor: the category a new partner takes (the node selected in the
// opener's tree) and the list to keep in step (none in "NewAdd").
struct PartnerEditorContext {
    QString categoryKey;
    QString categoryText;
    PartnerListSink* list = nullptr;
};

// The partner editor, one window for both kinds (frmjbxx_gysgl_editgys, frmjbxx_khgl_editkh):
// code and name above two pages, "基本信息" (category with its ">" button, initials, phone, fax,
// address, delivery address, contact, mobile, remark) and "其它信息" (postcode, tax number, web
// site, e-mail, bank, account, two extra attributes). The mode (Editbz "Add", "Edit",
// "NewAdd"; any other text loads nothing) and, for "Edit", the partner id (dwid) are given at
// construction, where it loads; the opener then sets the caption and shows it. The labels take
// the captions of the list's column layout; on a closed year's session OK is disabled.
class PartnerEditor : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Editbz READ editbz CONSTANT)
    Q_PROPERTY(qlonglong dwid READ dwid CONSTANT)
public:
    PartnerEditor(const PartnerKind& kind, const QString& editbz, qint64 dwid,
                  const PartnerEditorContext& context, QWidget* parent = nullptr);

    const PartnerKind& kind() const { return m_p; }
    const QString& editbz() const { return m_editbz; }
    std::optional<EditMode> mode() const { return m_mode; }
    qlonglong dwid() const { return m_dwid; }
    // The category key held by txtlb (its tag).
    const QString& categoryKey() const { return m_categoryKey; }

    QLineEdit* box(const QString& name) const;
    QLabel* label(const QString& name) const;
    QTabWidget* pages() const { return m_pages; }
    QPushButton* okButton() const { return m_ok; }

    // The Click of 确 定(&O): checks, stores and keeps the list in step.
    void save();
    // The Click of ">": the category picker, then the code proposed for the chosen category.
    void pickCategory();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab and Enter follow the kind's tab order across both pages.
    bool focusNextPrevChild(bool next) override;

private:
    void build();
    void load();
    void fillFromRecord(const Record& r);
    void proposeCode();
    void clearForNext();
    PartnerForm form() const;
    bool arrowMove(QLineEdit* box, int key);
    QWidget* control(const QString& name) const;
    void focusOn(QWidget* w);

    const PartnerKind& m_p;
    QString m_editbz;
    std::optional<EditMode> m_mode;
    qint64 m_dwid = 0;
    PartnerEditorContext m_context;
    QString m_categoryKey;
    bool m_readOnly = false;

    QMap<QString, QLineEdit*> m_boxes;
    QMap<QString, QLabel*> m_labels;
    QTabWidget* m_pages = nullptr;
    QPushButton* m_pick = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_exit = nullptr;
};

// The editor of a kind in "NewAdd", shown modally over `opener` (a picker) with the add
// caption: the new partner's category is the node selected in the opener's category tree
// TreeView1 (none: no category, no code). Returns when the editor has closed.
void showPartnerEditorNewAdd(const PartnerKind& kind, QWidget* opener);

}  // namespace masterdata
