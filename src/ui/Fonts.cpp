/*
 * Turns a font name into a list of installed faces in three steps: a table gives the name's kind,
 * the kind gives an ordered chain of preferred faces, and the chain is cut down to those
 * installed. The same steps serve direct lookups and the substitutions registered with QFont. The
 * set of installed families is shared by all of them and read once.
 */
#include "ui/Fonts.h"

#include <QFont>
#include <QGuiApplication>
#include <QFontDatabase>
#include <QSet>

namespace ui {

namespace {

const QString kSans = QStringLiteral("Noto Sans CJK SC");    // fonts-noto-cjk
const QString kSerif = QStringLiteral("Noto Serif CJK SC");  // fonts-noto-cjk
const QString kKai = QStringLiteral("AR PL UKai CN");        // fonts-arphic-ukai

enum class Kind { Sans, Serif, Kai };

struct KnownName {
    const char* name;
    Kind kind;
};

// The names of the Chinese and Western system fonts of the other platform, by kind.
const KnownName kKnown[] = {
    {"宋体", Kind::Serif},      {"新宋体", Kind::Serif},       {"SimSun", Kind::Serif},
    {"NSimSun", Kind::Serif},   {"仿宋", Kind::Serif},         {"仿宋_GB2312", Kind::Serif},
    {"FangSong", Kind::Serif},  {"FangSong_GB2312", Kind::Serif}, {"华文宋体", Kind::Serif},
    {"STSong", Kind::Serif},    {"华文仿宋", Kind::Serif},     {"STFangsong", Kind::Serif},
    {"Times New Roman", Kind::Serif}, {"MS Serif", Kind::Serif},
    {"黑体", Kind::Sans},       {"SimHei", Kind::Sans},        {"微软雅黑", Kind::Sans},
    {"Microsoft YaHei", Kind::Sans}, {"幼圆", Kind::Sans},     {"YouYuan", Kind::Sans},
    {"华文细黑", Kind::Sans},   {"STXihei", Kind::Sans},       {"Arial", Kind::Sans},
    {"Tahoma", Kind::Sans},     {"Verdana", Kind::Sans},       {"MS Sans Serif", Kind::Sans},
    {"Microsoft Sans Serif", Kind::Sans}, {"MS Shell Dlg", Kind::Sans},
    {"MS Shell Dlg 2", Kind::Sans}, {"System", Kind::Sans},
    {"楷体", Kind::Kai},        {"楷体_GB2312", Kind::Kai},    {"KaiTi", Kind::Kai},
    {"KaiTi_GB2312", Kind::Kai}, {"华文楷体", Kind::Kai},      {"STKaiti", Kind::Kai},
    {"隶书", Kind::Kai},        {"LiSu", Kind::Kai},           {"华文隶书", Kind::Kai},
    {"STLiti", Kind::Kai},
};

// Filled on the first call and kept until the program ends, so a font added later goes unnoticed.
// The font database needs the application object, so nothing here may run before it exists. Names
// are case-folded, and lookups must fold theirs too.
const QSet<QString>& installed() {
    static const QSet<QString> families = [] {
        QSet<QString> s;
        for (const QString& f : QFontDatabase::families()) s.insert(f.toCaseFolded());
        return s;
    }();
    return families;
}

bool isInstalled(const QString& family) { return installed().contains(family.toCaseFolded()); }

// Kai falls back to serif before sans, so a missing Kai face still gives brush-like strokes of
// varying width where the serif face is installed.
QStringList chain(Kind kind) {
    switch (kind) {
    case Kind::Kai: return {kKai, kSerif, kSans};
    case Kind::Serif: return {kSerif, kSans};
    case Kind::Sans: break;
    }
    return {kSans};
}

const KnownName* known(const QString& name) {
    for (const KnownName& k : kKnown)
        if (name.compare(QString::fromUtf8(k.name), Qt::CaseInsensitive) == 0) return &k;
    return nullptr;
}

// Keeps the order of preference and never returns an empty list, which installedFamily relies on
// when it takes the first entry.
QStringList installedOf(const QStringList& families) {
    QStringList out;
    for (const QString& f : families)
        if (isInstalled(f)) out << f;
    if (out.isEmpty()) out << sansFamily();
    return out;
}

}  // namespace

QString sansFamily() {
    if (isInstalled(kSans)) return kSans;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

void installFontSubstitutions() {
    for (const KnownName& k : kKnown)
        QFont::insertSubstitutions(QString::fromUtf8(k.name), installedOf(chain(k.kind)));
    // The application's own face: without it the platform's default may resolve to any
    // installed CJK face (a Kai face where one is installed).
    QFont app = QGuiApplication::font();
    app.setFamilies(installedOf({kSans}));
    QGuiApplication::setFont(app);
}

QStringList fontFamilies(const QString& name) {
    const QString n = name.trimmed();
    // The table goes first, so a known name gets its mapped face even where a font of that name is
    // installed: " simsun " is trimmed, matches SimSun whatever its case, and gives the serif
    // face, then the sans one, as far as installed.
    if (const KnownName* k = known(n)) return installedOf(chain(k->kind));
    if (!n.isEmpty() && isInstalled(n)) return installedOf({n, kSans});
    return installedOf({kSans});
}

QString installedFamily(const QString& name) { return fontFamilies(name).first(); }

}  // namespace ui
