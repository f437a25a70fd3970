#pragma once
#include <QString>
#include <QStringList>

// The font names that stored layouts and forms give ("宋体", "隶书", "楷体_GB2312", "Arial", ...)
// drawn by the installed faces: sans names by Noto Sans CJK SC, serif names (宋体, 仿宋) by Noto
// Serif CJK SC, Kai and Li names (楷体, 隶书) by AR PL UKai CN. Screen, preview, print and PDF
// resolve a name the same way.
namespace ui {

// The installed sans face: the program's face for a name it does not know.
QString sansFamily();

// Makes every QFont asking for one of the known names use its installed face. Call once, after
// the application object exists; sets the application font to the sans face.
void installFontSubstitutions();

// The installed faces for a font name, best first: the name itself when it is installed and not
// one of the known names, else the face of its kind; the sans face for an unknown or empty name.
QStringList fontFamilies(const QString& name);

// The first of fontFamilies(name) that is installed (the sans face when none is).
QString installedFamily(const QString& name);

}  // namespace ui
