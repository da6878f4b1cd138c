#pragma once
// The host's freight-bill form over the demo database (on each engine), with the plug-in printing
// to an item list.
#include "PluginFixture.h"
#include "sdk/F_Fretes_CTRC.h"
#include "vcl/Application.h"
#include <memory>
#include <sstream>
#include <string>
#include <vector>

struct PrintedItem {
    int page, row, column, style;
    std::string text;
};

class FreightPrint : public OnEachEngine<PluginFixture> {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Selects the bills with these keys and prints them with layout one or two.
    std::vector<PrintedItem> Print(bool layoutOne, const std::vector<std::string>& keys);
    // The text at a row and (start) column, or "<none>".
    static std::string At(const std::vector<PrintedItem>& items, int row, int column, int page = 1);

    std::unique_ptr<TApplication> app;
    TF_Fretes_CTRC* form = nullptr;
    std::ostringstream out;
};
