#include "documents/engine/DocumentSaver.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "documents/engine/DjKind.h"
#include "documents/engine/DocNumbering.h"
#include "documents/engine/DocumentStore.h"
#include "documents/engine/StockPoster.h"

namespace documents {

namespace {

core::OutcomeOf<DocSaved> refused(const Refusal& r) {
    core::OutcomeOf<DocSaved> o = core::Outcome::refused(r.message, r.focusObject);
    o.refusal = r;
    return o;
}

// The document as it is stored and posted: numbers rounded as shown at the places of the
// settings, every line's amount and every set's total computed from the lines.
Document asStored(const DjKind& k, const Document& d, const Decimals& places) {
    Document out = d;
    out.lineSets.resize(k.lineSets.size());
    out.header.totals.resize(k.lineSets.size());
    for (int i = 0; i < k.lineSets.size(); ++i) {
        for (DocLine& l : out.lineSets[i]) {
            l.sl = roundShown(l.sl, places.quantity);
            l.zmsl = roundShown(l.zmsl, places.quantity);
            l.pdsl = roundShown(l.pdsl, places.quantity);
            l.dj = roundShown(l.dj, places.amount);
            l.je = lineAmount(k.lineSets[i], l, places.amount);
        }
        out.header.totals[i] = setTotal(k.lineSets[i], out.lineSets[i], places.amount);
    }
    return out;
}

}  // namespace

core::OutcomeOf<DocSaved> DocumentSaver::save(const DjKind& kind, Mode mode, const Document& input,
                                const SaveOptions& opt) const {
    if (!opt.openYear) return core::OutcomeOf<DocSaved>::readOnly();
    if (input.header.type != kind.type)
        return core::OutcomeOf<DocSaved>::failed(QStringLiteral("单据类型与单据种类不符"));
    const StockPoster* poster = posterFor(kind);
    if (!poster) return core::Outcome{core::Status::Failed, db::kOperationFailed, {}, {}};

    const DocValidator validator(kind);
    const QDateTime now = opt.now.isValid() ? opt.now : QDateTime::currentDateTime();
    const QString djh = input.header.djh.trimmed();
    const QString dupMessage = mode == Mode::Add ? kind.dupNumberAdd : kind.dupNumberEdit;
    bool writingHeader = false;
    try {
        // The checks read names, ids and counts of lines only: the rounding comes with the write.
        if (const auto r = validator.validate(m_c, input)) return refused(*r);
        db::Transaction tx(m_c, db::TxMode::Write);
        const Decimals places = DocumentStore::decimals(m_c);
        const Document doc = asStored(kind, input, places);
        const PostingContext ctx(places.amount);
        const qint64 editedId = doc.header.id;
        // An edited document deleted meanwhile is not written again.
        if (mode == Mode::Edit && !DocumentStore::headerExists(tx, kind, editedId)) {
            tx.rollback();
            return core::OutcomeOf<DocSaved>::gone(kDocumentGone);
        }
        // The stored rows the checks found are still there, seen under the write lock.
        if (const auto r = validator.recheckStored(m_c, doc)) {
            tx.rollback();
            return refused(*r);
        }
        if (mode == Mode::Edit) {
            const ReverseResult undo = poster->undoBeforeEdit(tx, kind, editedId, ctx);
            if (undo.status == ReverseResult::Status::Failed) {
                tx.rollback();
                return core::OutcomeOf<DocSaved>::refused(undo.message);
            }
        }
        if (DocNumbering::numberTaken(tx, kind, djh,
                                      mode == Mode::Edit ? std::optional<qint64>(editedId) : std::nullopt)) {
            tx.rollback();
            return core::OutcomeOf<DocSaved>::refused(dupMessage);
        }
        writingHeader = true;
        qint64 id = editedId;
        if (mode == Mode::Add) {
            id = DocumentStore::insertHeader(tx, kind, doc.header, now);
        } else if (!DocumentStore::updateHeader(tx, kind, doc.header, now)) {
            tx.rollback();
            return core::OutcomeOf<DocSaved>::gone(kDocumentGone);
        }
        writingHeader = false;
        DocumentStore::insertLines(tx, kind, id, doc);
        const PostResult posted = poster->post(tx, kind, doc);
        if (!posted.ok()) {
            tx.rollback();
            return core::OutcomeOf<DocSaved>::refused(posted.message);
        }
        tx.commit();
        return {core::Outcome::done(kSaved), {std::nullopt, id}};
    } catch (const db::DbError& e) {
        // The transaction has rolled back. A number stored by another copy between the check
        // and the write is refused by the unique index, as the check refuses it; the header's
        // other constraints are failures.
        if (writingHeader && e.isUniqueViolationOn(kind.headerTable, QStringLiteral("djh")))
            return core::OutcomeOf<DocSaved>::refused(dupMessage);
        return core::OutcomeOf<DocSaved>::failed(e.message());
    }
}

}  // namespace documents
