#pragma once
#include <QDialog>
#include <QVariantList>
#include <QWidget>

#include "admin/OperatorStore.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class Grid;
}

namespace admin {

// The operator list frmxtgl_czygl ("操作员管理"): every operator of Account.mdb in the grid
// VSFlexGrid1 laid out by its stored layout; the password column is always hidden and empty.
class OperatorListWindow : public QWidget {
    Q_OBJECT
public:
    explicit OperatorListWindow(QWidget* parent = nullptr);

    ui::Grid* grid() const { return m_grid; }
    // The public fill procedure (zcx_czywgfz): the grid refilled from a query on czyb.
    void fill(const QString& sql, const QVariantList& params = {});

    void addOperators();
    void modifyOperator();
    void deleteOperator();
    void gridSettings();
    void exportGrid();
    void printGrid();
    void closeWindow();

    // What the editor saved: a new last row, or the current row.
    void appendOperator(const admin::OperatorRecord& r);
    void patchCurrentRow(const admin::OperatorRecord& r);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void layOut();
    void findColumns();
    QPushButton* addButton(const char* name, const QString& caption, int widthTwips);

    ui::Grid* m_grid = nullptr;
    QLabel* m_path = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_modify = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_gridSet = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_exit = nullptr;
    int m_idCol = -1;
    int m_userCol = -1;
};

// Opens the list as a child of the main window (the open one comes to the front), for the
// administrator only.
QWidget* openOperatorList(QWidget* mainWindow);

// The operator editor frmxtgl_czygl_edit, opened by the list in mode "Add" or "Edit" (the
// operator `czyid`); an Editbz naming no mode leaves it inert.
class OperatorEditor : public QDialog {
    Q_OBJECT
public:
    OperatorEditor(const QString& editbz, qint64 czyid, QWidget* parent = nullptr);

    const QString& editbz() const { return m_editbz; }
    qint64 czyid() const { return m_id; }
    QLineEdit* box(const char* name) const;

    // "确定(&O)".
    void save();

signals:
    void operatorAdded(const admin::OperatorRecord& stored);
    void operatorUpdated(const admin::OperatorRecord& stored);

private:
    void load();
    OperatorInput input() const;

    QString m_editbz;
    qint64 m_id;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_remark = nullptr;
};

// The password change frmxtgl_mmxg ("密码修改") of the logged-in operator.
class PasswordDialog : public QDialog {
    Q_OBJECT
public:
    explicit PasswordDialog(QWidget* parent = nullptr);
    QLineEdit* box(const char* name) const;
    // "修改(&E)".
    void change();
};

}  // namespace admin
