#pragma once
#include <QString>
#include <QVariant>
#include <ostream>

// Readable gtest output for Qt values.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QVariant& v, std::ostream* os) {
    *os << (v.isNull() ? std::string("NULL") : ('"' + v.toString().toStdString() + '"'));
}
