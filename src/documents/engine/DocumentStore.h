#pragma once
#include <QDateTime>
#include <QString>
#include <QVector>
#include <optional>

#include "documents/engine/Document.h"

namespace db {
class Connection;
class Transaction;
}

// Reading and writing the document tables of a kind. Values are bound; table and column names
// come from the kind table only. Writers run in the caller's transaction.
namespace documents {

struct DjKind;

// A stored line as the reversal reads it.
struct StoredLine {
    std::optional<qint64> spid;
    double sl = 0;
    double dj = 0;
    std::optional<double> je;  // the amount its posting used; none in lines stored without one

    // The amount to take out again: the one the posting used, else quantity times unit price at
    // today's amount places.
    double amount(int amountDecimals) const;
};

// A stored document as the reversal reads it: the header's warehouse ids and type, the lines of
// each line set in stored order.
struct StoredDocument {
    bool found = false;
    QVector<std::optional<qint64>> warehouseIds;  // one per warehouse field
    int type = 0;  // kinds with a type list: the stored djlx as DocumentStore::typeOf reads it
    QVector<QVector<StoredLine>> lineSets;
    bool hasLines() const;
};

struct LoadResult {
    enum class Status { Loaded, Gone, Failed };
    Status status = Status::Failed;
    Document document;
    int hiddenLines = 0;  // stored lines whose goods row is missing (not shown)
    QString message;      // to show after the load: gone, or hidden lines (the save is then refused)
    QStringList nullColumns;  // header columns stored as Null (the load leaves their controls)
    // The save stays possible only when every stored line is shown.
    bool saveAllowed() const { return status == Status::Loaded && hiddenLines == 0; }
};

// The counterpart's details for the document print; nullopt members are Null columns.
struct PartnerDetails {
    std::optional<QString> dwdz, lxr, dh;
};

class DocumentStore {
public:
    // The Edit load: the header joined with its counterpart, handler and warehouse rows (a
    // missing one makes the document gone), and the lines joined with their goods rows.
    static LoadResult load(db::Connection& c, const DjKind& kind, qint64 id);

    static bool headerExists(db::Transaction& tx, const DjKind& kind, qint64 id);
    // Adds the header row and returns its id.
    static qint64 insertHeader(db::Transaction& tx, const DjKind& kind, const DocHeader& h,
                               const QDateTime& now);
    // Rewrites the header row h.id; false when no row has that id.
    static bool updateHeader(db::Transaction& tx, const DjKind& kind, const DocHeader& h,
                             const QDateTime& now);
    // Adds the lines of every line set, in order, pointing to the header `id`.
    static void insertLines(db::Transaction& tx, const DjKind& kind, qint64 id, const Document& d);
    static void deleteLines(db::Transaction& tx, const DjKind& kind, qint64 id);
    static void deleteHeader(db::Transaction& tx, const DjKind& kind, qint64 id);
    static StoredDocument readStored(db::Transaction& tx, const DjKind& kind, qint64 id);

    static std::optional<PartnerDetails> partnerDetails(db::Connection& c, qint64 partnerId);

    // The decimal places of the settings (xtglb.xsws and jews), which every save rounds with, read
    // as the login reads them: a Null as 0, a missing row as the program's defaults.
    static Decimals decimals(db::Connection& c);
    // The document type of a stored djlx: 0 (damage) for 0 and for a Null, as a Null stock
    // figure reads as 0; 1 (overflow) for any other value.
    static int typeOf(const QVariant& djlx);
    // Whether the table has the column: files made before a column was added lack it.
    static bool hasColumn(db::Transaction& tx, const QString& table, const QString& column);
};

}  // namespace documents
