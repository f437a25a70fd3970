#pragma once
#include <QDialog>

#include "documents/opening/OpeningLoanService.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace documents::opening {

// The opening borrowed and lent goods editor frmjbxx_qcxx_qcjrjc_edit: a goods item (its code
// typed into the goods box, which shows the code while it has the focus and the name otherwise,
// or picked), quantity, unit price, type "借出"/"借入" and remark. The mode ("Add" or "Edit") and
// the row id are given at construction, where the editor loads. After every save it sends
// saved(), on which its list refills.
class OpeningLoanEditor : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Editbz READ editbz CONSTANT)
    Q_PROPERTY(qlonglong qcjhbid READ qcjhbid CONSTANT)
public:
    OpeningLoanEditor(const QString& editbz, qint64 qcjhbid = 0, QWidget* parent = nullptr);

    const QString& editbz() const { return m_editbz; }
    qint64 qcjhbid() const { return m_id; }
    // The goods id kept with the goods box and the remembered goods code.
    const QString& goodsId() const { return m_spid; }
    const QString& goodsCode() const { return m_code; }

    // The save of the OK button.
    void save();
    // The goods-code lookup run when the focus leaves the goods box (LookupSpbh); false when
    // the code names no goods item (the message was shown).
    bool lookupSpbh();

signals:
    void saved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void load();
    void pickGoods();
    void calcLineAmount();

    QString m_editbz;
    qint64 m_id = 0;
    QString m_spid;
    QString m_code;
    bool m_showsCode = false;  // the goods box shows the remembered code (it has the focus)

    QLineEdit* m_goods = nullptr;
    QPushButton* m_pick = nullptr;
    QLineEdit* m_unit = nullptr;
    QLineEdit* m_qty = nullptr;
    QLineEdit* m_price = nullptr;
    QComboBox* m_type = nullptr;
    QLineEdit* m_total = nullptr;
    QLineEdit* m_remark = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_exit = nullptr;
};

}  // namespace documents::opening
