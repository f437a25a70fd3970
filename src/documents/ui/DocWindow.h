#pragma once
#include <QDialog>
#include <QString>
#include <QVector>
#include <memory>
#include <optional>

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
// kind's row: the header with its counterpart field, date, number, warehouse, handler, maker and
// remark, the line grid over the document's lines, the total, the line buttons, layout, print,
// save and exit. The mode ("Add", "Edit") and the document id are given at construction, where
// the window loads; the opener then shows it with ui::execDialog.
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
    const QString& editbz() const { return m_editbz; }
    // The kind's document id member (cgbid, xsbid, ...): the stored document; 0 after an Add
    // load, the new id after its save.
    qint64 documentId() const { return m_id; }
    LineGridModel& lines() { return m_lines; }
    const LineGridModel& lines() const { return m_lines; }
    ui::Grid* lineGrid() const { return m_grid; }
    TypeAheadField* counterpart() const { return m_counterpart; }
    QComboBox* warehouseCombo() const { return m_warehouse; }
    QComboBox* handlerCombo() const { return m_handler; }
    // The generated number kept with the number box.
    const QString& keptNumber() const { return m_keptNumber; }
    std::optional<qint64> keptWarehouse() const { return m_keptWarehouse; }
    std::optional<qint64> keptHandler() const { return m_keptHandler; }
    bool isSaved() const { return m_saved; }

    // DjDrillDown: a report's read-only view. Saving and the layout are switched off, printing
    // stays; no control that writes is offered (R39), the add items of the lists included.
    void setReadOnlyView();
    bool readOnlyView() const { return m_readOnlyView; }

    // The document as the window holds it, as the save and the print take it.
    Document document() const;

    // The buttons and the lists' items.
    void addLine();
    void modifyLine();
    void removeLine();
    bool save();
    bool printDocument();
    void changeLayout();
    void chooseWarehouse(int index);
    void chooseHandler(int index);
    // Shows the lines again in the line grid, in their current layout.
    void showLines();

signals:
    // The document was stored (the list refills its period).
    void saved(qint64 id);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void load();
    void addLoad();
    void editLoad();
    void fillHandlers();
    void fillWarehouses();
    void applyLayout();
    void linesSorted();
    void syncCurrent();
    void recomputeTotal();
    void readOnlyAfterSave();
    void openLineEditor(bool modify);

    const DjKind& m_kind;
    std::unique_ptr<DocHooks> m_hooks;
    QString m_editbz;
    qint64 m_id = 0;
    LineGridModel m_lines;
    bool m_columnsChanged = true;
    bool m_saved = false;
    bool m_readOnlyView = false;

    QString m_keptNumber;
    std::optional<qint64> m_keptWarehouse;
    std::optional<qint64> m_keptHandler;
    QVector<qint64> m_warehouseIds;  // by item; the add item holds 0
    QVector<qint64> m_handlerIds;

    QLabel* m_title = nullptr;
    QGroupBox* m_header = nullptr;
    TypeAheadField* m_counterpart = nullptr;
    QDateEdit* m_date = nullptr;
    QLineEdit* m_number = nullptr;
    QComboBox* m_warehouse = nullptr;
    QComboBox* m_handler = nullptr;
    QLineEdit* m_maker = nullptr;
    QLineEdit* m_remark = nullptr;
    QGroupBox* m_linesFrame = nullptr;
    ui::Grid* m_grid = nullptr;
    QFrame* m_totalFrame = nullptr;
    QLineEdit* m_total = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_modify = nullptr;
    QPushButton* m_remove = nullptr;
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
