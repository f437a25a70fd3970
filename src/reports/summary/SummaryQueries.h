#pragma once
#include <optional>

#include "reports/summary/SummaryTable.h"

namespace reports::summary {

// ---- summaries per partner or employee and goods item

enum class Group { Partner, Employee };

// Per group (the partners or handling employees that documents of the period name, or the one
// chosen) and goods item: the receipt (issue) row and the return row with summed quantity,
// plain average unit price and summed amount, returns negated; a bold "合 计:" row per group
// (its receipts less its returns, from the unrounded sums), then one empty row and the bold
// "总 合 计:" row. No row at all when no group has documents in the period.
// Keys: dwid dwbh dwmc (partners) or ygid ygbh ygmc (employees), spid spbh spmc ggxh spdw djlx
// hjsl pjdj hjje.
Table pairSummary(db::Connection& c, Side side, Group group, const Period& period,
                  std::optional<qint64> only, const Decimals& d);

// ---- rankings of partners and employees

enum class Entity { Suppliers, Customers, Employees };

// Every supplier (dwlx 1), customer (dwlx 2) or employee, in id order, with the amounts of the
// period's receipts (issues) `cgje`, returns `thje` (negated) and their net `hjje` (from the
// displayed amounts); partners also with the stored amount owed `qkje` (empty when Null).
// Keys: dwid dwbh dwmc cgje thje hjje qkje, or ygid ygbh ygmc cgje thje hjje.
Table entityRanking(db::Connection& c, Side side, Entity entity, const Period& period,
                    const Decimals& d);

// ---- goods rankings

// Every goods item with lines in the period and warehouse (none: every warehouse), in id order:
// received (issued) `crsl` `crje`, returned `ctsl` `ctje` (negated), net `hjsl` `hjje` (from the
// displayed figures). Keys: spid spbh spmc ggxh spdw crsl crje ctsl ctje hjsl hjje.
Table goodsRanking(db::Connection& c, Side side, const Period& period,
                   std::optional<qint64> warehouse, const Decimals& d);

// ---- sales profit

// Every goods item on sales lines of the period, in id order: current average price `pjjj`,
// sold `xcsl` `xcje`, returned `xtsl` `xtje`, net quantity `hjsl`, its cost `cgje` at the
// average price and the profit `lrze`, each computed from the displayed figures; then the bold
// total row, "总合计：" under `spbh`, the sums of the displayed values of the eight figures
// (the listed average prices and the quantities among them), all in the amount format. No row
// at all when there is no sales line.
Table salesProfit(db::Connection& c, const Period& period, const Decimals& d);

}  // namespace reports::summary
