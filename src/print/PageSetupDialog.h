#pragma once
#include <QDialog>

#include "print/PageSetupData.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace ui {
class Grid;
}

namespace print {

// The page setup dialog frmymsz: printed columns and widths, title and its font, footer
// items of one window's printout.
class PageSetupDialog : public QDialog {
    Q_OBJECT
public:
    // Set by every print request; live for the whole run of the program.
    static inline QString FormName;
    static inline QString GridName;
    // -1 after 确定, 0 after 取消.
    static inline int bz = 0;

    explicit PageSetupDialog(QWidget* parent = nullptr);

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
};

}  // namespace print
