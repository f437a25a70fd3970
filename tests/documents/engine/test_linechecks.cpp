// The checks of the line editors' OK and of the line buttons, kind by kind, with the texts the
// editors show.
#include <gtest/gtest.h>

#include "documents/engine/DjKind.h"
#include "documents/engine/DocValidator.h"
#include "support/QtPrint.h"

namespace {

using namespace documents;

// The goods id is the one field set, since the lines serve the search for goods already on the
// document.
DocLine lineOf(qint64 spid) {
    DocLine l;
    l.spid = spid;
    return l;
}

// Whenever an id is given, the chosen item's name is 螺丝, whatever the id. A case can therefore
// type a different name over it, as 螺母 does, or pass nullopt for a name typed without choosing.
// The default price is a valid number, so cases about other fields cannot fail on it.
LineEntry entry(std::optional<qint64> spid, const char* name, const char* qty, const char* price = "1.00") {
    return {QString::fromUtf8(name), spid, spid ? QStringLiteral("螺丝") : QString(), qty, price};
}

// One row is one press of OK. The kind and type pick the row of the kind table, and set picks the
// line set: for an assembly 0 is the goods before and 1 the goods after. An empty message means
// the focus and clears members are not looked at.
struct LineCase {
    const char* what;
    KindCode kind;
    int type;
    int set;
    Mode mode;
    LineEntry entry;
    const char* message;  // "" : the line may be written
    const char* focus;
    bool clears;
};

// Goods 7 and 3 are the ones already on the document. Cases that must not meet the duplicate rule
// use goods 5.
const QVector<DocLine> kOnTheDocument{lineOf(7), lineOf(3)};

// The rows also fix the order of the checks: with both quantity and price unreadable, the quantity
// is told first. The transfer case typed as " 螺丝 " gets the duplicate message and not the one for
// choosing goods, so blanks around a name do not count when it is compared with the chosen item.
// Only the duplicate refusals clear the entry; the others leave the typed values to be corrected.
const LineCase kCases[] = {
    // Damage and overflow, and transfers: no price; the same goods once.
    {"damage, blank name", KindCode::Bsby, 0, 0, Mode::Add, entry(3, "  ", "1"), "请选择货品！", "txtspmc", false},
    {"damage, quantity no number", KindCode::Bsby, 0, 0, Mode::Add, entry(5, "螺丝", "1..2"), "请正确填写数量！", "txtsl", false},
    {"damage, a lone minus", KindCode::Bsby, 0, 0, Mode::Add, entry(5, "螺丝", "-"), "请正确填写数量！", "txtsl", false},
    {"damage, the goods already on a line", KindCode::Bsby, 0, 0, Mode::Add, entry(3, "螺丝", "2"),
     "该货品已经添加过，请直接修改其数量", "txtspmc", true},
    {"overflow, the goods already on a line", KindCode::Bsby, 1, 0, Mode::Add, entry(7, "螺丝", "1,234.50"),
     "该货品已经添加过，请直接修改其数量", "txtspmc", true},
    {"damage, a changed line may name goods of another line", KindCode::Bsby, 0, 0, Mode::Edit, entry(3, "螺丝", "2"), "", "", false},
    {"damage, 0, negative and separated quantities pass", KindCode::Bsby, 0, 0, Mode::Add, entry(5, "螺丝", "-1,234.50"), "", "", false},
    {"damage, a price box is not read", KindCode::Bsby, 0, 0, Mode::Add, entry(5, "螺丝", "0", "abc"), "", "", false},
    {"damage, a typed name without a chosen item", KindCode::Bsby, 0, 0, Mode::Add, entry(std::nullopt, "螺丝", "1"),
     "请选择货品！", "txtspmc", false},
    {"damage, another name over the chosen item", KindCode::Bsby, 0, 0, Mode::Edit, entry(3, "螺母", "1"),
     "请选择货品！", "txtspmc", false},
    {"transfer, the goods already on a line", KindCode::Ckdb, 0, 0, Mode::Add, entry(7, " 螺丝 ", "3"),
     "该货品已经添加过，请直接修改其数量", "txtspmc", true},
    {"transfer, quantity empty", KindCode::Ckdb, 0, 0, Mode::Add, entry(5, "螺丝", " "), "请正确填写数量！", "txtsl", false},
    {"transfer, new goods", KindCode::Ckdb, 0, 0, Mode::Add, entry(5, "螺丝", "3"), "", "", false},
    // Assembly: a price on both sides; the same goods may stand on several lines.
    {"assembly before, price no number", KindCode::Spcz, 0, 0, Mode::Add, entry(5, "螺丝", "2", "."), "请正确填写单价！", "txtdj", false},
    {"assembly after, price empty", KindCode::Spcz, 0, 1, Mode::Add, entry(5, "螺丝", "2", ""), "请正确填写单价！", "txtdj", false},
    {"assembly, quantity before price", KindCode::Spcz, 0, 1, Mode::Add, entry(5, "螺丝", "x", "x"), "请正确填写数量！", "txtsl", false},
    {"assembly, goods already on a line", KindCode::Spcz, 0, 0, Mode::Add, entry(3, "螺丝", "2", "1"), "", "", false},
    {"assembly, a name without a chosen item", KindCode::Spcz, 0, 1, Mode::Add, entry(std::nullopt, "螺丝", "2", "1"),
     "请选择货品！", "txtspmc", false},
    // Stock count: the counted quantity has its own message.
    {"count, counted quantity no number", KindCode::Kcpd, 0, 0, Mode::Add, entry(5, "螺丝", "-", "1"),
     "请正确填写盘点数量！", "txtpdsl", false},
    {"count, price no number", KindCode::Kcpd, 0, 0, Mode::Add, entry(5, "螺丝", "3", "-"), "请正确填写单价！", "txtdj", false},
    {"count, the same goods counted twice", KindCode::Kcpd, 0, 0, Mode::Add, entry(3, "螺丝", "3", "0"), "", "", false},
    // The purchase editor keeps its own rule: a typed name is not compared.
    {"purchase, a typed name", KindCode::Cgrk, 0, 0, Mode::Add, entry(std::nullopt, "螺丝", "3", "2"), "", "", false},
};

TEST(LineChecks, TheOkOfEachKindsLineEditor) {
    for (const LineCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // The same two lines are passed for every kind, so whether goods 3 or 7 are refused
        // depends on the kind and mode alone. In Edit mode goods 3 pass for damage, though they
        // are refused in Add mode.
        const auto r = DocValidator::checkLine(djKind(c.kind, c.type), c.set, c.mode, c.entry, kOnTheDocument);
        // An empty expected message means that the check must return nothing. The message is read
        // for the failure output only if there is one, and the remaining comparisons are skipped
        // because there is no result to read.
        if (!*c.message) {
            EXPECT_FALSE(r) << (r ? r->message.toStdString() : std::string());
            continue;
        }
        // The lines below dereference the result, so a missing refusal ends the whole test here,
        // with the case named by the trace.
        ASSERT_TRUE(r);
        EXPECT_EQ(r->message, QString(c.message));
        EXPECT_EQ(r->focusObject, QString(c.focus));
        EXPECT_EQ(r->clearsEntry, c.clears);
    }
}

// A warehouse counts as chosen only with both a text and an id other than 0. The steps break one
// condition after the other: neither present, a text with id 0, an id with an empty text, and at
// last both present.
TEST(LineChecks, TheCountsLineButtonsNeedAChosenWarehouse) {
    const DjKind& k = djKind(KindCode::Kcpd);
    DocHeader h;
    h.warehouses = {{"", std::nullopt}};
    EXPECT_EQ(DocValidator::checkLineButtons(k, h), QString("请选择盘点仓库！"));
    h.warehouses[0] = {"新增仓库...", 0};  // the tag "0" of the add item
    EXPECT_EQ(DocValidator::checkLineButtons(k, h), QString("请选择盘点仓库！"));
    h.warehouses[0] = {"", 4};  // refilled after "新增仓库...": nothing chosen
    EXPECT_EQ(DocValidator::checkLineButtons(k, h), QString("请选择盘点仓库！"));
    h.warehouses[0] = {"一号仓库", 4};
    EXPECT_FALSE(DocValidator::checkLineButtons(k, h));
    // The other kinds open their editors without a warehouse.
    h.warehouses[0] = {"", std::nullopt};
    // The header still holds the empty warehouse that the stock count refused first, so the
    // difference in the answer comes from the kind.
    for (KindCode code : {KindCode::Bsby, KindCode::Spcz, KindCode::Ckdb, KindCode::Cgrk})
        EXPECT_FALSE(DocValidator::checkLineButtons(djKind(code), h));
}

}  // namespace
