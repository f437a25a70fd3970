// The grid's column array: its values survive every change of block, on the heap and mapped.
#include <gtest/gtest.h>

#include "ui/PodArray.h"

namespace {

struct Ref {
    quint32 at = 0;
    quint32 len = 0;
};

Ref refOf(qsizetype i) { return {quint32(i * 7 + 1), quint32(i % 5)}; }

void fillTo(ui::PodArray<Ref>& a, qsizetype n) {
    const qsizetype from = a.size();
    a.resize(n);
    for (qsizetype i = from; i < n; ++i) a[i] = refOf(i);
}

void expectValues(const ui::PodArray<Ref>& a, qsizetype n) {
    ASSERT_EQ(a.size(), n);
    for (qsizetype i = 0; i < n; ++i)
        if (a[i].at != refOf(i).at || a[i].len != refOf(i).len) FAIL() << "value " << i << " of " << n;
}

// Sizes on both sides of the mapped blocks' threshold (128 KB, 16,384 values here).
TEST(PodArrayTest, ValuesSurviveGrowingAndShrinkingAcrossTheMappedThreshold) {
    const qsizetype sizes[] = {0, 3, 1000, 16383, 16384, 400000, 900000, 200000, 16384, 50, 0, 600000, 10};
    ui::PodArray<Ref> a;
    for (const qsizetype n : sizes) {
        SCOPED_TRACE(n);
        if (n > a.size()) {
            const qsizetype grown = a.size();
            a.reserve(std::max(n, grown + grown / 2));
            fillTo(a, n);
        } else {
            a.resize(n);
            a.squeeze();
            EXPECT_EQ(a.capacity(), n);
        }
        expectValues(a, n);
    }
}

TEST(PodArrayTest, NewValuesAreZeroAndCopiesAreApart) {
    ui::PodArray<Ref> a(200000);
    for (const Ref& r : a) ASSERT_TRUE(r.at == 0 && r.len == 0);
    a.clear();
    fillTo(a, 300000);
    a.resize(100);
    a.resize(300000);  // grown back: the values beyond the old size are zero again
    EXPECT_EQ(a[299999].at, 0u);
    EXPECT_EQ(a[100].len, 0u);

    ui::PodArray<Ref> b = a;
    b[5].at = 999;
    EXPECT_EQ(a[5].at, refOf(5).at);
    ui::PodArray<Ref> c = std::move(b);
    EXPECT_EQ(c[5].at, 999u);
    EXPECT_EQ(b.size(), 0);
    c = a;
    EXPECT_EQ(c.size(), a.size());
    EXPECT_EQ(c[5].at, refOf(5).at);
}

TEST(PodArrayTest, InsertAndRemoveShiftTheValuesAfterThem) {
    for (const qsizetype n : {qsizetype(4), qsizetype(16384)}) {
        SCOPED_TRACE(n);
        ui::PodArray<Ref> a;
        fillTo(a, n);
        a.insert(2, a[0]);  // a value of the array itself, while the block may move
        EXPECT_EQ(a.size(), n + 1);
        EXPECT_EQ(a[2].at, refOf(0).at);
        EXPECT_EQ(a[3].at, refOf(2).at);
        EXPECT_EQ(a[n].at, refOf(n - 1).at);
        a.remove(2);
        expectValues(a, n);
        a.insert(n, refOf(n));
        expectValues(a, n + 1);
    }
}

}  // namespace
