/*
 * Holds four text helpers to exact results: splitting text into lines, cutting and trimming
 * pieces, reading integers, and quoting text for messages. The larger tests walk a table, so a new
 * edge case is one more row. The line and number tables put each row through three methods, which
 * keeps those methods in agreement on the same input. No test leaves state behind for another.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/quoted_text.h"
#include "platform/text/text_lines.h"
#include "platform/text/text_number.h"
#include "platform/text/text_pieces.h"

namespace {
using engine::QuotedText;
using engine::TextLines;
using engine::TextNumber;
using engine::TextPieces;
using Pieces = std::vector<std::string_view>;
using namespace std::string_view_literals;

// Split gives one piece more than there are line feeds, so even empty text gives one empty piece.
// Count leaves out a last piece that is empty: "a\n" splits into two pieces but counts as one
// line, and "" counts as none.
TEST(TextLines, SplitCountAndLineAgree) {
    struct Case {
        std::string_view text;
        Pieces lines;
        int count;
    };
    // The sv suffix keeps the full length of a literal with a zero byte in it; made from a plain
    // pointer, the view would end at that byte.
    const Case cases[] = {
        {"", {""}, 0},
        {"a", {"a"}, 1},
        {"a\n", {"a", ""}, 1},
        {"\n", {"", ""}, 1},
        {"a\n\nb", {"a", "", "b"}, 3},
        {"a\r\nb\r\n", {"a", "b", ""}, 2},
        {"\r\n", {"", ""}, 1},
        {"a\r", {"a"}, 1},
        // A lone carriage return is no line end; only the one before a line feed goes.
        {"a\rb\n", {"a\rb", ""}, 1},
        {"a\r\r\n", {"a\r", ""}, 1},
        {"  \t\n", {"  \t", ""}, 1},
        {"a\0b\nc"sv, {"a\0b"sv, "c"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QuotedText::Of(c.text));
        EXPECT_EQ(TextLines::Split(c.text), c.lines);
        EXPECT_EQ(TextLines::Count(c.text), c.count);
        for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(TextLines::Line(c.text, static_cast<int>(i + 1)), c.lines[i]);
        EXPECT_EQ(TextLines::Line(c.text, static_cast<int>(c.lines.size() + 1)), std::nullopt);
        EXPECT_EQ(TextLines::Line(c.text, 0), std::nullopt);
        EXPECT_EQ(TextLines::Line(c.text, -1), std::nullopt);
    }
}

TEST(TextLines, OnlyALeadingByteOrderMarkGoes) {
    EXPECT_EQ(TextLines::WithoutByteOrderMark("\xEF\xBB\xBFwait 1"), "wait 1");
    EXPECT_EQ(TextLines::WithoutByteOrderMark("\xEF\xBB\xBF"), "");
    EXPECT_EQ(TextLines::WithoutByteOrderMark("\xEF\xBB"), "\xEF\xBB") << "half a mark is text";
    EXPECT_EQ(TextLines::WithoutByteOrderMark("a\xEF\xBB\xBF"), "a\xEF\xBB\xBF");
    EXPECT_EQ(TextLines::WithoutByteOrderMark("\xEF\xBB\xBF\xEF\xBB\xBF"), "\xEF\xBB\xBF") << "one mark, not every";
    EXPECT_EQ(TextLines::WithoutByteOrderMark(""), "");
}

TEST(TextPieces, TrimSplitWordsAndReplace) {
    EXPECT_EQ(TextPieces::Trim(""), "");
    EXPECT_EQ(TextPieces::Trim("   "), "");
    EXPECT_EQ(TextPieces::Trim(" \t\r\n\v\f"), "");
    EXPECT_EQ(TextPieces::Trim(" a b\r\n"), "a b");
    EXPECT_EQ(TextPieces::Trim("\x01 a"), "\x01 a") << "a control byte is not white space";

    EXPECT_EQ(TextPieces::Split("11,22,", ","), (Pieces{"11", "22", ""}));
    EXPECT_EQ(TextPieces::Split("", ","), (Pieces{""}));
    EXPECT_EQ(TextPieces::Split(",", ","), (Pieces{"", ""}));
    EXPECT_EQ(TextPieces::Split("a#::#b#::#", "#::#"), (Pieces{"a", "b", ""}));
    EXPECT_EQ(TextPieces::Split("aaa", "aa"), (Pieces{"", "a"})) << "no overlaps";
    // An empty separator matches nothing, so the text comes back whole; Replace treats an empty
    // search text the same way.
    EXPECT_EQ(TextPieces::Split("a,b", ""), (Pieces{"a,b"}));

    // Unlike Split, Words yields no empty pieces: a run of white space is one gap, and blank text
    // gives an empty list.
    EXPECT_EQ(TextPieces::Words(""), Pieces{});
    EXPECT_EQ(TextPieces::Words(" \t "), Pieces{});
    EXPECT_EQ(TextPieces::Words(" tap\t1  2\r"), (Pieces{"tap", "1", "2"}));

    EXPECT_EQ(TextPieces::Replace("a#:#b#:#", "#:#", "?"), "a?b?");
    EXPECT_EQ(TextPieces::Replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(TextPieces::Replace("abc", "", "x"), "abc");
    EXPECT_EQ(TextPieces::Replace("", "a", "b"), "");
    EXPECT_EQ(TextPieces::Replace("a", "a", ""), "");
}

TEST(TextNumber, TheThreeReadingsOfANumber) {
    const std::optional<int> no;
    struct Case {
        std::string_view text;
        // Integer takes a sign and white space around the number, Digits refuses the sign, and
        // OfName refuses white space and zero as well, though it takes leading zeros.
        std::optional<int> integer, digits, name;
    };
    // A number beyond int gives nullopt, not a clamped value. The byte order mark is a literal of
    // its own because a hex escape runs on through every hex digit: "\xBF7" would be one escape
    // too large for a char.
    const Case cases[] = {
        {"7", 7, 7, 7},
        {"007", 7, 7, 7},
        {"0", 0, 0, no},
        {" 7 ", 7, 7, no},
        {"\t7\r\n", 7, 7, no},
        {"+7", 7, no, no},
        {"-7", -7, no, no},
        {"-0", 0, no, no},
        {"", no, no, no},
        {"   ", no, no, no},
        {"+", no, no, no},
        {"-", no, no, no},
        {"+-7", no, no, no},
        {"- 7", no, no, no},
        {"2147483647", INT_MAX, INT_MAX, INT_MAX},
        {"2147483648", no, no, no},
        {"-2147483648", INT_MIN, no, no},
        {"-2147483649", no, no, no},
        {"99999999999999999999999999", no, no, no},
        {"7x", no, no, no},
        {"x7", no, no, no},
        {"7 7", no, no, no},
        {"0x10", no, no, no},
        {"1.5", no, no, no},
        {"1e3", no, no, no},
        {"\xEF\xBB\xBF" "7", no, no, no},
        {"\xd9\xa3", no, no, no},  // a digit of another script
        {"7\0"sv, no, no, no},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QuotedText::Of(c.text));
        EXPECT_EQ(TextNumber::Integer(c.text), c.integer);
        EXPECT_EQ(TextNumber::Digits(c.text), c.digits);
        EXPECT_EQ(TextNumber::OfName(c.text), c.name);
    }
}

TEST(QuotedText, EscapesWhatCouldGarbleALogAndCutsLongTexts) {
    struct Case {
        std::string_view text;
        // A limit on input bytes, not on output: a byte shown can take four characters, as \xff
        // does, besides the quotes and the dots.
        std::size_t maxShown;
        std::string quoted;
    };
    const Case cases[] = {
        {"", 24, R"("")"},
        {"level 3", 24, R"("level 3")"},
        {"a\"b\\c", 24, R"("a\"b\\c")"},
        {"a\nb\rc\td", 24, R"("a\nb\rc\td")"},
        {"\x01\x1f\x7f", 24, R"("\x01\x1f\x7f")"},
        {"a\0b"sv, 24, R"("a\x00b")"},
        {"\xc3\xa9", 24, R"("\xc3\xa9")"},
        {"\xEF\xBB\xBF" "x", 24, R"("\xef\xbb\xbfx")"},
        {"abcdef", 6, R"("abcdef")"},
        {"abcdefg", 6, R"("abcdef...")"},
        // The cut counts the text's bytes, so an escape is never cut in half.
        {"\x01\x01\x01", 2, R"("\x01\x01...")"},
    };
    for (const Case& c : cases) EXPECT_EQ(QuotedText::Of(c.text, c.maxShown), c.quoted);

    // Without a limit given, Of shows 24 bytes: 24 letters come back whole, and a 25th is replaced
    // by three dots.
    const std::string long24(24, 'x');
    EXPECT_EQ(QuotedText::Of(long24), "\"" + long24 + "\"");
    EXPECT_EQ(QuotedText::Of(long24 + "y"), "\"" + long24 + "...\"");
    const std::string path(100, 'p');
    EXPECT_EQ(QuotedText::Name(path), "\"" + path.substr(0, 80) + "...\"");
    // However broken the bytes, a message stays short.
    EXPECT_EQ(QuotedText::Of(std::string(100000, '\xff')).size(), 2 + 4 * QuotedText::kShown + 3);
}

}  // namespace
