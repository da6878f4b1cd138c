#pragma once
// What both freight-bill layouts share: the print procedure, the sender and recipient blocks, the
// number masks and the observation line.
#include <functional>
#include <map>
#include <string>

class TF_Fretes_CTRC;
class TField;
class TRDprint;

// The rural properties that one print job names, each read once: the host's rural-property query
// is re-opened for a property the first time a bill of the job names it, and the values it gave are
// kept for the other bills (a job runs inside one call, with nothing written in between).
class TRuralProperties {
  public:
    struct Row {
        std::string Property, City, State, TaxNumber, Registration;
    };
    // The property whose key is in the current bill's `keyColumn`.
    const Row& Find(TF_Fretes_CTRC& form, const char* keyColumn);

  private:
    std::map<std::string, Row> rows_; // by the key's text; NULL under a text no key has
};

// The procedure: page set-up on the host's component, one page per selected bill, and in every
// case the report closed and the list refreshed before an error goes on to the host.
void PrintFreightBills(TF_Fretes_CTRC** formRef, int linesPerPage,
                       const std::function<void(TF_Fretes_CTRC& form, TRuralProperties& rural)>& printBill);

struct TFreightParty {
    std::string Name, Address, City, State, TaxNumber, Registration;
};
TFreightParty SenderBlock(TF_Fretes_CTRC& form, TRuralProperties& rural);
TFreightParty RecipientBlock(TF_Fretes_CTRC& form, TRuralProperties& rural);

// A number column with one of the masks "0.00", "0.0", "0", "000000"; NULL counts as 0.
std::string FormatNumber(const TField* field, const char* mask);
// OBSERVACAO trimmed, with its line breaks turned into spaces.
std::string ObservationLine(TF_Fretes_CTRC& form);

// Printing at a pitch: left-aligned items start at the column, right-aligned ones end at it.
struct TFreightPrinter {
    TRDprint& rd;
    void Left(int row, int column, int style, const std::string& text);
    void Right(int row, int column, int style, const std::string& text);
};
