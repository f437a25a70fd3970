#pragma once
#include <QByteArray>
#include <QProcess>
#include <QString>

// A second running copy for two-process tests: this test program started again with only the
// test SecondCopyProcess.Run, which plays `role` on `path` (and skips in an ordinary run).
namespace testenv {

class SecondCopy {
public:
    SecondCopy(const QString& role, const QString& path);
    ~SecondCopy();
    SecondCopy(const SecondCopy&) = delete;
    SecondCopy& operator=(const SecondCopy&) = delete;

    // Waits until the second copy prints the line (false on time-out or when it ended first).
    bool waitForLine(const QByteArray& line, int timeoutMs = 60000);
    // Waits for the end; the exit code, -1 on time-out or crash.
    int finish(int timeoutMs = 60000);
    QByteArray output() const { return m_output; }

    // In the second copy: the role and path it was started with (empty in an ordinary run).
    static QString role();
    static QString path();
    // In the second copy: prints a line the first copy waits for.
    static void signal(const QByteArray& line);

private:
    QProcess m_process;
    QByteArray m_output;
};

}  // namespace testenv
