#pragma once
#include <QString>
#include <ostream>

#include "support/QtPrint.h"

// Streams QString into gtest failure notes.
inline std::ostream& operator<<(std::ostream& os, const QString& s) {
    return os << s.toStdString();
}
