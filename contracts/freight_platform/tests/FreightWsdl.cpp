// Writes the WSDL of one freight-platform port type (the build hands it to the gSOAP tools).
#include "contracts/freight_platform/FreightPlatformRegistration.h"
#include "soap/WSDLWriter.h"
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: freight_wsdl PORTTYPE OUT\n";
        return 2;
    }
    RegisterFreightPlatform();
    std::ofstream out(argv[2], std::ios::binary);
    out << WriteWSDL(argv[1]);
    return out ? 0 : 1;
}
