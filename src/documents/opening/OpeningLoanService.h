#pragma once
#include <QString>
#include <optional>

#include "documents/opening/OpeningStockService.h"

// The opening borrowed and lent goods (qcjhb): one row per goods item and direction, posting
// nothing. Writes take the caller's open write transaction and run their checks inside it; an
// outcome that is not ok() leaves that transaction to be rolled back.
namespace documents::opening {

// The editor's fields as the save reads them.
struct OpeningLoanForm {
    QString goodsText;  // txtspmc
    QString spid;       // the goods id kept with txtspmc
    QString sl;         // txtsl
    QString dj;         // txtdj
    QString type;       // cmblx: "借入" or "借出"
    QString bz;         // txtbz
};

struct OpeningLoanEntry {
    qint64 spid = 0;
    int lx = 1;                 // 0 借入, 1 借出
    double sl = 0;
    std::optional<double> dj;   // Null when the price box is empty or holds no number
    QString bz;                 // trimmed
    QString type;               // the type's text, for the duplicate message
};

class OpeningLoanService {
public:
    // lx of a type text: 0 for "借入", 1 for anything else.
    static int lxOf(const QString& type);
    // The checks before the transaction: goods chosen, quantity a number.
    static core::IdOutcome check(const OpeningLoanForm& form, OpeningLoanEntry* entry);

    // A new row; refused when the year is started, the goods item is gone or the goods item has
    // a row of the direction. `id` of the outcome is the new row's.
    static core::IdOutcome add(db::Transaction& tx, const OpeningLoanEntry& e);
    // Rewrites row `id`; refused also when it is gone or another row has the goods item and
    // direction.
    static core::IdOutcome update(db::Transaction& tx, qint64 id, const OpeningLoanEntry& e);
    // Deletes row `id` (a row already gone is no failure).
    static core::IdOutcome remove(db::Transaction& tx, qint64 id);
};

class OpeningLoanQuery {
public:
    // The list: every row whose goods item exists.
    static QString listSql();
    // One row with its goods, as the editor's Edit load reads it. Throws db::DbError.
    static std::optional<Row> entry(db::Connection& c, qint64 id);
};

}  // namespace documents::opening
