#pragma once
// Libraries that only some jobs need (the renderers, with cairo and pango) live in modules of their
// own beside the platform's libraries and are loaded on first use, so that loading a program or the
// plug-in does not load them. A module stays loaded for the life of the process: the font
// libraries behind it keep process-wide caches.
#include <string>

// The address of `symbol` in the module file `moduleFile` of the folder that holds this library;
// loads the module on first use. Raises Exception when it cannot be loaded or lacks the symbol.
void* LazyModuleSymbol(const std::string& moduleFile, const char* symbol);

template <class Function> Function* LazyModuleFunction(const std::string& moduleFile, const char* symbol) {
    return reinterpret_cast<Function*>(LazyModuleSymbol(moduleFile, symbol));
}
