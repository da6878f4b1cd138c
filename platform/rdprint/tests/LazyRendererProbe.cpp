// Loading the print component and printing to ESC/P load neither the PDF module nor the renderer
// (cairo); the first PDF loads the PDF module from beside the component, and only a PDF with a
// character the print font cannot show loads the renderer. Exit status 0 when so, else 1 with the
// reason.
#include "rdprint/JobOutput.h"
#include "rdprint/RDprint.h"
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {
// Whether a library of that file name is mapped into the process.
bool Loaded(const char* library) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(std::string("/") + library) != std::string::npos) return true;
    return false;
}

int Fail(const char* reason) {
    std::fprintf(stderr, "%s\n", reason);
    return 1;
}

std::string Print(TRDprintOutput output, const char* text = "Açúcar") {
    std::ostringstream out;
    TRDprint rd;
    rd.Destination.Output = output;
    rd.Destination.Stream = &out;
    rd.Abrir();
    rd.ImpF(2, 5, text, rdStyle::Cpi10, clNone);
    rd.Fechar();
    for (const std::string& e : rd.Errors())
        std::fprintf(stderr, "%s\n", e.c_str());
    return out.str();
}
} // namespace

int main() {
    if (Loaded("libcairo.so")) return Fail("cairo is loaded with the print component");
    if (Print(TRDprintOutput::Printer).empty()) return Fail("no ESC/P bytes");
    if (Loaded("libcairo.so") || Loaded("libpango-1.0.so") || Loaded("libkarvo_rdprint_pdf.so"))
        return Fail("ESC/P printing loaded a module");
    if (Print(TRDprintOutput::Pdf).rfind("%PDF-", 0) != 0) return Fail("no PDF");
    if (!Loaded("libkarvo_rdprint_pdf.so")) return Fail("the PDF was written without the PDF module");
    if (Loaded("libkarvo_rdprint_render.so") || Loaded("libcairo.so"))
        return Fail("the PDF loaded the renderer");
    if (Print(TRDprintOutput::Pdf, "\u4E2D").rfind("%PDF-", 0) != 0)
        return Fail("no PDF of a character outside the font");
    if (!Loaded("libkarvo_rdprint_render.so") || !Loaded("libcairo.so"))
        return Fail("a character outside the print font did not have the renderer draw the PDF");
    return 0;
}
