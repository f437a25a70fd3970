#pragma once
#include <QHash>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "masterdata/MasterKindDef.h"
#include "masterdata/category/CategoryKind.h"

// The selection dialogs with a grid (frmxz_gys, frmxz_kh, frmxz_wldw, frmxz_sp, frmxz_bm) as
// data: one dialog and one page design are configured by these rows. Tables, queries, tree,
// captions of the frames and the add button's texts are read from the master kind rows; what
// the rows below hold is what only the pickers have. The rows are in PickerSpec.cpp.
namespace masterdata {

// Which stored layout rows (GridSet) a step of a picker reads.
enum class RowFilter {
    VisibleVis,          // Visible AND Vis
    Visible,             // Visible
    VisibleWidth,        // Visible AND ColWidth<>0
    VisibleWidthNotHh,   // Visible AND ColWidth<>0 AND Cols>0
};

// What a choice writes into the picker results.
enum class PickerResultKind { Partner, Goods, Department };

// What the add button opens and what the grid shows afterwards.
enum class PickerAdd { None, Partner, Goods, Department };

// One control of a page: name, caption and place in twips (relative to the page). An empty
// name: the page has no such control.
struct PickerControl {
    QString name;
    QString caption;
    QRect place;
};

// One page of a picker: a grid with its layout, condition combo, keyword box and buttons, and
// optionally a category tree. frmxz_wldw has two, the others one.
struct PickerPageSpec {
    MasterKind kind;
    // stored layout
    QString layoutForm;                       // GridSet.FormName
    QString layoutGrid = QStringLiteral("VSFlexGrid1");
    int gridColumns = 0;
    QStringList fillKeys;
    bool renumberAfterSort = false;

    // queries: records, fixed condition and live column come from the kind's search source
    QString order;                            // opening, node, keyword and live fill
    QString showAllOrder;                     // 显示全部 / 刷 新
    bool showAllSelectsRoot = false;

    // condition combo and keyword search
    RowFilter comboRows = RowFilter::VisibleVis;
    QStringList comboLeftOut;
    bool allFirst = true;                     // "全部" first, else last
    bool comboEditable = false;
    RowFilter allRows = RowFilter::VisibleVis;
    QStringList allLeftOut;
    RowFilter columnRows = RowFilter::VisibleVis;  // the one-column lookup by caption
    RowFilter liveRows = RowFilter::VisibleVis;    // the pysz row of the live filter
    bool liveFilter = false;

    // tree, fill timing, add, results
    bool tree = false;
    bool fillOnFirstActivation = false;       // behind the waiting text
    PickerAdd add = PickerAdd::None;
    PickerResultKind result = PickerResultKind::Partner;

    // controls
    PickerControl conditionFrame;             // frame around label, combo and keyword (bm)
    PickerControl label, combo, keyword, query, showAll;
    PickerControl treeFrame, treeView, gridFrame, grid;
    PickerControl addButton, refresh, choose, exit;
    PickerControl wait;                       // framewait
    QStringList tabOrder;                     // control names

    const MasterKindDef& def() const { return masterKind(kind); }
    const SearchSource& source() const;
    const CategoryKind& category() const { return categoryKind(def().pane.variant); }
};

struct PickerSpec {
    QString formName;
    QString caption;
    QSize clientTwips;
    QVector<PickerPageSpec> pages;
    // Several pages: the tab control and its captions.
    QString tabName;
    QStringList tabCaptions;
    int tabBarTwips = 0;
};

const QVector<PickerSpec>& pickerSpecs();
// nullptr for a name without a row.
const PickerSpec* pickerSpec(const QString& formName);

}  // namespace masterdata
