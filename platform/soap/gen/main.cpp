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
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::cerr << input.string() << ": cannot be read\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        soapgen::Schema schema = soapgen::ParseSchema(input.string(), text.str());
        schema.unit = input.stem().string();
        soapgen::CheckSchema(schema);
        const std::filesystem::path out = argv[2];
        std::filesystem::create_directories(out);
        Write(out / (schema.unit + ".h"), soapgen::EmitHeader(schema));
        Write(out / (schema.unit + ".cpp"), soapgen::EmitSource(schema));
    } catch (const soapgen::SchemaError& e) {
        std::cerr << e.at.file << ":" << e.at.line << ": error: " << e.message << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "soapgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
