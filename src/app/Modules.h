#pragma once

namespace app {
// Registers every module's menu commands and factory-data loaders. Called once at start-up
// (and by the test program) before the databases are created or the main window opens.
void registerModules();
}
