/*
 * Sets up the host's freight form with its printer component writing items to a string stream, and
 * turns that stream back into PrintedItem records. Print selects the bills, lets the plug-in print
 * them and parses one line per item.
 */
#include "FreightPrintFixture.h"
#include "host/app/HostFreightForm.h"
#include "rdprint/RDprint.h"

void FreightPrint::SetUp() {
    PluginFixture::SetUp();
    if (IsSkipped()) return;
    app = std::make_unique<TApplication>();
    form = CreateFreightForm(app.get(), host->DatabaseName());
    form->RDprint1->Destination.Output = TRDprintOutput::Items;
    form->RDprint1->Destination.Stream = &out;
    Sync();
}

INSTANTIATE_FOR_EACH_ENGINE(FreightPrint);

void FreightPrint::TearDown() {
    // The application goes first, while the base fixture's database still exists.
    app.reset();
    PluginFixture::TearDown();
}

std::vector<PrintedItem> FreightPrint::Print(bool layoutOne, const std::vector<std::string>& keys) {
    SelectFreightBills(*form, keys);
    // Drops the previous job's output, so one test can print repeatedly.
    out.str("");
    if (layoutOne)
        plugin->PrintValdrin(form);
    else
        plugin->PrintTorvessa(form);
    std::vector<PrintedItem> items;
    std::istringstream in(out.str());
    std::string line;
    while (std::getline(in, line)) {
        PrintedItem it;
        std::istringstream fields(line);
        std::string f;
        std::getline(fields, f, '\t');
        it.page = std::stoi(f);
        std::getline(fields, f, '\t');
        it.row = std::stoi(f);
        std::getline(fields, f, '\t');
        it.column = std::stoi(f);
        std::getline(fields, f, '\t');
        it.style = std::stoi(f);
        // The text is the rest of the line after four tab-separated numbers: page, row, column and
        // style.
        std::getline(fields, it.text);
        items.push_back(it);
    }
    return items;
}

std::string FreightPrint::At(const std::vector<PrintedItem>& items, int row, int column, int page) {
    for (const auto& it : items)
        if (it.page == page && it.row == row && it.column == column) return it.text;
    return "<none>";
}
