/*
 * Checks how the bytes of a request file become a request: which line counts, what is dropped from
 * it, and how it divides into kind, payload and pair count. The parameterized cases send the
 * expected line through SplitRequest too, so they pin only the choice and cleaning of the line.
 * The splitting itself is pinned by the literal fields of the last test. Long lines are compared
 * with literal fields as well, since ReadRequest may keep less than the whole line.
 */
#include "request_file.h"

#include <gtest/gtest.h>

#include "case_name.h"
#include "hex.h"
#include "same_request.h"
#include "temp_folder.h"

namespace seal {
namespace {

// `expected` is the line that should be chosen, not its parts. Both texts are std::string so that
// a case can hold a NUL byte.
struct LineCase {
    const char* name;
    std::string bytes;
    std::string expected;
};

// GoogleTest finds this through the namespace of LineCase, so the two must stay together; without
// it a failure would dump the object's bytes.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class RequestLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(RequestLineTest, LastLineOfTheFile) {
    TempFolder folder;
    WriteBytes(folder / kRequestFileName, GetParam().bytes);
    ExpectSameRequest(ReadRequest(folder / kRequestFileName), SplitRequest(GetParam().expected));
}

using namespace std::string_literals;
// A break at the very end opens no further line, but a second one leaves an empty last line.
// Ctrl-Z ends the text at the start of a line and acts as a break inside one; a dropped CR still
// counts as being inside, so "\n\r\x1A" followed by "02EF" gives "02EF". Literals are cut after
// \x1A because the escape would swallow the hex digits that follow, and the s suffix keeps the
// bytes after a NUL.
INSTANTIATE_TEST_SUITE_P(LineRules, RequestLineTest,
                         testing::Values(LineCase{"CrLfAtEnd", "01616263\r\n", "01616263"},
                                         LineCase{"NoBreakAtEnd", "01616263", "01616263"},
                                         LineCase{"FirstLineIgnored",
                                                  "anything at all\r\n02ABCD\r\n", "02ABCD"},
                                         LineCase{"EmptyLastLine", "01616263\r\n\r\n", ""},
                                         LineCase{"BlankLastLine", "01616263\r\n   ", ""},
                                         LineCase{"TrimmedBothEnds", "  01616263\t", "01616263"},
                                         LineCase{"BlankAfterKindKept", "01 616263\n", "01 616263"},
                                         LineCase{"LoneCrDropped", "01AB\rCD\n", "01ABCD"},
                                         LineCase{"LoneCrAsLastByte", "01AB\r", "01AB"},
                                         LineCase{"CrAfterLastBreakOpensEmptyLine", "01AB\n\r", ""},
                                         LineCase{"CtrlZInsideLineSplitsIt",
                                                  "01AB\x1A"
                                                  "CD",
                                                  "CD"},
                                         LineCase{"CtrlZAtLineStartEndsText",
                                                  "01ABCD\r\n\x1A"
                                                  "02EF",
                                                  "01ABCD"},
                                         LineCase{"CtrlZAtFileStart",
                                                  "\x1A"
                                                  "01AB",
                                                  ""},
                                         LineCase{"CtrlZAfterDroppedCrIsInsideLine",
                                                  "01AB\n\r\x1A"
                                                  "02EF",
                                                  "02EF"},
                                         LineCase{"NulIsOrdinary", "01\0AB\n"s, "01\0AB"s},
                                         LineCase{"Utf8MarkIsText",
                                                  "\xEF\xBB\xBF"
                                                  "01AB",
                                                  "\xEF\xBB\xBF"
                                                  "01AB"},
                                         LineCase{"EmptyFile", "", ""}),
                         CaseName);

struct LongLineCase {
    const char* name;
    std::string bytes;
    std::string identArq;
    std::string texto;
};

// Lines no read block holds whole, and lines longer than any request that can be sealed: the ones
// that can still be sealed (blanks are trimmed however many) give their whole request; the others
// keep one pair more than the payload buffer takes, enough to fail as the whole line would.
TEST(RequestFile, LongLines) {
    // The odd digit adds nothing to the pair count: (2 * kPayloadCapacity + 1) / 2 is still
    // kPayloadCapacity.
    const std::string largest = std::string(2 * kPayloadCapacity, 'A') + "B";  // with its odd digit
    const std::string blanks(3'000'000, ' ');
    const std::string tooLong = std::string(2 * kPayloadCapacity + 2, 'A');
    // In the first case the CR is at offset 1048575 and the LF at 1048576. In the last, the inner
    // blanks count as payload and fill it to the limit, so "CD" is never kept.
    const LongLineCase cases[] = {
        // A CR LF split across the first block boundary, then the largest request.
        {"CrLfAcrossBlocks", std::string((1 << 20) - 1, 'x') + "\r\n01" + largest, "01", largest},
        {"LineAcrossBlocks", std::string((1 << 20) - 5000, 'x') + "\n01" + largest + "\r\n", "01",
         largest},
        {"BlanksAroundAndAfterKind", blanks + "01" + blanks + "\t\r" + largest + blanks + "\r\n",
         "01", largest},
        {"BlankSecondKindByte", "0" + blanks + "1AB", "0 ", "1AB"},
        {"LongHexNoBreak", "01" + std::string(3'000'000, 'A'), "01", tooLong},
        {"BlanksInsidePayload", "01AB" + blanks + "CD", "01",
         "AB" + std::string(tooLong.size() - 2, ' ')},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(folder / kRequestFileName, c.bytes);
        const Request request = ReadRequest(folder / kRequestFileName);
        EXPECT_EQ(request.identArq, c.identArq);
        EXPECT_EQ(request.texto, c.texto);
        // For tooLong this is kPayloadCapacity + 1, the smallest count that no longer fits.
        EXPECT_EQ(request.tamanho, static_cast<std::int32_t>(c.texto.size() / 2));
    }
}

// The line is trimmed before its first two bytes become the kind, and the rest is trimmed again:
// "0 1AB" keeps "0 " as its kind, while "0 " alone shrinks to "0". An inner blank counts as a
// character, so "AB CD" gives 5 / 2 = 2.
TEST(RequestFile, SplitIntoKindAndPayload) {
    struct {
        std::string line, identArq, texto;
        std::int32_t tamanho;
    } cases[] = {
        {"01616263", "01", "616263", 3},
        {"01 616263", "01", "616263", 3},
        {"  01616263\t", "01", "616263", 3},
        {"0161626", "01", "61626", 2},
        {"0 1AB", "0 ", "1AB", 1},
        {"0\t\t1AB", "0\t", "1AB", 1},
        {"0 ", "0", "", 0},
        {"0", "0", "", 0},
        {"", "", "", 0},
        {"01", "01", "", 0},
        {"01AB CD ", "01", "AB CD", 2},
    };
    for (const auto& c : cases) {
        const Request r = SplitRequest(c.line);
        EXPECT_EQ(r.identArq, c.identArq) << c.line;
        EXPECT_EQ(r.texto, c.texto) << c.line;
        EXPECT_EQ(r.tamanho, c.tamanho) << c.line;
    }
}

}  // namespace
}  // namespace seal
