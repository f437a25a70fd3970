#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

#include "masterdata/MasterKindDef.h"
#include "masterdata/category/CategoryKind.h"

// Suppliers (dwlx 1) and customers (dwlx 2): one design configured twice. Beside its master
// kind row (list window, category pane, search, editor names, arrow map and tab order), each
// kind has a partner row with the rest its windows and its save differ by. The rows are in
// PartnerKind.cpp.
namespace masterdata {

// A document table whose header names a partner by id, and the delete's refusal then.
struct PartnerKind {
    MasterKind master;      // Supplier, Customer
    int dwlx = 0;           // on wldwb and wldwb_lb alike
    CategoryVariant variant;

    // editor
    QString codeCaption;    // design label of txtdwbh: 供应商编号：
    QString nameCaption;    // design label of txtdwmc: 供应商名称：
    QString categoryPickerCaption;  // 供应商类别选择
    QString msgPinyinEmpty;         // 请填写拼音首字！
    QString msgCategoryEmpty;       // 请选择供应商类别！
    QString msgModified;            // 供应商信息修改成功！
    QString msgAddedAskAnother;     // 供应商信息添加成功,是否继续添加？

    // list: the delete's in-use checks in their order (the kind's own documents first), the
    // tab order of the list window, its designed client area (twips)
    QStringList listTabOrder;
    int listWidthTwips = 0, listHeightTwips = 0;

    const MasterKindDef& def() const { return masterKind(master); }
    const CategoryKind& category() const { return categoryKind(variant); }
};

const PartnerKind& partnerKind(MasterKind kind);  // Supplier or Customer
const QVector<const PartnerKind*>& partnerKinds();

}  // namespace masterdata
