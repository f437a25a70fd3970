#pragma once
#include <QDialog>
#include <QWidget>

class QLineEdit;
class QTabWidget;
class QToolButton;

namespace admin {

// Two arrow buttons that change a value from 0 to 10 in steps of 1 (the decimal places).
class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);
    int value() const { return m_value; }
    void setValue(int v);
    void stepUp() { setValue(m_value + 1); }
    void stepDown() { setValue(m_value - 1); }
    static constexpr int kMin = 0;
    static constexpr int kMax = 10;

signals:
    void valueChanged(int value);

private:
    int m_value = 0;
};

// The settings window frmxtgl_xtsz ("系统设置"): decimal places, the stock valuation, company
// details and the custom paper size, on four tabs (SSTab1).
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SettingsDialog(QWidget* parent = nullptr);

    QLineEdit* box(const char* name) const;
    UpDown* upDown(const char* name) const;
    QTabWidget* tabs() const { return m_tabs; }
    // "确定(&O)".
    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    bool checkPaper();

    QTabWidget* m_tabs = nullptr;
    bool m_checking = false;
};

namespace texts {
inline const QString kPaperFormat = QStringLiteral("请输入正确的格式！！");
inline const QString kPaperWidthEmpty = QStringLiteral("宽度不允许为空，请输入！");
inline const QString kPaperHeightEmpty = QStringLiteral("高度不允许为空，请输入！");
inline const QString kPaperWidthNotNumber = QStringLiteral("宽度不是一个有效的数字！！");
inline const QString kPaperHeightNotNumber = QStringLiteral("高度不是一个有效的数字！！");
}  // namespace texts

}  // namespace admin
