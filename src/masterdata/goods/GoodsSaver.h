#pragma once
#include <QMap>
#include <QString>
#include <QVariant>

#include <optional>

#include "core/Outcome.h"

namespace db {
class Connection;
class Transaction;
}  // namespace db

namespace masterdata {

// The goods editor's fields as the save reads them (texts as they stand in the boxes).
struct GoodsForm {
    QString categoryKey;   // the key held by txtlb (its tag)
    QString categoryName;  // the text of txtlb
    QString spmc, spbh, pysz, spdw, ggxh, tm, sb, bz;
    QString sxbj, xxbj, ysrkj, ysckj;  // txtsxbj, txtxxbj, txtrkj, txtckj
    QString fjsx1, fjsx2, fjsx3, fjsx4;  // Text1 to Text4
};

// A goods row by column name, as stored.
using GoodsRecord = QMap<QString, QVariant>;

struct GoodsSaved {
    GoodsForm form;      // the fields after the save: non-numbers in the number boxes become "0"
    qint64 id = 0;       // the new or changed row's id (Done)
    GoodsRecord stored;  // the row read back inside the write (Done)
};
// A goods save; `focus` is the box that takes the focus after a refusal.

enum class GoodsSaveMode { Add, Edit };  // "Add" and "NewAdd" save alike; "Edit"

inline const QString kGoodsNameEmpty = QStringLiteral("请填写货品名称！");
inline const QString kGoodsCodeEmpty = QStringLiteral("请填写货品编号！");
inline const QString kGoodsPinyinEmpty = QStringLiteral("请填写拼音首字！");
inline const QString kGoodsCategoryEmpty = QStringLiteral("请选择货品类别！");
inline const QString kGoodsUnitEmpty = QStringLiteral("请选择货品单位！");
inline const QString kGoodsCategoryGoneOnAdd = QStringLiteral("该货品类别已被删除，无法添加！");
inline const QString kGoodsCategoryGoneOnEdit = QStringLiteral("该货品类别已被删除，无法修改！");
inline const QString kGoodsCodeExists = QStringLiteral("货品编号重复，请重新输入！！");
inline const QString kGoodsGoneOnEdit = QStringLiteral("该货品已被删除，无法修改！");
inline const QString kGoodsAddedAskAnother = QStringLiteral("添加货品成功,是否继续添加？");
inline const QString kGoodsModified = QStringLiteral("修改成功！");

// The save of the goods editor: required fields in order, number fields normalised, then in
// the caller's transaction the category check, the code check among the other goods and the
// insert or update. Texts are stored with their ordinary spaces trimmed; numbers are read in
// the shown format ("1,234.50"). dqsl and pjjj are never written.
class GoodsSaver {
public:
    explicit GoodsSaver(bool readOnly = false) : m_readOnly(readOnly) {}

    // Steps 1 and 2: the first empty required field refuses (the number fields untouched);
    // otherwise the number fields that do not read as numbers become "0" in `form`.
    static core::OutcomeOf<GoodsSaved> checkFields(GoodsForm& form);

    core::OutcomeOf<GoodsSaved> add(db::Transaction& tx, GoodsForm form) const;
    core::OutcomeOf<GoodsSaved> update(db::Transaction& tx, qint64 id, GoodsForm form) const;

private:
    bool m_readOnly = false;
};

// The goods row with its category's key and name (nkey, ntext), as the editor loads it;
// nullopt when the row or its category row is missing. Throws DbError when it cannot be read.
std::optional<GoodsRecord> readGoods(db::Connection& c, qint64 spid);

// The save in its own transaction on the database file, committed when it saved.
core::OutcomeOf<GoodsSaved> saveGoods(const QString& dbPath, GoodsSaveMode mode, qint64 id, const GoodsForm& form,
                           bool readOnly);

}  // namespace masterdata
