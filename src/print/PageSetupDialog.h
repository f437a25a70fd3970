#pragma once
#include <QDialog>

#include "print/PageSetupData.h"
#include "print/PrintTarget.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace ui {
class Grid;
}

namespace print {

// The page setup dialog frmymsz: printed columns and widths, title and its font, footer
// items of the printout of the target's window and grid. 确定 sets the target's bz to -1,
// 取消 and the close box set it to 0.
class PageSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit PageSetupDialog(PrintTarget& target, QWidget* parent = nullptr);

    const PrintTarget& target() const { return m_target; }
    // False when the stored settings could not be read ("操作失败！" was shown): the dialog
    // is not to be shown, and 确定 writes nothing.
    bool isLoaded() const { return m_loaded; }

    // Columns of the grid VSFlexGrid1 (row 0 is its header row).
    enum Column { ColCols, ColName, ColWidth, ColSign, ColumnCount };

    // What the controls hold now.
    PageSetupValues values() const;
    ui::Grid* grid() const { return m_grid; }

    void confirm();  // 确定(&O)
    void cancel();   // 取消(&X)
    void reject() override;  // closing the dialog cancels it

private:
    void load();
    void fillColumns(const QVector<PageSetupColumn>& rows);
    void restore();
    void signChanged(int row, int col);

    QLineEdit* m_title = nullptr;
    QComboBox* m_fontName = nullptr;
    QComboBox* m_fontSize = nullptr;
    QCheckBox* m_bold = nullptr;
    QCheckBox* m_flags[6] = {};
    QCheckBox* m_restore = nullptr;
    ui::Grid* m_grid = nullptr;
    PrintTarget& m_target;
    bool m_loaded = false;
};

}  // namespace print
