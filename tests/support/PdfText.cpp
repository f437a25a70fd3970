#include "support/PdfText.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QProcess>

namespace testenv {

QString unifyIdeographs(QString text) {
    static const QHash<uint, uint> map = [] {
        QHash<uint, uint> m;
        QFile f("/usr/share/unicode/EquivalentUnifiedIdeograph.txt");
        if (!f.open(QIODevice::ReadOnly)) return m;
        for (const QByteArray& raw : f.readAll().split('\n')) {
            const QByteArray line = raw.left(raw.indexOf('#')).trimmed();
            const int semi = line.indexOf(';');
            if (semi < 0) continue;
            const QList<QByteArray> range = line.left(semi).trimmed().split('.');
            const uint to = line.mid(semi + 1).trimmed().toUInt(nullptr, 16);
            const uint from = range.first().toUInt(nullptr, 16);
            const uint last = range.size() > 1 ? range.last().toUInt(nullptr, 16) : from;
            for (uint c = from; c <= last; ++c) m.insert(c, to);
        }
        return m;
    }();
    for (QChar& ch : text)
        if (auto it = map.constFind(ch.unicode()); it != map.constEnd()) ch = QChar(char16_t(*it));
    return text;
}

QString pdfText(const QString& path, bool layout, bool* ok) {
    if (ok) *ok = false;
    QStringList args;
    if (layout) args << QStringLiteral("-layout");
    args << QStringLiteral("-enc") << QStringLiteral("UTF-8") << path << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    if (ok) *ok = true;
    return unifyIdeographs(QString::fromUtf8(p.readAllStandardOutput()));
}

QStringList pdfTextPages(const QString& path, bool layout, bool* ok) {
    QStringList pages = pdfText(path, layout, ok).split(QChar('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

}  // namespace testenv
