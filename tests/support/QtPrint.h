#pragma once
#include <QString>
#include <QVariant>
#include <ostream>

// Readable gtest output for Qt values: the printer of assertion values, and the stream operator
// of failure messages (`EXPECT_TRUE(x) << text`).
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QVariant& v, std::ostream* os) {
    *os << (v.isNull() ? std::string("NULL") : ('"' + v.toString().toStdString() + '"'));
}
