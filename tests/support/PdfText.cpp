/*
 * Reads PDF files back by running the external program pdftotext and parsing its standard output.
 * pdfText returns plain text and pdfTextPages cuts that text into pages, while pdfWordPages parses
 * the boxed word output and remembers its latest results. Both routes pass their text through
 * unifyIdeographs, so callers can compare it with ordinary Chinese strings.
 */
#include "support/PdfText.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QList>
#include <QProcess>
#include <QRegularExpression>

namespace testenv {

QString unifyIdeographs(QString text) {
    // The table is built once, at the first call. If the file cannot be opened the table stays
    // empty and text comes back unchanged.
    static const QHash<uint, uint> map = [] {
        QHash<uint, uint> m;
        QFile f("/usr/share/unicode/EquivalentUnifiedIdeograph.txt");
        if (!f.open(QIODevice::ReadOnly)) return m;
        for (const QByteArray& raw : f.readAll().split('\n')) {
            const QByteArray line = raw.left(raw.indexOf('#')).trimmed();
            const int semi = line.indexOf(';');
            if (semi < 0) continue;
            // A range written as 2F00..2F02 splits into 2F00, an empty part and 2F02, so the first
            // and last parts are its ends. A single code point is its own end.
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
    // waitForFinished also returns false when the program could not be started, so that case ends
    // here too.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    if (ok) *ok = true;
    return unifyIdeographs(QString::fromUtf8(p.readAllStandardOutput()));
}

QStringList pdfTextPages(const QString& path, bool layout, bool* ok) {
    QStringList pages = pdfText(path, layout, ok).split(QChar('\f'));
    // The form feed after the last page leaves an empty piece: "a\fb\f" splits into three, of
    // which two are pages. Only one piece is dropped, so a blank last page survives. A failed read
    // gives an empty list.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

QVector<PdfPage> pdfWordPages(const QString& path, bool* ok) {
    if (ok) *ok = false;
    // One file is often read by several checks: the words of the last few contents are kept.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // The key is the content, not the path, so a file rewritten under the same name is read anew.
    const QByteArray digest = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
    static QList<QPair<QByteArray, QVector<PdfPage>>> kept;
    for (const auto& k : std::as_const(kept))
        if (k.first == digest) {
            if (ok) *ok = true;
            return k.second;
        }
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
             QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression tag(
        QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" )re"
                       R"re(yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QVector<PdfPage> pages;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // Group 1 is filled only by a page tag; otherwise the match is a word, which belongs to
        // the latest page.
        if (!m.captured(1).isEmpty()) {
            pages.append({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
            continue;
        }
        if (pages.isEmpty()) continue;
        QString text = m.captured(7);
        // &amp; must come last: "&amp;lt;" stands for the text "&lt;", and decoding the ampersand
        // first would turn it into "<".
        text.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        pages.last().words.append({unifyIdeographs(text), m.captured(3).toDouble(),
                                   m.captured(4).toDouble(), m.captured(5).toDouble(),
                                   m.captured(6).toDouble()});
    }
    if (ok) *ok = true;
    // Only successful reads are kept, newest first and at most four.
    kept.prepend({digest, pages});
    if (kept.size() > 4) kept.removeLast();
    return pages;
}

}  // namespace testenv
