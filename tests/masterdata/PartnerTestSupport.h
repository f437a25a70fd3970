/*
 * Gives suites that run once for suppliers and once for customers their fixture and the expected
 * window texts. CKGL_FOR_BOTH_PARTNERS instantiates a suite derived from PartnerTest with both
 * kinds, and the test parameter then picks the row of texts and the dwlx number that the helpers
 * write. Both kinds share the tables wldwb_lb and wldwb and are told apart there by dwlx, so the
 * insert helpers can also file rows under the other kind. Rows are arranged with plain SQL, not
 * through the code under test.
 */
#pragma once
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <ostream>

#include "db/Connection.h"
#include "masterdata/MasterKindDef.h"
#include "masterdata/partners/PartnerKind.h"
#include "support/QtPrint.h"
#include "support/TestEnv.h"

// Streams QString into gtest failure notes (as MasterTestSupport.h does; include one of them).
namespace masterdata {
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of MasterKind.
inline void PrintTo(MasterKind kind, std::ostream* os) {
    *os << (kind == MasterKind::Supplier ? "Supplier" : "Customer");
}
}  // namespace masterdata

// What a user reads in the supplier and the customer windows, written out as they are worded
// (never read from the rows that build the windows).
struct PartnerTexts {
    masterdata::MasterKind kind;
    // The dwlx value stored for this kind, followed by that of the other kind: 1 and 2 for
    // suppliers, 2 and 1 for customers.
    int dwlx;
    int otherDwlx;
    // list
    QString listForm, listCaption, path, treeFrame, gridFrame;
    // The & belongs to the expected text: Qt turns the letter after it into the Alt shortcut of
    // the button.
    QString addButton, modifyButton, deleteButton, findButton;
    QString rootText, findText, searchCaption, menuCommand, treeEditorForm;
    QString addOnRoot, addOnFindNode, addHasChildren;
    QString ownDocuments, borrowing, otherDocuments;  // in-use refusals, in the order tested
    QString ownTable, otherTable;                     // cgb / xsb
    QString deleteConfirmation;
    QStringList listTabOrder;
    // editor
    QString editorForm, addTitle, editTitle, codeLabel, nameLabel, pickerBz, pickerCaption;
    QString nameEmpty, codeEmpty, pinyinEmpty, categoryEmpty, codeExists, gone, modified, askAnother;
    QStringList editorTabEnd;  // the tab order after Text2
    int listWidth, listHeight;
};

inline const PartnerTexts& partnerTexts(masterdata::MasterKind kind) {
    // Filled by position, so the values must stand in the order in which PartnerTexts declares its
    // fields. Many neighbours are QString, so a swapped pair still compiles. Being static, both
    // rows are built on first use and the returned reference stays valid.
    static const PartnerTexts supplier{
        masterdata::MasterKind::Supplier, 1, 2,
        "frmjbxx_gysgl", "供应商管理", "路径：基本信息\\供应商管理", "供应商类别", "供应商信息",
        "新增供应商(&A)", "修改供应商(&E)", "删除供应商(&D)", "查找供应商(&Q)",
        "供应商类别", "查找供应商", "供应商查询", "jbxx_gysgl", "frmjbxx_gysgllb",
        "无法直接在顶级类别下添加供应商！", "添加供应商时，供应商类别不能为查找！", "此类别下已有类别，无法添加！",
        "采购信息中含有该供应商记录，无法删除！", "借货信息中含有该供应商记录，无法删除！",
        "销售信息中含有该供应商记录，无法删除！", "cgb", "xsb",
        "确实要删除你选中的供应商吗",
        {"TreeView1", "cmdsx", "cmdyclb", "cmdxglb", "VSFlexGrid1", "cmdtc", "cmddy", "cmdscdw", "cmdxgdw",
         "cmdxzdw", "cmdbgsz", "chkhblb", "cmdczdw"},
        "frmjbxx_gysgl_editgys", "供应商_新增", "供应商_修改", "供应商编号：", "供应商名称：", "gys",
        "供应商类别选择",
        "供应商名称不能为空！", "供应商编号不能为空！", "请填写拼音首字！", "请选择供应商类别！",
        "存在该供应商编号，请更换！", "该供应商已被网络上其他用户删除，无法修改！", "供应商信息修改成功！",
        "供应商信息添加成功,是否继续添加？",
        {"cmdqd", "cmdtc", "SSTab1"}, 13740, 8625};
    // Not a word-for-word swap of the supplier row. After TreeView1 the list tabs through the same
    // controls in reverse, the editor reaches SSTab1 before cmdtc, and the in-use refusals start
    // with sales instead of purchases.
    static const PartnerTexts customer{
        masterdata::MasterKind::Customer, 2, 1,
        "frmjbxx_khgl", "客户管理", "路径：基本信息\\客户管理", "客户类别", "客户信息",
        "新增客户(&A)", "修改客户(&E)", "删除客户(&D)", "查找客户(&Q)",
        "客户类别", "查找客户", "客户查询", "jbxx_khgl", "frmjbxx_khgllb",
        "无法直接在顶级类别下添加客户！", "添加客户时，客户类别不能为查找！", "此类别下已有类别，无法添加！",
        "销售信息中含有该客户记录，无法删除！", "借货信息中含有该客户记录，无法删除！",
        "采购信息中含有该客户记录，无法删除！", "xsb", "cgb",
        "确实要删除你选中的客户吗",
        {"TreeView1", "cmdczdw", "chkhblb", "cmdbgsz", "cmdxzdw", "cmdxgdw", "cmdscdw", "cmddy", "cmdtc",
         "VSFlexGrid1", "cmdxglb", "cmdyclb", "cmdsx"},
        "frmjbxx_khgl_editkh", "客户_新增", "客户_修改", "客户编号：", "客户名称：", "kh", "客户类别选择",
        "客户名称不能为空！", "客户编号不能为空！", "请填写拼音首字！", "请选择客户类别！",
        "存在该客户编号，请更换！", "该客户已被网络上其他用户删除，无法修改！", "客户信息修改成功！",
        "客户信息添加成功,是否继续添加？",
        {"cmdqd", "SSTab1", "cmdtc"}, 13485, 8475};
    return kind == masterdata::MasterKind::Customer ? customer : supplier;
}

// A logged-in session with partner categories and partners arranged directly, for suites that
// run once per partner kind.
class PartnerTest : public testenv::LoggedInTest,
                    public ::testing::WithParamInterface<masterdata::MasterKind> {
protected:
    // GetParam() has a value only inside a parameterised test, so the helpers that rest on texts()
    // or dwlx() work in TEST_P bodies and not in a plain TEST_F.
    const PartnerTexts& texts() const { return partnerTexts(GetParam()); }
    const masterdata::PartnerKind& kind() const { return masterdata::partnerKind(GetParam()); }
    int dwlx() const { return texts().dwlx; }
    int otherDwlx() const { return texts().otherDwlx; }

    // Opens a new connection at each call. Statements that depend on each other must share one
    // kept in a variable, as partner() does.
    db::Connection conn() const { return db::Connection::open(yearDb()); }

    // A category of the kind (or of `forDwlx`).
    void category(const QString& key, const QString& name, const QVariant& prefix, int forDwlx = 0) const {
        // A forDwlx of 0 stands for "not given", which works because the kinds are numbered 1 and
        // 2. The row starts collapsed, with nexpanded 0.
        conn().exec("INSERT INTO wldwb_lb (nkey, ntext, pysz, nexpanded, dwlx) VALUES (?, ?, ?, 0, ?)",
                    {key, name, prefix, forDwlx ? forDwlx : dwlx()});
    }
    // 华东 (key0001) > 上海 (key00010001, prefix SH), 江苏 (key00010002, prefix JS); 华北 (key0002,
    // prefix HB) of the kind; the other kind's tree reuses key0001 and key00010001.
    void regions() const {
        category("key0001", "华东", "HD");
        category("key00010001", "上海", "SH");
        category("key00010002", "江苏", "JS");
        category("key0002", "华北", "HB");
        // Same keys under the other dwlx: a query that leaves out the kind would find two rows for
        // key0001.
        category("key0001", "另一类", "LY", otherDwlx());
        category("key00010001", "另一子类", "LZ", otherDwlx());
    }
    // A partner of the kind (or of `forDwlx`) with the stored fields given in `more`.
    qint64 partner(const QString& lbkey, const QString& code, const QString& name, const QVariantMap& more = {},
                   int forDwlx = 0) const {
        // Starts from five default columns and lays `more` over them.
        QStringList cols{"lbkey", "dwbh", "dwmc", "pysz", "dwlx"};
        QVariantList values{lbkey, code, name, "PY", forDwlx ? forDwlx : dwlx()};
        for (auto it = more.begin(); it != more.end(); ++it) {
            // A column already in the list has its value replaced, since naming it twice would
            // spoil the INSERT: pysz given as "AB" takes the place of "PY". Another column is
            // appended to both lists, which keeps names and values at the same index.
            const int at = cols.indexOf(it.key());
            if (at >= 0) values[at] = it.value();
            else {
                cols << it.key();
                values << it.value();
            }
        }
        // The insert and lastInsertId() need the same connection, because the last id is kept per
        // connection.
        db::Connection c = conn();
        // One ? per column, so the five defaults alone give (?,?,?,?,?). The column names go into
        // the statement as text and the values are bound.
        c.exec("INSERT INTO wldwb (" + cols.join(",") + ") VALUES (" + QStringList(cols.size(), "?").join(",") + ")",
               values);
        return c.lastInsertId();
    }
    QVariant stored(qint64 id, const char* column) const {
        // A column name cannot be bound as a parameter, so it is put into the text, while the id
        // is bound.
        return conn().scalar(QString("SELECT %1 FROM wldwb WHERE id = ?").arg(column), {id});
    }
    int partnerCount(int ofDwlx = 0) const {
        return conn().scalar("SELECT count(*) FROM wldwb WHERE dwlx = ?", {ofDwlx ? ofDwlx : dwlx()}).toInt();
    }
};

// The lambda names the instances, so test names end in /Supplier and /Customer instead of /0 and
// /1. gtest requires these names to be unique and free of blanks.
#define CKGL_FOR_BOTH_PARTNERS(prefix, suite)                                                        \
    INSTANTIATE_TEST_SUITE_P(prefix, suite,                                                           \
                             ::testing::Values(masterdata::MasterKind::Supplier,                      \
                                               masterdata::MasterKind::Customer),                     \
                             [](const auto& info) {                                                   \
                                 return std::string(info.param == masterdata::MasterKind::Supplier    \
                                                        ? "Supplier"                                  \
                                                        : "Customer");                                \
                             })
