// Link stand-in for the print rows of printing windows, until the module that writes them is
// merged; the lead removes this file at merge.
#include <QString>

namespace db {
class Connection;
}

namespace print {
void insertFactoryPrintRows(db::Connection&, const QString&) {}
}  // namespace print
