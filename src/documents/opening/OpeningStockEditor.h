#pragma once
#include <QDialog>
#include <QVector>

#include "documents/engine/SqlQuery.h"
#include "documents/opening/OpeningStockService.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace ui {
class Grid;
}

namespace documents::opening {

// The opening stock editor frmjbxx_qcxx_qckc_edit: one goods item (typed into the name box with
// its drop-down of matching goods, or picked), its warehouse (the last item "新增仓库..." adds
// one), the opening quantity and unit price and the amount they give. The mode ("Add" or
// "Edit") and the row id are given at construction, where the editor loads; the list then sets
// the caption and shows it. Each save posts the entry (OpeningStockService) and hands the saved
// row to the list through rowAdded or rowChanged.
class OpeningStockEditor : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Editbz READ editbz CONSTANT)
    Q_PROPERTY(qlonglong qckcid READ qckcid)
public:
    OpeningStockEditor(const QString& editbz, qint64 qckcid = 0, QWidget* parent = nullptr);

    const QString& editbz() const { return m_editbz; }
    qint64 qckcid() const { return m_qckcid; }
    // The ids kept with the goods name box and the warehouse box.
    const QString& goodsId() const { return m_spid; }
    const QString& warehouseId() const { return m_ckid; }
    ui::Grid* dropDown() const { return m_dropDown; }

    // The drop-down filled from a goods query (zcx_Vs1wgfz).
    void zcx_Vs1wgfz(const SqlQuery& query);
    // The save of the OK button.
    void save();

signals:
    void rowAdded(const documents::opening::Row& row);
    void rowChanged(const documents::opening::Row& row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void build();
    void load();
    void setupDropDown();
    void fillWarehouses();
    void warehouseChosen(int index);
    void nameChanged(const QString& text);
    void takeRow(int row);
    void pickGoods();
    void calcLineAmount();
    void showDropDown();
    void hideDropDown();
    void setNameHeld(const QString& name);
    void clearForNext();
    Row savedRow(const OpeningStockEntry& e) const;

    QString m_editbz;
    qint64 m_qckcid = 0;
    QString m_spid;
    QString m_ckid;
    QVector<qint64> m_ckIds;
    bool m_hold = false;

    QGroupBox* m_frame = nullptr;
    QLineEdit* m_name = nullptr;
    QPushButton* m_pick = nullptr;
    QLineEdit* m_spec = nullptr;
    QComboBox* m_warehouse = nullptr;
    QLineEdit* m_unit = nullptr;
    QLineEdit* m_qty = nullptr;
    QLineEdit* m_price = nullptr;
    QLineEdit* m_amount = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_exit = nullptr;
    ui::Grid* m_dropDown = nullptr;
};

}  // namespace documents::opening
