/*
 * Finds a module file beside this library, loads it on first request and looks up symbols in it,
 * keeping one handle per file name.
 */
#include "render/LazyModule.h"
#include "rtl/Exceptions.h"
#include <dlfcn.h>
#include <map>
#include <mutex>

namespace {
// The folder of this library, with its trailing slash, as the loader found it.
std::string OwnFolder() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&LazyModuleSymbol), &info) || !info.dli_fname)
        throw Exception("Cannot tell where the render library lies");
    const std::string path = info.dli_fname;
    const size_t slash = path.rfind('/');
    // The "./" matters: dlopen searches the system's library folders for a name without a slash.
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}
} // namespace

void* LazyModuleSymbol(const std::string& moduleFile, const char* symbol) {
    static std::mutex mutex;
    static std::map<std::string, void*> loaded; // never closed, see the header
    // Held through dlopen as well, so threads asking together wait for one load.
    std::lock_guard<std::mutex> lock(mutex);
    // A failed load leaves a null handle here, so the next call tries again.
    void*& handle = loaded[moduleFile];
    if (!handle) {
        const std::string path = OwnFolder() + moduleFile;
        handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* error = dlerror();
            throw Exception("Cannot load " + path + ": " + (error ? error : "unknown error"));
        }
    }
    void* address = dlsym(handle, symbol);
    if (!address) throw Exception("The module " + moduleFile + " lacks " + symbol);
    return address;
}
