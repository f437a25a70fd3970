#pragma once
#include <QtGlobal>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

namespace ui {

// A growable array of plain values in one block. A large block is mapped pages of its own, which
// grow and shrink by remapping instead of being copied; a small one lives on the C heap. No write
// checks for a shared copy: a grid column of a million cells grows in place.
template <class T>
class PodArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    PodArray() = default;
    explicit PodArray(qsizetype n) { resize(n); }
    PodArray(const PodArray& o) { *this = o; }
    PodArray(PodArray&& o) noexcept { swap(o); }
    PodArray& operator=(const PodArray& o) {
        if (this == &o) return *this;
        m_size = 0;
        reserve(o.m_size);
        if (o.m_size) std::memcpy(m_data, o.m_data, size_t(o.m_size) * sizeof(T));
        m_size = o.m_size;
        return *this;
    }
    PodArray& operator=(PodArray&& o) noexcept {
        PodArray(std::move(o)).swap(*this);
        return *this;
    }
    ~PodArray() { release(); }

    void swap(PodArray& o) noexcept {
        std::swap(m_data, o.m_data);
        std::swap(m_size, o.m_size);
        std::swap(m_cap, o.m_cap);
        std::swap(m_mapped, o.m_mapped);
    }

    qsizetype size() const { return m_size; }
    qsizetype capacity() const { return m_cap; }
    bool isEmpty() const { return m_size == 0; }
    T* data() { return m_data; }
    const T* data() const { return m_data; }
    T& operator[](qsizetype i) { return m_data[i]; }
    const T& operator[](qsizetype i) const { return m_data[i]; }
    T* begin() { return m_data; }
    T* end() { return m_data + m_size; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_size; }

    // Room for n values; never less than the values held.
    void reserve(qsizetype n) {
        if (n > m_cap) setCapacity(n);
    }
    // The capacity cut to the values held.
    void squeeze() {
        if (m_cap > m_size) setCapacity(m_size);
    }
    // New values are value-initialised (zero for the plain types held here).
    void resize(qsizetype n, const T& fill = T()) {
        if (n > m_cap) setCapacity(n);
        for (qsizetype i = m_size; i < n; ++i) m_data[i] = fill;
        m_size = std::max<qsizetype>(n, 0);
    }
    void clear() { m_size = 0; }

    void insert(qsizetype at, const T& v) {
        const T held = v;  // v may lie in the block that moves
        if (m_size == m_cap) setCapacity(std::max<qsizetype>(8, m_cap + m_cap / 2));
        std::memmove(m_data + at + 1, m_data + at, size_t(m_size - at) * sizeof(T));
        m_data[at] = held;
        ++m_size;
    }
    void remove(qsizetype at) {
        std::memmove(m_data + at, m_data + at + 1, size_t(m_size - at - 1) * sizeof(T));
        --m_size;
    }

private:
    static constexpr size_t kMapBytes = size_t(128) << 10;  // blocks from this size on are mapped

    static size_t pageRound(size_t bytes) {
        static const size_t page = size_t(sysconf(_SC_PAGESIZE));
        return (bytes + page - 1) / page * page;
    }
    void release() {
        if (m_mapped) munmap(m_data, m_mapped);
        else std::free(m_data);
        m_data = nullptr;
        m_mapped = 0;
    }
    void setCapacity(qsizetype n) {
        const size_t bytes = size_t(n) * sizeof(T);
        if (bytes >= kMapBytes) {
            const size_t want = pageRound(bytes);
            void* p = m_mapped ? mremap(m_data, m_mapped, want, MREMAP_MAYMOVE)
                               : mmap(nullptr, want, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (p == MAP_FAILED) throw std::bad_alloc();
            if (!m_mapped) {
                if (m_size) std::memcpy(p, m_data, size_t(m_size) * sizeof(T));
                std::free(m_data);
            }
            m_data = static_cast<T*>(p);
            m_mapped = want;
        } else if (m_mapped) {
            T* p = static_cast<T*>(std::malloc(std::max<size_t>(bytes, 1)));
            if (!p) throw std::bad_alloc();
            if (m_size) std::memcpy(p, m_data, size_t(std::min(m_size, n)) * sizeof(T));
            release();
            m_data = p;
        } else if (n == 0) {
            release();
        } else {
            void* p = std::realloc(m_data, bytes);
            if (!p) throw std::bad_alloc();
            m_data = static_cast<T*>(p);
        }
        m_cap = n;
        m_size = std::min(m_size, n);
    }

    T* m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_cap = 0;
    size_t m_mapped = 0;  // the mapped block's bytes; 0 for a block on the heap
};

}  // namespace ui
