// A host that only loads the plug-in and prints one grid text: the group-by box caption, which the
// plug-in's grid translation file replaces when the file is found and holds a language. Run by
// GridTranslationFileTest from folders of its choosing.
#include "grid/cxLocalizer.h"
#include "host/app/PluginPath.h"
#include "host/loader/PluginLibrary.h"
#include <iostream>

int main() {
    PluginLibrary plugin(PluginPath());
    std::cout << cxGetResourceString("scxGridGroupByBoxCaption", "<built-in>") << "\n";
    plugin.Unload();
    return 0;
}
