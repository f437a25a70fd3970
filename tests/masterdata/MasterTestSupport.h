#pragma once
#include <QString>
#include <gtest/gtest.h>
#include <ostream>

#include "masterdata/SimpleList.h"
#include "support/QtPrint.h"
#include "support/TestEnv.h"

// Streams QString into gtest failure notes.
inline std::ostream& operator<<(std::ostream& os, const QString& s) {
    return os << s.toStdString();
}

// A logged-in session and the configuration of the list a suite runs for.
class PerListTest : public testenv::LoggedInTest,
                    public ::testing::WithParamInterface<masterdata::SimpleKind> {
protected:
    const masterdata::SimpleListConfig& cfg() const { return masterdata::simpleList(GetParam()); }
};

// The four simple lists, for suites that run once per list.
#define CKGL_FOR_FOUR_LISTS(prefix, suite)                                                     \
    INSTANTIATE_TEST_SUITE_P(                                                                  \
        prefix, suite,                                                                          \
        ::testing::Values(masterdata::SimpleKind::Warehouse, masterdata::SimpleKind::Employee,  \
                          masterdata::SimpleKind::Department, masterdata::SimpleKind::Unit),    \
        [](const auto& info) { return masterdata::simpleList(info.param).table.toStdString(); })
