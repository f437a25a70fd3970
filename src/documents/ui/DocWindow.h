#pragma once
#include <QDialog>
#include <QString>
#include <QVector>
#include <memory>
#include <optional>
#include <vector>

#include "documents/engine/DjKind.h"
#include "documents/engine/Document.h"
#include "documents/ui/LineGridModel.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class Grid;
}

// The document window of a kind (frmckgl_rkgl_cgrkd, ...), a modal dialog built from the
// kind's row: the header with its counterpart field (where the kind has one), date, number,
// type list (damage and overflow), warehouse fields (two for a transfer), handler, maker and
// remark, one frame per line set with its grid, total and line buttons (the assembly has two),
// layout, print, save and exit. The mode ("Add", "Edit") and the document id are given at
// construction, where the window loads; the opener then shows it with ui::execDialog.
namespace documents {

class DocHooks;
class TypeAheadField;

class DocWindow : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Editbz READ editbz CONSTANT)
public:
    DocWindow(const DjKind& kind, const QString& editbz, qint64 id = 0, QWidget* parent = nullptr);
    ~DocWindow() override;

    const DjKind& kind() const { return m_kind; }
    // The row of the type chosen in the type list (damage or overflow); the kind's row otherwise.
    const DjKind& typeKind() const;
    const QString& editbz() const { return m_editbz; }
    // The kind's document id member (cgbid, xsbid, ...): the stored document; 0 after an Add
    // load, the new id after its save.
    qint64 documentId() const { return m_id; }
    int lineSetCount() const { return int(m_panels.size()); }
    LineGridModel& lines(int set = 0) { return *m_panels[set].model; }
    const LineGridModel& lines(int set = 0) const { return *m_panels[set].model; }
    ui::Grid* lineGrid(int set = 0) const { return m_panels[set].grid; }
    QLineEdit* totalBox(int set = 0) const { return m_panels[set].total; }
    TypeAheadField* counterpart() const { return m_counterpart; }
    QComboBox* typeCombo() const { return m_type; }
    int warehouseCount() const { return int(m_warehouses.size()); }
    QComboBox* warehouseCombo(int field = 0) const { return m_warehouses[field].combo; }
    QComboBox* handlerCombo() const { return m_handler; }
    // The generated number kept with the number box.
    const QString& keptNumber() const { return m_keptNumber; }
    std::optional<qint64> keptWarehouse(int field = 0) const { return m_warehouses[field].kept; }
    std::optional<qint64> keptHandler() const { return m_keptHandler; }
    bool isSaved() const { return m_saved; }

    // DjDrillDown: a report's read-only view. Saving and the layout are switched off, printing
    // stays; no control that writes is offered, the add items of the lists included.
    void setReadOnlyView();
    bool readOnlyView() const { return m_readOnlyView; }

    // The document as the window holds it, as the save and the print take it.
    Document document() const;

    // The buttons and the lists' items; `set` is the line set of the buttons.
    void addLine(int set = 0);
    void modifyLine(int set = 0);
    void removeLine(int set = 0);
    bool save();
    bool printDocument();
    void changeLayout();
    void chooseWarehouse(int index) { chooseWarehouseOf(0, index); }
    void chooseWarehouseOf(int field, int index);
    void chooseHandler(int index);
    // The type list's item: the caption, title and lines caption of the type.
    void chooseType(int index);
    // Shows the lines again in the line grids, in their current layout.
    void showLines();

signals:
    // The document was stored (the list refills its period).
    void saved(qint64 id);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct LinePanel {
        const LineSetSpec* spec = nullptr;
        std::unique_ptr<LineGridModel> model;
        QGroupBox* frame = nullptr;
        ui::Grid* grid = nullptr;
        QFrame* totalFrame = nullptr;
        QLineEdit* total = nullptr;
        QPushButton* add = nullptr;
        QPushButton* modify = nullptr;
        QPushButton* remove = nullptr;
        bool columnsChanged = true;
    };
    struct WarehouseField {
        const WarehouseSpec* spec = nullptr;
        QComboBox* combo = nullptr;
        QVector<qint64> ids;  // by item; the add item holds 0
        std::optional<qint64> kept;
    };

    void build();
    void buildHeader();
    void buildLinePanel(int set);
    void load();
    void addLoad();
    void editLoad();
    void fillHandlers();
    void fillWarehouses(int field);
    void applyLayout(int set);
    void showLines(int set);
    void linesSorted(int set);
    void syncCurrent(int set);
    void recomputeTotal(int set);
    void readOnlyAfterSave();
    bool lineButtonsAllowed();
    void openLineEditor(int set, bool modify);
    void rereadBooks();
    bool printAssemblyForm();
    void scopeLineButtonKeys();

    const DjKind& m_kind;
    std::unique_ptr<DocHooks> m_hooks;
    QString m_editbz;
    qint64 m_id = 0;
    std::vector<LinePanel> m_panels;
    std::vector<WarehouseField> m_warehouses;
    bool m_saved = false;
    bool m_readOnlyView = false;

    QString m_keptNumber;
    std::optional<qint64> m_keptHandler;
    QVector<qint64> m_handlerIds;
    QVector<QWidget*> m_headerOrder;  // the header controls in their tab order
    QFrame* m_fieldStrip = nullptr;    // header fields under the first grid

    QLabel* m_title = nullptr;
    QGroupBox* m_header = nullptr;
    TypeAheadField* m_counterpart = nullptr;
    QComboBox* m_type = nullptr;
    QDateEdit* m_date = nullptr;
    QLineEdit* m_number = nullptr;
    QComboBox* m_handler = nullptr;
    QLineEdit* m_maker = nullptr;
    QLineEdit* m_remark = nullptr;
    QPushButton* m_layout = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_exit = nullptr;
};

// The add items that end the warehouse and handler lists.
inline const QString kNewWarehouseItem = QStringLiteral("新增仓库...");
inline const QString kNewHandlerItem = QStringLiteral("新增员工...");

// DjDrillDown: shows the stored document of the kind read-only, modally.
void showDocumentReadOnly(const DjKind& kind, qint64 id, QWidget* parent);

}  // namespace documents
