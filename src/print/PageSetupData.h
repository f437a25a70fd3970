#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

namespace db {
class Connection;
class Transaction;
}

namespace print {

// One row of the column list of the page setup: texts as the dialog's grid holds them.
struct PageSetupColumn {
    QString cols;   // GridSet.Cols, the key by which the row is written back
    QString name;   // GridSet.ColName
    QString width;  // GridSet.PrintWidth as text, free to edit
    QString sign;   // "-1" printed, "0" not printed, "" no stored flag
};

// The title and format settings of a window's printout.
struct PageSetupFormat {
    bool hasLayout = false;  // the window has Reportset rows
    QString title;
    QString fontName;  // one of fontNames() or empty
    QString fontSize;  // one of fontSizes() or empty
    bool bold = false;
    // Flags of PageFooter_field1..4, Detail_GridLine, PageFooter_prtline2 (formatElements()).
    bool flags[6] = {false, false, false, false, false, false};
};

struct PageSetupValues {
    QVector<PageSetupColumn> columns;
    PageSetupFormat format;
};

// Reading and saving the page setup of one window and grid, without the dialog.
class PageSetupData {
public:
    static const QStringList& fontNames();
    static const QStringList& fontSizes();
    // The elements behind the six format check boxes, in the order of PageSetupFormat::flags.
    static const QStringList& formatElements();

    // The printable columns (shown, position above 0) with their stored print settings, and
    // the title and format settings. Throws db::DbError.
    static PageSetupValues load(db::Connection& c, const QString& formName,
                                const QString& gridName);
    // The shown columns, the row-number column included, with the factory print settings
    // (`factory`) or the stored ones. Throws db::DbError.
    static QVector<PageSetupColumn> restoreColumns(db::Connection& c, const QString& formName,
                                                   const QString& gridName, bool factory);
    // Writes print widths and flags of the listed columns and the title and format settings
    // inside the caller's open write transaction. Throws db::DbError when a write fails; the
    // caller's rollback then leaves every row as it was.
    static void save(db::Transaction& t, const QString& formName, const QString& gridName,
                     const PageSetupValues& values);
};

}  // namespace print
