// karvo-host: the demo host program. It keeps its own database, loads the plug-in and calls it the
// way the ERP host does.
#include "Commands.h"
#include "HostDatabase.h"
#include "rdprint/Utf8.h"
#include "rtl/ProcessState.h"
#include <exception>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace {
const char* kUsage =
    "usage: karvo-host COMMAND ...\n"
    "  init-db FILE|--db DATABASE [--force]   create a demo database\n"
    "  sql --db FILE STATEMENT         run one statement, print its rows\n"
    "  grow-bills --db FILE --count N  the demo company's bills made N copies of its demo bills\n"
    "  (--db takes a database file or a PostgreSQL server: postgresql://... or \"host=... dbname=...\")\n"
    "  bills --db FILE                 list the freight bills\n"
    "  print valdrin|torvessa --db FILE --bills K1,K2,... [--to preview|escp|pdf|items] "
    "[--out PATH]\n"
    "  soap list | wsdl PORT [--out FILE] | call PORT OPERATION --endpoint URL [--params FILE.json] "
    "[--timeout S] [--max-bytes N]\n"
    "                                  (a SOAP Fault exits with status 3)\n"
    "  serve --db FILE [--port P]      the screens in a browser, until interrupted\n";
}

int main(int argc, char** argv) {
    const std::map<std::string, std::function<int(const Arguments&, std::ostream&)>> commands = {
        {"init-db", InitDbCommand}, {"sql", SqlCommand},     {"grow-bills", GrowBillsCommand},
        {"bills", BillsCommand},    {"print", PrintCommand}, {"soap", SoapCommand},
        {"serve", ServeCommand}};
    if (argc < 2 || !commands.count(argv[1])) {
        std::cerr << kUsage;
        return 2;
    }
    const Arguments args(argv + 2, argv + argc);
    try {
        // The host's own registrations, then the process state is frozen: the web screen's threads
        // read it from here on, and only the plug-in's load and unload write it again.
        ApplyNamespaceRootSettings();
        InstallHostDatabaseRoutines();
        FreezeProcessState();
        const int status = commands.at(argv[1])(args, std::cout);
        // Output that never arrived (a full disk, a closed pipe) is a failure, not a success.
        if (!std::cout.flush()) throw std::runtime_error("cannot write to standard output");
        return status;
    } catch (const std::exception& e) {
        // A message may quote what the user typed or the database holds: its lines keep their
        // breaks, anything else that would act on the terminal is escaped.
        std::string message = e.what(), line;
        std::istringstream lines(message);
        std::cerr << "karvo-host: ";
        for (bool first = true; std::getline(lines, line); first = false) {
            if (!line.empty() && line.back() == '\r') line.pop_back(); // CR LF breaks
            std::cerr << (first ? "" : "\n") << EscapeControlCharacters(line);
        }
        std::cerr << "\n";
        return 1;
    }
}
