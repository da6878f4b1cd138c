#pragma once
// Where a closed report goes, as the host sets it on the component.
#include "rdprint/PrintJob.h"
#include <ostream>
#include <string>
#include <vector>

enum class TRDprintOutput {
    Preview, // the modal preview of the screen driver (see PrintPreview.h)
    Items,   // the plain item list (ItemListWriter.h)
    Printer, // ESC/P bytes (EscpWriter.h)
    Pdf,     // one PDF page per report page (PdfWriter.h)
};

struct TRDprintDestination {
    TRDprintOutput Output = TRDprintOutput::Preview;
    // Printer only: a print command (program and arguments, run without a shell) that takes the
    // bytes on its standard input. When set, it wins over Stream and Path.
    std::vector<std::string> Command;
    std::ostream* Stream = nullptr; // when set, wins over Path
    std::string Path;               // a file, or a printer device such as /dev/usb/lp0
};

// Sends a report to an Items, Printer or Pdf destination; raises Exception when that fails or
// when the destination names nowhere to write. A preview is shown by the component itself.
void SendJob(const TRDprintJob& job, const TRDprintDestination& destination);
