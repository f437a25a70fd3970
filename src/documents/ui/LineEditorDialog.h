#pragma once
#include <QDialog>
#include <QString>
#include <optional>

#include "documents/engine/Document.h"

#include "documents/engine/DjKind.h"

class QLineEdit;
class QPushButton;
class QGroupBox;

// The line editor of a line set (frmckgl_rkgl_cgrkd_edit, frmckgl_spczd_qedit, ...): one goods
// line entered or changed. It writes into the document window's lines by column key, never into
// the database: "Add" appends each confirmed line (and offers to go on adding), "Edit" rewrites
// the current line. The kind's editor style gives its fields: goods, quantity, unit price and
// amount (priced), goods and quantity (quantity only), or the count's goods by code with the
// book quantity of the count's warehouse, the counted quantity, price and difference amount.
// The opener sets the mode at construction and the caption before showing it.
namespace documents {

class DocHooks;
class LineGridModel;
class TypeAheadField;

class LineEditorDialog : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Editbz READ editbz CONSTANT)
public:
    LineEditorDialog(const DjKind& kind, const QString& editbz, LineGridModel& lines,
                     const DocHooks* hooks = nullptr, QWidget* parent = nullptr, int set = 0);

    // The count's warehouse, whose stock is the book quantity of the line (none: not chosen).
    void setBookWarehouse(std::optional<qint64> ckid) { m_bookWarehouse = ckid; }

    const QString& editbz() const { return m_editbz; }
    bool modifies() const { return m_modify; }
    TypeAheadField* goods() const { return m_goods; }
    QLineEdit* field(const QString& name) const;

    // CalcLineAmount: the amount of the quantity and unit price as they stand (the count: of the
    // difference between counted and book quantity).
    void calcLineAmount();
    // The count's goods field left: the goods of the code typed, then the book quantity. False
    // when the code was not found (the message shown, the line emptied).
    bool lookupCode();
    // "确定(&O)": the checks, then the line written.
    void confirm();

signals:
    // A line was written, or the rows renumbered: the document window shows its lines again.
    void linesChanged();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeOnOpening();
    void build();
    void buildPriced();
    void buildQuantityOnly();
    void buildCount();
    void readBook();
    void showCountLine();
    void loadCurrentLine();
    void goodsRowChosen(qint64 id);
    void goodsPicked();
    void setPrice(std::optional<double> price);
    // The text again in the pattern of `decimals` places; a text that is no number stays.
    void reshow(QLineEdit* box, int decimals);
    void setReshown(QLineEdit* box, const QString& text, int decimals);
    void clearForNext();
    bool arrowKey(QLineEdit* box, int key);

    const DjKind& m_kind;
    const LineSetSpec& m_set;
    int m_setIndex = 0;
    EditorStyle m_style;
    const DocHooks* m_hooks;
    LineGridModel& m_lines;
    QString m_editbz;
    bool m_modify = false;
    int m_row = -1;  // the line changed in "Edit"
    QGroupBox* m_frame = nullptr;
    TypeAheadField* m_goods = nullptr;
    QLineEdit* m_dw = nullptr;
    QLineEdit* m_ggxh = nullptr;
    QLineEdit* m_sl = nullptr;
    QLineEdit* m_dj = nullptr;
    QLineEdit* m_hj = nullptr;
    QLineEdit* m_bz = nullptr;
    QLineEdit* m_zmsl = nullptr;  // the count: book quantity
    QString m_chosenName;         // the name the goods choice wrote into the box
    DocLine m_countLine;          // the count: the goods found by code, the price and the book
    std::optional<qint64> m_bookWarehouse;
    QPushButton* m_ok = nullptr;
    QPushButton* m_exit = nullptr;
};

// The continue question after a line was added.
inline const QString kLineAddedContinue = QStringLiteral("货品添加成功,是否继续添加？");

}  // namespace documents
