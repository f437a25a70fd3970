/*
 * Runs one test of this same executable in a child process that dies by SIGKILL, sent by itself or
 * by the parent. The halves talk over standard output: the child prints its progress with
 * microseconds counted from ready(), and Probe gathers the lines in m_out, where captured() finds
 * the times. ready() has to precede step() and done(), since it starts the clock.
 */
#include "support/KillProbe.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <cstdio>

#include "db/Connection.h"

namespace killprobe {

// "save#3" means the third call of step save; without a # the first call counts.
ProbeRun::ProbeRun(const QString& kill)
    : m_step(kill.section('#', 0, 0)), m_at(kill.contains('#') ? kill.section('#', 1).toInt() : 1) {}

void ProbeRun::step(const QString& name) {
    std::printf("step %s %lld\n", qPrintable(name), m_clock.nsecsElapsed() / 1000);
    // SIGKILL flushes nothing, so a buffered line would die with the process.
    std::fflush(stdout);
    if (name == m_step && ++m_calls == m_at) ::kill(::getpid(), SIGKILL);
}

void ProbeRun::ready() {
    std::printf("ready\n");
    std::fflush(stdout);
    m_clock.start();
}

void ProbeRun::done() {
    std::printf("done %lld\n", m_clock.nsecsElapsed() / 1000);
    std::fflush(stdout);
}

Probe::Probe(const char* filter, const QMap<QString, QString>& env) {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // An empty value leaves the inherited variable as it is.
    for (auto it = env.begin(); it != env.end(); ++it)
        if (!it.value().isEmpty()) e.insert(it.key(), it.value());
    m_p.setProcessEnvironment(e);
    m_p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
}

bool Probe::finish(qint64 delayUs) {
    if (!m_p.waitForStarted(10000)) {
        ADD_FAILURE() << "probe did not start";
        return false;
    }
    if (delayUs >= 0) {
        while (!m_out.contains("ready\n") && m_p.waitForReadyRead(10000)) m_out += m_p.readAllStandardOutput();
        QElapsedTimer t;
        t.start();
        // A busy wait, since a sleep can overshoot a delay counted in microseconds.
        while (t.nsecsElapsed() / 1000 < delayUs) {
        }
        ::kill(pid_t(m_p.processId()), SIGKILL);
    }
    if (!m_p.waitForFinished(30000)) { ADD_FAILURE() << "probe did not end"; }
    m_out += m_p.readAllStandardOutput();
    // Death by a signal reads as CrashExit; a child that ended before the kill counts as not
    // killed and must return 0.
    const bool killed = m_p.exitStatus() == QProcess::CrashExit;
    if (!killed) { EXPECT_EQ(m_p.exitCode(), 0) << m_out.toStdString() << m_p.readAllStandardError().toStdString(); }
    return killed;
}

qint64 Probe::captured(const char* pattern) const {
    const auto m = QRegularExpression(pattern).match(QString::fromUtf8(m_out));
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

void writeFolder(const QMap<QString, QByteArray>& bytes, const QString& folder) {
    db::Connection::closeAllPools();
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder));
    for (auto it = bytes.begin(); it != bytes.end(); ++it) {
        QFile f(QDir(folder).filePath(it.key()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(it.value());
    }
}

}  // namespace killprobe
