#pragma once
#include <QDialog>

class QLineEdit;

namespace admin {

// The restore window frmxtgl_sjhf ("数据恢复"): ">" chooses the backup file, "恢复(&H)"
// restores its pair. After a restore the program ends (the opener closes the main window).
class RestoreDialog : public QDialog {
    Q_OBJECT
public:
    explicit RestoreDialog(QString dataDir, QWidget* parent = nullptr);

    QLineEdit* pathBox() const { return m_path; }
    // ">": the open-file dialog.
    void choose();
    // "恢复(&H)".
    void restore();
    // The program is to end: the pair was restored, or the previous one could not be put back.
    bool endsProgram() const { return m_endsProgram; }
    bool restored() const { return m_restored; }

private:
    QString m_dataDir;
    QLineEdit* m_path = nullptr;
    bool m_restored = false;
    bool m_endsProgram = false;
};

}  // namespace admin
