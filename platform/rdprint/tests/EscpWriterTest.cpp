/*
 * Checks the ESC/P bytes of a report and the code page 850 conversion of text. The writer tests
 * set the form, open the report, place items and then look at the bytes that closing it sends to a
 * string stream, whole or by searching for a command with its text. Columns are 1/17 inch wide in
 * these forms whatever the pitch of an item, so positions and character widths differ.
 */
#include "rdprint/EscpWriter.h"
#include "rdprint/CodePage850.h"
#include "rdprint/RDprint.h"
#include <gtest/gtest.h>
#include <iconv.h>
#include <sstream>

using namespace std::string_literals;

namespace {
// Points the report at a local stream just before Fechar, which has written the whole job by the
// time it returns.
std::string PrinterBytes(TRDprint& rd) {
    std::ostringstream out;
    rd.Destination.Output = TRDprintOutput::Printer;
    rd.Destination.Stream = &out;
    rd.Fechar();
    EXPECT_TRUE(rd.Errors().empty());
    return out.str();
}

void FormOf(TRDprint& rd, int lines, int columns) {
    rd.TamanhoQteLPP = Seis;
    rd.FonteTamanhoPadrao = S17cpp;
    rd.TamanhoQteLinhas = lines;
    rd.TamanhoQteColunas = columns;
}

// The lengths are explicit because the first command holds zero bytes, at which a plain literal
// would be cut.
const std::string kSetupHead =
    std::string("\x1B@") + std::string("\x1B(t\x03\x00\x01\x03\x00", 8) + std::string("\x1Bt\x01", 3);
} // namespace

TEST(EscpWriter, PageIsPlacedByRowThenColumnWithPitchPerItem) {
    TRDprint rd;
    FormOf(rd, 12, 140);
    rd.Abrir();
    rd.ImpF(5, 35, "Z", rdStyle::Cpi17, clNone);
    rd.ImpF(3, 18, "Olá", rdStyle::Cpi10, clNone);
    rd.Imp(3, 2, "A");
    rd.Novapagina();
    const std::string bytes = PrinterBytes(rd);

    // Literals are split after an escape where the next character, such as 2 or C, is a hex digit
    // that \x would swallow. The closing s suffix covers the joined literal and keeps its zero
    // bytes.
    const std::string expected = kSetupHead + "\x1B"
                                              "2" // 6 lines per inch
                                              "\x1B"
                                              "C\x0C"         // 12 lines per page
                                              "\r\n\r\n"      // down to row 3
                                              "\x1B$\x04\x00" // column 2: 1/17 inch = 3.53/60, rounded
                                              "\x1B!\x04"     // condensed: 17 cpi
                                              "A"
                                              "\x1B$\x3C\x00" // column 18: 1 inch
                                              "\x1B!\x00"     // pica: 10 cpi
                                              "Ol\xA0"        // á in code page 850
                                              "\r\n\r\n"      // down to row 5
                                              "\x1B$\x78\x00" // column 35: 2 inches
                                              "\x1B!\x04"
                                              "Z"
                                              "\f"   // end of page 1
                                              "\f"s; // page 2, empty
    const std::string& want = expected;
    ASSERT_EQ(bytes.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(static_cast<unsigned char>(bytes[i]), static_cast<unsigned char>(want[i])) << "byte " << i;
}

TEST(EscpWriter, EightLinesPerInchEmphasisAndFormsLongerThanTheCommandTakes) {
    TRDprint rd;
    FormOf(rd, 130, 80);
    rd.TamanhoQteLPP = Oito;
    rd.FonteEstiloPadrao = rdStyle::Bold | rdStyle::Underline;
    rd.Abrir();
    rd.Imp(1, 1, "B");
    rd.ImpF(1, 3, "I", rdStyle::Cpi12 | rdStyle::Italic, clNone);
    const std::string bytes = PrinterBytes(rd);
    // 130 lines at 8 per inch make 16.25 inches, rounded up to 17 (0x11); the zero byte before it
    // marks a length in inches.
    const std::string setup = kSetupHead +
                              "\x1B"
                              "0" +
                              std::string("\x1B"
                                          "C\x00\x11",
                                          4); // 17 inches
    EXPECT_EQ(bytes.substr(0, setup.size()), setup);
    // 0x8C is 0x80 for underline, 0x08 for bold and 0x04 for condensed.
    EXPECT_NE(bytes.find(std::string("\x1B!\x8C"
                                     "B",
                                     4)),
              std::string::npos); // condensed, bold, underline
    // 0x41 is 0x40 for italic and 0x01 for elite; the style given to ImpF replaces the default, so
    // bold and underline are gone.
    EXPECT_NE(bytes.find(std::string("\x1B!\x41"
                                     "I",
                                     4)),
              std::string::npos); // elite, italic
}

TEST(EscpWriter, TextRunningPastTheLastColumnIsCutAtTheEdge) {
    TRDprint rd;
    FormOf(rd, 10, 10);
    rd.Abrir();
    rd.Imp(1, 8, "ABCDEF");                              // 17 cpi: columns 8, 9, 10
    rd.ImpF(2, 1, "0123456789", rdStyle::Cpi10, clNone); // 10 columns of 1/17 inch hold 5 at 10 cpi
    const std::string bytes = PrinterBytes(rd);
    EXPECT_NE(bytes.find("ABC\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("ABCD"), std::string::npos);
    // 10/17 inch holds 5.88 characters at 10 cpi and only whole ones print; the form feed straight
    // after the 4 shows the cut.
    EXPECT_NE(bytes.find(std::string("\x1B!\x00"
                                     "01234\f",
                                     9)),
              std::string::npos);
}

TEST(EscpWriter, ALongReportGoesToAStreamInPiecesWithTheSameBytes) {
    TRDprint rd;
    FormOf(rd, 48, 140);
    rd.Abrir();
    for (int page = 1; page <= 3000; ++page) {
        if (page > 1) rd.Novapagina();
        rd.ImpF(48, 100, "Observação " + std::to_string(page), rdStyle::Cpi17, clNone);
        rd.ImpD(6, 130, "1.234,56", rdStyle::Cpi10);
        rd.Imp(1, 1, "Açúcar");
    }
    const std::string whole = EscpBytes(rd.Job());
    ASSERT_GT(whole.size(), 4u * 64 * 1024);
    const std::string written = PrinterBytes(rd); // through WriteEscp
    EXPECT_EQ(written.size(), whole.size());
    // Compared as a bool, since EXPECT_EQ would print both long strings on a mismatch.
    EXPECT_TRUE(written == whole);
}

TEST(CodePage850, EveryByteOfTheUpperHalfRoundTripsThroughTheSystemTable) {
    iconv_t cd = iconv_open("UTF-8", "CP850");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        char in[1] = {static_cast<char>(byte)};
        char out[8] = {};
        char* inPtr = in;
        char* outPtr = out;
        size_t inLeft = 1, outLeft = sizeof out;
        // iconv moves outPtr past the bytes it writes, so out up to outPtr is the one character in
        // UTF-8.
        ASSERT_NE(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), size_t(-1)) << byte;
        EXPECT_EQ(Utf8ToCp850(std::string(out, outPtr)), std::string(1, static_cast<char>(byte))) << byte;
    }
    iconv_close(cd);
}

TEST(CodePage850, ControlsAndMissingCharactersBecomeQuestionMarks) {
    EXPECT_EQ(Utf8ToCp850("Ação É"), "A\x87\xC6o \x90");
    // ESC, CR and LF would act as printer commands inside a text, so each becomes a question mark
    // while @ stays.
    EXPECT_EQ(Utf8ToCp850("A\x1B@\r\n"), "A?@??");
    // The euro sign is three bytes in UTF-8 but gives a single question mark.
    EXPECT_EQ(Utf8ToCp850("5 €"), "5 ?");
    EXPECT_EQ(Utf8ToCp850("x\xC3"), "x?"); // cut-off sequence
}
