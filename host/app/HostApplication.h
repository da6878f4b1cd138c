#pragma once
// The host's application object, alive while a command works with its forms.
#include "PluginPath.h"
#include "vcl/ModuleApplication.h"
#include <memory>

struct HostApplication {
    HostApplication() {
        app = std::make_unique<TApplication>();
        app->ExeName = ExecutablePath();
        Application = app.get();
    }
    ~HostApplication() {
        Application = nullptr;
        app.reset();
    }
    HostApplication(const HostApplication&) = delete;
    HostApplication& operator=(const HostApplication&) = delete;
    std::unique_ptr<TApplication> app;
};
