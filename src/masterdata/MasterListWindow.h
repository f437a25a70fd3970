#pragma once
#include <QMap>
#include <QWidget>
#include <memory>

#include "db/StartedQuery.h"

#include "masterdata/MasterKindDef.h"
#include "masterdata/MasterStore.h"
#include "masterdata/SearchQuery.h"

class QShowEvent;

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
    // by the records of the query, each cell written by its column key.
    virtual void fill(const ListQuery& query);
    void fillAll();

    // The button actions.
    void addRecords();
    void modifyRecord();
    void deleteRecord();
    void find();
    virtual void refresh();  // 刷新(&R): every record (a list with a tree: the selected node's)
    void gridSettings();
    void exportGrid();
    void printGrid();
    void closeWindow();

    // The window's activation: the first one of a list that reads its records then (see
    // ListDef::fillOnFirstActivation) repaints the window, fills the grid with every record and
    // enables the buttons; every later one does nothing. Showing the window activates it.
    void activate();
    bool activated() const { return m_activated; }

    // The pane slot: a widget left of the grid, in one splitter with it (or of fixed width),
    // taking the grid's place on the window. Without a pane the grid has the place alone.
    void setPane(QWidget* pane, int widthTwips, bool resizable = true);
    QWidget* pane() const { return m_pane; }
    void setPaneVisible(bool visible);
    bool isPaneVisible() const;

    // The rows an editor saved: a new last row ("Add") or the current row ("Edit"), written by
    // the list's keys (a Null value leaves the cell; "id" only in a new row). The rows are
    // numbered again after an append; appendUnnumbered leaves that to the list (which numbers
    // them when the editor has closed) and returns the new row.
    void appendRecord(const Record& r);
    int appendUnnumbered(const Record& r);
    void patchCurrentRow(const Record& r);

    // The button of an action (nullptr for the export of a list without one).
    enum class Button { Add, Modify, Delete, Find, Refresh, Export, Print, Exit, GridSettings };
    QPushButton* button(Button b) const { return m_buttons.value(b); }

protected:
    // Builds the window and loads it: grid look, stored layout, the id column and, unless the
    // list reads them at its first activation, every record.
    MasterListWindow(const MasterKindDef& kind, QWidget* parent);

    // The kind's editor, shown modally to add records or to change the record `id`.
    virtual void openAddEditor() = 0;
    virtual void openEditEditor(qint64 id) = 0;
    // Whether the add may open the editor (a list with a tree refuses some nodes); a refusal
    // has shown its message.
    virtual bool addAllowed() { return true; }
    // The delete: the refusal of the in-use checks (empty: none; `failure` set when they could
    // not be read), asked before the confirmation, and the delete in the caller's transaction,
    // which checks again. By default the kind's store.
    virtual QString deleteRefusal(db::Connection& c, qint64 id, QString* failure) const;
    virtual core::Outcome removeRecord(db::Transaction& tx, qint64 id) const;
    // After the column-layout dialog saved and the layout was applied again, before the refill.
    virtual void layoutReloaded() {}
    // Enables or disables the buttons that wait for the first fill (not the grid settings);
    // a closed year's delete stays disabled.
    virtual void setButtonsEnabled(bool enabled);
    // Places the controls for the window's size (the designed layout).
    virtual void layoutControls();
    // For a window that lays its grid out itself: the grid leaves the core's body (and its
    // pane slot) and becomes a child of `container`.
    void moveGridInto(QWidget* container);

    const MasterStore& store() const { return m_store; }
    QLabel* pathLabel() const { return m_path; }
    // The record id of the current row; nullopt without a data row, id column or whole number.
    std::optional<qint64> currentId() const;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void findIdColumn();
    // The opening query (every record) begun while the window was built, for the first fill,
    // which reads it if it is that query and drops it either way.
    std::unique_ptr<db::StartedQuery> takeOpening() { return std::move(m_opening); }
    ListQuery allRecords() const { return {m_k.list.listSql, {}}; }

    // The designed layout is given for the window's outer size; the child's frame adds this much.
    static constexpr int kFrameWidthTwips = 120;
    static constexpr int kFrameHeightTwips = 465;

private:
    QPushButton* addButton(Button b, const QString& name, const QString& caption, int widthTwips);

    const MasterKindDef& m_k;
    MasterStore m_store;
    ui::Grid* m_grid = nullptr;
    QSplitter* m_body = nullptr;
    QWidget* m_pane = nullptr;
    QLabel* m_path = nullptr;
    QMap<Button, QPushButton*> m_buttons;
    int m_idCol = -1;
    bool m_activated = false;
    std::unique_ptr<db::StartedQuery> m_opening;
};

// The title of the OK/Cancel question a delete asks after its checks.
inline const QString kConfirmTitle = QStringLiteral("确认");

// That question: question icon, OK (the default) and Cancel, titled "确认"; true for OK.
// Shown through ui::execDialog, so that a test handles it as a dialog.
bool confirmDelete(QWidget* parent, const QString& text);

}  // namespace masterdata
