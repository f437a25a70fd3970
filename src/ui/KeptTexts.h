#pragma once
#include <QString>
#include <QtGlobal>
#include <cstring>
#include <memory>

#include "ui/GridModel.h"
#include "ui/NumberFormat.h"

namespace ui {

// The texts of a fill's repeated values kept once in a grid (GridModel::keepText), found by a
// 64-bit key of the caller's choice: a number's bits, an id. The table is small and fixed: a
// value whose place another value took is kept again, which costs its characters once more and
// never shows a wrong text. The ids hold while the grid keeps its rows.
class KeptTexts {
public:
    explicit KeptTexts(GridModel& g) : m_g(g) {}

    // The id of the text of `key`, made by `make()` the first time.
    template <class Make>
    int id(quint64 key, Make&& make) {
        if (!m_slots) m_slots = std::make_unique<Slot[]>(1 << kBits);
        Slot& s = m_slots[(key * 0x9E3779B97F4A7C15ull) >> (64 - kBits)];
        if (s.id < 0 || s.key != key) {
            s.key = key;
            s.id = m_g.keepText(make());
        }
        return s.id;
    }

    // The id of a number's text with `decimals` places, as formatNumber writes it.
    int number(double v, int decimals) {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        return id(bits, [&] { return formatNumber(v, decimals); });
    }

    // The id of an integer's text in decimals.
    int integer(qint64 v) {
        return id(quint64(v), [&] { return QString::number(v); });
    }

private:
    static constexpr int kBits = 12;
    struct Slot {
        quint64 key = 0;
        int id = -1;
    };
    GridModel& m_g;
    std::unique_ptr<Slot[]> m_slots;  // made at the first call
};

}  // namespace ui
