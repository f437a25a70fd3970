#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace db {
class Connection;
}

// Factory column layouts: one data file per window (resources/layouts/<FormName>.json, format in
// resources/layouts/README.md), loaded into a new year database as its GridSet rows, with the
// factory copies equal to the current values.
namespace print {

struct FactoryColumn {
    QString key;
    QString caption;
    QString field;          // FieldName; empty: NULL
    int widthTwips = 0;
    int alignment = 1;      // GridSet code: 0 centre, 1 left, 2 right
    bool visible = true;    // Visible
    bool shown = true;      // Vis
    bool print = true;      // PrintSign
    double printWidth = 0;  // PrintWidth, twips
};

struct FactoryGrid {
    QString name;
    QVector<FactoryColumn> columns;  // in grid order, from the row-number column
};

struct FactoryLayout {
    QString formName;
    bool prints = false;  // the window prints: it gets its print rows too
    QVector<FactoryGrid> grids;
};

// Reads one layout file's text. Throws db::DbError naming the window and the fault.
FactoryLayout parseFactoryLayout(const QString& formName, const QByteArray& json);

// Inserts the GridSet rows of one window. Throws db::DbError, also when the window already has
// rows.
void insertFactoryLayout(db::Connection& c, const FactoryLayout& layout);

// Loads every *.json file of a folder (in name order); for a window that prints, `printRows`
// then inserts its print rows. Returns the windows loaded. Throws db::DbError.
using PrintRowsInserter = std::function<void(db::Connection&, const QString& formName)>;
QStringList loadFactoryLayoutsFrom(db::Connection& c, const QString& dir,
                                   const PrintRowsInserter& printRows);

// Factory loader of a new year database: every layout file of ":/resources/layouts/", and the
// Report row of the assembly's printed form rpt_spczd.
void loadFactoryLayouts(db::Connection& c);

// Registers the loader with the database creation.
void registerGridSetModule();

}  // namespace print
