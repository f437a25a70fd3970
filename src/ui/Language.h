#pragma once

class QApplication;

// The program's language and look, whatever the system's settings.
namespace ui {

// Qt's own Chinese texts for its standard dialogs (file, print, calendar, message boxes) and the
// Chinese locale (China) as the default for dates, calendars and collation. True when Qt's
// translations were found; the locale is set either way. A second call changes nothing.
bool installChineseLanguage(QApplication& app);

// Every password box shows "*" for each character typed (the program-wide style answers the
// password character).
void installPasswordMask(QApplication& app);

}  // namespace ui
