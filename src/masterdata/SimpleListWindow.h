#pragma once
#include <QWidget>

#include "masterdata/MasterStore.h"
#include "masterdata/SearchQuery.h"
#include "masterdata/SimpleList.h"

class QLabel;
class QPushButton;

namespace ui {
class Grid;
}

namespace masterdata {

// The list window of one simple master table (frmjbxx_ckgl, frmjbxx_yggl, frmjbxx_bmgl,
// frmjbxx_qtgl_spdw): every record in the grid VSFlexGrid1 laid out by its stored column
// layout; add, modify, delete, find, refresh, export, print and grid settings.
class SimpleListWindow : public QWidget {
    Q_OBJECT
public:
    explicit SimpleListWindow(const SimpleListConfig& config, QWidget* parent = nullptr);

    const SimpleListConfig& config() const { return m_c; }
    ui::Grid* grid() const { return m_grid; }
    // Position of the column keyed "id" (IdColIndex); -1 when the layout has none.
    int idColIndex() const { return m_idCol; }

    // The public fill procedure (ListSqlFill: zcx_ckwgfz, zcx_ygwgfz, ...): replaces the rows
    // by the records of the query.
    void fill(const ListQuery& query);
    void fillAll();

    // The button actions.
    void addRecords();
    void modifyRecord();
    void deleteRecord();
    void find();
    void gridSettings();
    void exportGrid();
    void printGrid();
    void closeWindow();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* button(const QString& name, const QString& caption, int widthTwips);
    void findIdColumn();
    std::optional<qint64> currentId() const;
    void appendRecord(const Record& r);
    void patchCurrentRow(const Record& r);
    void layoutControls();

    const SimpleListConfig& m_c;
    MasterStore m_store;
    ui::Grid* m_grid = nullptr;
    QLabel* m_path = nullptr;
    int m_idCol = -1;
};

// Registers the menu commands of the four lists (jbxx_ckgl, jbxx_yggl, jbxx_bmgl,
// jbxx_qtgl_spdwgl): each opens its list as a child of the main window.
void registerSimpleListCommands();

// Opens (or brings to the front) the list window of a kind in the main window.
QWidget* openSimpleList(SimpleKind kind, QWidget* mainWindow);

}  // namespace masterdata
