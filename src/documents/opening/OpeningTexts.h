#pragma once
#include <QString>

#include "documents/engine/GoodsLookup.h"

// The names, captions and messages of the opening-balance windows.
namespace documents::opening {

// The opening stock list and its editor.
inline const QString kStockListForm = QStringLiteral("frmjbxx_qcxx_qckc");
inline const QString kStockListCaption = QStringLiteral("期初库存-商品");
inline const QString kStockListPath = QStringLiteral("路径：基本信息\\期初信息\\商品期初库存");
inline const QString kStockEditorForm = QStringLiteral("frmjbxx_qcxx_qckc_edit");
inline const QString kStockAddTitle = QStringLiteral("期初商品库存－新增");
inline const QString kStockEditTitle = QStringLiteral("期初商品库存－修改");
inline const QString kStockMenuCommand = QStringLiteral("jbxx_qcxx_qckc");

// The opening borrowed and lent goods list and its editor. No menu entry shows its command.
inline const QString kLoanListForm = QStringLiteral("frmjbxx_qcxx_qcjrjc");
inline const QString kLoanListCaption = QStringLiteral("期初借入借出");
inline const QString kLoanListPath = QStringLiteral("路径：基本信息\\期初借入借出管理");
inline const QString kLoanEditorForm = QStringLiteral("frmjbxx_qcxx_qcjrjc_edit");
inline const QString kLoanAddTitle = QStringLiteral("期初借入借出－新增");
inline const QString kLoanEditTitle = QStringLiteral("期初借入借出－修改");
inline const QString kLoanMenuCommand = QStringLiteral("jbxx_qcxx_qcjrjc");

inline const QString kGridName = QStringLiteral("VSFlexGrid1");
inline const QString kAddNewWarehouse = QStringLiteral("新增仓库...");
inline const QString kBorrowed = QStringLiteral("借入");  // lx 0
inline const QString kLent = QStringLiteral("借出");      // lx 1

// Messages (information icon unless said otherwise).
inline const QString kChooseGoods = QStringLiteral("请选择商品！");
inline const QString kChooseLoanGoods = QStringLiteral("请选择货品！");
inline const QString kChooseWarehouse = QStringLiteral("请选择仓库！");
inline const QString kBadQuantity = QStringLiteral("请正确填写数量！");
inline const QString kBadPrice = QStringLiteral("请正确填写单价！");
inline const QString kBadInput = QStringLiteral("请正确输入信息！");
inline const QString kStockDuplicate = QStringLiteral("该仓库已存在此商品的期初，请直接修改！");
inline const QString kOperationWrong = QStringLiteral("操作有误，请关闭后重新操作！");
inline const QString kNoSuchGoodsCode = kGoodsCodeNotFound;
inline const QString kAddedAskAnother = QStringLiteral("期初添加成功,是否继续添加？");
inline const QString kModified = QStringLiteral("修改成功！");
inline const QString kStockDeleteQuestion = QStringLiteral("确认删除该商品期初吗？");  // Yes/No
inline const QString kLoanDeleteQuestion = QStringLiteral("确实要删除你选中的记录吗");  // OK/Cancel, "确认"
// A save or delete that meets a started year (another running copy started it meanwhile).
inline const QString kLocked = QStringLiteral("系统已经启用，期初数据不允许修改！");

// "已存在该货品的" + the type + "记录，请直接修改！".
inline QString loanDuplicate(const QString& type) {
    return QStringLiteral("已存在该货品的") + type + QStringLiteral("记录，请直接修改！");
}

}  // namespace documents::opening
