/*
 * Starts this test program again as a child process and talks with it line by line. The role and
 * path travel in environment variables. tell writes to the child's standard input, where heard
 * reads it; signal prints to the child's standard output, where waitForLine looks for it. What is
 * read from the child gathers in m_output, shared by waitForLine and finish.
 */
#include "support/SecondCopy.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcessEnvironment>

#include <cstdio>
#include <iostream>
#include <string>

#include <poll.h>

namespace testenv {

namespace {
const QString kRole = QStringLiteral("CKGL_SECOND_COPY_ROLE");
const QString kPath = QStringLiteral("CKGL_SECOND_COPY_PATH");
}  // namespace

SecondCopy::SecondCopy(const QString& role, const QString& path, const char* test) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kRole, role);
    env.insert(kPath, path);
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=") + QLatin1String(test)});
}

SecondCopy::~SecondCopy() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool SecondCopy::waitForLine(const QByteArray& line, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        m_output += m_process.readAll();
        // Whole lines are compared over all output so far, so a line that came before this call
        // matches at once.
        if (m_output.split('\n').contains(line)) return true;
        if (m_process.state() == QProcess::NotRunning || deadline.hasExpired()) return false;
        // At least 1 ms, since a wait of -1 would have no limit.
        m_process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
    }
}

int SecondCopy::finish(int timeoutMs) {
    const bool ended = m_process.waitForFinished(timeoutMs);
    m_output += m_process.readAll();
    if (!ended || m_process.exitStatus() != QProcess::NormalExit) return -1;
    return m_process.exitCode();
}

QString SecondCopy::role() { return qEnvironmentVariable(kRole.toLatin1().constData()); }
QString SecondCopy::path() { return qEnvironmentVariable(kPath.toLatin1().constData()); }

void SecondCopy::tell(const QByteArray& line) {
    m_process.write(line + '\n');
    m_process.waitForBytesWritten();
}

QByteArray SecondCopy::heard() {
    std::string line;
    std::getline(std::cin, line);
    return QByteArray::fromStdString(line);
}

bool SecondCopy::told() {
    pollfd in{0, POLLIN, 0};
    return ::poll(&in, 1, 0) > 0;
}

void SecondCopy::signal(const QByteArray& line) {
    // The leading newline ends any unfinished line of test output, so the signal stands on a line
    // of its own.
    const QByteArray text = "\n" + line + "\n";
    std::fputs(text.constData(), stdout);
    std::fflush(stdout);
}

}  // namespace testenv
