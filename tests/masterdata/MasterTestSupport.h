#pragma once
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <QVector>
#include <gtest/gtest.h>
#include <ostream>

#include "core/Session.h"
#include "core/Write.h"
#include "db/Connection.h"
#include "masterdata/MasterKindDef.h"
#include "masterdata/MasterStore.h"
#include "support/QtPrint.h"
#include "support/TestEnv.h"

namespace masterdata {
// Names a kind in gtest's notes.
inline void PrintTo(MasterKind kind, std::ostream* os) { *os << masterKind(kind).table.toStdString(); }
}  // namespace masterdata

// What a user reads in a simple list, its editor and its delete, written out as the lists are
// worded (never read from the kind description that builds them).
struct ListTexts {
    masterdata::MasterKind kind;
    QString windowCaption, pathCaption, addButton, modifyButton, deleteButton, searchCaption;
    QString editorDesignCaption, editorAddTitle, editorEditTitle, okButton, exitButton;
    QMap<QString, std::pair<QString, int>> fields;  // column -> label's design caption, max length
    QString firstFocus;
    QString deleteQuestion, deleteConfirmation;  // confirmation: empty when none is asked
    QString codeEmpty, nameEmpty, codeExists, nameExists, goneOnOpen, goneOnSave;
    QString codePrefix;  // the proposal: prefix and a counter of at least codeWidth digits
    int codeWidth = 0;
    QString formName;    // the list window; its editor is formName + "_edit"
    int gridColumns = 0;
    QString menuCommand;
};

inline const ListTexts& listTexts(masterdata::MasterKind kind) {
    using masterdata::MasterKind;
    static const QVector<ListTexts> texts{
        {MasterKind::Warehouse, "仓库管理", "路径：基本信息\\仓库管理", "新增仓库(&A)",
         "修改仓库(&E)", "删除仓库(&D)", "仓库查询",
         "仓库编辑", "仓库－新增", "仓库－修改", "确 定(&O)", "退 出(&X)",
         {{"ckbh", {"仓库编号：", 50}}, {"ckmc", {"仓库名称：", 20}}, {"pysz", {"拼音首字：", 20}},
          {"bz", {"备   注：", 250}}},
         "txtckmc",
         "确认删除该仓库吗？", "",
         "仓库编号不允许为空！", "仓库名称不允许为空！", "仓库编号已存在，请重新输入！",
         "仓库名称已存在，请重新输入！", "该仓库已被网络上其他用户删除！", "该仓库已被其他用户删除！",
         "CK", 4, "frmjbxx_ckgl", 6, "jbxx_ckgl"},
        {MasterKind::Employee, "员工管理", "路径：基本信息\\员工管理", "新增员工(&A)",
         "修改员工(&E)", "删除员工(&D)", "员工查询",
         "员工-编辑", "员工－新增", "员工－修改", "确 定(&O)", "退 出(&X)",
         {{"ygbh", {"员工编号：", 50}}, {"ssbm", {"所属部门：", 25}}, {"ygmc", {"员工名称：", 20}},
          {"pysz", {"拼音首字：", 20}}, {"bz", {"备   注：", 250}}},
         "txtygbh",
         "确认删除该员工吗？", "确实要删除你选中的记录吗",
         "员工编号不允许为空！", "员工名称不允许为空！", "员工编号已存在，请重新输入！",
         "员工名称已存在，请重新输入！", "该员工已被网络上其他用户删除！", "该员工已被其他用户删除！",
         "YG", 5, "frmjbxx_yggl", 7, "jbxx_yggl"},
        {MasterKind::Department, "部门管理", "路径：基本信息\\部门管理", "新增部门(&A)",
         "修改部门(&E)", "删除部门(&D)", "部门查询",
         "", "部门－新增", "部门－修改", "确 定(&O)", "退 出(&X)",
         {{"bmbh", {"部门编号：", 50}}, {"bmmc", {"部门名称：", 20}}, {"bmfzr", {"部门负责人：", 20}},
          {"pysz", {"拼音首字：", 20}}, {"bz", {"备   注：", 250}}},
         "txtbmmc",
         "确认删除该部门吗？", "",
         "部门编号不允许为空！", "部门名称不允许为空！", "部门编号已存在，请重新输入！",
         "部门名称已存在，请重新输入！", "该部门已被网络上其他用户删除！", "该部门已被其他用户删除！",
         "BM", 4, "frmjbxx_bmgl", 7, "jbxx_bmgl"},
        {MasterKind::Unit, "商品单位", "路径：基本信息\\商品单位", "新增单位(&A)",
         "修改单位(&E)", "删除单位(&D)", "货品单位查询",
         "商品单位_编辑", "货品单位－新增", "货品单位－修改", "确定(&O)", "退出(&X)",
         {{"dwmc", {"商品单位：", 20}}},
         "txtdwmc",
         "确认删除该货品单位吗？", "",
         "", "单位名称不允许为空！", "", "单位名称已存在，请重新输入！",
         "该单位已被网络上其他用户删除！", "该单位已被其他用户删除！", "", 0,
         "frmjbxx_qtgl_spdw", 3, "jbxx_qtgl_spdwgl"},
    };
    for (const auto& t : texts)
        if (t.kind == kind) return t;
    ADD_FAILURE() << "no texts for kind " << int(kind);
    return texts.first();
}

// The texts every editor shares.
inline const QString kAskAnotherText = QStringLiteral("添加成功，是否继续添加？");
inline const QString kModifiedText = QStringLiteral("修改成功！");

// A kind's store on a database file, each write in a transaction of its own as the windows run
// them; the session is not consulted.
class StoreOnFile {
public:
    StoreOnFile(masterdata::MasterKind kind, const QString& path, bool readOnly = false)
        : m_store(masterdata::masterKind(kind), readOnly), m_path(path) {}
    core::OutcomeOf<masterdata::MasterSaved> add(const masterdata::Record& v) const {
        return write<core::OutcomeOf<masterdata::MasterSaved>>([&](db::Transaction& tx) { return m_store.add(tx, v); });
    }
    core::OutcomeOf<masterdata::MasterSaved> update(qint64 id, const masterdata::Record& v) const {
        return write<core::OutcomeOf<masterdata::MasterSaved>>(
            [&](db::Transaction& tx) { return m_store.update(tx, id, v); });
    }
    core::Outcome remove(qint64 id) const {
        return write<core::Outcome>(
            [&](db::Transaction& tx) { return m_store.remove(tx, id); });
    }
    std::optional<masterdata::Record> read(qint64 id) const {
        db::Connection c = db::Connection::open(m_path);
        return m_store.read(c, id);
    }
    QString inUseMessage(qint64 id) const {
        db::Connection c = db::Connection::open(m_path);
        return m_store.inUseMessage(c, id);
    }
    QString proposeCode() const {
        db::Connection c = db::Connection::open(m_path);
        return m_store.proposeCode(c);
    }
    QMap<QString, QString> layoutCaptions() const {
        db::Connection c = db::Connection::open(m_path);
        return m_store.layoutCaptions(c);
    }
    const masterdata::MasterStore& store() const { return m_store; }

private:
    template <class Result, class Work>
    Result write(Work&& work) const {
        return core::writeInTransaction<Result>(m_path, std::forward<Work>(work));
    }
    masterdata::MasterStore m_store;
    QString m_path;
};

// A session on an open year whose data folder holds no database, for windows whose behaviour
// under test reads nothing stored (keys, focus, captions): no database is created.
class NoDataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        session::reset();
        session::setProgramDir(m_dir.path());
        session::OpenYearFlag = 1;
    }
    void TearDown() override { session::reset(); }
    QTemporaryDir m_dir;
    ui::MessageRecorder messages;
};

// A logged-in session and the kind a suite runs for.
class PerListTest : public testenv::LoggedInTest,
                    public ::testing::WithParamInterface<masterdata::MasterKind> {
protected:
    const masterdata::MasterKindDef& kind() const { return masterdata::masterKind(GetParam()); }
    const ListTexts& texts() const { return listTexts(GetParam()); }
    StoreOnFile store() const { return StoreOnFile(GetParam(), yearDb()); }
    // The n-th proposed code (CK0001, YG00001, ...).
    QString code(int n) const {
        return texts().codePrefix + QString::number(n).rightJustified(texts().codeWidth, '0');
    }
};

// The four simple lists, for suites that run once per list.
#define CKGL_FOR_FOUR_LISTS(prefix, suite)                                                     \
    INSTANTIATE_TEST_SUITE_P(                                                                  \
        prefix, suite,                                                                          \
        ::testing::Values(masterdata::MasterKind::Warehouse, masterdata::MasterKind::Employee,  \
                          masterdata::MasterKind::Department, masterdata::MasterKind::Unit),    \
        [](const auto& info) { return masterdata::masterKind(info.param).table.toStdString(); })
