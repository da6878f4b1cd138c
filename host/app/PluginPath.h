#pragma once
// Where the host finds its files: its own executable, and the plug-in beside it.
#include <string>

std::string ExecutablePath();
std::string PluginPath(); // KARVO_PLUGIN when set, else libkarvo_plugin.so beside the executable
