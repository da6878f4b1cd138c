/*
 * Gives each test a fresh application, reachable through the global Application pointer until
 * teardown, and creates named forms through it.
 */
#pragma once
// A test module's own application with the scripted screen driver installed.
#include "vcl/Application.h"
#include "vcl/ModuleApplication.h"
#include "vcl/ScriptedScreenDriver.h"
#include "vcl/SimulatedUser.h"
#include <gtest/gtest.h>
#include <memory>

class VclFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        app = std::make_unique<TApplication>();
        app->Title = "Teste";
        Application = app.get();
    }
    void TearDown() override {
        // The global still points to the application while it is being destroyed, and is cleared
        // only afterwards.
        app.reset();
        Application = nullptr;
    }

    template <class F> F* NewForm(const std::string& name) {
        F* form = nullptr;
        app->CreateForm(form);
        form->SetName(name);
        return form;
    }

    TScriptedScreenDriver driver;
    std::unique_ptr<TApplication> app;
};
