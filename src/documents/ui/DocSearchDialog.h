#pragma once
#include <QDialog>
#include <QString>
#include <functional>

#include "documents/engine/SqlQuery.h"

class QComboBox;
class QLineEdit;

// The warehouse document search frmckgl_search, opened by every document list: a condition (a
// shown column of the list's layout, or "全部") and a keyword; each query goes to the list's
// query fill and the dialog stays open. The list sets the caption and shows it.
namespace documents {

using ListSqlFill = std::function<void(const SqlQuery& query)>;

class DocSearchDialog : public QDialog {
    Q_OBJECT
public:
    DocSearchDialog(const QString& sourceForm, const QString& sourceGrid, ListSqlFill fill,
                    QWidget* parent = nullptr);

    const QString& sourceForm() const { return m_sourceForm; }
    const QString& sourceGrid() const { return m_sourceGrid; }
    QComboBox* conditions() const { return m_condition; }
    QLineEdit* keyword() const { return m_keyword; }

    // cmdcx, and Enter in the keyword box.
    void runQuery();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_sourceForm;
    QString m_sourceGrid;
    ListSqlFill m_fill;
    QComboBox* m_condition = nullptr;
    QLineEdit* m_keyword = nullptr;
};

}  // namespace documents
