#pragma once
#include <QDateTime>
#include <QString>

#include "core/Outcome.h"
#include "documents/engine/DocValidator.h"
#include "documents/engine/Document.h"

namespace db {
class Connection;
}

// The save of a document: the checks, then one write transaction on the save's own connection
// (the stored document still there, the undo of an edited one, the number check, header, lines,
// posting, commit). Quantities, prices, line amounts and totals are rounded with the decimal
// places of the settings, read in that transaction; totals are the sums of the lines. Nothing is
// shown here: the outcome is returned after the commit or the rollback, and the window shows
// its message.
namespace documents {

struct DjKind;

struct SaveOptions {
    bool openYear = true;    // false in a closed-year session: nothing is written
    QDateTime now;           // sjrq; the clock when not set
};

struct DocSaved {
    std::optional<Refusal> refusal;  // the check that refused
    qint64 id = 0;                   // the stored document (Done)
};
// A document save: message "保存成功!" or the refusal's or failure's text; Refused also for the
// duplicate number or a missing goods row; `focus` is the refusal's box.

class DocumentSaver {
public:
    // `c` is the save's own connection, with no transaction open. `kind` is the row of the
    // document's header type (damage or overflow: djKind(code, type)); a row of another type
    // than the header's is refused and nothing is written.
    explicit DocumentSaver(db::Connection& c) : m_c(c) {}
    core::OutcomeOf<DocSaved> save(const DjKind& kind, Mode mode, const Document& doc,
                     const SaveOptions& options = {}) const;

private:
    db::Connection& m_c;
};

}  // namespace documents
