#pragma once
#include <QByteArray>
#include <QProcess>
#include <QString>

// A second running copy for two-process tests: this test program started again with only the
// test SecondCopyProcess.Run, which plays `role` on `path` (and skips in an ordinary run).
namespace testenv {

class SecondCopy {
public:
    // `test` is the test that plays the roles in the second copy.
    SecondCopy(const QString& role, const QString& path, const char* test = "SecondCopyProcess.Run");
    ~SecondCopy();
    SecondCopy(const SecondCopy&) = delete;
    SecondCopy& operator=(const SecondCopy&) = delete;

    // Waits until the second copy prints the line (false on time-out or when it ended first).
    bool waitForLine(const QByteArray& line, int timeoutMs = 60000);
    // Waits for the end; the exit code, -1 on time-out or crash.
    int finish(int timeoutMs = 60000);
    QByteArray output() const { return m_output; }
    // Sends the second copy a line on its standard input.
    void tell(const QByteArray& line);

    // In the second copy: the role and path it was started with (empty in an ordinary run).
    static QString role();
    static QString path();
    // In the second copy: prints a line the first copy waits for.
    static void signal(const QByteArray& line);
    // In the second copy: waits for the next line the first copy tells (empty at its end);
    // whether one has come, without waiting.
    static QByteArray heard();
    static bool told();

private:
    QProcess m_process;
    QByteArray m_output;
};

}  // namespace testenv
