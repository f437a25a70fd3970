#pragma once
#include <QDialog>
#include <QVector>
#include <functional>

#include "masterdata/ListFill.h"
#include "masterdata/SearchQuery.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace masterdata {

// The master-data search dialog frmjbxx_search: a condition (a column caption of the source
// list's layout, or "全部") and a keyword; each query goes to the opener's fill procedure and the
// dialog stays open. The source list's kind gives the records searched. The opener sets the caption and shows it with ui::execDialog.
class MasterSearchDialog : public QDialog {
    Q_OBJECT
public:
    MasterSearchDialog(const QString& sourceForm, const QString& sourceGrid, ListFill fill,
                       QWidget* parent = nullptr);

    const QString& sourceForm() const { return m_sourceForm; }
    const QString& sourceGrid() const { return m_sourceGrid; }

    // cmdcx / Enter in the keyword box.
    void runQuery();

private:
    void buildConditions();
    void liveFilter();

    QString m_sourceForm;
    QString m_sourceGrid;
    ListFill m_fill;
    const SearchSource* m_source = nullptr;
    QVector<SearchColumn> m_columns;
    QComboBox* m_condition = nullptr;
    QLineEdit* m_keyword = nullptr;
};

// Opens the dialog for a list with its caption, modally.
void showMasterSearch(QWidget* parent, const QString& sourceForm, const QString& caption,
                      ListFill fill, const QString& sourceGrid = QStringLiteral("VSFlexGrid1"));

}  // namespace masterdata
