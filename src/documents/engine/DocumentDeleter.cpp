/*
 * Removes a stored document and takes its stock posting back as one unit. The closed-year and
 * missing-poster exits come before a transaction opens, and the refusals after that roll back
 * explicitly. Only a full pass through reversal, lines and header reaches the commit.
 */
#include "documents/engine/DocumentDeleter.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "documents/engine/DjKind.h"
#include "documents/engine/DocumentStore.h"
#include "documents/engine/StockPoster.h"

namespace documents {

core::Outcome DocumentDeleter::remove(const DjKind& kind, qint64 id, const DeleteOptions& opt) const {
    if (!opt.openYear) return core::Outcome::readOnly();
    const StockPoster* poster = posterFor(kind);
    if (!poster) return {core::Status::Failed, db::kOperationFailed, {}, {}};
    try {
        db::Transaction tx(m_c, db::TxMode::Write);
        // The header decides; a header without lines is deleted with nothing to reverse.
        if (!DocumentStore::headerExists(tx, kind, id)) {
            tx.rollback();
            return core::Outcome::gone(kDocumentGone);
        }
        const PostingContext ctx(DocumentStore::decimals(m_c).amount);
        // The reversal works from the stored lines, so it has to run before deleteLines;
        // afterwards there would be nothing left to take out.
        const ReverseResult r = poster->reverse(tx, kind, id, Purpose::Delete, ctx);
        if (r.status == ReverseResult::Status::Failed) {
            tx.rollback();
            return core::Outcome::refused(r.message);
        }
        DocumentStore::deleteLines(tx, kind, id);
        DocumentStore::deleteHeader(tx, kind, id);
        tx.commit();
        return core::Outcome::done(kDeleted);
    } catch (const db::DbError& e) {
        return core::Outcome::failed(e.message());
    }
}

}  // namespace documents
