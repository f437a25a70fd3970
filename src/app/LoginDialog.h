#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;
class QDateEdit;
class QPushButton;

namespace app {

// The login window frmload: operator, password, business date. Accepted once the login has set
// the session values; closed otherwise.
class LoginDialog : public QDialog {
    Q_OBJECT
public:
    explicit LoginDialog(QWidget* parent = nullptr);

    // The login of cmdqd: the checks, the messages, and on success accept().
    void login();

private:
    void load();

    QComboBox* m_user;
    QLineEdit* m_password;
    QDateEdit* m_date;
    QPushButton* m_ok;
    QPushButton* m_exit;
};

}  // namespace app
