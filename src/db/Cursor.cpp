#include "db/Cursor.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <limits>
#include <atomic>
#include <mutex>
#include <pthread.h>
#include <system_error>
#include <thread>
#include <vector>

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/StartedQuery.h"

namespace db {

namespace {

ValueType valueType(int sqliteType) {
    switch (sqliteType) {
    case SQLITE_INTEGER: return ValueType::Integer;
    case SQLITE_FLOAT: return ValueType::Real;
    case SQLITE_TEXT: return ValueType::Text;
    case SQLITE_BLOB: return ValueType::Blob;
    default: return ValueType::Null;
    }
}

// A stored text's leading number as SQLite reads one (0 when there is none).
template <class T>
T leadingNumber(const char* p, qsizetype size) {
    const char* end = p + size;
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
    if (p < end && *p == '+') ++p;
    T v{};
    std::from_chars(p, end, v);
    return v;
}

thread_local bool t_stepping = false;

// A moment's wait of a spinning thread.
inline void pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

}  // namespace

bool onSteppingThread() { return t_stepping; }

// Rows stepped ahead of the reader by a thread of their own, in blocks handed over one at a time.
struct Cursor::Ahead {
    using Value = AheadValue;
    struct Block {
        std::vector<Value> values;  // the rows' columns one after another
        std::vector<char> bytes;    // their texts and blobs
        int rows = 0;
    };
    static constexpr int kRows = 256;    // rows in a block
    static constexpr int kFirstRows = 16;  // in the first block: the reader waits for it whole
    static constexpr size_t kAhead = 8;  // blocks stepped before the reader takes them

    Ahead(sqlite3_stmt* st, int columns) : st(st), columns(columns) {}
    ~Ahead() {
        if (!worker.joinable()) return;
        {
            const std::lock_guard lock(m);
            stop = true;
        }
        cv.notify_all();
        worker.join();
    }

    // Appends the statement's current row to the block. The columns are read through their
    // values while the connection's mutex is held for the whole row: each call of the column
    // interface would take and release it again.
    void copyRow(Block& b) const {
        struct Held {
            sqlite3_mutex* m;
            explicit Held(sqlite3_mutex* m) : m(m) { sqlite3_mutex_enter(m); }
            ~Held() { sqlite3_mutex_leave(m); }
        } held(sqlite3_db_mutex(sqlite3_db_handle(st)));
        for (int c = 0; c < columns; ++c) {
            sqlite3_value* sv = sqlite3_column_value(st, c);
            Value v;
            v.size = 0;
            v.type = valueType(sqlite3_value_type(sv));
            switch (v.type) {
            case ValueType::Integer: v.i = sqlite3_value_int64(sv); break;
            case ValueType::Real: v.d = sqlite3_value_double(sv); break;
            case ValueType::Text:
            case ValueType::Blob: {
                const auto* p = static_cast<const char*>(v.type == ValueType::Text
                                                             ? static_cast<const void*>(sqlite3_value_text(sv))
                                                             : sqlite3_value_blob(sv));
                v.size = sqlite3_value_bytes(sv);
                v.at = qsizetype(b.bytes.size());
                if (p) b.bytes.insert(b.bytes.end(), p, p + v.size);
                break;
            }
            case ValueType::Null: v.i = 0; break;
            }
            b.values.push_back(v);
        }
        ++b.rows;
    }

    std::unique_ptr<Block> freshBlock() {
        std::unique_ptr<Block> b;
        {
            const std::lock_guard lock(m);
            if (!spare.empty()) {
                b = std::move(spare.back());
                spare.pop_back();
            }
        }
        if (!b) b = std::make_unique<Block>();
        b->values.clear();
        b->bytes.clear();
        b->rows = 0;
        return b;
    }

    // The worker: steps the rest of the rows into blocks until the end, a failure or a stop.
    void run() {
        // Blocks grow from kFirstRows to kRows, so that the reader starts early.
        for (int rows = kFirstRows;; rows = std::min(kRows, rows * 2)) {
            std::unique_ptr<Block> b = freshBlock();
            int rc = SQLITE_ROW;
            while (b->rows < rows && (rc = sqlite3_step(st)) == SQLITE_ROW) copyRow(*b);
            std::unique_lock lock(m);
            if (b->rows > 0) full.push_back(std::move(b));
            if (rc != SQLITE_ROW) {
                if (rc != SQLITE_DONE) {
                    sqlite3* db = sqlite3_db_handle(st);
                    errorCode = sqlite3_extended_errcode(db);
                    error = engineFailure(db, errorCode).message();
                }
                ended = true;
            }
            ready.store(full.size() + ended, std::memory_order_release);
            if (readerWaits) cv.notify_all();
            if (ended) return;
            if (full.size() >= kAhead && !stop) {
                writerWaits = true;
                cv.wait(lock, [this] { return stop || full.size() < kAhead; });
                writerWaits = false;
            }
            if (stop) return;
        }
    }

    sqlite3_stmt* st;
    int columns;
    std::mutex m;
    std::condition_variable cv;
    std::deque<std::unique_ptr<Block>> full;  // stepped, not yet read
    std::vector<std::unique_ptr<Block>> spare;
    bool ended = false;  // the worker stepped its last row
    bool stop = false;   // the reader is gone
    bool readerWaits = false, writerWaits = false;  // asleep on cv
    std::atomic<size_t> ready{0};  // full blocks, and 1 more once ended: seen without the lock
    QString error;       // why the stepping failed, if it did
    int errorCode = 0;
    std::thread worker;

    // the reader's side
    std::unique_ptr<Block> reading;
    int inPlace = 0;  // rows read in place before the worker started
    bool started = false;
    bool finished = false;
    std::vector<QByteArray> numberTexts;  // a number column's text read as UTF-8
};

Cursor::Cursor(Connection& c, const QString& sql, const QVariantList& params, Stepping stepping)
    : m_st(c.queryStatement(sql, params)) {
    sqlite3_stmt* st = m_st.handle();
    m_columns = sqlite3_column_count(st);
    for (int i = 0; i < m_columns; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(st, i)).toLower();
        if (!m_names.contains(name)) m_names.insert(name, i);
    }
    if (stepping == Stepping::Ahead) m_ahead = std::make_unique<Ahead>(st, m_columns);
}

// The worker is stopped and joined before the statement goes back.
Cursor::~Cursor() { m_ahead.reset(); }

bool Cursor::startWorker() {
    Ahead& a = *m_ahead;
    try {
        a.worker = std::thread([&a] {
            pthread_setname_np(pthread_self(), "ckgl-ahead");
            t_stepping = true;
            a.run();
        });
    } catch (const std::system_error&) {
        // No thread to be had: the rest is read in place as well.
        a.inPlace = std::numeric_limits<int>::min();
        return false;
    }
    a.started = true;
    return true;
}

void Cursor::startAhead() {
    if (m_ahead && !m_ahead->started && m_ahead->inPlace == 0 && !m_ahead->finished) startWorker();
}

bool Cursor::nextAhead() {
    Ahead& a = *m_ahead;
    if (a.finished) return false;
    m_row = nullptr;  // the block is read to its end
    if (!a.started) {
        // The first rows (the first step is where a sort does its work, and where a failure is
        // met first) are read in place: a short result needs no thread. The worker steps the
        // rows after them.
        if (a.inPlace < Ahead::kRows) {
            ++a.inPlace;
            if (m_st.step()) return true;
            a.finished = true;
            return false;
        }
        if (!startWorker()) return nextAhead();
    }
    {
        // The next block is mostly a moment away: waited for awake before asleep, as waking
        // costs more than the wait.
        for (int spin = 0; spin < 4000 && a.ready.load(std::memory_order_acquire) == 0; ++spin) pause();
        std::unique_lock lock(a.m);
        if (a.reading) a.spare.push_back(std::move(a.reading));
        if (a.full.empty() && !a.ended) {
            a.readerWaits = true;
            a.cv.wait(lock, [&a] { return !a.full.empty() || a.ended; });
            a.readerWaits = false;
        }
        if (a.full.empty()) {
            lock.unlock();
            a.worker.join();
            a.finished = true;
            if (a.errorCode != 0) throw DbError(a.error, a.errorCode);
            return false;
        }
        a.reading = std::move(a.full.front());
        a.full.pop_front();
        a.ready.store(a.full.size() + a.ended, std::memory_order_relaxed);
        if (a.writerWaits) a.cv.notify_all();
    }
    m_row = a.reading->values.data();
    m_bytes = a.reading->bytes.data();
    m_left = a.reading->rows - 1;
    return true;
}

int Cursor::columnCount() const { return m_columns; }

std::optional<int> Cursor::findColumn(const QString& name) const {
    const auto it = m_names.constFind(name.toLower());
    if (it == m_names.cend()) return std::nullopt;
    return *it;
}

int Cursor::column(const QString& name) const {
    if (const auto i = findColumn(name)) return *i;
    throw DbError(QStringLiteral("查询中没有列: %1").arg(name));
}

void Cursor::check(int i) const {
    if (i < 0 || i >= m_columns) throw DbError(QStringLiteral("列号超出范围: %1").arg(i));
}

ValueType Cursor::typeOf(int i) const {
    check(i);
    return valueType(sqlite3_column_type(m_st.handle(), i));
}

// A number column's value in the other type, a text's leading number, 0 for Null.
qint64 Cursor::int64Of(int i) const {
    check(i);
    if (m_row) {
        const AheadValue& v = m_row[i];
        switch (v.type) {
        case ValueType::Integer: return v.i;
        case ValueType::Real: return qint64(v.d);
        case ValueType::Null: return 0;
        default: return leadingNumber<qint64>(m_bytes + v.at, v.size);
        }
    }
    return sqlite3_column_int64(m_st.handle(), i);
}

double Cursor::realOf(int i) const {
    check(i);
    if (m_row) {
        const AheadValue& v = m_row[i];
        switch (v.type) {
        case ValueType::Integer: return double(v.i);
        case ValueType::Real: return v.d;
        case ValueType::Null: return 0;
        default: return leadingNumber<double>(m_bytes + v.at, v.size);
        }
    }
    return sqlite3_column_double(m_st.handle(), i);
}

QString Cursor::text(int i) const {
    switch (type(i)) {
    case ValueType::Null: return {};
    case ValueType::Integer: return QString::number(int64(i));
    case ValueType::Real: {
        const double v = real(i);
        if (std::floor(v) == v && std::fabs(v) < 1e15) return QString::number(qint64(v));
        return QString::number(v, 'g', 15);
    }
    default: {
        const QByteArrayView b = utf8(i);
        return QString::fromUtf8(b.data(), b.size());
    }
    }
}

QByteArrayView Cursor::utf8Of(int i) const {
    check(i);
    if (m_row) {
        const AheadValue& v = m_row[i];
        if (v.type == ValueType::Text || v.type == ValueType::Blob) return QByteArrayView(m_bytes + v.at, v.size);
        if (v.type == ValueType::Null) return {};
        std::vector<QByteArray>& texts = m_ahead->numberTexts;
        if (texts.empty()) texts.resize(size_t(m_columns));
        texts[size_t(i)] = text(i).toUtf8();
        return texts[size_t(i)];
    }
    sqlite3_stmt* st = m_st.handle();
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return QByteArrayView(p, p ? sqlite3_column_bytes(st, i) : 0);
}

QVariant Cursor::value(int i) const {
    switch (type(i)) {
    case ValueType::Null: return {};
    case ValueType::Integer: return QVariant::fromValue<qint64>(int64(i));
    case ValueType::Real: return real(i);
    default: return text(i);
    }
}

StartedQuery::StartedQuery(Connection c, const QString& sql, const QVariantList& params)
    : m_sql(sql), m_params(params), m_c(std::move(c)) {
    try {
        m_cur.emplace(m_c, sql, params, Stepping::Ahead);
        m_cur->startAhead();
    } catch (const DbError&) {
        // It did not prepare: no cursor.
    }
}

Cursor* StartedQuery::take(const QString& sql, const QVariantList& params) {
    if (!m_cur || m_taken || sql != m_sql || params != m_params) return nullptr;
    m_taken = true;
    return &*m_cur;
}

}  // namespace db
