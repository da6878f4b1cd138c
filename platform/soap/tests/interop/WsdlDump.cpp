// Writes the WSDL of one port type of the sample contract (the build hands it to the gSOAP tools).
#include "SampleContract.h"
#include "soap/WSDLWriter.h"
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: sample_wsdl PORTTYPE OUT\n";
        return 2;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << WriteWSDL(argv[1]);
    return out ? 0 : 1;
}
