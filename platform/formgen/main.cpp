// formgen FORM_FILE OUT_DIR: writes OUT_DIR/<name>.form.h and .form.cpp from a form file, and a
// depfile of the form files it read. A fault stops it with the file and line.
#include "FormCompiler.h"
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {
void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: formgen FORM_FILE OUT_DIR\n";
        return 2;
    }
    try {
        const std::filesystem::path form = std::filesystem::absolute(argv[1]).lexically_normal();
        const std::filesystem::path out = argv[2];
        const std::string stem = form.stem().string();
        const TCompiledForm compiled = CompileForm(form.string(), stem + ".form.h");
        std::filesystem::create_directories(out);
        Write(out / (stem + ".form.h"), compiled.Header);
        Write(out / (stem + ".form.cpp"), compiled.Source);
        // The build tool reads the depfile as that of the rule's first output, the header.
        std::string deps = (out / (stem + ".form.h")).string() + ":";
        for (const auto& read : compiled.Read)
            deps += " " + read;
        Write(out / (stem + ".form.d"), deps + "\n");
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
    }
    return 1;
}
