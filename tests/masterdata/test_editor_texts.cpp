// Every master-data editor shows its loaded texts from their start, however long: a long
// specification, address or name shows its first characters, not its last.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <functional>
#include <memory>

#include "db/Connection.h"
#include "masterdata/CategoryTestSupport.h"
#include "masterdata/MasterKindDef.h"
#include "masterdata/SimpleEditor.h"
#include "masterdata/category/CategoryEditor.h"
#include "masterdata/category/CategoryTree.h"
#include "masterdata/category/CategoryTreeEditor.h"
#include "masterdata/goods/GoodsEditor.h"
#include "masterdata/partners/PartnerEditor.h"
#include "masterdata/partners/PartnerKind.h"
#include "support/BoxText.h"
#include "support/KeyNav.h"

using namespace masterdata;

namespace {

// Longer than any box is wide; each box takes as much of it as its length allows.
const QString kLong = QStringLiteral("0-PN16-不锈钢304-电动型法兰连接带手轮防爆型户外用高温高压工况专用型号加长杆"
                                     "配套执行机构与定位器一体化设计出厂前经压力试验合格的阀门");

class EditorTexts : public CategoryTest {
protected:
    // A row of `table` whose columns each hold the long text, cut to `length`.
    qint64 insert(const QString& table, const QStringList& columns, int length, const QVariantMap& fixed = {}) {
        QStringList cols = columns;
        QVariantList values;
        for (int i = 0; i < columns.size(); ++i) values << kLong.left(length);
        for (auto it = fixed.begin(); it != fixed.end(); ++it) {
            cols << it.key();
            values << it.value();
        }
        db::Connection c = db::Connection::open(yearDb());
        c.exec("INSERT INTO " + table + " (" + cols.join(',') + ") VALUES (" + QStringList(cols.size(), "?").join(',') +
                   ")",
               values);
        return c.lastInsertId();
    }
    // Every box whose loaded text is wider than the box shows its start, the focused one too (its
    // whole text selected); returns how many were looked at.
    static int expectStarts(QDialog& editor) {
        testenv::showActive(editor);
        int looked = 0;
        for (QLineEdit* box : editor.findChildren<QLineEdit*>()) {
            if (!box->isVisible()) continue;
            if (box->fontMetrics().horizontalAdvance(box->text()) <= testenv::textArea(box).width()) continue;
            EXPECT_TRUE(testenv::showsStart(box)) << box->objectName().toStdString();
            ++looked;
        }
        return looked;
    }
};

TEST_F(EditorTexts, EveryEditorShowsTheStartOfItsLoadedTexts) {
    category(Variant::Goods, "key0001", kLong.left(50), "FM", true);
    category(Variant::Goods, "key00010001", "闸阀", "ZF");
    category(Variant::Suppliers, "key0001", kLong.left(50), "GYS");
    // The category editor on a node whose parent's name is long.
    CategoryTreeEditor tree(categoryKind(CategoryVariant::Goods));
    tree.tree()->setCurrentItem(tree.tree()->node("key00010001"));

    using Make = std::function<std::unique_ptr<QDialog>()>;
    std::vector<std::pair<std::string, Make>> editors;
    const qint64 goods = insert("spxxb", {"spbh", "spmc", "pysz", "ggxh", "tm", "sb", "fjsx1", "fjsx2", "fjsx3", "fjsx4"},
                                50, {{"lbkey", "key00010001"}, {"spdw", "个"}, {"bz", kLong}});
    editors.push_back({"goods", [=] { return std::make_unique<GoodsEditor>("Edit", goods, GoodsEditorContext{}); }});
    const qint64 partner = insert("wldwb",
                                  {"dwbh", "dwmc", "pysz", "dh", "cz", "lxr", "lxrsj", "yb", "sh", "wz", "email",
                                   "khyh", "yhzh", "fjsx1", "fjsx2"},
                                  50, {{"dwlx", 1}, {"lbkey", "key0001"}, {"dwdz", kLong}, {"jhdz", kLong}, {"bz", kLong}});
    editors.push_back({"supplier", [=] {
                           return std::make_unique<PartnerEditor>(partnerKind(MasterKind::Supplier), "Edit", partner,
                                                                  PartnerEditorContext{});
                       }});
    for (const MasterKind kind : simpleListKinds()) {
        const MasterKindDef& k = masterKind(kind);
        if (k.fields.size() < 2) continue;  // the unit editor's one box takes no text wider than itself
        QStringList columns;
        int shortest = 250;
        for (const FieldDef& f : k.fields) {
            columns << f.column;
            shortest = std::min(shortest, f.maxLength);
        }
        if (!k.pinyinColumn.isEmpty() && !columns.contains(k.pinyinColumn)) columns << k.pinyinColumn;
        const qint64 id = insert(k.table, columns, shortest);
        editors.push_back({k.table.toStdString(), [&k, id] { return std::make_unique<SimpleEditor>(k, "Edit", id); }});
    }
    editors.push_back({"category", [&] {
                           return std::make_unique<CategoryEditor>(categoryKind(CategoryVariant::Goods), "Edit",
                                                                   tree.tree());
                       }});

    for (const auto& [name, make] : editors) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QDialog> editor = make();
        EXPECT_GE(expectStarts(*editor), 1) << "a text too long for its box";
    }
}

}  // namespace
