/*
 * Finds the running executable through Linux's /proc and derives the plug-in's default place from
 * it.
 */
#include "PluginPath.h"
#include <cstdlib>
#include <filesystem>

std::string ExecutablePath() {
    std::error_code ec;
    const auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

std::string PluginPath() {
    // An empty variable counts as unset.
    if (const char* p = std::getenv("KARVO_PLUGIN"); p && *p) return p;
    return (std::filesystem::path(ExecutablePath()).parent_path() / "libkarvo_plugin.so").string();
}
