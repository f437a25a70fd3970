#pragma once
#include <QMap>
#include <QWidget>
#include <functional>
#include <optional>

#include "documents/opening/OpeningStockService.h"
#include "masterdata/SearchQuery.h"

class QLabel;
class QPushButton;

namespace ui {
class Grid;
}

namespace documents::opening {

// What distinguishes the two opening-balance lists.
struct OpeningListDef {
    QString formName;
    QString caption;
    QString pathCaption;
    int gridColumns = 0;
    QString listSql;
    int gridTopTwips = 900;
    int gridHeightMarginTwips = 2200;  // grid height = window height - this
    int pathTopTwips = 440;
    // The text of a grid cell for a column key from a row's fields; nullopt leaves the cell.
    std::function<std::optional<QString>(const QString& key, const std::function<QVariant(const QString&)>& field)>
        cellText;
};

// An opening-balance list (frmjbxx_qcxx_qckc, frmjbxx_qcxx_qcjrjc): the grid VSFlexGrid1 laid
// out by its stored layout and filled by column key, the buttons 新增期初, 修改期初, 删除期初,
// 导出, 打印 and 退出, and the path label. Add, modify and delete are disabled when the list
// loads in a started year (QybzFlag 1) or in a closed year's archive, which is never written
// (it must stay as it was closed).
class OpeningListWindow : public QWidget {
    Q_OBJECT
public:
    ui::Grid* grid() const { return m_grid; }
    QPushButton* button(const QString& name) const { return m_buttons.value(name); }
    bool locked() const { return m_locked; }
    int idColIndex() const { return m_idCol; }

    // Replaces the rows by the records of the complete query (ListSqlFill).
    void fill(const masterdata::ListQuery& query);
    void fillAll();

    void addRecords();
    void modifyRecord();
    void deleteRecord();
    void exportGrid();
    void printGrid();
    void closeWindow();

protected:
    OpeningListWindow(const OpeningListDef& def, QWidget* parent);

    virtual void openAddEditor() = 0;
    virtual void openEditEditor(qint64 id) = 0;
    // The delete of the record `id`, after the list found a data row; true when it was deleted.
    virtual bool removeRecord(qint64 id) = 0;
    // After the add editor closed.
    virtual void afterAdd() = 0;

    // The record id of the current row; nullopt without a data row, id column or whole number.
    std::optional<qint64> currentId() const;
    // The fields of a saved row written into grid row `row` by the list's keys.
    void writeRow(int row, const Row& r);
    const OpeningListDef& def() const { return m_def; }

    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* addButton(const QString& name, const QString& caption);
    void layoutControls();

    OpeningListDef m_def;
    ui::Grid* m_grid = nullptr;
    QLabel* m_path = nullptr;
    QMap<QString, QPushButton*> m_buttons;
    int m_idCol = -1;
    bool m_locked = false;
};

}  // namespace documents::opening
