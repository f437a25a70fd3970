#pragma once
#include <QString>

#include <optional>

namespace core {

// An id cell's text as a record id; nullopt unless it is a whole number.
inline std::optional<qint64> parseId(const QString& text) {
    bool ok = false;
    const qint64 id = text.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return id;
}

}  // namespace core
