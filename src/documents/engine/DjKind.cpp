/*
 * Answers lookups over the rows of kindRows(): by code and type, by code text, by header table, or
 * as lists for the menus and of table names. The scans are linear and keep table order, and rows
 * are handed out as references, pointers or a span into that table, not as copies.
 */
#include "documents/engine/DjKind.h"

#include "documents/engine/DjKindTable.h"

namespace documents {

const DjKind& djKind(KindCode code, int type) {
    const DjKind* first = nullptr;
    for (const DjKind& k : kindRows()) {
        if (k.code != code) continue;
        if (k.type == type) return k;
        if (!first) first = &k;
    }
    return *first;  // every code has a row; a type the kind does not know gives its first
}

const DjKind* djKindByCode(const QString& codeText, int type) {
    // The text gives the code and djKind() then the type, so ("bsby", 1) finds the overflow row.
    for (const DjKind& k : kindRows())
        if (k.codeText == codeText) return &djKind(k.code, type);
    return nullptr;
}

std::span<const DjKind> allKinds() {
    const QVector<DjKind>& rows = kindRows();
    return {rows.constData(), static_cast<std::size_t>(rows.size())};
}

QVector<const DjKind*> menuKinds() {
    QVector<const DjKind*> out;
    for (const DjKind& k : kindRows())
        if (k.type == 0) out << &k;
    return out;
}

QStringList headerTables() {
    QStringList out;
    for (const DjKind& k : kindRows())
        if (!out.contains(k.headerTable)) out << k.headerTable;
    return out;
}

QStringList lineTables() {
    QStringList out;
    for (const DjKind& k : kindRows())
        for (const LineSetSpec& s : k.lineSets)
            if (!out.contains(s.table)) out << s.table;
    return out;
}

QVector<const DjKind*> kindsOfTable(const QString& headerTable) {
    QVector<const DjKind*> out;
    for (const DjKind& k : kindRows())
        if (k.headerTable == headerTable) out << &k;
    return out;
}

}  // namespace documents
