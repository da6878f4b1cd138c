// One start of a host process: given a path, it loads the plug-in there and unloads it, as the host
// does at its start; given none, it only starts and ends (the baseline of a fresh process).
#include "host/loader/PluginLibrary.h"

int main(int argc, char** argv) {
    if (argc > 1) {
        PluginLibrary plugin(argv[1]);
        plugin.Unload();
    }
    return 0;
}
