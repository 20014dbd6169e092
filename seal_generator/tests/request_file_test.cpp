#include "request_file.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace seal {
namespace {

struct LineCase {
    const char* name;
    std::string bytes;
    std::string expected;
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

class RequestLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(RequestLineTest, LastLineOfTheFile) {
    TempFolder folder;
    WriteBytes(folder / kRequestFileName, GetParam().bytes);
    EXPECT_EQ(ReadRequestLine(folder / kRequestFileName), GetParam().expected);
}

using namespace std::string_literals;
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
                         [](const auto& info) { return info.param.name; });

TEST(RequestFile, LinesLongerThanAReadBlock) {
    TempFolder folder;
    const std::string longLine = "01" + std::string(3'000'000, 'A');
    // A CR LF split across the first block boundary, then a line spanning two blocks.
    std::string bytes = std::string((1 << 20) - 1, 'x') + "\r\n" + longLine;
    WriteBytes(folder / kRequestFileName, bytes);
    EXPECT_EQ(ReadRequestLine(folder / kRequestFileName), longLine);

    WriteBytes(folder / kRequestFileName, longLine + "\r\n");
    EXPECT_EQ(ReadRequestLine(folder / kRequestFileName), longLine);
}

TEST(RequestFile, SplitIntoKindAndPayload) {
    struct {
        std::string line, identArq, comandoUSB, texto;
        std::int32_t tamanho;
    } cases[] = {
        {"01616263", "01", "616263", "616263", 3},
        {"01 616263", "01", " 616263", "616263", 3},
        {"0161626", "01", "61626", "61626", 2},
        {"0 1AB", "0 ", "1AB", "1AB", 1},
        {"0", "0", "", "", 0},
        {"", "", "", "", 0},
        {"01", "01", "", "", 0},
    };
    for (const auto& c : cases) {
        const Request r = SplitRequest(c.line);
        EXPECT_EQ(r.identArq, c.identArq) << c.line;
        EXPECT_EQ(r.comandoUSB, c.comandoUSB) << c.line;
        EXPECT_EQ(r.texto, c.texto) << c.line;
        EXPECT_EQ(r.tamanho, c.tamanho) << c.line;
    }
}

}  // namespace
}  // namespace seal
