// The rows of the two partner kinds: their texts follow one pattern around the kind's noun.
#include "masterdata/partners/PartnerKind.h"

namespace masterdata {

namespace {

// Puts the noun in place of %1, so 供应商 gives the caption 供应商编号：. The message for empty initials is
// the same for both kinds.
PartnerKind partner(MasterKind master, int dwlx, const QString& noun, CategoryVariant variant,
                    const QStringList& listTabOrder, int width, int height) {
    PartnerKind p;
    p.master = master;
    p.dwlx = dwlx;
    p.variant = variant;
    p.codeCaption = QStringLiteral("%1编号：").arg(noun);
    p.nameCaption = QStringLiteral("%1名称：").arg(noun);
    p.categoryPickerCaption = QStringLiteral("%1类别选择").arg(noun);
    p.msgPinyinEmpty = QStringLiteral("请填写拼音首字！");
    p.msgCategoryEmpty = QStringLiteral("请选择%1类别！").arg(noun);
    p.msgModified = QStringLiteral("%1信息修改成功！").arg(noun);
    p.msgAddedAskAnother = QStringLiteral("%1信息添加成功,是否继续添加？").arg(noun);
    p.listTabOrder = listTabOrder;
    p.listWidthTwips = width;
    p.listHeightTwips = height;
    return p;
}

}  // namespace

// The rows are built on the first call and live until the program ends, so the pointers, and the
// references that windows keep to a kind, stay valid.
const QVector<const PartnerKind*>& partnerKinds() {
    static const PartnerKind rows[] = {
        partner(MasterKind::Supplier, 1, QStringLiteral("供应商"), CategoryVariant::Suppliers,
                {"TreeView1", "cmdsx", "cmdyclb", "cmdxglb", "VSFlexGrid1", "cmdtc", "cmddy", "cmdscdw",
                 "cmdxgdw", "cmdxzdw", "cmdbgsz", "chkhblb", "cmdczdw"},
                13740, 8625),
        partner(MasterKind::Customer, 2, QStringLiteral("客户"), CategoryVariant::Customers,
                {"TreeView1", "cmdczdw", "chkhblb", "cmdbgsz", "cmdxzdw", "cmdxgdw", "cmdscdw", "cmddy",
                 "cmdtc", "VSFlexGrid1", "cmdxglb", "cmdyclb", "cmdsx"},
                13485, 8475),
    };
    // Supplier first, then customer: partnerKind picks by this position, and
    // registerPartnerCommands walks the same list.
    static const QVector<const PartnerKind*> all{&rows[0], &rows[1]};
    return all;
}

const PartnerKind& partnerKind(MasterKind kind) {
    // Any kind other than Customer gives the supplier row, so callers must pass one of the two
    // partner kinds.
    return *partnerKinds()[kind == MasterKind::Customer ? 1 : 0];
}

}  // namespace masterdata
