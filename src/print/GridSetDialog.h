#pragma once
#include <QDialog>
#include <QString>
#include <functional>

#include "print/GridSet.h"

class QCheckBox;
class QPushButton;

namespace ui {
class Grid;
}

namespace print {

// The column-layout dialog frmGridSet ("表格设置"): lists the columns of one stored layout
// (Visible true, Cols above 0) and lets the user reorder, rename, resize, align and hide them,
// or bring back the factory copies; "保存(&S)" writes them in one transaction.
class GridSetDialog : public QDialog {
    Q_OBJECT
public:
    // Columns of the dialog's grid VSFlexGrid1 (row 0 is its header row).
    enum Column { ColRow, ColCols, ColName, ColWidth, ColAlign, ColVis, ColKey, ColumnCount };

    GridSetDialog(const QString& formName, const QString& gridName, QWidget* parent = nullptr);

    const QString& formName() const { return m_form; }
    const QString& gridName() const { return m_grid; }
    // 1 after a save, 0 after "退出(&X)"; the close box leaves it as it was.
    int xg() const { return m_xg; }
    void setXg(int v) { m_xg = v; }

    ui::Grid* table() const { return m_table; }

    // Lists the stored values (FillGridSetRows).
    void fillRows();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void fill(bool factory);
    void resetToggled();
    void moveCurrent(int step);
    void save();

    QString m_form;
    QString m_grid;
    int m_xg = 0;
    ui::Grid* m_table;
    QPushButton* m_up;
    QPushButton* m_down;
    QPushButton* m_save;
    QPushButton* m_exit;
    QCheckBox* m_reset;
};

// How a caller starts the dialog's xg: set to 0, or kept from the dialog's previous use
// anywhere in the program (the dialog is one instance, and its close box leaves xg as it was).
enum class XgStart { Reset, Kept };

// The caller's side: shows the dialog for the layout modally; true when xg is 1 afterwards
// (saved now, or, with XgStart::Kept, closed by its close box after a saved use).
bool showGridSetDialog(QWidget* parent, const QString& form, const QString& grid,
                       XgStart start = XgStart::Reset);

// Shows the dialog; after a save runs `relayout`, in which the caller lays its grid out again
// with LoadGridSet, finds its key columns again by key and refills. True when saved.
bool GridSetReload(QWidget* parent, const QString& form, const QString& grid,
                   const std::function<void()>& relayout, XgStart start = XgStart::Reset);

// The same for a grid with setColumns(): LoadGridSet on it, then `refill()`.
template <class G, class Refill>
bool GridSetReload(QWidget* parent, G& grid, const QString& form, const QString& gridName,
                   Refill refill, XgStart start = XgStart::Reset) {
    return GridSetReload(
        parent, form, gridName,
        [&] {
            LoadGridSet(grid, form, gridName);
            refill();
        },
        start);
}

}  // namespace print
