#pragma once
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

#include "reports/ReportDefinition.h"
#include "reports/ReportQuery.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace ui {
class Grid;
}

namespace reports {

// The one report window: the condition bar built from the definition's elements, the buttons
// 查询, 打印, 设置, 单据, 导出 and 退出, the grid filled by column keys, and the waiting panel
// over it. Every report of the program is this window over its definition.
class ReportFrame : public QWidget {
    Q_OBJECT
public:
    explicit ReportFrame(const ReportDefinition& def, QWidget* parent = nullptr);
    // The frame keeps the definition it is given: never a temporary.
    ReportFrame(ReportDefinition&&, QWidget* = nullptr) = delete;

    const ReportDefinition& definition() const { return m_def; }
    ui::Grid* grid() const { return m_grid; }
    // The conditions as the bar shows them now, and those of the rows on the grid.
    Conditions currentConditions() const;
    const Conditions& shownConditions() const { return m_shown; }
    const RunResult& lastRun() const { return m_lastRun; }
    bool busy() const { return m_busy; }

    // The buttons.
    void query();
    void print();
    void gridSettings();
    void drillDown();
    void exportGrid();
    void closeWindow();
    // One tick of the waiting text's timer.
    void tick();

    // Applied while the busy state is on (tests look at the disabled controls there).
    static void setBusyProbe(std::function<void(ReportFrame&)> probe);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void load();
    void buildBar();
    void chainTabs();
    void fillWarehouses();
    void fillWarehouseList(QComboBox* box);
    void fillEmployees();
    void layoutGrid();
    // The window's outer size in twips, as the resize rule reads it.
    QSize outerTwips() const;
    const Place* placeOf(const QString& name) const;
    static void applyPlace(QWidget* w, const Place& p);
    void applyMerge();
    void setBusy(bool on);
    void pick();
    void choiceToggled();
    QPushButton* button(const QString& name) const;

    const ReportDefinition& m_def;
    QFrame* m_bar = nullptr;
    ui::Grid* m_grid = nullptr;
    QFrame* m_wait = nullptr;
    QLabel* m_waitText = nullptr;
    QTimer* m_timer = nullptr;
    QComboBox* m_type = nullptr;
    QComboBox* m_warehouse = nullptr;
    QComboBox* m_toWarehouse = nullptr;  // cboshck
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QRadioButton* m_all = nullptr;
    QRadioButton* m_one = nullptr;
    QLineEdit* m_chosen = nullptr;   // txtdwmc, txtspmc
    QPushButton* m_picker = nullptr; // cmddwmc, cmdspmc
    QComboBox* m_employee = nullptr; // cboygmc
    QVector<qint64> m_warehouseIds;
    QVector<qint64> m_employeeIds;
    QVector<QPushButton*> m_buttons;
    int m_barHeight = 705;    // twips
    bool m_waitPlaced = false;  // the waiting panel keeps its designed place on the grid
    bool m_busy = false;
    QPointer<QWidget> m_focusBefore;  // the focus when a query began
    Conditions m_shown;
    RunResult m_lastRun;
};

// Print texts of a definition over the conditions of the rows on the grid.
QVector<QPair<QString, QString>> printTextsFor(const ReportDefinition& def, const Conditions& c);

}  // namespace reports
