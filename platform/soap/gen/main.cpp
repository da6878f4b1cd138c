// soapgen SCHEMA OUT_DIR: writes OUT_DIR/<unit>.h and <unit>.cpp from a compact schema file. A fault
// in the schema is reported as "file:line: message" and fails the build.
#include "Schema.h"
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {
void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: soapgen SCHEMA OUT_DIR\n";
        return 2;
    }
    const std::filesystem::path input = argv[1];
    try {
        const soapgen::Schema schema = soapgen::LoadSchema(input.string());
        const std::filesystem::path out = argv[2];
        std::filesystem::create_directories(out);
        Write(out / (schema.unit + ".h"), soapgen::EmitHeader(schema));
        Write(out / (schema.unit + ".cpp"), soapgen::EmitSource(schema));
        // The files it was made from, so that the build remakes it when an imported file changes.
        std::string deps = (out / (schema.unit + ".h")).string() + " " +
                           (out / (schema.unit + ".cpp")).string() + ": " +
                           std::filesystem::absolute(input).string();
        for (const auto& f : schema.importedFiles)
            deps += " " + std::filesystem::absolute(f).lexically_normal().string();
        Write(out / (schema.unit + ".d"), deps + "\n");
    } catch (const soapgen::SchemaError& e) {
        std::cerr << e.at.file << ":" << e.at.line << ": error: " << e.message << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "soapgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
