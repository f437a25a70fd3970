/*
 * Fills a new data folder with one year of generated warehouse data and then checks the result.
 * generate() creates the databases, saves the master lists in one transaction, and lets
 * Documents::run() walk the working days, saving documents through DocumentSaver. Documents and
 * generate() share the Rng, the Master lists and the Result, while a StockBook in memory tracks
 * what each posting should do to the stock. That book limits what can be issued, and at the end it
 * is compared with the stored stock. Master data must come first, because documents refer to rows
 * by the ids it returned.
 */
#include "DataGen.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <QVector>
#include <cstdio>
#include <random>

#include "app/Modules.h"
#include "admin/YearStart.h"
#include "core/Session.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Pinyin.h"
#include "db/Schema.h"
#include "documents/engine/DjKind.h"
#include "documents/engine/DocumentSaver.h"
#include "documents/engine/Invariants.h"
#include "masterdata/MasterStore.h"
#include "masterdata/category/CategoryStore.h"
#include "masterdata/category/LbKey.h"
#include "masterdata/goods/GoodsSaver.h"
#include "masterdata/partners/PartnerStore.h"

namespace datagen {

using namespace documents;

namespace {

// Carries a failure text from deep inside the generator up to generate(), which catches it and
// puts the text into Result::error.
struct Failure {
    QString text;
};

[[noreturn]] void fail(const QString& what) { throw Failure{what}; }

// A master row as a document chooses it.
struct Named {
    // The id the store returned on saving; documents store it together with the name.
    qint64 id = 0;
    QString name;
};

struct Goods {
    qint64 id = 0;
    // Preset purchase and selling price, already rounded to cents. Receipt prices are drawn around
    // the first, issue prices around the second.
    double ysrkj = 0, ysckj = 0;
};

// The random source: one engine, small helpers.
class Rng {
public:
    // The generated data depend on the order of the draws: one more or one fewer call anywhere
    // shifts all the values drawn after it, even with the same seed.
    explicit Rng(quint64 seed) : m_e(seed) {}
    // Gives 0 to n - 1, so n must be at least 1. pick() passes the size of its list, which
    // therefore must not be empty.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_e); }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_e); }
    double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_e); }
    bool chance(double p) { return real(0, 1) < p; }
    template <class T>
    const T& pick(const QVector<T>& v) { return v[below(int(v.size()))]; }

private:
    std::mt19937_64 m_e;
};

// Rounds to two decimals, halves away from zero: 6.6667 becomes 6.67.
double cents(double v) { return std::round(v * 100.0) / 100.0; }

const char* const kNumerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};

struct GoodsGroup {
    const char* name;
    const char* unit;
    const char* items[5];
    double price;  // typical purchase price
};
// A group's unit is used for all its goods, and its five item names are reused by the leaf
// categories in turn. Item prices spread from 0.4 to 2.5 times the price given here.
const GoodsGroup kGroups[kGoodsGroups] = {
    {"五金工具", "把", {"扳手", "螺丝刀", "钳子", "锤子", "卷尺"}, 25},
    {"紧固件", "盒", {"六角螺栓", "平垫圈", "弹簧垫", "自攻螺钉", "膨胀螺栓"}, 12},
    {"电子元件", "个", {"电阻", "电容", "二极管", "三极管", "继电器"}, 3},
    {"电线电缆", "米", {"铜芯线", "网线", "护套线", "电源线", "同轴电缆"}, 6},
    {"劳保用品", "双", {"手套", "安全帽", "防护眼镜", "口罩", "工作鞋"}, 18},
    {"办公用品", "包", {"复印纸", "签字笔", "文件夹", "订书机", "便签"}, 15},
    {"清洁用品", "瓶", {"洗洁精", "消毒液", "拖把", "垃圾袋", "抹布"}, 9},
    {"包装材料", "卷", {"胶带", "纸箱", "气泡膜", "缠绕膜", "打包带"}, 20},
    {"机电配件", "台", {"轴承", "电机", "减速机", "联轴器", "皮带"}, 180},
    {"管道阀门", "件", {"球阀", "闸阀", "弯头", "三通", "法兰"}, 45},
};
const char* const kCities[] = {"北京", "上海", "广州", "深圳", "天津", "重庆", "南京", "杭州", "苏州", "武汉",
                               "成都", "西安", "长沙", "郑州", "济南", "青岛", "沈阳", "大连", "厦门", "福州"};
const char* const kTrades[] = {"华盛", "宏达", "永兴", "鑫源", "恒通", "金泰", "瑞丰", "长城", "东方", "新世纪",
                               "天成", "嘉禾", "顺发", "远航", "联合"};
const char* const kBusiness[] = {"贸易", "实业", "商贸", "机电", "五金", "科技", "工贸", "物资", "电子", "建材"};
const char* const kSurnames[] = {"王", "李", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴"};
const char* const kGiven[] = {"伟", "芳", "娜", "敏", "静", "强", "磊", "军", "洋", "勇"};
const char* const kDepartmentNames[kDepartments] = {"采购部", "销售部", "生产一部", "生产二部", "仓储部",
                                                "质检部", "技术部", "维修部", "行政部", "财务部"};

// Pads with zeros on the left, so num(7, 4) gives "0007". A number longer than the width is kept
// whole, not cut.
QString num(int n, int width) { return QString::number(n).rightJustified(width, QLatin1Char('0')); }

// The master lists, as saved.
struct Master {
    // partners holds the suppliers followed by the customers, for document kinds whose counterpart
    // may be either.
    QVector<Named> warehouses, departments, employees, suppliers, customers, partners;
    // Kept in the order of saving; the position in this list is the goods index used by StockBook.
    QVector<Goods> goods;
};

template <class R>
qint64 storedId(const R& r, const char* what) {
    if (!r.ok()) fail(QStringLiteral("%1: %2").arg(QLatin1String(what), r.message));
    return r.stored.value(QStringLiteral("id")).toLongLong();
}

qint64 addSimple(db::Transaction& tx, masterdata::MasterKind kind, const masterdata::Record& values,
                 const char* what) {
    const masterdata::MasterStore store(masterdata::masterKind(kind), false);
    return storedId(store.add(tx, values), what);
}

// Returns the key of the new category. The caller passes it on as the parent of the next level or
// as the category of goods and partners.
QString addCategory(db::Transaction& tx, masterdata::CategoryVariant v, const QString& parent,
                    const QString& name, const QString& prefix) {
    const masterdata::CategoryStore store(masterdata::categoryKind(v));
    const core::OutcomeOf<masterdata::CategoryWritten> o = store.add(tx, parent, name, prefix);
    if (!o.ok()) fail(QStringLiteral("category %1: %2").arg(name, o.message));
    return o.key;
}

// Saves in order of dependence: units before goods, departments before the employees that name
// them, categories before the rows filed under them. Everything goes into one transaction, and a
// refused row throws before the commit is reached.
Master makeMaster(db::Connection& c, Rng& rng) {
    using masterdata::MasterKind;
    Master m;
    db::Transaction tx(c, db::TxMode::Write);
    for (const GoodsGroup& g : kGroups) {
        const QString unit = QString::fromUtf8(g.unit);
        // A unit that is already in the table is left alone rather than added a second time.
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM fz_dwb WHERE dwmc = ?"), {unit}).toInt() == 0)
            addSimple(tx, MasterKind::Unit, {{"dwmc", unit}}, "unit");
    }
    for (int i = 0; i < kWarehouses; ++i) {
        const QString name = QString::fromUtf8(kNumerals[i]) + QStringLiteral("号仓库");
        m.warehouses.append({addSimple(tx, MasterKind::Warehouse, {{"ckbh", "CK" + num(i + 1, 4)}, {"ckmc", name},
                                                                   {"pysz", db::GetPysz(name)}}, "warehouse"),
                             name});
    }
    for (int i = 0; i < kDepartments; ++i) {
        const QString name = QString::fromUtf8(kDepartmentNames[i]);
        m.departments.append({addSimple(tx, MasterKind::Department, {{"bmbh", "BM" + num(i + 1, 4)}, {"bmmc", name},
                                                                     {"pysz", db::GetPysz(name)}}, "department"),
                              name});
    }
    for (int i = 0; i < kEmployees; ++i) {
        // The i / 10 shift and the third character from i = 10 on keep the thirty names apart. For
        // i = 10 and i = 20 the surname and the last character are the same, but the middle one
        // moves from index 1 to index 2.
        const QString name = QString::fromUtf8(kSurnames[i % 10]) + QString::fromUtf8(kGiven[(i / 10 + i) % 10]) +
                             (i >= 10 ? QString::fromUtf8(kGiven[(i * 7) % 10]) : QString());
        m.employees.append({addSimple(tx, MasterKind::Employee,
                                      {{"ygbh", "YG" + num(i + 1, 4)}, {"ygmc", name}, {"pysz", db::GetPysz(name)},
                                       {"ssbm", m.departments[i % kDepartments].name}}, "employee"),
                            name});
    }

    // Goods: ten groups of twenty leaf categories, twenty-five items in each leaf.
    const int leavesPerGroup = kGoodsCategories / kGoodsGroups;
    // 5000 / 200 = 25 goods per leaf, and 10 groups x 20 leaves x 25 goods fill exactly kGoods
    // entries. The constants must keep dividing evenly, since the stock book and the random choice
    // of goods both count on kGoods entries in the list.
    const int goodsPerLeaf = kGoods / kGoodsCategories;
    const masterdata::GoodsSaver saver;
    for (int gi = 0; gi < kGoodsGroups; ++gi) {
        const GoodsGroup& g = kGroups[gi];
        const QString groupName = QString::fromUtf8(g.name);
        const QString groupKey = addCategory(tx, masterdata::CategoryVariant::Goods, masterdata::lbkey::kRoot,
                                             groupName, db::GetPysz(groupName));
        for (int li = 0; li < leavesPerGroup; ++li) {
            const QString item = QString::fromUtf8(g.items[li % 5]);
            // The five item names repeat four times over the twenty leaves, so a series letter and
            // a running number tell them apart. For li = 7 this is item 2, letter B and number 08.
            const QString leafName = item + QStringLiteral("%1系列").arg(QChar('A' + li / 5)) + num(li + 1, 2);
            const QString prefix = db::GetPysz(groupName) + num(li + 1, 2);
            const QString leafKey = addCategory(tx, masterdata::CategoryVariant::Goods, groupKey, leafName, prefix);
            for (int k = 0; k < goodsPerLeaf; ++k) {
                masterdata::GoodsForm f;
                f.categoryKey = leafKey;
                f.categoryName = leafName;
                // The number runs on across the leaves of the group, not only within one: li = 7,
                // k = 0 gives 7 * 25 + 0 + 1 = 176.
                f.spmc = item + QStringLiteral("%1-%2").arg(QChar('A' + li / 5)).arg(num(li * goodsPerLeaf + k + 1, 3));
                f.spbh = prefix + num(k + 1, 4);
                f.pysz = db::GetPysz(f.spmc);
                f.spdw = QString::fromUtf8(g.unit);
                f.ggxh = QStringLiteral("规格%1").arg(k % 6 + 1);
                // Rounded before use, so the text given to the form and the number kept in m.goods
                // are the same price.
                const double in = cents(g.price * rng.real(0.4, 2.5));
                const double out = cents(in * rng.real(1.15, 1.45));
                f.ysrkj = QString::number(in, 'f', 2);
                f.ysckj = QString::number(out, 'f', 2);
                f.sxbj = QStringLiteral("1000");
                f.xxbj = QStringLiteral("10");
                const core::OutcomeOf<masterdata::GoodsSaved> o = saver.add(tx, f);
                if (!o.ok()) fail(QStringLiteral("goods %1: %2").arg(f.spbh, o.message));
                m.goods.append({o.id, in, out});
            }
        }
    }

    // Partners: five categories of each kind; names from city, trade name and business.
    const auto addPartners = [&](masterdata::MasterKind kind, masterdata::CategoryVariant v, int count,
                                 const QString& word, int offset, QVector<Named>& out) {
        // Adds one kind of partner with its own five categories at the root. The offset shifts the
        // index used for names, so customers carry on at 200 where the suppliers stopped.
        const masterdata::PartnerKind& pk = masterdata::partnerKind(kind);
        const masterdata::PartnerStore store(pk);
        QVector<std::pair<QString, QString>> cats;
        for (int i = 0; i < 5; ++i) {
            // Takes every fourth city, indexes 0, 4, 8, 12 and 16.
            const QString name = QString::fromUtf8(kCities[i * 4]) + QStringLiteral("地区") + word;
            cats.append({addCategory(tx, v, masterdata::lbkey::kRoot, name, db::GetPysz(name)), name});
        }
        for (int i = 0; i < count; ++i) {
            const int n = i + offset;
            // City and trade name repeat after 300 partners, and n / 280 then shifts the business
            // word so that the full name still differs. n = 0 uses business 0, n = 300 uses (1 +
            // 300) % 10 = 1. This holds for the 500 partners made here; check it again when the
            // counts grow.
            const QString name = QString::fromUtf8(kCities[n % 20]) + QString::fromUtf8(kTrades[(n / 20) % 15]) +
                                 QString::fromUtf8(kBusiness[(n / 280 + n) % 10]) + QStringLiteral("有限公司");
            masterdata::PartnerForm f;
            f.categoryKey = cats[i % 5].first;
            f.categoryName = cats[i % 5].second;
            f.values = {{"dwbh", db::GetPysz(word) + num(i + 1, 6)}, {"dwmc", name}, {"pysz", db::GetPysz(name)},
                        {"dwdz", QString::fromUtf8(kCities[n % 20]) + QStringLiteral("市工业路%1号").arg(n % 300 + 1)},
                        {"lxr", QString::fromUtf8(kSurnames[n % 10]) + QStringLiteral("经理")},
                        {"dh", QStringLiteral("0%1-%2").arg(10 + n % 90).arg(num(60000000 + n * 7919 % 39999999, 8))}};
            const core::OutcomeOf<masterdata::PartnerSaved> o = store.add(tx, f);
            if (!o.ok()) fail(QStringLiteral("partner %1: %2").arg(name, o.message));
            // Each partner goes both into the list of its kind and into the joint list.
            out.append({o.id, name});
            m.partners.append({o.id, name});
        }
    };
    addPartners(masterdata::MasterKind::Supplier, masterdata::CategoryVariant::Suppliers, kSuppliers,
                QStringLiteral("供应商"), 0, m.suppliers);
    addPartners(masterdata::MasterKind::Customer, masterdata::CategoryVariant::Customers, kCustomers,
                QStringLiteral("客户"), kSuppliers, m.customers);
    tx.commit();
    return m;
}

// The generator's book of the stock per warehouse and goods item, kept as the postings move it
// (whole quantities, so the sums are exact).
class StockBook {
public:
    StockBook() : m_q(kWarehouses * kGoods, 0) {}
    // One row of kGoods cells per warehouse. w must lie in 0 to kWarehouses - 1 and g in 0 to
    // kGoods - 1; both are list positions, not database ids.
    double& at(int w, int g) { return m_q[w * kGoods + g]; }
    double at(int w, int g) const { return m_q[w * kGoods + g]; }

private:
    QVector<double> m_q;
};

// How often each kind is saved, per mille of the documents (stock counts apart).
struct KindShare {
    const DjKind* kind;
    int share;
};

// The first entry doubles as the fallback: run() uses it for the opening days and whenever a
// chosen kind finds no stock. It must therefore stay a kind that needs no stock. run() adds up the
// shares itself, so they need not come to 1000.
QVector<KindShare> shares() {
    const auto k = [](KindCode c, int t = 0) { return &djKind(c, t); };
    return {{k(KindCode::Cgrk), 250}, {k(KindCode::Xsck), 330}, {k(KindCode::Xsth), 30},
            {k(KindCode::Cgth), 25},  {k(KindCode::Scrk), 60},  {k(KindCode::Lyck), 80},
            {k(KindCode::Lyth), 20},  {k(KindCode::Jr), 25},    {k(KindCode::Jrhc), 15},
            {k(KindCode::Jc), 25},    {k(KindCode::Jchr), 15},  {k(KindCode::Spcz), 20},
            {k(KindCode::Bsby, 0), 20}, {k(KindCode::Bsby, 1), 15}, {k(KindCode::Ckdb), 70}};
}

// The key of the per-kind counters. The type number is appended only for kinds that have a type
// combo, which keeps their types apart.
QString kindKey(const DjKind& k) {
    return k.typeComboObject.isEmpty() ? k.codeText : k.codeText + QString::number(k.type);
}

// Generates and saves the documents of the year. For each one the header is made first, then the
// lines are chosen against the book, then the document is saved, and only then is the book moved.
class Documents {
public:
    Documents(db::Connection& c, const Master& m, Rng& rng, int year, Result& result)
        : m_c(c), m_m(m), m_rng(rng), m_year(year), m_result(result) {}

    void run(qint64 lines, const std::function<void(const QString&)>& progress);
    const StockBook& book() const { return m_book; }

private:
    // Lines of a receipt: distinct goods, whole quantities, prices near the preset price.
    QVector<DocLine> receiptLines(int n, bool priced);
    // Lines of an issue from warehouse w: distinct goods in stock there, never above it.
    QVector<DocLine> issueLines(int w, int n, bool priced);
    bool save(const DjKind& k, Document& d, const QDate& day);
    void apply(const DjKind& k, const Document& d, const QVector<int>& warehouses);
    bool generateOne(const DjKind& k, const QDate& day, int n);
    void stockCount(int w, const QDate& day, int maxLines);
    DocHeader header(const DjKind& k, const QDate& day);
    // Finds the list position by subtraction, which is right only as long as the goods ids follow
    // one another without gaps in the order of m_m.goods.
    int goodsIndex(qint64 id) const { return int(id - m_m.goods.front().id); }

    db::Connection& m_c;
    const Master& m_m;
    Rng& m_rng;
    int m_year;
    Result& m_result;
    StockBook m_book;
    QMap<QString, int> m_counter;  // header table + day -> last number
    // The time given to the next save. It starts each working day at 8:00 and moves on with every
    // document.
    QDateTime m_clock;
};

DocHeader Documents::header(const DjKind& k, const QDate& day) {
    DocHeader h;
    const QString key = k.headerTable + day.toString(QStringLiteral("MMdd"));
    // Counted per header table and day, so kinds sharing a table also share the sequence. The
    // third one on 5 March 2024 ends in 2024-0305-00003. The count goes up before the lines are
    // known, so a document that is then dropped leaves its number unused.
    const int n = ++m_counter[key];
    h.djh = k.numberPrefix + day.toString(QStringLiteral("yyyy-MMdd-")) + num(n, 5);
    h.autodjh = h.djh;
    h.ywrq = day;
    const Named& handler = m_rng.pick(m_m.employees);
    h.handler = {handler.name, handler.id};
    if (k.counterpart) {
        const CounterpartSpec& cp = *k.counterpart;
        // The counterpart comes from the departments when the kind refers to bmxxb, otherwise from
        // the partners of the wanted type. Any type other than 1 or 2 draws from suppliers and
        // customers together.
        const QVector<Named>& from = cp.table == QLatin1String("bmxxb") ? m_m.departments
                                     : cp.partnerType == 1               ? m_m.suppliers
                                     : cp.partnerType == 2               ? m_m.customers
                                                                         : m_m.partners;
        const Named& p = m_rng.pick(from);
        h.counterpart = {p.name, p.id};
    }
    h.zdr = QStringLiteral("系统管理员");
    h.type = k.type;
    if (m_rng.chance(0.2)) h.bz = QStringLiteral("第%1批").arg(m_rng.between(1, 99));
    return h;
}

QVector<DocLine> Documents::receiptLines(int n, bool priced) {
    QVector<DocLine> out;
    QSet<int> used;
    // Draws again on a repeated item, so n must not exceed kGoods or the loop would never end.
    // run() asks for at most 16.
    while (out.size() < n) {
        const int g = m_rng.below(kGoods);
        if (used.contains(g)) continue;
        used.insert(g);
        DocLine l;
        l.spid = m_m.goods[g].id;
        l.sl = m_rng.between(5, 120);
        if (priced) l.dj = cents(m_m.goods[g].ysrkj * m_rng.real(0.9, 1.1));
        out << l;
    }
    return out;
}

QVector<DocLine> Documents::issueLines(int w, int n, bool priced) {
    QVector<DocLine> out;
    QSet<int> used;
    // Gives up after six draws per wanted line, for example 96 for n = 16, because a warehouse may
    // hold few goods. The result can be shorter than n or empty, and callers must allow for that.
    for (int tries = 0; out.size() < n && tries < n * 6; ++tries) {
        const int g = m_rng.below(kGoods);
        const double have = m_book.at(w, g);
        // The book is not reduced while lines are being chosen. Taking an item only once is what
        // keeps the document within the stock, as two lines of one item would both be measured
        // against the full amount.
        if (have < 1 || used.contains(g)) continue;
        used.insert(g);
        DocLine l;
        l.spid = m_m.goods[g].id;
        l.sl = std::min(have, double(m_rng.between(1, 40)));
        if (priced) l.dj = cents(m_m.goods[g].ysckj * m_rng.real(0.95, 1.05));
        out << l;
    }
    return out;
}

bool Documents::save(const DjKind& k, Document& d, const QDate& day) {
    SaveOptions opt;
    m_clock = m_clock.addSecs(m_rng.between(20, 240));
    // Enough documents can push the clock past midnight. It then goes back to 8:00 of the same
    // day, so the save time never leaves the document's date.
    if (m_clock.date() != day) m_clock = QDateTime(day, QTime(8, 0));
    opt.now = m_clock;
    const core::OutcomeOf<DocSaved> o = DocumentSaver(m_c).save(k, Mode::Add, d, opt);
    // A refusal ends the whole run by throwing, so the counters below cover saved documents only.
    if (!o.ok()) fail(QStringLiteral("%1 %2: %3").arg(k.codeText, d.header.djh, o.message));
    ++m_result.documents;
    ++m_result.documentsByKind[kindKey(k)];
    for (const auto& set : d.lineSets) {
        m_result.lines += set.size();
        m_result.linesByKind[kindKey(k)] += set.size();
    }
    return true;
}

// The posting as the book sees it: every set's lines at the set's sign in its warehouse.
void Documents::apply(const DjKind& k, const Document& d, const QVector<int>& w) {
    // Stock counts do not move the book.
    if (k.shape == StockShape::Count) return;
    if (k.shape == StockShape::Transfer) {
        for (const DocLine& l : d.lines()) {
            // w[0] is the warehouse the goods leave and w[1] the one they reach, in the order
            // generateOne() set them.
            m_book.at(w[0], goodsIndex(*l.spid)) -= l.sl;
            m_book.at(w[1], goodsIndex(*l.spid)) += l.sl;
        }
        return;
    }
    for (int s = 0; s < k.lineSets.size(); ++s)
        for (const DocLine& l : d.lineSets[s]) m_book.at(w[0], goodsIndex(*l.spid)) += k.signOf(k.lineSets[s]) * l.sl;
}

// Returns false, with nothing saved and the book unchanged, when the chosen warehouse has no stock
// to offer for this kind. run() then makes a receipt instead.
bool Documents::generateOne(const DjKind& k, const QDate& day, int n) {
    Document d;
    d.header = header(k, day);
    const bool priced = k.lines().hasPrice();
    QVector<int> w{m_rng.below(kWarehouses)};
    if (k.shape == StockShape::Transfer) {
        // Steps 1 to 9 places on from the first warehouse, so the two always differ: from 7 with a
        // draw of 4 it is (7 + 1 + 4) % 10 = 2.
        w << (w[0] + 1 + m_rng.below(kWarehouses - 1)) % kWarehouses;
        d.lineSets = {issueLines(w[0], n, false)};
    } else if (k.shape == StockShape::Assembly) {
        // Parts taken out, the assembled goods put in at the parts' amount.
        QVector<DocLine> before = issueLines(w[0], std::max(1, n / 2), true);
        if (before.isEmpty()) return false;
        // The products fill what the parts left of n: with n = 5 and two parts found there are
        // three. Both sides need a line, so n = 1 still makes two lines, one more than asked for.
        QVector<DocLine> after = receiptLines(std::max(1, n - int(before.size())), true);
        double amount = 0;
        for (DocLine& l : before) {
            // Replaces the price drawn by issueLines() with the preset purchase price, so the
            // products take over the cost of the parts.
            l.dj = m_m.goods[goodsIndex(*l.spid)].ysrkj;
            amount += l.sl * l.dj;
        }
        // Shares the amount equally among the product lines and then divides by the quantity. An
        // amount of 600 over three lines is 200 each, and 40 pieces cost 5.00. Rounding can leave
        // the two sides some cents apart: 30 pieces at 6.67 make 200.10.
        for (DocLine& l : after) l.dj = cents(amount / after.size() / l.sl);
        d.lineSets = {before, after};
    } else if (k.signOf(k.lines()) < 0) {
        d.lineSets = {issueLines(w[0], n, priced)};
    } else {
        d.lineSets = {receiptLines(n, priced)};
    }
    for (const auto& set : d.lineSets)
        if (set.isEmpty()) return false;
    d.header.warehouses.clear();
    for (int i : w) d.header.warehouses.append({m_m.warehouses[i].name, m_m.warehouses[i].id});
    // A refused number was counted; it is used by the next document of the day.
    save(k, d, day);
    // Only after save() has returned, so the book never holds a posting the database refused.
    apply(k, d, w);
    return true;
}

void Documents::stockCount(int w, const QDate& day, int maxLines) {
    const DjKind& k = djKind(KindCode::Kcpd);
    Document d;
    d.header = header(k, day);
    d.header.warehouses = {{m_m.warehouses[w].name, m_m.warehouses[w].id}};
    QVector<DocLine> lines;
    // A stretch of the goods list from a random place on (the count of one part of the shelves).
    const int start = m_rng.below(kGoods);
    // Wraps around the end of the list and passes over goods without stock, so it looks at each
    // item at most once and may find fewer than maxLines.
    for (int i = 0; i < kGoods && lines.size() < maxLines; ++i) {
        const int g = (start + i) % kGoods;
        const double have = m_book.at(w, g);
        if (have <= 0) continue;
        DocLine l;
        l.spid = m_m.goods[g].id;
        l.zmsl = have;
        // Nine lines in ten match the book; the others are off by up to 3 either way, but not
        // below zero. With 2 in stock and a draw of -3 the counted quantity is 0.
        l.pdsl = m_rng.chance(0.9) ? have : std::max(0.0, have + m_rng.between(-3, 3));
        l.dj = m_m.goods[g].ysrkj;
        lines << l;
    }
    if (lines.isEmpty()) return;
    d.lineSets = {lines};
    save(k, d, day);
}

void Documents::run(qint64 lines, const std::function<void(const QString&)>& progress) {
    const QVector<KindShare> kinds = shares();
    int total = 0;
    for (const KindShare& s : kinds) total += s.share;
    QVector<QDate> days;
    for (QDate d(m_year, 1, 1); d.year() == m_year; d = d.addDays(1))
        if (d.dayOfWeek() != Qt::Sunday) days << d;
    // A tenth of the lines are the month-end stock counts of every warehouse.
    const qint64 countLines = lines / 10;
    // Spread over 12 months and all warehouses, with at least 1 and at most kGoods lines per
    // count. For 1,000,000 lines: 100,000 / 120 = 833 per count, which leaves 1,000,000 - 99,960 =
    // 900,040 lines for the other documents.
    const int perCount = int(std::min<qint64>(kGoods, std::max<qint64>(1, countLines / (12 * kWarehouses))));
    const qint64 dayLines = lines - std::min<qint64>(countLines, qint64(perCount) * 12 * kWarehouses);
    qint64 target = 0;
    QElapsedTimer clock;
    clock.start();
    int reported = 0;
    for (int di = 0; di < days.size(); ++di) {
        const QDate day = days[di];
        m_clock = QDateTime(day, QTime(8, 0));
        // The target is cumulative, so rounding and any overshoot of one day are evened out on the
        // next, and the last day's target is exactly dayLines.
        target = dayLines * (di + 1) / days.size();
        // Count lines are part of m_result.lines, so they are added to the target here to compare
        // only the other documents. Counts that turn out short are not made up for.
        while (m_result.lines < target + qint64(m_result.linesByKind.value("kcpd"))) {
            const qint64 left = target + m_result.linesByKind.value("kcpd") - m_result.lines;
            const int n = int(std::min<qint64>(left, m_rng.between(1, 16)));
            // Receipts only until the warehouses hold goods.
            const DjKind* k = kinds.front().kind;
            if (di >= 3) {
                // Picks a kind by weight: r = 600 passes the first share (250, leaving 350) and
                // the second (330, leaving 20) and stops at the third, whose share is 30.
                int r = m_rng.below(total);
                for (const KindShare& s : kinds) {
                    if (r < s.share) {
                        k = s.kind;
                        break;
                    }
                    r -= s.share;
                }
            }
            // The fallback receipt always has lines, so each turn brings the loop closer to its
            // target.
            if (!generateOne(*k, day, n)) generateOne(*kinds.front().kind, day, n);
            if (progress && m_result.documents / 10000 > reported) {
                reported = m_result.documents / 10000;
                progress(QStringLiteral("%1 documents, %2 lines, %3 s")
                             .arg(m_result.documents)
                             .arg(m_result.lines)
                             .arg(clock.elapsed() / 1000.0, 0, 'f', 1));
            }
        }
        // The last working day of a month, found by looking at the next one. The test for the end
        // of the list comes first so that days[di + 1] is not read past it.
        const bool monthEnd = di + 1 == days.size() || days[di + 1].month() != day.month();
        if (monthEnd && countLines > 0)
            for (int w = 0; w < kWarehouses; ++w) stockCount(w, day, perCount);
    }
}

}  // namespace

void useInstallationPassword() {
    const QByteArray pw = qgetenv("CKGL_DB_PASSWORD");
    // A variable that is set but empty counts as not set.
    if (!pw.isEmpty())
        db::setDbPassword(QString::fromUtf8(pw));
    else
        session::loadInstallationSettings();
}

// Reports a Failure or a DbError through the Result instead of throwing. ok turns true only after
// both checks at the end found nothing; after an earlier stop the counters still show how far it
// came.
Result generate(const Options& opt) {
    Result result;
    QElapsedTimer clock;
    clock.start();
    const QDir dir(opt.folder);
    const QString yearDb = dir.filePath(QStringLiteral("qh_ckgl.mdb"));
    try {
        if (db::dbPassword().isEmpty()) fail(QStringLiteral("the database password is empty"));
        // The factory rows (column layouts, print rows) of every module, as the program creates them.
        app::registerModules();
        if (!QDir().mkpath(opt.folder)) fail(QStringLiteral("cannot make the folder ") + opt.folder);
        if (!db::ensureDatabases(opt.folder))
            fail(QStringLiteral("the folder already holds data files: ") + opt.folder);
        const admin::YearResult started = admin::YearStart(opt.folder).run(QDate(opt.year, 1, 1));
        if (!started.done()) fail(QStringLiteral("year start: ") + started.message + started.reason);

        Rng rng(opt.seed);
        db::Connection c = db::Connection::open(yearDb);
        if (!opt.durable) {
            // Nothing synced and the journal in memory: a crash midway leaves a folder to throw
            // away, which a generated one is.
            c.exec(QStringLiteral("PRAGMA synchronous = OFF"));
            c.query(QStringLiteral("PRAGMA journal_mode = MEMORY"));
        }
        // A negative value is a size in KiB to SQLite, here 64 MiB.
        c.exec(QStringLiteral("PRAGMA cache_size = -65536"));
        const Master m = makeMaster(c, rng);
        if (opt.progress) opt.progress(QStringLiteral("master data saved, %1 s").arg(clock.elapsed() / 1000.0, 0, 'f', 1));
        Documents docs(c, m, rng, opt.year, result);
        docs.run(opt.lines, opt.progress);

        // The stock as stored against the generator's book, then the invariants.
        db::Recordset rs = c.query(QStringLiteral("SELECT ckid, spid, kcsl FROM ckglb_mx"));
        QMap<qint64, int> wIndex, gIndex;
        for (int i = 0; i < m.warehouses.size(); ++i) wIndex[m.warehouses[i].id] = i;
        for (int i = 0; i < m.goods.size(); ++i) gIndex[m.goods[i].id] = i;
        // Starts at zero everywhere, so a stock row missing from the table shows up as a
        // difference if the book expects goods there.
        StockBook stored;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const double q = rs.value(2).toDouble();
            if (q < 0) result.violations << QStringLiteral("negative stock: ckid %1 spid %2: %3")
                                                  .arg(rs.value(0).toLongLong()).arg(rs.value(1).toLongLong()).arg(q);
            stored.at(wIndex.value(rs.value(0).toLongLong()), gIndex.value(rs.value(1).toLongLong())) = q;
        }
        for (int w = 0; w < kWarehouses; ++w)
            for (int g = 0; g < kGoods; ++g)
                if (std::abs(stored.at(w, g) - docs.book().at(w, g)) > 1e-6 && result.violations.size() < 50)
                    result.violations << QStringLiteral("stock of %1 / %2: stored %3, expected %4")
                                             .arg(m.warehouses[w].name).arg(m.goods[g].id)
                                             .arg(stored.at(w, g)).arg(docs.book().at(w, g));
        result.violations << Invariants::check(c);
        result.ok = result.violations.isEmpty();
        if (!result.ok) result.error = QStringLiteral("the data do not hold together");
    } catch (const Failure& f) {
        result.error = f.text;
    } catch (const db::DbError& e) {
        result.error = e.message();
    }
    // Runs after success and failure alike. The connection and the recordset have already gone out
    // of scope with the try block.
    db::Connection::closeAllPools();
    result.seconds = clock.elapsed() / 1000.0;
    result.yearDbBytes = QFileInfo(yearDb).size();
    return result;
}

QString benchDataFolder() {
    useInstallationPassword();
    QString folder = qEnvironmentVariable("CKGL_BENCH_DATA");
    if (folder.isEmpty()) folder = QStringLiteral("/tmp/ckgl_bench_data");
    // A year database found here is used as it stands; CKGL_BENCH_LINES matters only when the
    // folder has to be generated.
    if (QFileInfo::exists(folder + QStringLiteral("/qh_ckgl.mdb"))) return folder;
    bool ok = false;
    qint64 lines = qEnvironmentVariable("CKGL_BENCH_LINES").toLongLong(&ok);
    // An unset, unreadable or non-positive number falls back to the default.
    if (!ok || lines <= 0) lines = 1000000;
    std::printf("generating %lld lines in %s ...\n", static_cast<long long>(lines), qPrintable(folder));
    std::fflush(stdout);
    Options o;
    o.folder = folder;
    o.lines = lines;
    const Result r = generate(o);
    if (!r.ok) {
        std::fprintf(stderr, "data generation failed: %s\n%s\n", qPrintable(r.error),
                     qPrintable(r.violations.mid(0, 20).join('\n')));
        return {};
    }
    std::printf("generated %d documents, %lld lines in %.1f s\n", r.documents, static_cast<long long>(r.lines), r.seconds);
    return folder;
}

}  // namespace datagen
