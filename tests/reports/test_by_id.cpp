// Accumulators by id: one per id whatever its size or sign, kept in the order first met.
#include <gtest/gtest.h>

#include <vector>

#include "reports/EngineSum.h"

namespace {

using reports::ById;

TEST(ById, KeepsOneAccumulatorPerIdOfAnySizeInTheOrderMet) {
    // Small ids, ids past the table's growth, negative ids and ids far beyond any table, mixed
    // and met again.
    const qint64 ids[] = {5, 0, -3, 1 << 20, (1 << 21) - 1, 1 << 21, 9'000'000'000LL, 5, -3, 1 << 21, 3, 0,
                          (1 << 21) - 1, 9'000'000'000LL, 2'000'000};
    ById<int> by;
    EXPECT_TRUE(by.empty());
    std::vector<qint64> order;
    for (qint64 id : ids) {
        ++by.at(id);
        if (std::find(order.begin(), order.end(), id) == order.end()) order.push_back(id);
    }
    EXPECT_FALSE(by.empty());
    for (qint64 id : order) {
        const int* n = by.find(id);
        ASSERT_NE(n, nullptr) << id;
        EXPECT_EQ(*n, int(std::count(std::begin(ids), std::end(ids), id))) << id;
    }
    // The accumulators lie in the order their ids were first met.
    for (size_t i = 1; i < order.size(); ++i) EXPECT_EQ(by.find(order[i]) - by.find(order[i - 1]), 1) << order[i];
    // Ids never met are found nowhere: inside the table, past its end, negative, beyond it.
    for (qint64 id : {1LL, 4LL, 1'000'000LL, (1LL << 21) - 2, -1LL, (1LL << 21) + 1, 8'999'999'999LL})
        EXPECT_EQ(by.find(id), nullptr) << id;
}

}  // namespace
