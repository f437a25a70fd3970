#include "app/Modules.h"

#include "print/FactoryLayouts.h"

namespace app {

void registerModules() {
    static bool done = false;
    if (done) return;
    done = true;
    // One line per module: its commands and factory loaders.
    print::registerGridSetModule();
}

}  // namespace app
