// karvo-host: the demo host program. It keeps its own database, loads the plug-in and calls it the
// way the ERP host does.
#include "Commands.h"
#include <exception>
#include <functional>
#include <iostream>
#include <map>

namespace {
const char* kUsage = "usage: karvo-host COMMAND ...\n"
                     "  init-db FILE [--force]          create a demo database\n"
                     "  sql --db FILE STATEMENT         run one statement, print its rows\n"
                     "  bills --db FILE                 list the freight bills\n"
                     "  print valdrin|torvessa --db FILE --bills K1,K2,... [--to preview|escp|pdf|items] "
                     "[--out PATH]\n"
                     "  serve --db FILE [--port P]      the screens in a browser, until interrupted\n";
}

int main(int argc, char** argv) {
    const std::map<std::string, std::function<int(const Arguments&, std::ostream&)>> commands = {
        {"init-db", InitDbCommand},
        {"sql", SqlCommand},
        {"bills", BillsCommand},
        {"print", PrintCommand},
        {"serve", ServeCommand}};
    if (argc < 2 || !commands.count(argv[1])) {
        std::cerr << kUsage;
        return 2;
    }
    const Arguments args(argv + 2, argv + argc);
    try {
        return commands.at(argv[1])(args, std::cout);
    } catch (const std::exception& e) {
        std::cerr << "karvo-host: " << e.what() << "\n";
        return 1;
    }
}
