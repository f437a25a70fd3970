#pragma once
// Kill series: an operation run in a probe process (this test program started again for one
// probe test) that kills itself at a named step, or is killed at a moment after it announced
// itself.
#include <QByteArray>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QString>

namespace killprobe {

// In the probe process: announces "ready", each step as "step <name> <µs>" and the end as
// "done <µs>"; kills the process at the nth call of the step that `kill` names ("<step>" or
// "<step>#<n>").
class ProbeRun {
public:
    explicit ProbeRun(const QString& kill);
    void step(const QString& name);
    void ready();
    void done();

private:
    QString m_step;
    int m_at = 1;
    int m_calls = 0;
    QElapsedTimer m_clock;
};

// The probe process, started with the environment for the probe test `filter`.
class Probe {
public:
    Probe(const char* filter, const QMap<QString, QString>& env);
    // Waits for its end; with delayUs >= 0 kills it that long after it announced itself. True
    // when it was killed.
    bool finish(qint64 delayUs = -1);
    // When the unkilled run began its first step and ended the operation.
    qint64 firstStepUs() const { return captured("step \\S+ (\\d+)"); }
    qint64 doneUs() const { return captured("done (\\d+)"); }

private:
    qint64 captured(const char* pattern) const;
    QProcess m_p;
    QByteArray m_out;
};

// Makes the folder hold exactly these files (pools closed first).
void writeFolder(const QMap<QString, QByteArray>& bytes, const QString& folder);

}  // namespace killprobe
