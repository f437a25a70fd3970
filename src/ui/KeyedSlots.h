#pragma once
#include <QtGlobal>
#include <cstring>
#include <memory>

namespace ui {

// A small fixed table of values found by a 64-bit key, for a fill that meets the same values
// again and again: a look-up costs less than making the value. A key whose place another key
// took is made again; a value is never given for another key. Made at the first look-up.
template <class V>
class KeyedSlots {
public:
    // The value of `key`, made by `make()` when the table does not hold it.
    template <class Make>
    const V& get(quint64 key, Make&& make) {
        if (!m_slots) m_slots = std::make_unique<Slot[]>(1 << kBits);
        Slot& s = m_slots[(key * 0x9E3779B97F4A7C15ull) >> (64 - kBits)];
        if (!s.used || s.key != key) {
            s.key = key;
            s.used = true;
            s.value = make();
        }
        return s.value;
    }

private:
    static constexpr int kBits = 12;
    struct Slot {
        quint64 key = 0;
        bool used = false;
        V value{};
    };
    std::unique_ptr<Slot[]> m_slots;
};

// A number's bits as a key.
inline quint64 keyOf(double v) {
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

}  // namespace ui
