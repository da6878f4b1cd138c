/*
 * Turns two environment variables into the listings' print command and its time limit. Each call
 * reads the environment afresh and keeps nothing. ServeCommand asks for the time limit first, so a
 * bad value ends the start before a demo database is created.
 */
#include "PrintSettings.h"
#include "render/PrintCommand.h"
#include "rtl/Exceptions.h"
#include <cstdlib>
#include <sstream>

std::vector<std::string> ReportPrinter(const std::string& besideDatabase) {
    std::vector<std::string> command;
    if (const char* setting = std::getenv("KARVO_REPORT_PRINT_COMMAND")) {
        std::istringstream words(setting);
        // Quotes have no special meaning here: only white space separates words, so one argument
        // cannot contain a blank.
        for (std::string word; words >> word;)
            command.push_back(word);
    }
    // A setting that is empty or only blanks yields no words and lands here too. The copy reads
    // the PDF from its standard input.
    if (command.empty()) command = {"cp", "/dev/stdin", besideDatabase + ".relatorio.pdf"};
    return command;
}

std::chrono::milliseconds PrintTimeLimitSetting() {
    const char* setting = std::getenv("KARVO_PRINT_TIMEOUT");
    if (!setting) return kDefaultPrintCommandTimeLimit;
    const std::string text = setting;
    constexpr long kMaxSeconds = 86400;
    long seconds = 0;
    // Five characters are enough for 86400 and keep std::stol far from overflow. It runs only on
    // pure digits, so "+5", "1.5" and "" end in the Exception below and not in an error of
    // std::stol.
    bool valid = !text.empty() && text.size() <= 5;
    for (char c : text)
        valid = valid && c >= '0' && c <= '9';
    if (valid) seconds = std::stol(text);
    // The range needs its own test: "0" and "99999" both pass the digit check, while "00060" is
    // accepted as 60.
    if (!valid || seconds < 1 || seconds > kMaxSeconds)
        throw Exception("KARVO_PRINT_TIMEOUT needs a whole number of seconds from 1 to 86400, not \"" + text +
                        "\"");
    return std::chrono::seconds(seconds);
}
