#pragma once
#include <QDialog>
#include <QMap>
#include <optional>

#include "masterdata/EditMode.h"
#include "masterdata/MasterStore.h"
#include "masterdata/goods/GoodsSaver.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class Grid;
}

namespace masterdata {

// What the goods editor may do to the goods list that opened it.
class GoodsListSink {
public:
    virtual ~GoodsListSink() = default;
    // The key of the category node selected in the list's tree.
    virtual QString selectedCategoryKey() const = 0;
    // A saved new item as the list's new last row, which becomes its current row.
    virtual void appendGoods(const Record& stored) = 0;
    // A saved change written into the list's current row, which stays current.
    virtual void patchCurrentGoods(const Record& stored) = 0;
};

// What the opener hands the editor: the category a new item takes (the node selected in the
// opener's tree) and the list to keep in step (none in "NewAdd").
struct GoodsEditorContext {
    QString categoryKey;
    QString categoryText;
    GoodsListSink* list = nullptr;
};

// The goods editor frmjbxx_spgl_editsp (design caption "商品编辑"): code and name above two
// pages, "基本信息" (category pick, unit combo with "添加新单位...", initials, model,
// barcode, brand, remark, four extra attributes) and "库存信息" (preset prices, stock alarm
// limits, the total quantity and the stock per warehouse). The mode (Editbz "Add", "Edit",
// "NewAdd"; any other text leaves the window empty) and the goods id are given at
// construction, where it loads; the opener then sets the caption and shows it. On a closed
// year's session OK is disabled.
class GoodsEditor : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Editbz READ editbz CONSTANT)
public:
    GoodsEditor(const QString& editbz, qint64 spid, const GoodsEditorContext& context,
                QWidget* parent = nullptr);

    const QString& editbz() const { return m_editbz; }
    std::optional<EditMode> mode() const { return m_mode; }
    // The goods id: the edited item's, or the last one added.
    qint64 spid() const { return m_spid; }
    // The category key held by txtlb (its tag).
    const QString& categoryKey() const { return m_categoryKey; }

    QLineEdit* box(const QString& name) const;
    QLabel* label(const QString& name) const;
    QComboBox* unitCombo() const { return m_unit; }
    QTabWidget* pages() const { return m_pages; }
    ui::Grid* stockGrid() const { return m_stock; }
    QPushButton* okButton() const { return m_ok; }

    // The Click of 确 定(&O): checks, stores and keeps the list in step.
    void save();
    // The Click of ">": the category picker, then a new code proposal.
    void pickCategory();
    // The unit combo's "添加新单位..." item: the unit editor, then the refilled list.
    void unitChosen(int index);
    // zcx_kcslwgfz: the stock per warehouse of the item.
    void fillStock();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void load();
    void fillFromRecord(const Record& r);
    void fillUnits();
    void proposeCode();
    void clearForNext();
    GoodsForm form() const;
    void showNumbers(const GoodsForm& f);
    bool arrowMove(QLineEdit* box, int key);
    void focusOn(const QString& name);
    void focusOnName();  // the first focus, with the basic page shown

    QString m_editbz;
    std::optional<EditMode> m_mode;
    qint64 m_spid = 0;
    GoodsEditorContext m_context;
    QString m_categoryKey;
    bool m_readOnly = false;

    QMap<QString, QLineEdit*> m_boxes;
    QMap<QString, QLabel*> m_labels;
    QComboBox* m_unit = nullptr;
    QTabWidget* m_pages = nullptr;
    ui::Grid* m_stock = nullptr;
    QPushButton* m_pick = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_exit = nullptr;
};

// The last item of the unit combo.
inline const QString kNewUnitItem = QStringLiteral("添加新单位...");
inline const QString kGoodsGoneOnOpen = QStringLiteral("该货品已被网络上其他用户删除！");

}  // namespace masterdata
