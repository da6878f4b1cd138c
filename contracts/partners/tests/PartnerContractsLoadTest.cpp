// Loading the plug-in registers the partner port types with the SOAP runtime, before any export runs.
#include "soap/Registry.h"
#include <cstdlib>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <map>

TEST(PartnerContractsLoad, PortTypesAreRegisteredWhenThePluginIsLoaded) {
    // This lookup has to fail before dlopen. If the port type were already known, the entries
    // found later could come from code linked into the test itself and would say nothing about
    // loading.
    ASSERT_EQ(InvRegistry().Find("SiviraFullWebServiceSoap"), nullptr)
        << "nothing of the plug-in in this test";
    const char* path = std::getenv("KARVO_PLUGIN");
    ASSERT_TRUE(path && *path) << "KARVO_PLUGIN names the built plug-in";
    // RTLD_NOW resolves all undefined symbols here, so a missing one fails the load with dlerror's
    // text instead of breaking a later call. The plug-in's static initialisers run before dlopen
    // returns, and that is when the registrations happen.
    void* plugin = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(plugin, nullptr) << dlerror();
    const std::map<std::string, size_t> expected = {{"SiviraFullWebServiceSoap", 27},
                                                    {"SiviraFullWebServiceHttpGet", 11},
                                                    {"SiviraFullWebServiceHttpPost", 11},
                                                    {"WSTransacional", 1},
                                                    {"IKTP", 9},
                                                    {"IKTPCep", 9},
                                                    {"LeitorCarnesWS", 1},
                                                    {"InvoiceCareServicesSoap", 2},
                                                    {"VisiLog_Rotas_PRO_WSSoap", 3},
                                                    {"ATMWebSvrPortType", 7}};
    for (const auto& [port, operations] : expected) {
        const TInterfaceEntry* e = InvRegistry().Find(port);
        // The assertion ends the test on an unknown port, so the line below never follows a null
        // entry.
        ASSERT_NE(e, nullptr) << port;
        EXPECT_EQ(e->Info->Methods.size(), operations) << port;
    }
    // Classes are registered apart from port types, so one struct array and one struct are looked
    // up by XML namespace and name.
    EXPECT_NE(RemClassRegistry().FindByXmlName("urn:U_KTP", "NFeStructArray"), nullptr);
    EXPECT_NE(RemClassRegistry().FindByXmlName("urn:ActionWebService", "CepStruct"), nullptr);
    // The registrations point into the plug-in's code: nothing here reads them after it is unloaded.
    dlclose(plugin);
}
