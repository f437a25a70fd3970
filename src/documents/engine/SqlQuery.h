#pragma once
#include <QString>
#include <QVariantList>

namespace documents {

// A complete query for a fill procedure: the statement and its bound values (user input is
// never spliced into the text).
struct SqlQuery {
    QString sql;
    QVariantList params;
};

}  // namespace documents
