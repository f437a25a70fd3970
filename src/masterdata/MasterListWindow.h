#pragma once
#include <QMap>
#include <QWidget>

#include "masterdata/MasterKindDef.h"
#include "masterdata/MasterStore.h"
#include "masterdata/SearchQuery.h"

class QLabel;
class QPushButton;
class QSplitter;

namespace ui {
class Grid;
}

namespace masterdata {

// The core of a master list window, configured by its kind's description: the grid
// VSFlexGrid1 laid out by its stored column layout and filled by column key, the buttons and
// their layout, find, refresh, grid settings, export, print and the delete runner. A subclass
// opens the kind's editor; the lists of goods, suppliers and customers put their category tree
// into the pane slot left of the grid.
class MasterListWindow : public QWidget {
    Q_OBJECT
public:
    const MasterKindDef& kind() const { return m_k; }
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

    // The pane slot: a widget left of the grid, in one splitter with it (or of fixed width),
    // taking the grid's place on the window. Without a pane the grid has the place alone.
    void setPane(QWidget* pane, int widthTwips, bool resizable = true);
    QWidget* pane() const { return m_pane; }
    void setPaneVisible(bool visible);
    bool isPaneVisible() const;

    // The rows an editor saved: a new last row ("Add") or the current row ("Edit"), written by
    // the list's keys (a Null value leaves the cell; "id" only in a new row).
    void appendRecord(const Record& r);
    void patchCurrentRow(const Record& r);

protected:
    enum class Button { Add, Modify, Delete, Find, Refresh, Export, Print, Exit, GridSettings };

    // Builds the window and loads it: grid look, stored layout, every record, the id column.
    MasterListWindow(const MasterKindDef& kind, QWidget* parent);

    // The kind's editor, shown modally to add records or to change the record `id`.
    virtual void openAddEditor() = 0;
    virtual void openEditEditor(qint64 id) = 0;
    // Places the controls for the window's size (the designed layout).
    virtual void layoutControls();

    QPushButton* button(Button b) const { return m_buttons.value(b); }
    const MasterStore& store() const { return m_store; }
    // The record id of the current row; nullopt without a data row, id column or whole number.
    std::optional<qint64> currentId() const;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* addButton(Button b, const QString& name, const QString& caption, int widthTwips);
    void findIdColumn();

    const MasterKindDef& m_k;
    MasterStore m_store;
    ui::Grid* m_grid = nullptr;
    QSplitter* m_body = nullptr;
    QWidget* m_pane = nullptr;
    QLabel* m_path = nullptr;
    QMap<Button, QPushButton*> m_buttons;
    int m_idCol = -1;
};

// The title of the OK/Cancel question a delete asks after its checks.
inline const QString kConfirmTitle = QStringLiteral("确认");

// That question: question icon, OK (the default) and Cancel, titled "确认"; true for OK.
// Shown through ui::execDialog, so that a test handles it as a dialog.
bool confirmDelete(QWidget* parent, const QString& text);

}  // namespace masterdata
