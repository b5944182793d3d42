// Cutting a schedule file's bytes into its first 20 lines, whole or fed in pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/ScheduleFile.h"
#include "tests/core/CoreTestSupport.h"

namespace core {
namespace {

using coretest::Escaped;

// Only filled lines are listed, each with its number, so an empty line shows as a gap: "a", "" and
// "b" give entries 1 and 3. Lines that moved up or down therefore compare as different.
std::string LinesText(const ScheduleLines& lines) {
    std::string text;
    for (int i = 0; i < kLinesRead; ++i) {
        if (!lines[i].empty()) {
            text += std::to_string(i + 1) + ": \"" + Escaped(lines[i]) + "\"\n";
        }
    }
    return text.empty() ? "all empty" : text;
}

// Lines beyond the given ones are expected to be empty. The index is not checked, so the list must
// fit into ScheduleLines.
ScheduleLines Expect(std::initializer_list<std::string_view> first) {
    ScheduleLines lines{};
    int i = 0;
    for (const std::string_view line : first) {
        lines[i++] = std::string(line);
    }
    return lines;
}

// Five lines more than the reader takes, each holding its own number, so a lost or repeated line
// can be recognized.
std::string TwentyFiveLines() {
    std::string bytes;
    for (int i = 1; i <= 25; ++i) {
        bytes += std::to_string(i) + ";line " + std::to_string(i) + ";\r\n";
    }
    return bytes;
}

struct SplitCase {
    const char* name;
    std::string bytes;
    ScheduleLines lines;
};

std::vector<SplitCase> SplitCases() {
    std::vector<SplitCase> cases = {
        {"Empty", "", Expect({})},
        {"CrLf", "a\r\nb\r\n", Expect({"a", "b"})},
        {"LastLineWithoutEnd", "a\r\nb", Expect({"a", "b"})},
        {"CrAlone", "a\rb\rc", Expect({"a", "b", "c"})},
        {"EmptyLines", "\r\n\r\n\r\nx", Expect({"", "", "", "x"})},
        {"CrCrLf", "a\r\r\nb", Expect({"a", "", "b"})},
        // A lone LF ends a line as CR LF does: files written by Linux tools keep their rows.
        {"LfOnlyFileKeepsItsLines", "1;a;\n2;b;\n3;c;\n", Expect({"1;a;", "2;b;", "3;c;"})},
        {"LfThenCrAreTwoLineEnds", "a\n\rb", Expect({"a", "", "b"})},
        {"SecondLfIsALineEnd", "a\r\n\nb", Expect({"a", "", "b"})},
        {"MixedLineEnds", "a\r\nb\nc\rd\r\n", Expect({"a", "b", "c", "d"})},
        {"LfLastLineWithoutEnd", "a\nb", Expect({"a", "b"})},
        {"CtrlZEndsMidLine", "a\r\nb;c\x1a;d\r\ne\r\n", Expect({"a", "b;c"})},
        {"CtrlZFirst",
         "\x1a"
         "a\r\nb\r\n",
         Expect({})},
        {"CtrlZAfterCr", "a\r\x1a\nb\r\n", Expect({"a"})},
        {"CtrlZAfterLf",
         "a\n\x1a"
         "b\n",
         Expect({"a"})},
        {"NulIsACharacter", std::string("a\0b\r\n", 5), Expect({std::string_view("a\0b", 3)})},
        {"HighBytes", "\xD1\xEE\xF2\xF0\xF3\xE4\xED\xE8\xEA;\xFF\x98\r\n",
         Expect({"\xD1\xEE\xF2\xF0\xF3\xE4\xED\xE8\xEA;\xFF\x98"})},
    };
    // Lines past the 20th are never read.
    SplitCase more{"MoreThan21Lines", TwentyFiveLines(), {}};
    for (int i = 0; i < kLinesRead; ++i) {
        more.lines[i] = std::to_string(i + 1) + ";line " + std::to_string(i + 1) + ";";
    }
    cases.push_back(more);
    // The same with LF alone: the 21st line is not read either.
    SplitCase moreLf = more;
    moreLf.name = "MoreThan21LinesEndedByLf";
    // Only the CR bytes go. The expected lines stay those copied from the CR LF case, because both
    // kinds of line end must cut alike.
    moreLf.bytes.erase(std::remove(moreLf.bytes.begin(), moreLf.bytes.end(), '\r'), moreLf.bytes.end());
    cases.push_back(moreLf);
    // Exactly 20 lines and a byte 26 after them: nothing lost, nothing added.
    SplitCase twenty = more;
    twenty.name = "CtrlZAfterLine20";
    twenty.bytes = more.bytes.substr(0, more.bytes.find("21;")) + "\x1a";
    cases.push_back(twenty);
    cases.push_back({"FewerThan20Lines", "1;\r\n2;\r\n3;", Expect({"1;", "2;", "3;"})});
    {
        SplitCase c{"LongLine", std::string(1 << 20, 'x') + "\r\nend", {}};
        c.lines[0] = std::string(1 << 20, 'x');
        c.lines[1] = "end";
        cases.push_back(c);
    }
    return cases;
}

TEST(SplitScheduleLines, LineEndsAndFileEnd) {
    for (const SplitCase& c : SplitCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LinesText(SplitScheduleLines(c.bytes)), LinesText(c.lines));
    }
}

// Fed in pieces of every size, the reader cuts exactly the same lines.
TEST(ScheduleLineReader, AnyChunkSizeGivesTheSameLines) {
    for (const SplitCase& c : SplitCases()) {
        if (c.bytes.size() > 4096) {
            continue;  // the long line is fed below with a few sizes only
        }
        SCOPED_TRACE(c.name);
        const std::string expected = LinesText(SplitScheduleLines(c.bytes));
        // Chunk size 1 puts CR and LF into separate pieces, so the reader has to remember the CR
        // between calls. The last size is larger than the text and feeds it in one go.
        for (std::size_t chunk = 1; chunk <= c.bytes.size() + 1; ++chunk) {
            ScheduleLineReader reader;
            for (std::size_t at = 0; at < c.bytes.size() && !reader.Done(); at += chunk) {
                const std::string_view piece = std::string_view(c.bytes).substr(at, chunk);
                const std::size_t used = reader.Feed(piece);
                ASSERT_LE(used, piece.size());
                // Feed returns how many bytes it used. It may leave some of a piece unused only
                // when it has reached the end of its reading.
                if (!reader.Done()) {
                    ASSERT_EQ(used, piece.size()) << "chunk size " << chunk;
                }
            }
            ASSERT_EQ(LinesText(reader.Lines()), expected) << "chunk size " << chunk;
        }
    }
}

TEST(ScheduleLineReader, LongLineInPieces) {
    const std::string bytes = std::string(1 << 20, 'x') + "\r\nend";
    // 4096 divides the line length of 1048576 exactly, so the CR LF opens a new piece. With the
    // other two sizes it falls inside one.
    for (const std::size_t chunk : {std::size_t{1000}, std::size_t{4096}, std::size_t{65537}}) {
        ScheduleLineReader reader;
        for (std::size_t at = 0; at < bytes.size(); at += chunk) {
            reader.Feed(std::string_view(bytes).substr(at, chunk));
        }
        EXPECT_EQ(reader.Lines()[0].size(), std::size_t{1} << 20);
        EXPECT_EQ(reader.Lines()[1], "end");
    }
}

TEST(ScheduleLineReader, DoneAfterTheTwentiethLineOrCtrlZ) {
    {
        ScheduleLineReader reader;
        reader.Feed(TwentyFiveLines());
        EXPECT_TRUE(reader.Done());
        EXPECT_EQ(reader.Lines()[19], "20;line 20;");
    }
    {
        ScheduleLineReader reader;
        reader.Feed("a\r\nb\x1a");
        EXPECT_TRUE(reader.Done());
        // Nothing fed after the end is looked at.
        reader.Feed("more\r\nlines\r\n");
        EXPECT_EQ(LinesText(reader.Lines()), LinesText(Expect({"a", "b"})));
    }
    {
        ScheduleLineReader reader;
        reader.Feed("a\r\nb\r\n");
        EXPECT_FALSE(reader.Done());
        // An unfinished line can be read from Lines() at once; no closing call is needed after the
        // last piece.
        reader.Feed("c");
        EXPECT_EQ(LinesText(reader.Lines()), LinesText(Expect({"a", "b", "c"})));
    }
}

// The reader holds at most its limit of line bytes: a longer first 20 lines end the reading
// with TooLong() and the limit's bytes, and line ends, lines past the 20th and bytes after a
// Ctrl+Z never count.
struct HeldCase {
    const char* name;
    std::string bytes;
    std::size_t limit;
    // In these cases passing the limit also ends the reading, but done can be true without
    // tooLong: Ctrl+Z and the 20th line end it as well.
    bool tooLong;
    bool done;
    ScheduleLines lines;
};

// Counts line text only, without line ends, which is the measure the limit uses.
std::size_t HeldBytes(const ScheduleLines& lines) {
    std::size_t held = 0;
    for (const std::string& line : lines) {
        held += line.size();
    }
    return held;
}

TEST(ScheduleLineReader, HoldsAtMostItsLimit) {
    // These lines serve twice below: as the expected result and, through HeldBytes, as a limit
    // that the 20 lines fill to the last byte.
    const ScheduleLines twenty = SplitScheduleLines(TwentyFiveLines());
    // The limit covers all lines together: "abc" and "de" fill 5 exactly and reading can go on,
    // while the "f" of "def" is the sixth byte and ends it. With a limit of 0 empty lines still
    // pass, but the first byte of text does not.
    const HeldCase cases[] = {
        {"ExactlyTheLimit", "abc\r\nde", 5, false, false, Expect({"abc", "de"})},
        {"OneByteOver", "abc\r\ndef", 5, true, true, Expect({"abc", "de"})},
        {"NoLineEndAtAll", std::string(100, 'x'), 10, true, true, Expect({"xxxxxxxxxx"})},
        {"LineEndsAreNotHeld", "ab\r\n\r\n\n\ncd", 4, false, false, Expect({"ab", "", "", "", "cd"})},
        {"AfterCtrlZNothingCounts", "ab\x1a" + std::string(100, 'x'), 2, false, true, Expect({"ab"})},
        {"AfterLine20NothingCounts", TwentyFiveLines(), HeldBytes(twenty), false, true, twenty},
        {"ZeroLimitEmptyLines", "\r\n\n", 0, false, false, Expect({})},
        {"ZeroLimitAnyByte", "\r\nx", 0, true, true, Expect({})},
    };
    for (const HeldCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{3}, c.bytes.size() + 1}) {
            ScheduleLineReader reader(c.limit);
            for (std::size_t at = 0; at < c.bytes.size() && !reader.Done(); at += chunk) {
                reader.Feed(std::string_view(c.bytes).substr(at, chunk));
            }
            EXPECT_EQ(reader.TooLong(), c.tooLong) << "chunk size " << chunk;
            EXPECT_EQ(reader.Done(), c.done) << "chunk size " << chunk;
            EXPECT_EQ(LinesText(reader.Lines()), LinesText(c.lines)) << "chunk size " << chunk;
            // Measuring alone finds the same sizes and the same end, and keeps nothing.
            ScheduleLineReader measure(c.limit, ScheduleLineReader::Keep::SizesOnly);
            for (std::size_t at = 0; at < c.bytes.size() && !measure.Done(); at += chunk) {
                measure.Feed(std::string_view(c.bytes).substr(at, chunk));
            }
            EXPECT_EQ(measure.TooLong(), c.tooLong) << "chunk size " << chunk;
            EXPECT_EQ(measure.Done(), c.done) << "chunk size " << chunk;
            for (std::size_t i = 0; i < c.lines.size(); ++i) {
                EXPECT_EQ(measure.Sizes()[i], c.lines[i].size()) << "line " << i + 1 << ", chunk size " << chunk;
                EXPECT_EQ(reader.Sizes()[i], c.lines[i].size()) << "line " << i + 1 << ", chunk size " << chunk;
            }
            EXPECT_EQ(LinesText(measure.Lines()), "all empty");
        }
    }
}

// The 64 MB default: a file without any line end stops there instead of growing one line.
TEST(ScheduleLineReader, TheDefaultLimitStopsALineWithoutEnd) {
    ScheduleLineReader reader;
    const std::string piece(1 << 20, 'n');
    std::size_t fed = 0;
    // The second condition ends the loop even if the reader never reports that it is done.
    while (!reader.Done() && fed < 2 * kMaxHeldBytes) {
        reader.Feed(piece);
        fed += piece.size();
    }
    EXPECT_TRUE(reader.TooLong());
    EXPECT_EQ(reader.Lines()[0].size(), kMaxHeldBytes);
    // The limit is a whole number of pieces. Filling it exactly does not end the reading; the
    // first byte of the next piece does, so one piece more than the limit has been fed.
    EXPECT_EQ(fed, kMaxHeldBytes + piece.size());
}

}  // namespace
}  // namespace core
