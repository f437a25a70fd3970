#pragma once
#include <QDialog>
#include <QSet>

class QCheckBox;
class QPushButton;

namespace admin {

// The initialisation window frmxtgl_sjcsh ("数据初始化"): the eighteen tick boxes and
// "初始化(&I)". After an initialisation the program ends (the opener closes the main window).
class DataInitDialog : public QDialog {
    Q_OBJECT
public:
    explicit DataInitDialog(QWidget* parent = nullptr);

    QCheckBox* box(const QString& objectName) const;
    // The object names of the ticked boxes that can be unticked.
    QSet<QString> tickedGroups() const;
    // "初始化(&I)".
    void initialise();
    bool initialised() const { return m_done; }

private:
    QPushButton* m_run = nullptr;
    QPushButton* m_exit = nullptr;
    bool m_done = false;
};

}  // namespace admin
