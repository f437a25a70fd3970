#pragma once
#include <QString>
#include <optional>

namespace db {
class Connection;
}

// Goods found by the code the user types (the stock count's line editor and the opening
// borrowed/lent editor), and the book quantity of a goods item in a warehouse. The text goes
// into the query as a bound value only.
namespace documents {

inline const QString kGoodsCodeNotFound = QStringLiteral("不存在该货品编号，请重新输入！");

// The goods row of a code. Null columns stay apart from empty ones: an editor keeps its unit when
// `spdw` is Null, and its price when `pjjj` is Null or 0.
struct GoodsByCode {
    qint64 id = 0;
    QString spbh;  // as stored
    QString spmc;
    std::optional<QString> spdw, ggxh;
    std::optional<double> pjjj, ysrkj, ysckj;
};

struct CodeLookup {
    enum class Status {
        Blank,     // the trimmed text is empty: nothing was looked up, the remembered code clears
        Found,
        NotFound,  // no goods item has the code, or the read failed
    };
    Status status = Status::Blank;
    QString code;                      // the trimmed text as typed, kept as the line's code
    std::optional<GoodsByCode> goods;  // Found
    QString message;                   // NotFound: "不存在该货品编号，请重新输入！"
    bool found() const { return status == Status::Found; }
};

class GoodsLookup {
public:
    // The goods item whose spbh equals the trimmed text, compared as the database compares text
    // (without regard to case); the first such row when several share it.
    static CodeLookup byCode(db::Connection& c, const QString& text);

    // The book quantity of goods `spid` in warehouse `ckid`: kcsl of its stock row, 0 when the
    // warehouse has no row for it (a warehouse id without stock rows, 0 included, gives 0).
    // Nothing when the read fails: the caller keeps the figure it shows.
    static std::optional<double> bookQuantity(db::Connection& c, qint64 ckid, qint64 spid);
};

}  // namespace documents
