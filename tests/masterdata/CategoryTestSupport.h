/*
 * Lets a suite lay out category trees and the rows filed under them by plain SQL, then read the
 * keys back to see what the code under test did to them. The variant picks the tables: Goods rows
 * go to spxxb_lb and spxxb, while the partner variants share wldwb_lb and wldwb and are told apart
 * by dwlx. The class has no fields of its own, so the helpers pass rows to one another only
 * through the year database. The macro at the end runs a parameterized suite once per variant.
 */
#pragma once
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

#include "db/Connection.h"
#include "masterdata/category/CategoryKind.h"
#include "support/QtPrint.h"
#include "support/TestEnv.h"

// Streams QString into gtest failure notes (as MasterTestSupport.h does; include one of the two).
// A logged-in session with helpers that arrange category and item rows directly.
class CategoryTest : public testenv::LoggedInTest {
protected:
    using Variant = masterdata::CategoryVariant;

    db::Connection conn() const { return db::Connection::open(yearDb()); }

    static int dwlxOf(Variant v) { return masterdata::categoryKind(v).dwlx; }

    // The key is stored as given and no parent row is looked up or added, so a test builds each
    // level of a tree by its own calls.
    void category(Variant v, const QString& key, const QString& name, const QVariant& prefix = QVariant(),
                  bool expanded = false) const {
        // An invalid QVariant means that no prefix was passed: name "A" with key "01" then stores
        // "A_01". An empty string is a valid QVariant and is stored as it is.
        const QVariant p = prefix.isValid() ? prefix : QVariant(name + "_" + key);
        if (v == Variant::Goods)
            conn().exec("INSERT INTO spxxb_lb (nkey, ntext, pysz, nexpanded) VALUES (?, ?, ?, ?)",
                        {key, name, p, expanded ? 1 : 0});
        else
            conn().exec("INSERT INTO wldwb_lb (nkey, ntext, pysz, nexpanded, dwlx) VALUES (?, ?, ?, ?, ?)",
                        {key, name, p, expanded ? 1 : 0, dwlxOf(v)});
    }

    // An item filed under the key: a goods row, or a partner of the variant's kind.
    qint64 item(Variant v, const QString& lbkey, const QString& code) const {
        // The insert and lastInsertId() must share one connection, since the last id belongs to
        // the connection that inserted the row.
        db::Connection c = conn();
        if (v == Variant::Goods)
            c.exec("INSERT INTO spxxb (spbh, spmc, pysz, spdw, lbkey) VALUES (?, ?, 'X', '个', ?)",
                   {code, "货品" + code, lbkey});
        else
            c.exec("INSERT INTO wldwb (dwbh, dwmc, lbkey, dwlx) VALUES (?, ?, ?, ?)",
                   {code, "单位" + code, lbkey, dwlxOf(v)});
        return c.lastInsertId();
    }

    // Keys come back in nkey order, not in the order of insertion, so expected lists must be
    // sorted the same way.
    QStringList keys(Variant v) const {
        const auto& k = masterdata::categoryKind(v);
        QStringList out;
        for (const QVariant& x : conn().query("SELECT nkey FROM " + k.categoryTable + k.where() + " ORDER BY nkey")
                                     .column("nkey"))
            out << x.toString();
        return out;
    }

    // Looks up by id alone, without a dwlx condition, so a match does not prove the partner's
    // kind.
    QString itemKey(Variant v, qint64 id) const {
        return conn()
            .scalar("SELECT lbkey FROM " + masterdata::categoryKind(v).itemTable + " WHERE id = ?", {id})
            .toString();
    }

    // Every category key and item key of both tables, for before/after comparisons.
    QString snapshot() const {
        // Ordering by id makes unchanged rows give equal strings. The "|" after each query keeps
        // the tables apart: one goods category 01/A holding item 1, with no partners, gives "01/A
        // | | 1/01 | |".
        QStringList parts;
        db::Connection c = conn();
        for (const char* sql : {"SELECT nkey || '/' || ntext FROM spxxb_lb ORDER BY id",
                                "SELECT dwlx || '/' || nkey || '/' || ntext FROM wldwb_lb ORDER BY id",
                                "SELECT id || '/' || lbkey FROM spxxb ORDER BY id",
                                "SELECT id || '/' || dwlx || '/' || lbkey FROM wldwb ORDER BY id"}) {
            db::Recordset rs = c.query(sql);
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) parts << rs.value(0).toString();
            parts << "|";
        }
        return parts.join(' ');
    }
};

// The three variants, for suites that run once per tree.
#define CKGL_FOR_THREE_TREES(prefix, suite)                                                        \
    INSTANTIATE_TEST_SUITE_P(prefix, suite,                                                         \
                             ::testing::Values(masterdata::CategoryVariant::Goods,                  \
                                               masterdata::CategoryVariant::Suppliers,              \
                                               masterdata::CategoryVariant::Customers),             \
                             [](const auto& info) {                                                 \
                                 return std::string(info.param == masterdata::CategoryVariant::Goods \
                                                        ? "Goods"                                    \
                                                    : info.param == masterdata::CategoryVariant::Suppliers \
                                                        ? "Suppliers"                                \
                                                        : "Customers");                              \
                             })
