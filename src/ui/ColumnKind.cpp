#include "ui/ColumnKind.h"

#include <QHash>

namespace ui {

namespace {

const QHash<QString, ColumnKind>& kinds() {
    static const QHash<QString, ColumnKind> table = [] {
        QHash<QString, ColumnKind> t;
        const auto put = [&t](ColumnKind kind, std::initializer_list<const char*> keys) {
            for (const char* k : keys) t.insert(QString::fromUtf8(k), kind);
        };
        put(ColumnKind::Number,
            {// row numbers and ranks
             "hh",
             // quantities
             "sl", "hjsl", "dqsl", "kcsl", "zmsl", "pdsl", "yksl", "qcsl", "crsl", "ctsl", "xcsl",
             "xtsl", "sxbj", "xxbj",
             // prices
             "dj", "pjdj", "pjjj", "pjsj", "qcdj",
             // amounts and totals
             "je", "hjje", "cgje", "crje", "ctje", "thje", "xcje", "xtje", "kcje", "qkje", "lrze",
             "qchj", "hj", "czqhj", "czhhj", "czqhjje", "czhhjje", "bcsk", "bcfk", "金额"});
        put(ColumnKind::Date, {"ywrq", "rq", "dqrq", "qsrq", "jzrq"});
        put(ColumnKind::Code,
            {// codes and document numbers
             "djh", "autodjh", "spbh", "dwbh", "ckbh", "bmbh", "ygbh", "lbkey", "nkey", "tm", "pysz",
             // phone and fax numbers, tax and account numbers, addresses of mail and web
             "dh", "cz", "lxrsj", "sh", "yhzh", "yb", "email", "wz", "password"});
        return t;
    }();
    return table;
}

}  // namespace

ColumnKind columnKind(const QString& key) {
    const QString k = key.trimmed().toLower();
    if (const auto it = kinds().constFind(k); it != kinds().constEnd()) return *it;
    // Record ids (id, spid, ckid, cgbid, ...) are whole numbers.
    if (k.endsWith(QLatin1String("id"))) return ColumnKind::Number;
    return ColumnKind::Text;
}

}  // namespace ui
