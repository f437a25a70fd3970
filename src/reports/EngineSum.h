#pragma once
#include <QHash>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "db/Cursor.h"
#include "db/DbError.h"

namespace reports {

// A column's values added up as the engine's SUM adds them, for reports that sum lines as they
// read them instead of sorting them to group them: exactly while every value is an integer,
// else in doubles; NULL adds nothing, and no value at all gives no sum.
class EngineSum {
public:
    // The value of column i.
    void add(const db::Cursor& cur, int i) {
        if (cur.isInteger(i)) addInteger(cur.int64(i));
        else if (const std::optional<double> v = numberOf(cur, i)) addReal(*v);
    }
    // The product of columns a and b, as the engine multiplies: two integers give an integer
    // unless it overflows, anything else a double; a NULL gives NULL.
    void addProduct(const db::Cursor& cur, int a, int b) {
        if (cur.isInteger(a) && cur.isInteger(b)) {
            qint64 p = 0;
            if (!__builtin_mul_overflow(cur.int64(a), cur.int64(b), &p)) {
                addInteger(p);
                return;
            }
            addReal(double(cur.int64(a)) * double(cur.int64(b)));
            return;
        }
        const std::optional<double> x = numberOf(cur, a), y = numberOf(cur, b);
        if (x && y) addReal(*x * *y);
    }
    std::optional<double> value() const {
        if (!m_any) return std::nullopt;
        return m_real ? m_approx : double(m_exact);
    }

    // An integer, a real, or a text read as a number; nothing for NULL.
    static std::optional<double> numberOf(const db::Cursor& cur, int i) {
        if (!cur.isText(i)) return cur.number(i);
        bool ok = false;
        const double d = cur.value(i).toDouble(&ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }
    // An id as a join on an integer key compares it: an integral number; nothing else joins.
    static std::optional<qint64> idOf(const db::Cursor& cur, int i) {
        if (cur.isInteger(i)) return cur.int64(i);
        if (cur.isText(i)) return std::nullopt;
        const std::optional<double> v = cur.number(i);
        if (!v || *v != std::floor(*v) || std::fabs(*v) > 9.0e18) return std::nullopt;
        return qint64(*v);
    }

private:
    void addInteger(qint64 v) {
        m_approx += double(v);
        if (!m_real && __builtin_add_overflow(m_exact, v, &m_exact))
            throw db::DbError(QStringLiteral("integer overflow"));
        m_any = true;
    }
    void addReal(double v) {
        m_approx += v;
        m_real = true;
        m_any = true;
    }
    qint64 m_exact = 0;
    double m_approx = 0;
    bool m_any = false, m_real = false;
};

// Accumulators of type T by id, in the order the ids are first met. Ids of records are mostly
// small and dense: those below kDirect are found by their place in a table, the rest hashed.
template <class T>
class ById {
public:
    T& at(qint64 id) {
        if (const qint32 i = inTable(id); i >= 0) return m_items[size_t(i)];
        return add(id);
    }
    const T* find(qint64 id) const {
        if (direct(id)) {
            const qint32 i = inTable(id);
            return i < 0 ? nullptr : &m_items[size_t(i)];
        }
        const auto it = m_index.constFind(id);
        return it == m_index.cend() ? nullptr : &m_items[size_t(*it)];
    }
    bool empty() const { return m_items.empty(); }

private:
    static constexpr qint64 kDirect = 1 << 21;
    static bool direct(qint64 id) { return id >= 0 && id < kDirect; }
    // The item's place of an id the table holds, -1 for any other id.
    qint32 inTable(qint64 id) const {
        return id >= 0 && id < qint64(m_direct.size()) ? m_direct[size_t(id)] : -1;
    }

    T& add(qint64 id) {
        if (direct(id)) {
            if (id >= qint64(m_direct.size()))
                m_direct.resize(size_t(std::min(kDirect, std::max(id + 1, qint64(m_direct.size()) * 2))), -1);
            m_direct[size_t(id)] = qint32(m_items.size());
        } else {
            const auto it = m_index.constFind(id);
            if (it != m_index.cend()) return m_items[size_t(*it)];
            m_index.insert(id, m_items.size());
        }
        return m_items.emplace_back();
    }

    std::vector<qint32> m_direct;  // by id below kDirect: the item's place, -1 for none
    QHash<qint64, size_t> m_index;  // the other ids
    std::vector<T> m_items;
};

}  // namespace reports
