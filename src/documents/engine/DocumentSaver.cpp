#include "documents/engine/DocumentSaver.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "documents/engine/DjKind.h"
#include "documents/engine/DocNumbering.h"
#include "documents/engine/DocumentStore.h"
#include "documents/engine/StockPoster.h"

namespace documents {

namespace {

SaveOutcome outcome(SaveOutcome::Status s, const QString& message) {
    SaveOutcome o;
    o.status = s;
    o.message = message;
    return o;
}

SaveOutcome refused(const Refusal& r) {
    SaveOutcome o = outcome(SaveOutcome::Status::Refused, r.message);
    o.refusal = r;
    return o;
}

// The document as it is stored: numbers rounded as shown, totals missing from the window
// taken as the sum of the line amounts.
Document asStored(const DjKind& k, const Document& d, const SaveOptions& opt) {
    Document out = d;
    out.lineSets.resize(k.lineSets.size());
    out.header.totals.resize(k.lineSets.size());
    for (int i = 0; i < k.lineSets.size(); ++i) {
        for (DocLine& l : out.lineSets[i]) {
            l.sl = roundShown(l.sl, opt.quantityDecimals);
            l.zmsl = roundShown(l.zmsl, opt.quantityDecimals);
            l.pdsl = roundShown(l.pdsl, opt.quantityDecimals);
            l.dj = roundShown(l.dj, opt.amountDecimals);
        }
        if (i >= d.header.totals.size())
            out.header.totals[i] = setTotal(k.lineSets[i], out.lineSets[i], opt.amountDecimals);
    }
    return out;
}

// A kind with a type list is saved and posted as the row of the type the document shows.
const DjKind& rowOfType(const DjKind& kind, const Document& d) {
    return kind.typeComboObject.isEmpty() ? kind : djKind(kind.code, d.header.type);
}

}  // namespace

SaveOutcome DocumentSaver::save(const DjKind& shownKind, Mode mode, const Document& input,
                                const SaveOptions& opt) const {
    if (!opt.openYear) return outcome(SaveOutcome::Status::ReadOnly, {});
    const DjKind& kind = rowOfType(shownKind, input);
    const StockPoster* poster = posterFor(kind);
    if (!poster) return outcome(SaveOutcome::Status::Failed, kOperationFailed);

    const Document doc = asStored(kind, input, opt);
    const DocValidator validator(kind);
    if (const auto r = validator.validate(m_c, doc)) return refused(*r);

    const QDateTime now = opt.now.isValid() ? opt.now : QDateTime::currentDateTime();
    const PostingContext ctx{opt.amountDecimals};
    const QString djh = doc.header.djh.trimmed();
    const QString dupMessage = mode == Mode::Add ? kind.dupNumberAdd : kind.dupNumberEdit;
    bool writingHeader = false;
    try {
        db::Transaction tx(m_c, db::TxMode::Write);
        const qint64 editedId = doc.header.id;
        // R15: an edited document deleted meanwhile is not written again.
        if (mode == Mode::Edit && !DocumentStore::headerExists(tx, kind, editedId)) {
            tx.rollback();
            return outcome(SaveOutcome::Status::Gone, kDocumentGone);
        }
        // R4: the stored rows the checks found are still there, seen under the write lock.
        if (const auto r = validator.recheckStored(m_c, doc)) {
            tx.rollback();
            return refused(*r);
        }
        if (mode == Mode::Edit) {
            const ReverseResult undo = poster->undoBeforeEdit(tx, kind, editedId, ctx);
            if (undo.status == ReverseResult::Status::Failed) {
                tx.rollback();
                return outcome(SaveOutcome::Status::Refused, undo.message);
            }
        }
        if (DocNumbering::numberTaken(tx, kind, djh,
                                      mode == Mode::Edit ? std::optional<qint64>(editedId) : std::nullopt)) {
            tx.rollback();
            return outcome(SaveOutcome::Status::Refused, dupMessage);
        }
        writingHeader = true;
        qint64 id = editedId;
        if (mode == Mode::Add) {
            id = DocumentStore::insertHeader(tx, kind, doc.header, now);
        } else if (!DocumentStore::updateHeader(tx, kind, doc.header, now)) {
            tx.rollback();
            return outcome(SaveOutcome::Status::Gone, kDocumentGone);
        }
        writingHeader = false;
        DocumentStore::insertLines(tx, kind, id, doc);
        const PostResult posted = poster->post(tx, kind, doc, ctx);
        if (!posted.ok()) {
            tx.rollback();
            return outcome(SaveOutcome::Status::Refused, posted.message);
        }
        tx.commit();
        SaveOutcome o = outcome(SaveOutcome::Status::Saved, kSaved);
        o.id = id;
        return o;
    } catch (const db::DbError& e) {
        // The transaction has rolled back. A number stored by another copy between the check
        // and the write is refused by the unique index, as the check refuses it.
        if (writingHeader && e.isConstraint())
            return outcome(SaveOutcome::Status::Refused, dupMessage);
        return outcome(SaveOutcome::Status::Failed,
                       kOperationFailed + e.message().section(QLatin1Char('\n'), 0, 0));
    }
}

}  // namespace documents
