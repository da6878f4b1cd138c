// Loading the plug-in registers the freight-platform port types in their order, once; unloading and
// loading it again registers them anew, pointing into the code of the second load.
#include "soap/Registry.h"
#include "soap/WSDLWriter.h"
#include <cstdlib>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// Operation counts as the service contracts give them, in the order the load step registers.
const std::vector<std::pair<std::string, size_t>> kPorts = {
    {"ICargas", 101}, {"INFe", 34}, {"ICTe", 42}, {"IMDFe", 11}};

std::vector<std::string> FreightPortsInRegistrationOrder() {
    std::vector<std::string> out;
    for (const TInterfaceEntry* e : InvRegistry().Interfaces())
        for (const auto& [port, count] : kPorts)
            if (e->Name == port) out.push_back(port);
    return out;
}
} // namespace

TEST(FreightPlatformLoad, RegisteredInOrderAtLoadAndAgainAfterAReload) {
    ASSERT_EQ(InvRegistry().Find("ICargas"), nullptr) << "nothing of the plug-in in this test";
    const char* path = std::getenv("KARVO_PLUGIN");
    ASSERT_TRUE(path && *path) << "KARVO_PLUGIN names the built plug-in";

    void* plugin = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(plugin, nullptr) << dlerror();
    EXPECT_EQ(FreightPortsInRegistrationOrder(),
              (std::vector<std::string>{"ICargas", "INFe", "ICTe", "IMDFe"}));
    for (const auto& [port, count] : kPorts) {
        const TInterfaceEntry* e = InvRegistry().Find(port);
        ASSERT_NE(e, nullptr) << port;
        EXPECT_EQ(e->Info->Methods.size(), count) << port;
    }
    const size_t types = RemClassRegistry().Entries().size(), ports = InvRegistry().Interfaces().size();
    const std::string wsdl = WriteWSDL("ICargas");
    dlclose(plugin);
    ASSERT_EQ(dlopen(path, RTLD_NOW | RTLD_NOLOAD), nullptr) << "the plug-in really unloads";

    // Loaded again: the same registrations, none added, describing the new copy of the code (the
    // WSDL reads every description the port type uses; the first copy's are gone).
    plugin = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(plugin, nullptr) << dlerror();
    EXPECT_EQ(RemClassRegistry().Entries().size(), types);
    EXPECT_EQ(InvRegistry().Interfaces().size(), ports);
    EXPECT_EQ(FreightPortsInRegistrationOrder(),
              (std::vector<std::string>{"ICargas", "INFe", "ICTe", "IMDFe"}));
    EXPECT_EQ(InvRegistry().Find("ICargas")->Info->Methods.size(), 101u);
    EXPECT_EQ(WriteWSDL("ICargas"), wsdl);
    // The registrations point into the plug-in's code: nothing here reads them after it is unloaded.
    dlclose(plugin);
}
