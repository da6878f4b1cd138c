#pragma once
// The subcommands of karvo-host. Each takes its arguments (after the subcommand's name), writes its
// output to `out` and returns the exit status; errors are raised with a message for the user.
#include <iosfwd>
#include <string>
#include <vector>

using Arguments = std::vector<std::string>;

int InitDbCommand(const Arguments& args, std::ostream& out);
int SqlCommand(const Arguments& args, std::ostream& out);
// Grows the demo freight bills of a database file to a number of copies.
int GrowBillsCommand(const Arguments& args, std::ostream& out);
int BillsCommand(const Arguments& args, std::ostream& out);
int PrintCommand(const Arguments& args, std::ostream& out);
int SoapCommand(const Arguments& args, std::ostream& out);
// The exit status of a `soap call` answered with a SOAP Fault (other failures exit with 1).
inline constexpr int kFaultStatus = 3;
// Serves the host's screens to a browser on this machine until SIGINT or SIGTERM.
int ServeCommand(const Arguments& args, std::ostream& out);

// Hands the namespace roots set in the environment (KARVO_DATA_CONTRACT_ROOT, ...) to the SOAP runtime;
// runs at start, before the plug-in is loaded. A value not of a root's form is refused.
void ApplyNamespaceRootSettings();

class TDataSet;
// Every row of an open dataset as tab-separated text, after a header line of its column names.
void WriteRows(TDataSet& dataSet, std::ostream& out);

// The value of "--name VALUE" among the arguments, or the fallback.
std::string OptionValue(const Arguments& args, const std::string& name, const std::string& fallback = "");
