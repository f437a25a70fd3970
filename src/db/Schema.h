#pragma once
#include <QString>

namespace db {

class Connection;

// Creates Account.mdb and qh_ckgl.mdb with their factory rows in the data folder when the
// folder holds neither file (first installation). Returns true when it created them. A single
// missing file is never re-created. Throws DbError when the creation fails (nothing is left).
bool ensureDatabases(const QString& dataDir);

// Creates the two files unconditionally (they must not exist). With `keyedLike` (an existing
// file of the same password) the new file shares its salt, so one key derivation opens both.
void createAccountDb(const QString& path, const QString& keyedLike = {});
void createYearDb(const QString& path, const QString& keyedLike = {});

// Loaders of further factory data into a new year database (column layouts, print rows).
using FactoryLoader = void (*)(Connection&);
void registerFactoryLoader(FactoryLoader loader);

// Makes the plain (not unique) indexes of the schema section that the file lacks: a file made
// by an earlier build gains those added since. Throws DbError.
void addMissingIndexes(Connection& c, const QString& section);

// The statements of a schema resource section ("account" or "year").
QString schemaScript(const QString& section);

}  // namespace db
