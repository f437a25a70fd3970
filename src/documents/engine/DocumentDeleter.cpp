#include "documents/engine/DocumentDeleter.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "documents/engine/DjKind.h"
#include "documents/engine/DocumentStore.h"
#include "documents/engine/StockPoster.h"

namespace documents {

namespace {
DeleteOutcome outcome(DeleteOutcome::Status s, const QString& m) { return {s, m}; }
}  // namespace

DeleteOutcome DocumentDeleter::remove(const DjKind& kind, qint64 id, const DeleteOptions& opt) const {
    if (!opt.openYear) return outcome(DeleteOutcome::Status::ReadOnly, {});
    const StockPoster* poster = posterFor(kind);
    if (!poster) return outcome(DeleteOutcome::Status::Failed, db::kOperationFailed);
    try {
        db::Transaction tx(m_c, db::TxMode::Write);
        // The header decides; a header without lines is deleted with nothing to reverse.
        if (!DocumentStore::headerExists(tx, kind, id)) {
            tx.rollback();
            return outcome(DeleteOutcome::Status::Gone, kDocumentGone);
        }
        const PostingContext ctx(DocumentStore::decimals(m_c).amount);
        const ReverseResult r = poster->reverse(tx, kind, id, Purpose::Delete, ctx);
        if (r.status == ReverseResult::Status::Failed) {
            tx.rollback();
            return outcome(DeleteOutcome::Status::Refused, r.message);
        }
        DocumentStore::deleteLines(tx, kind, id);
        DocumentStore::deleteHeader(tx, kind, id);
        tx.commit();
        return outcome(DeleteOutcome::Status::Deleted, kDeleted);
    } catch (const db::DbError& e) {
        return outcome(DeleteOutcome::Status::Failed,
                       db::failureText(e.message()));
    }
}

}  // namespace documents
