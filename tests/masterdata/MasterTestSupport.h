#pragma once
#include <QString>
#include <gtest/gtest.h>
#include <ostream>

#include "masterdata/SimpleList.h"
#include "support/QtPrint.h"

// Streams QString into gtest failure notes.
inline std::ostream& operator<<(std::ostream& os, const QString& s) {
    return os << s.toStdString();
}

// The four simple lists, for suites that run once per list.
#define CKGL_FOR_FOUR_LISTS(prefix, suite)                                                     \
    INSTANTIATE_TEST_SUITE_P(                                                                  \
        prefix, suite,                                                                          \
        ::testing::Values(masterdata::SimpleKind::Warehouse, masterdata::SimpleKind::Employee,  \
                          masterdata::SimpleKind::Department, masterdata::SimpleKind::Unit),    \
        [](const auto& info) { return masterdata::simpleList(info.param).table.toStdString(); })
