#pragma once
#include <QWidget>
#include <memory>

#include "db/StartedQuery.h"

#include "masterdata/SearchQuery.h"
#include "masterdata/pickers/PickerSpec.h"
#include "print/GridSet.h"
#include "ui/WaitPanel.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidgetItem;

namespace ui {
class Grid;
}

namespace masterdata {

class CategoryTree;

// One page of a selection dialog, as its description says: the grid laid out from the stored
// layout and filled by column key, the condition combo and keyword box with the keyword query
// and the live filter on the pinyin initials, show all / refresh, the category tree with its
// node click, the add button and the choice. The page changes only its grid; a choice writes
// the picker results and sends chosen(), the exit button exitClicked().
class PickerPage : public QWidget {
    Q_OBJECT
public:
    // `readOnly`: the page offers no add button (its caller writes nothing).
    PickerPage(const PickerPageSpec& spec, QWidget* parent, bool readOnly = false);

    const PickerPageSpec& spec() const { return m_s; }
    ui::Grid* grid() const { return m_grid; }
    CategoryTree* tree() const { return m_tree; }
    QComboBox* conditions() const { return m_condition; }
    QLineEdit* keyword() const { return m_keyword; }
    QFrame* waitFrame() const { return m_wait; }
    QTimer* waitTimer() const { return m_wait ? m_wait->timer() : nullptr; }
    bool filled() const { return m_filled; }

    // The stored layout, the conditions, the tree and, unless the page fills at its first
    // activation, the grid. `opening`, where given, is the opening query begun for the page
    // (pickerOpeningQuery) while the dialog was built: its first fill reads it.
    void open(std::unique_ptr<db::StartedQuery> opening = {});
    // The window became active: the first activation fills the grid; the keyword box takes
    // the focus.
    void activated();

    // The grid from a complete query (zcx_wgfz, zcx_spxxbsql_wgfz); behind the waiting text
    // where the page has one.
    void fill(const ListQuery& query, db::StartedQuery* started = nullptr);
    void keywordQuery();   // 查询 / Enter in the keyword box
    void liveFilter();     // every change of the keyword text
    void showAll();        // 显示全部 / 刷 新
    void nodeClick(QTreeWidgetItem* node);
    void addRecord();      // 新增...
    void choose();         // 选择 / double click on the grid
    void waitTick();       // one tick of the waiting text's timer

    // The key and text of the selected node (the root when none is selected).
    QString selectedNodeKey() const;
    QString selectedNodeText() const;

signals:
    void chosen();
    void exitClicked();

private:
    QPushButton* button(const PickerControl& c, QWidget* parent);
    bool addAllowed();
    void refillAfterAdd();

    const PickerPageSpec& m_s;
    ui::Grid* m_grid = nullptr;
    CategoryTree* m_tree = nullptr;
    QComboBox* m_condition = nullptr;
    QLineEdit* m_keyword = nullptr;
    QPushButton* m_add = nullptr;
    ui::WaitPanel* m_wait = nullptr;
    print::GridSetRows m_layout;
    bool m_filled = false;
    std::unique_ptr<db::StartedQuery> m_opening;  // kept for the first activation
};

}  // namespace masterdata
