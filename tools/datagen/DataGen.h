#pragma once
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

// A data folder holding one started year of realistic data: master lists saved by their
// stores, documents of every kind saved by DocumentSaver, stock-outs never above the stock of
// their warehouse. The same options and seed give the same data.
namespace datagen {

struct Options {
    QString folder;              // the data folder; created, must not hold the data files yet
    qint64 lines = 1000000;      // document lines in all (stock counts included)
    quint64 seed = 20240101;
    int year = 2024;
    bool durable = false;        // commit as the program does; else no syncing (much faster)
    std::function<void(const QString&)> progress;  // a line now and then; may be empty
};

struct Result {
    bool ok = false;
    QString error;
    int documents = 0;
    qint64 lines = 0;
    QMap<QString, int> documentsByKind;  // by kind code text ("bsby0", "bsby1" for the types)
    QMap<QString, qint64> linesByKind;
    double seconds = 0;
    qint64 yearDbBytes = 0;
    QStringList violations;      // Invariants and the generator's own stock book, when not ok
};

// The sizes of the master lists.
constexpr int kGoods = 5000;
constexpr int kGoodsGroups = 10;
constexpr int kGoodsCategories = 200;  // leaves, kGoodsCategories / kGoodsGroups per group
constexpr int kSuppliers = 200;
constexpr int kCustomers = 300;
constexpr int kWarehouses = 10;
constexpr int kDepartments = 10;
constexpr int kEmployees = 30;

Result generate(const Options& options);

// The database password: CKGL_DB_PASSWORD when set, else the installation's settings file
// beside the program (as the program reads it).
void useInstallationPassword();

// The benchmarks' data folder: CKGL_BENCH_DATA (default /tmp/ckgl_bench_data), generated there
// with CKGL_BENCH_LINES lines (default 1,000,000) when it holds no year database yet. Empty
// after printing why when it cannot be made.
QString benchDataFolder();

}  // namespace datagen
