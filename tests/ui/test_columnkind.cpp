/*
 * Checks, through one table of pairs, which ColumnKind ui::columnKind gives a column key: Number,
 * Date, Code or Text. The one test walks the table, so a new key needs just one more row. An empty
 * key and an unknown one are both expected to be Text, never an error.
 */
#include <gtest/gtest.h>

#include "ui/ColumnKind.h"

namespace {

using ui::ColumnKind;

// Columns whose texts look like numbers keep the kind of what they hold.
TEST(ColumnKindTest, AColumnIsKnownByItsKey) {
    const struct {
        // Also streamed into the failure message, so a mismatch names its key.
        const char* key;
        ColumnKind kind;
    } cases[] = {
        {"hh", ColumnKind::Number},     {"sl", ColumnKind::Number},    {"dj", ColumnKind::Number},
        {"je", ColumnKind::Number},     {"hjje", ColumnKind::Number},  {"pjjj", ColumnKind::Number},
        {"lrze", ColumnKind::Number},   {"spid", ColumnKind::Number},  {"id", ColumnKind::Number},
        {"ywrq", ColumnKind::Date},     {"djh", ColumnKind::Code},     {"spbh", ColumnKind::Code},
        {"autodjh", ColumnKind::Code},  {"lbkey", ColumnKind::Code},   {"dh", ColumnKind::Code},
        {"ggxh", ColumnKind::Text},     {"spmc", ColumnKind::Text},    {"bz", ColumnKind::Text},
        {"spdw", ColumnKind::Text},     {"fjsx1", ColumnKind::Text},   {"djlx", ColumnKind::Text},
        {"", ColumnKind::Text},         {"unknownkey", ColumnKind::Text},
        // keys are read without case and surrounding blanks
        {" SPBH ", ColumnKind::Code},   {"HJJE", ColumnKind::Number},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::columnKind(QString::fromUtf8(c.key)), c.kind) << c.key;
}

}  // namespace
