#pragma once
#include <QString>
#include <QWidget>
#include <optional>

#include "documents/engine/DjKind.h"
#include "documents/engine/ListQuery.h"
#include "documents/engine/SqlQuery.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;

namespace db {
class StartedQuery;
}
namespace ui {
class Grid;
}

// The document list of a kind (frmckgl_rkgl_cgrkgl, ...), a child of the main window: the
// documents of a month of the business year, of every date ("全部") or of a date range, newest
// first, with add, modify, delete, search, refresh, export, print and the column layout.
namespace documents {

class DocListWindow : public QWidget {
    Q_OBJECT
public:
    explicit DocListWindow(const DjKind& kind, QWidget* parent = nullptr);

    const DjKind& kind() const { return m_kind; }
    ui::Grid* grid() const { return m_grid; }
    // Position of the column keyed "id"; -1 when the layout has none.
    int idColIndex() const { return m_idCol; }
    // The period controls as the period query reads them.
    ListPeriod period() const;
    const QString& monthTag() const { return m_monthTag; }

    // ListPeriodFill (cgrkgl_wgfz, ...): the documents of the chosen period.
    void periodFill();
    // ListSqlFill (cgbsql_wgfz, ...): the rows of a complete query, in its order; a query that
    // fails or finds nothing leaves the header row alone. Read from `started` where that is a
    // query begun for this one.
    void sqlFill(const SqlQuery& query, db::StartedQuery* started = nullptr);

    // The buttons.
    void addDocument();
    void modifyDocument();
    void deleteDocument();
    void find();
    void gridSettings();
    void exportGrid();
    bool printList();
    void closeWindow();
    // The month list's item chosen (its tag from the text, then the period fill), and the two
    // option buttons.
    void chooseMonth(int index);
    void setRangeMode(bool range);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* addButton(const QString& name, const QString& caption, int widthTwips);
    void findIdColumn();
    void setEnabledStates();
    std::optional<qint64> currentId() const;
    void openDocument(const QString& editbz, qint64 id);
    void layoutControls();
    void placeRangeMark();

    const DjKind& m_kind;
    ui::Grid* m_grid = nullptr;
    QLabel* m_path = nullptr;
    QRadioButton* m_optMonth = nullptr;
    QRadioButton* m_optRange = nullptr;
    QComboBox* m_month = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_modify = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_find = nullptr;
    QPushButton* m_refresh = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_exit = nullptr;
    QPushButton* m_gridButton = nullptr;
    QString m_monthTag;
    int m_idCol = -1;
};

// Opens (or brings to the front) the kind's list in the main window.
QWidget* openDocumentList(const DjKind& kind, QWidget* mainWindow);

}  // namespace documents
