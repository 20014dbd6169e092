/*
 * Follows a payload from hex text to file bytes: the digits are decoded, the 32-byte SHA-256
 * digest is appended, and the result goes unchanged to the scratch file and with one CR LF to the
 * seal file. The tests enter through PayloadOf and compare std::string values, so null bytes count
 * like the rest.
 */
#include "seal.h"

#include <gtest/gtest.h>

#include "hex.h"
#include "seal_error.h"
#include "temp_folder.h"

namespace seal {
namespace {

// Puts a kind code in front, since SplitRequest takes a whole request; callers give only the
// payload's text.
Request PayloadOf(const std::string& payloadText) { return SplitRequest("01" + payloadText); }

TEST(Seal, KnownDigestVectors) {
    struct {
        std::string payloadText, digestHex;
    } cases[] = {
        {"616263", "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
        {"", "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855"},
        {"410D420A43", "C7C3403B0B74FDB411EBB6F00033165386A7CE605689E0DFF7F35FF7708D532B"},
        {"FFFE4100", "53C523BAD1A04B0D2FCE18EE10DACB6A7362F3804CDCBDAF68FF1AE76E8A51CD"},
    };
    for (const auto& c : cases) {
        const std::string payload = FromHex(c.payloadText);
        EXPECT_EQ(BytesToHexString(Sha256Digest(payload)), c.digestHex) << c.payloadText;
        EXPECT_EQ(SealedBytes(PayloadOf(c.payloadText)), payload + FromHex(c.digestHex))
            << c.payloadText;
    }
}

TEST(Seal, HexIsReadInEitherCaseAndWrittenInUpperCase) {
    const std::string upper = SealedBytes(PayloadOf("ABCDEF0A"));
    EXPECT_EQ(SealedBytes(PayloadOf("abcdef0a")), upper);
    EXPECT_EQ(SealedBytes(PayloadOf("aBcDeF0a")), upper);
    // The explicit length keeps the last byte, a null at which a plain C string would end.
    EXPECT_EQ(BytesToHexString(std::string("\x0A\xAB\x00", 3)), "0AAB00");
}

// The payload bytes then their digest, whatever surrounds the hex digits.
TEST(Seal, SealIsAlwaysPayloadThenItsDigest) {
    const std::string abc = "abc" + Sha256Digest("abc");
    EXPECT_EQ(SealedBytes(PayloadOf("6162636")), abc);  // odd last digit is no byte
    EXPECT_EQ(SealedBytes(PayloadOf(" 616263")), abc);  // blank after the kind code
    EXPECT_EQ(SealedBytes(PayloadOf("\t616263")), abc);
}

TEST(Seal, BufferHoldsExactly5001Bytes) {
    // Two digits make one byte, so 10002 digits fill the 5001 bytes and seal to 5033; one more
    // pair throws.
    const std::string fits(2 * 5001, 'A');
    EXPECT_EQ(SealedBytes(PayloadOf(fits)).size(), 5001u + 32u);
    EXPECT_THROW(SealedBytes(PayloadOf(fits + "AA")), Error);
    EXPECT_THROW(SealedBytes(PayloadOf(std::string(20000, '0'))), Error);
}

TEST(Seal, PayloadThatIsNotHexStops) {
    // The last literal is split because a hex escape takes in every hex digit after it: unsplit,
    // the "41" would join "\xBF".
    for (const char* text : {"AB CD", "AG", "0x41",
                             "\xEF\xBB\xBF"
                             "41"}) {
        EXPECT_THROW(SealedBytes(PayloadOf(text)), Error) << text;
    }
}

// Bytes that a text file would take for line breaks or a byte-order mark are kept as they are.
TEST(Seal, SealFileIsSealedBytesAndOneCrLf) {
    for (const char* payloadText :
         {"616263", "", "410D420A43", "FFFE4100", "FEFF0D", "EFBBBFFF0A", "0D", "0A"}) {
        const std::string sealed = SealedBytes(PayloadOf(payloadText));
        EXPECT_EQ(SealFileBytes(sealed), sealed + "\r\n") << payloadText;
    }
}

TEST(Seal, DigestHoldingLineBreakBytesSurvivesTheFiles) {
    // "abc" has 0x00 in its digest; find payloads whose digests hold a lone 0x0D or 0x0A.
    TempFolder folder;
    int found = 0;
    // Tries the decimal texts "0", "1", "2" and so on until two digests match; the bound ends the
    // search, and the count checked afterwards then fails.
    for (int n = 0; found < 2 && n < 1000; ++n) {
        const std::string payloadText = BytesToHexString(std::to_string(n));
        const std::string sealed = SealedBytes(PayloadOf(payloadText));
        // Looks at the last 32 bytes alone, which are the digest.
        if (sealed.substr(sealed.size() - 32).find_first_of("\r\n") == std::string::npos) continue;
        ++found;
        // The second match writes over the first one's files, so replacing existing files is
        // covered as well.
        WriteScratchFile(folder / kScratchFileName, sealed);
        WriteSealFile(folder / "seal.bin", sealed);
        EXPECT_EQ(ReadBytes(folder / kScratchFileName), sealed);
        EXPECT_EQ(ReadBytes(folder / "seal.bin"), sealed + "\r\n");
    }
    EXPECT_EQ(found, 2);
}

TEST(Seal, AbcFilesByteForByte) {
    TempFolder folder;
    const std::string sealed = SealedBytes(PayloadOf("616263"));
    WriteScratchFile(folder / kScratchFileName, sealed);
    WriteSealFile(folder / "DataHora 05-03-2025 14h07_E_0000.bin", sealed);
    // Three payload bytes and 32 digest bytes: 35 in the scratch file, 37 in the seal file.
    const std::string expected =
        FromHex("616263BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    EXPECT_EQ(ReadBytes(folder / kScratchFileName), expected);
    EXPECT_EQ(ReadBytes(folder / "DataHora 05-03-2025 14h07_E_0000.bin"), expected + "\r\n");
}

}  // namespace
}  // namespace seal
