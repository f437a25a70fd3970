#pragma once
#include <QDate>
#include <QString>

namespace db {

class Transaction;

// Both read inside the caller's open transaction, so that a save checks and takes the number
// in the transaction that writes it.

// The date and counter part of the next document number of a header table for a date:
// "yyyy-mmdd-nnnnn". Throws DbError when the query fails, when the day's greatest number does
// not end in a number, or when the counter would pass 32767.
QString SwTimeDJH(Transaction& tx, const QString& table, const QDate& date);

// The first free code made of the prefix and a counter of at least `width` digits.
// Throws DbError when the table cannot be read.
QString GetNewBh(Transaction& tx, const QString& table, const QString& column,
                 const QString& prefix, int width);

// True for a plain SQL identifier (letters, digits, underscore).
bool isIdentifier(const QString& name);
// A column name, optionally qualified by its table ("wldwb.dwmc"): the one form in which a
// stored field name may enter a statement as code.
bool isColumnName(const QString& name);

}  // namespace db
