#pragma once
#include <QStringList>

namespace db {
class Connection;
}

// What the stored documents and stock must satisfy after any sequence of saves, edits and
// deletes, complete or failed, in one running copy or several. Each check returns one text per
// violation (empty when it holds); the tables come from the kind table.
namespace documents {

class Invariants {
public:
    // Every check below.
    static QStringList check(db::Connection& c);

    // For every goods item, spxxb.dqsl equals the sum of its ckglb_mx.kcsl rows (Null as 0), to
    // the 1e-9 that stock quantities are rounded to.
    static QStringList stockTotals(db::Connection& c);
    // Every line of every line table points to a stored header of its kind's header table.
    static QStringList linesWithoutHeader(db::Connection& c);
    // Every header has lines in each line set that its kinds require (the save refuses a
    // document without them).
    static QStringList headersWithoutLines(db::Connection& c);
};

}  // namespace documents
