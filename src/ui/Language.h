#pragma once

class QApplication;

// The program's language and look, whatever the system's settings.
namespace ui {

// Qt's own Chinese texts for its standard dialogs (file, print, calendar, message boxes) and the
// Chinese locale (China) as the default for dates, calendars and collation. True when Qt's
// translations were found; the locale is set either way. A second call changes nothing.
bool installChineseLanguage(QApplication& app);

// Installs the program-wide style over the platform's: every password box shows "*" for each
// character typed; scroll bars are drawn from images kept per size, state and colours, and the
// base style finds the images it keeps of other controls again in every window.
void installPasswordMask(QApplication& app);

}  // namespace ui
