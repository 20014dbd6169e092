/*
 * Checks how settings text becomes sections, keys and values, comparing what SettingsFile returns
 * with expectations written out by hand. One table of cases feeds two parameterized tests: the
 * first parses the bytes from memory, the second writes them to a file and loads it, so each rule
 * has to hold on both paths. The other tests build their own input for encodings, failed reads,
 * folder names, block boundaries and large sizes. A test that touches the disk makes its own
 * temporary folder, so none depends on another's files or on the order they run in.
 */
#include "settings_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include "case_name.h"
#include "core_path.h"
#include "saved_settings.h"
#include "temp_folder.h"

namespace installer {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

// One text and one question put to it. The members are filled by position, so a new one in the
// middle shifts the initializers of every case below.
struct SettingsCase {
    const char* name;
    // A std::string and not a char pointer, because some cases carry a NUL in the middle; those
    // literals need the s suffix to keep what follows it.
    std::string bytes;
    std::string section;
    std::string key;
    // An absent section, an absent key and an empty value all give "". Only the lines tell them
    // apart: "Role=" is listed for the empty value, while an absent key leaves no line of its own.
    std::string value;  // Value(section, key)
    Lines lines;        // SectionLines(section)
};

class SettingsRulesTest : public testing::TestWithParam<SettingsCase> {};

// Both views are checked because they treat the same text differently: a key given twice has one
// value, the first, but keeps both of its lines.
TEST_P(SettingsRulesTest, ParsedText) {
    const SettingsCase& c = GetParam();
    const SettingsFile file = SettingsFile::Parse(c.bytes);
    EXPECT_EQ(file.Value(c.section, c.key), c.value);
    EXPECT_EQ(file.SectionLines(c.section), c.lines);
}

// Expects exactly what ParsedText expects, so a case that fails only here points to the reading of
// the file and not to the rules of the format.
TEST_P(SettingsRulesTest, LoadedFileReadsAsItsText) {
    const SettingsCase& c = GetParam();
    TempFolder folder;
    WriteBytes(folder.path() / "dbxdrivers.ini", c.bytes);
    const SettingsFile file = SettingsFile::Load(CorePath(folder.path() / "dbxdrivers.ini"));
    EXPECT_EQ(file.Value(c.section, c.key), c.value);
    EXPECT_EQ(file.SectionLines(c.section), c.lines);
}

// The expected lines are normalized, not copied: blanks and control characters go from both ends
// of the name and of the value, and a single "=" joins them. For "Params = a=b = c= " the split is
// at the first "=", giving "Params" and "a=b = c=", hence the line "Params=a=b = c=". A section
// named again starts afresh instead of merging: after the second [CONN], Role from the first reads
// "" and only "Host=new" is listed.
INSTANTIATE_TEST_SUITE_P(
    FormatRules, SettingsRulesTest,
    testing::Values(
        SettingsCase{"LowerCaseSectionFound",
                     "[interbase]\nVendorLib=fbclient.so\n",
                     "InterBase",
                     "VendorLib",
                     "fbclient.so",
                     {"VendorLib=fbclient.so"}},
        SettingsCase{"KeyInAnyCase",
                     "[Conn]\nUser_Name=sysdba\n",
                     "Conn",
                     "USER_NAME",
                     "sysdba",
                     {"User_Name=sysdba"}},
        SettingsCase{"SectionTwiceSecondUsed",
                     "[Conn]\nHost=old\nRole=r\n[CONN]\nHost=new\n",
                     "conn",
                     "Host",
                     "new",
                     {"Host=new"}},
        SettingsCase{"SectionTwiceEarlierLinesDiscarded",
                     "[Conn]\nHost=old\nRole=r\n[CONN]\nHost=new\n",
                     "Conn",
                     "Role",
                     "",
                     {"Host=new"}},
        SettingsCase{"SectionTwiceOtherSectionsKept",
                     "[A]\nk=1\n[B]\nk=2\n[a]\nk=3\n",
                     "B",
                     "k",
                     "2",
                     {"k=2"}},
        SettingsCase{"KeyTwiceFirstCounts",
                     "[Conn]\nHost=first\nHOST=second\n",
                     "Conn",
                     "host",
                     "first",
                     {"Host=first", "HOST=second"}},
        SettingsCase{"ValueKeepsEverythingAfterFirstEquals",
                     "[Conn]\nParams = a=b = c= \n",
                     "Conn",
                     "Params",
                     "a=b = c=",
                     {"Params=a=b = c="}},
        SettingsCase{"CommentsIgnored",
                     "[Conn]\n;Host=commented\n  ; Role=r\nHost=real\n",
                     "Conn",
                     "Host",
                     "real",
                     {"Host=real"}},
        SettingsCase{
            "CommentedHeaderStartsNothing", "[A]\nk=1\n;[B]\nj=2\n", "A", "j", "2", {"k=1", "j=2"}},
        SettingsCase{"LinesBeforeFirstSectionIgnored",
                     "Host=early\nloose line\n[Conn]\nRole=r\n",
                     "Conn",
                     "Host",
                     "",
                     {"Role=r"}},
        SettingsCase{"LineEndsMixed",
                     "[Conn]\r\nA=1\rB=2\nC=3\r\n\r\rD=4",
                     "Conn",
                     "C",
                     "3",
                     {"A=1", "B=2", "C=3", "D=4"}},
        SettingsCase{
            "CrLfSplitsOnce", "[Conn]\r\n\r\nA=1\n\rB=2", "Conn", "B", "2", {"A=1", "B=2"}},
        SettingsCase{"NulEndsText", "[Conn]\nA=1\n\0B=2\n[Conn]\nA=9\n"s, "Conn", "B", "", {"A=1"}},
        SettingsCase{"NulInsideLineEndsText", "[Conn]\nA=va\0lue\n"s, "Conn", "A", "va", {"A=va"}},
        SettingsCase{"NulBeforeFirstSection", "\0[Conn]\nA=1\n"s, "Conn", "A", "", {}},
        SettingsCase{"BlanksAndTabsTrimmed",
                     " \t[ \tConn\t ] \t\r\n\t Host \t=\t db host \t\n",
                     "conn",
                     "host",
                     "db host",
                     {"Host=db host"}},
        SettingsCase{"ControlCharactersTrimmed",
                     "\x01[Conn]\x1F\n\x7FHost\x02=\x03v\x04\n",
                     "Conn",
                     "\x7FHost",
                     "v",
                     {"\x7FHost=v"}},
        SettingsCase{"LineWithoutEqualsKeptButNamesNothing",
                     "[Conn]\n  Host only \nk=v\n",
                     "Conn",
                     "Host only",
                     "",
                     {"Host only", "k=v"}},
        SettingsCase{"EmptyValue", "[Conn]\nRole=  \n", "Conn", "Role", "", {"Role="}},
        SettingsCase{"AbsentKey", "[Conn]\nRole=r\n", "Conn", "Host", "", {"Role=r"}},
        SettingsCase{"AbsentSection", "[Conn]\nRole=r\n", "Other", "Role", "", {}},
        SettingsCase{"EmptySection", "[Conn]\n\n;nothing\n", "Conn", "Role", "", {}},
        SettingsCase{"HalfBracketIsALine",
                     "[Conn]\n[Other\nOther]\nk=v\n",
                     "Conn",
                     "k",
                     "v",
                     {"[Other", "Other]", "k=v"}},
        SettingsCase{"BracketsNeedBothEnds",
                     "[Conn]\n[Other] ;x\nk=v\n",
                     "Conn",
                     "k",
                     "v",
                     {"[Other] ;x", "k=v"}},
        SettingsCase{"CaseFoldingIsAsciiOnly",
                     "[Configura\xC3\xA7\xC3\xA3o]\nk=v\n",
                     "CONFIGURA\xC3\x87\xC3\x83O",
                     "k",
                     "",
                     {}},
        // Notepad's UTF-8 mark before the first section does not hide it.
        SettingsCase{"Utf8MarkDropped", "\xEF\xBB\xBF[Conn]\nk=v\n", "Conn", "k", "v", {"k=v"}},
        SettingsCase{"EmptyText", "", "Conn", "k", "", {}}),
    CaseName);

// Each way Notepad saves a file reads as the text that was typed, whether it was parsed from
// memory or loaded from the file; an ANSI file reads as this platform reads its code page.
TEST(SettingsFile, EveryEncodingReadsAsTheTextTyped) {
    using enum SettingsEncoding;
    // Accents stand in the comment, the section name and the value, so a wrong guess of the
    // encoding shows in a lookup. They must stay below U+0100: for kAnsi, SavedAs writes each
    // character as one byte, "ó" (U+00F3) as F3.
    const std::string typed =
        "; Relógios da ÁREA 2\r\n[Conexão]\r\nDatabase=C:\\Relógios\\QUILVANE.FDB\r\n";
    const std::string path = "C:\\Relógios\\QUILVANE.FDB";
    // Names match without regard to ASCII case only: the "ã" as it was typed.
    const std::string section = "CONEXãO";
    // For kAnsi the expected texts pass through AnsiText, because what those bytes read as depends
    // on the platform. The last two cases hand it the UTF-8 bytes themselves, not SavedAs's single
    // bytes: 93 cannot begin a UTF-8 character and a final C3 lacks its second byte, so the whole
    // text, with the "ã" stored as C3 A3, is expected to read as ANSI.
    const struct {
        const char* name;
        std::string bytes;
        SettingsEncoding encoding;
        std::string section;   // the name that finds it
        std::string database;  // its Database
    } cases[] = {
        {"Utf8WithoutMark", SavedAs(typed, kUtf8), kUtf8, section, path},
        {"Utf8WithMark", SavedAs(typed, kUtf8Marked), kUtf8Marked, section, path},
        {"Utf16LittleEndian", SavedAs(typed, kUtf16LittleEndian), kUtf16LittleEndian, section,
         path},
        {"Utf16BigEndian", SavedAs(typed, kUtf16BigEndian), kUtf16BigEndian, section, path},
        // The code page's characters, as the system reads them.
        {"Ansi", SavedAs(typed, kAnsi), kAnsi, AnsiText(SavedAs(section, kAnsi)),
         AnsiText(SavedAs(path, kAnsi))},
        {"AsciiIsAnsi", "[Conn]\nDatabase=C:\\dados\n", kAnsi, "conn", "C:\\dados"},
        // One byte that is not UTF-8, anywhere, and the whole file is ANSI: the accents that
        // looked like UTF-8 are two characters each.
        {"NotUtf8AfterUtf8", typed + ";\x93\r\n", kAnsi, AnsiText(section), AnsiText(path)},
        {"Utf8CutInTheLastLine", typed + "k=\xC3", kAnsi, AnsiText(section), AnsiText(path)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        WriteBytes(folder.path() / "dbxconnections.ini", c.bytes);
        // The list holds both objects until the loop ends, so the reference stays valid.
        for (const SettingsFile& file :
             {SettingsFile::Parse(c.bytes),
              SettingsFile::Load(CorePath(folder.path() / "dbxconnections.ini"))}) {
            EXPECT_EQ(file.Encoding(), c.encoding);
            EXPECT_EQ(file.Value(c.section, "database"), c.database);
        }
    }
}

// The rules of the format hold in UTF-16 as in bytes.
TEST(SettingsFile, Utf16FollowsTheSameRules) {
    // In UTF-16 each ASCII character has a zero byte of its own, so the NUL that ends the text has
    // to be found by whole units.
    for (const SettingsEncoding encoding :
         {SettingsEncoding::kUtf16LittleEndian, SettingsEncoding::kUtf16BigEndian}) {
        SCOPED_TRACE(EncodingName(encoding));
        // Traced: "x=1" stands before the first section and is ignored, a lone CR ends its line,
        // the indented comment is skipped, the tab and the blanks around "=" go, and the NUL cuts
        // off "k2=2".
        const SettingsFile file = SettingsFile::Parse(
            SavedAs("x=1\r[conn]\n ; c\r\n\tUser_Name = sysdba \r\nk=1\0k2=2\n"s, encoding));
        EXPECT_EQ(file.SectionLines("Conn"), (Lines{"User_Name=sysdba", "k=1"}));
        EXPECT_EQ(file.Value("CONN", "user_name"), "sysdba");
    }
}

// A file not read reads as empty, and the read tells whether nothing was there or what was there
// could not be read.
TEST(SettingsFile, AFileNotReadReadsEmptyAndSaysWhy) {
    TempFolder folder;
    // The last case names something that exists but has no text to read, which sets kFailed apart
    // from kNotFound.
    const struct {
        const char* name;
        std::filesystem::path path;
        FileRead read;
    } cases[] = {
        {"missing", folder.path() / "missing.ini", FileRead::kNotFound},
        {"in a missing folder", folder.path() / "missing" / "dbxdrivers.ini", FileRead::kNotFound},
        {"a folder", folder.path(), FileRead::kFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the one result no case expects, so a Load that left it unset would fail the
        // check.
        FileRead read = FileRead::kRead;
        const SettingsFile file = SettingsFile::Load(CorePath(c.path), &read);
        EXPECT_EQ(read, c.read);
        EXPECT_EQ(file.SectionLines(""), Lines{});
        EXPECT_EQ(file.Value("Conn", "Host"), "");
    }
}

// The product's folder may be named in any script: the name reaches the system intact.
TEST(SettingsFile, LoadedFromFoldersNamedInAnyScript) {
    TempFolder folder;
    // A path made from char8_t text is taken as UTF-8 whatever the system's code page. The second
    // name has no characters in Windows-1252, so a detour through that code page would lose it.
    for (const char8_t* name : {u8"Rel\u00F3gios \u00C1REA 2", u8"\u6642\u8A08"}) {
        const std::filesystem::path inside = folder.path() / name;
        std::filesystem::create_directory(inside);
        WriteBytes(inside / "dbxdrivers.ini", "[Conn]\r\nHost=db\r\n");
        // A folder not found would show here as "", since a failed load reads as an empty file.
        EXPECT_EQ(SettingsFile::Load(CorePath(inside / "dbxdrivers.ini")).Value("Conn", "Host"),
                  "db");
    }
}

TEST(SettingsFile, SeveralSectionsAndKeysReadTogether) {
    const SettingsFile file = SettingsFile::Parse(
        "; dbxdrivers.ini\r\n"
        "[Installed Drivers]\r\n"
        "Interbase=1\r\n"
        "\r\n"
        "[Interbase]\r\n"
        "GetDriverFunc=getSQLDriverINTERBASE\r\n"
        "LibraryName=libdbxint.so\r\n"
        "VendorLib=libfbclient.so.2\r\n");
    EXPECT_EQ(file.SectionLines("installed drivers"), Lines{"Interbase=1"});
    EXPECT_EQ(file.Value("INTERBASE", "getdriverfunc"), "getSQLDriverINTERBASE");
    EXPECT_EQ(file.Value("Interbase", "LibraryName"), "libdbxint.so");
    EXPECT_EQ(file.Value("Interbase", "VendorLib"), "libfbclient.so.2");
    // VendorLib exists, but in the other section: a lookup must not go beyond the section it
    // names.
    EXPECT_EQ(file.Value("Installed Drivers", "VendorLib"), "");
}

// A file is read in blocks of 64 KiB: a line break or a line that the blocks split, and a NUL in a
// later block, read as in the whole text.
TEST(SettingsFile, TextSplitByTheReadBlocksReadsAsAWhole) {
    // Offsets count from 0, so the first block ends at 65535. A CR LF at 65534 lies wholly inside
    // it, at 65535 it is split between the blocks, and at 65536 it opens the second.
    for (const std::size_t breakAt : {65534u, 65535u, 65536u}) {
        for (const char* lineBreak : {"\r\n", "\r", "\n"}) {
            SCOPED_TRACE(testing::Message() << "line break of " << std::strlen(lineBreak)
                                            << " byte(s) at " << breakAt);
            const std::string start = "[Conn]\n;";
            // The run of "c" is a comment, so it fills the space without adding a line;
            // subtracting the 8 bytes of start puts the break exactly at breakAt. The extra "\n"
            // turns a lone CR into a CR LF, which is split too at 65535. The 70,000 "v" are longer
            // than a block and run past 131072, so the NUL falls in the third block. Its length,
            // 5, is given because the literal starts with that NUL.
            const std::string bytes = start + std::string(breakAt - start.size(), 'c') + lineBreak +
                                      "\nA=1" + lineBreak + "B=" + std::string(70'000, 'v') +
                                      lineBreak + std::string("\0C=3\n", 5);
            TempFolder folder;
            WriteBytes(folder.path() / "dbxdrivers.ini", bytes);
            const Lines lines =
                SettingsFile::Load(CorePath(folder.path() / "dbxdrivers.ini")).SectionLines("Conn");
            // Loading must agree with parsing, and the next check holds both to the literal
            // result, in case they went wrong alike.
            EXPECT_EQ(lines, SettingsFile::Parse(bytes).SectionLines("Conn"));
            EXPECT_EQ(lines, (Lines{"A=1", "B=" + std::string(70'000, 'v')}));
        }
    }
}

// A quadratic reader would not finish: millions of lines, a section named again and again, and
// one line of several megabytes.
TEST(SettingsFile, LargeTextReadsInLinearTime) {
    std::string bytes;
    // Each round opens [Big] again and so discards its previous key; of 200,000 only key199999 is
    // left. The [Many...] sections between them all stay, so finding one must not mean a walk
    // through the others each time.
    for (int i = 0; i < 200'000; ++i) {
        bytes += "[Big]\r\nkey" + std::to_string(i) + " = value\r\n";
        bytes += "[Many" + std::to_string(i) + "]\nk=v\n";
    }
    bytes += "[Last]\n";
    // Identical lines are not merged: the million here and the long one make 1,000,001.
    for (int i = 0; i < 1'000'000; ++i) bytes += "k=v\r";
    bytes += "long=" + std::string(8'000'000, 'x') + "\n";
    const SettingsFile file = SettingsFile::Parse(bytes);
    EXPECT_EQ(file.SectionLines("big"), Lines{"key199999=value"});
    EXPECT_EQ(file.Value("Many123456", "K"), "v");
    EXPECT_EQ(file.SectionLines("Last").size(), 1'000'001u);
    EXPECT_EQ(file.Value("Last", "long").size(), 8'000'000u);
}

}  // namespace
}  // namespace installer
