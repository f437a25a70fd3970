#include "masterdata/SearchQuery.h"

#include <QRegularExpression>

#include "db/ExecSql.h"

namespace masterdata {

namespace {

const QString kPartnerJoin = QStringLiteral(
    "SELECT wldwb_lb.nkey, wldwb_lb.ntext, wldwb.* FROM wldwb INNER JOIN wldwb_lb ON "
    "wldwb.lbkey = wldwb_lb.nkey");

const QVector<SearchSource>& sources() {
    static const QVector<SearchSource> s{
        {"frmjbxx_ckgl", "SELECT * FROM ckglb", "", {"hh"}, "", "ckglb.pysz"},
        {"frmjbxx_yggl", "SELECT * FROM ygxxb", "", {"hh"}, "", "ygxxb.pysz"},
        {"frmjbxx_bmgl", "SELECT * FROM bmxxb", "", {"hh"}, "", "bmxxb.pysz"},
        {"frmjbxx_qtgl_spdw", "SELECT * FROM fz_dwb", "", {"hh"}, "", ""},
        {"frmjbxx_spgl",
         "SELECT spxxb.*, spxxb_lb.ntext,spxxb_lb.nkey FROM spxxb INNER JOIN spxxb_lb ON "
         "spxxb.lbkey = spxxb_lb.nkey",
         "", {"hh", "dqsl", "pjjj", "pjsj", "sxbj", "xxbj", "sslb"}, "ORDER BY lbkey", "spxxb.pysz"},
        {"frmjbxx_gysgl", kPartnerJoin, "wldwb.dwlx=1 AND wldwb_lb.dwlx=1", {"hh", "qkje", "sslb"},
         "ORDER BY lbkey", "wldwb.pysz"},
        {"frmjbxx_khgl", kPartnerJoin, "wldwb.dwlx=2 AND wldwb_lb.dwlx=2", {"hh", "qkje", "sslb"},
         "ORDER BY lbkey", "wldwb.pysz"},
    };
    return s;
}

bool isColumnName(const QString& s) {
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    return re.match(s).hasMatch();
}

ListQuery assemble(const SearchSource& src, const QString& condition, const QVariantList& params) {
    QString sql = src.recordsSql + QStringLiteral(" WHERE ");
    if (!src.fixedCondition.isEmpty()) sql += src.fixedCondition + QStringLiteral(" AND ");
    sql += condition;
    if (!src.order.isEmpty()) sql += QLatin1Char(' ') + src.order;
    return {sql, params};
}

}  // namespace

const SearchSource* searchSource(const QString& formName) {
    for (const auto& s : sources())
        if (s.formName.compare(formName, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

QVector<SearchColumn> searchColumns(const SearchSource& src, const QString& gridName) {
    QVector<SearchColumn> out;
    auto rs = db::ExecSql(QStringLiteral("SELECT ColName, ColsSign, FieldName FROM GridSet "
                                         "WHERE FormName = ? AND GridName = ? AND Visible <> 0 "
                                         "AND Vis <> 0 ORDER BY Cols"),
                          {src.formName, gridName});
    if (!rs) return out;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        SearchColumn c{rs->text("ColName"), rs->text("ColsSign"), rs->text("FieldName").trimmed()};
        if (src.leftOutKeys.contains(c.key, Qt::CaseInsensitive)) continue;
        if (!isColumnName(c.fieldName)) continue;
        out << c;
    }
    return out;
}

std::optional<ListQuery> buildSearchQuery(const SearchSource& src,
                                          const QVector<SearchColumn>& columns,
                                          const QString& condition, const QString& keyword) {
    const QString pattern = QLatin1Char('%') + keyword.trimmed() + QLatin1Char('%');
    if (condition == kAllConditions) {
        QStringList alternatives;
        QVariantList params;
        for (const auto& c : columns) {
            alternatives << c.fieldName + QStringLiteral(" LIKE ?");
            params << pattern;
        }
        // Without a searchable column "全部" matches nothing.
        const QString cond = alternatives.isEmpty()
                                 ? QStringLiteral("(1 = 0)")
                                 : QLatin1Char('(') + alternatives.join(QStringLiteral(" OR ")) +
                                       QLatin1Char(')');
        return assemble(src, cond, params);
    }
    for (const auto& c : columns)
        if (c.caption == condition)
            return assemble(src, c.fieldName + QStringLiteral(" LIKE ?"), {pattern});
    return std::nullopt;
}

std::optional<ListQuery> buildLiveQuery(const SearchSource& src,
                                        const QVector<SearchColumn>& columns,
                                        const QString& condition, const QString& keyword) {
    if (src.liveColumn.isEmpty()) return std::nullopt;
    const SearchColumn* py = nullptr;
    for (const auto& c : columns)
        if (c.key.compare(QStringLiteral("pysz"), Qt::CaseInsensitive) == 0) {
            py = &c;
            break;
        }
    if (!py || py->caption != condition) return std::nullopt;
    return assemble(src, src.liveColumn + QStringLiteral(" LIKE ?"),
                    {keyword.trimmed() + QLatin1Char('%')});
}

}  // namespace masterdata
