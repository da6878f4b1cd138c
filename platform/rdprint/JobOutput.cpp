/*
 * Routes a finished job to the writer its output kind asks for. SendJob picks the writer and
 * WriteTo picks the target, a stream before a path, so the writers see just an ostream. Failures
 * at either target become exceptions.
 */
#include "rdprint/JobOutput.h"
#include "rdprint/EscpWriter.h"
#include "rdprint/ItemListWriter.h"
#include "rdprint/PdfWriter.h"
#include "render/PrintCommand.h"
#include "rtl/Exceptions.h"
#include <fstream>
#include <functional>

namespace {
void WriteTo(const TRDprintDestination& destination, const std::function<void(std::ostream&)>& write) {
    if (destination.Stream) {
        write(*destination.Stream);
        // Buffered bytes may fail only when flushed, so the state is tested afterwards.
        destination.Stream->flush();
        if (!*destination.Stream) throw Exception("Cannot write the report to its stream");
        return;
    }
    if (destination.Path.empty()) throw Exception("The report has no destination to be written to");
    std::ofstream file(destination.Path, std::ios::binary | std::ios::trunc);
    if (!file) throw Exception("Cannot open \"" + destination.Path + "\" for the report");
    write(file);
    // Closed by hand because the destructor would hide a failure of the last write.
    file.close();
    if (!file) throw Exception("Cannot write the report to \"" + destination.Path + "\"");
}
} // namespace

void SendJob(const TRDprintJob& job, const TRDprintDestination& destination) {
    switch (destination.Output) {
    case TRDprintOutput::Items:
        WriteTo(destination, [&](std::ostream& out) { WriteItemList(job, out); });
        return;
    case TRDprintOutput::Printer:
        // A command gets the whole job as one string, while a stream or file is written in pieces.
        if (!destination.Command.empty())
            RunPrintCommand(destination.Command, EscpBytes(job));
        else
            WriteTo(destination, [&](std::ostream& out) { WriteEscp(job, out); });
        return;
    case TRDprintOutput::Pdf:
        WriteTo(destination, [&](std::ostream& out) { WritePdf(job, out); });
        return;
    case TRDprintOutput::Preview:
        break;
    }
    throw EInvalidOperation("A preview is shown by the print component, not sent");
}
