#pragma once
#include <QRect>
#include <QWidget>

#include "reports/stock/StockDetail.h"
#include "ui/WaitPanel.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
class QTreeWidgetItem;

namespace masterdata {
class CategoryTree;
}

namespace reports::stock {

// Places of the stock detail window in twips for its outer size W x H; places inside a frame
// are relative to the frame.
struct StockDetailLayout {
    QRect frame1, tree, frame2, grid, image1, image2, gridSettings, merge, path;
};
StockDetailLayout stockDetailLayout(int W, int H, bool treeShown);

// The stock detail window frmbbcx_kcmx ("库存明细"): the goods category tree, the stock alarm
// and warehouse combos, "合并类别" and "表格设置(&G)" over the goods grid laid out from the goods
// list's layout. The grid is filled at the first activation behind "数据载入中，请稍后...".
class StockDetailWindow : public QWidget {
    Q_OBJECT
public:
    explicit StockDetailWindow(QWidget* parent = nullptr);

    ui::Grid* grid() const { return m_grid; }
    masterdata::CategoryTree* tree() const { return m_tree; }
    const StockDetailBrowser& browser() const { return m_browser; }

    // The public fills: the goods fill and the per-warehouse fill of a complete statement.
    void zcx_spxxbsql_wgfz(const DetailStatement& st);
    void zcx_kcmxsql_wgfz(const DetailStatement& st);
    // The tree fill.
    void splb_Treefz();

    // The first activation fills the grid with all goods; later ones do nothing.
    void activate();
    bool activated() const { return m_activated; }

    // The window's handlers, as the user's clicks run them.
    void nodeClick(QTreeWidgetItem* node);
    void chooseAlarm(int index);
    void chooseWarehouse(int index);
    void setMerged(bool merged);
    void gridSettings();
    void setTreeShown(bool shown);
    bool treeShown() const;

    QFrame* waitFrame() const { return m_wait; }
    QTimer* waitTimer() const { return m_wait->timer(); }
    void waitTick() { m_wait->tick(); }
    // Whether the waiting frame was shown during the last fill.
    bool waitShownDuringFill() const { return m_waitSeen; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void run(const DetailStatement& st);
    void layoutControls();
    void selectAllItems();

    StockDetailBrowser m_browser;
    ui::Grid* m_grid = nullptr;
    masterdata::CategoryTree* m_tree = nullptr;
    QGroupBox* m_frame1 = nullptr;
    QGroupBox* m_frame2 = nullptr;
    QComboBox* m_alarm = nullptr;
    QComboBox* m_warehouse = nullptr;
    QCheckBox* m_merge = nullptr;
    QPushButton* m_gridSettings = nullptr;
    QLabel* m_path = nullptr;
    QWidget* m_image1 = nullptr;
    QWidget* m_image2 = nullptr;
    ui::WaitPanel* m_wait = nullptr;
    bool m_activated = false;
    bool m_waitSeen = false;
};

// Opens (or brings to the front) the stock detail window in the main window.
QWidget* openStockDetail(QWidget* mainWindow);

}  // namespace reports::stock
