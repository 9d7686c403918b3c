#include "platform/automation/script.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/core/regular_file.h"
#include "platform/text/quoted_text.h"
#include "platform/text/text_lines.h"
#include "platform/text/text_pieces.h"

namespace engine {
namespace {

// Cuts a comment: '#' to the end of the line, unless escaped as "\#" (so an expected text can hold one).
std::string_view StripComment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            // Skips the escaped character, so two backslashes pair up and a hash after them still
            // starts a comment. The escapes stay in the line for Unescape.
            ++i;
        } else if (line[i] == '#') {
            return line.substr(0, i);
        }
    }
    return line;
}

// A plain decimal number, as from_chars reads one: an optional minus, digits with an optional point
// and exponent, nothing after it. No plus sign, no hex, no "inf" or "nan"; a value too large or too
// small for a double is out of range. strtod does the conversion (the web toolchain's library has
// no from_chars for double), so what it would accept beyond that is refused first.
enum class Number { Ok, Not, OutOfRange };
Number ParseNumber(std::string_view word, double& out) {
    if (word.empty() || word.size() > 64) return Number::Not;
    std::size_t i = word[0] == '-' ? 1 : 0;
    if (i >= word.size() || !(std::isdigit(static_cast<unsigned char>(word[i])) || word[i] == '.')) return Number::Not;
    for (char c : word)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return Number::Not;
    std::string text(word);
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return Number::Not;
    if (errno == ERANGE) return Number::OutOfRange;
    if (!std::isfinite(v)) return Number::Not;
    out = v;
    return Number::Ok;
}

// The next whitespace-separated word of `rest`, which is advanced past it.
std::string_view NextWord(std::string_view& rest) {
    while (!rest.empty() && TextPieces::IsSpace(rest.front())) rest.remove_prefix(1);
    std::size_t n = 0;
    while (n < rest.size() && !TextPieces::IsSpace(rest[n])) ++n;
    std::string_view word = rest.substr(0, n);
    rest.remove_prefix(n);
    return word;
}

// "\n" is a line break, "\#" a hash and "\\" a backslash; any other backslash stays as written.
std::string Unescape(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char n = s[i + 1];
            if (n == 'n') { out += '\n'; ++i; continue; }
            // Both characters are consumed, so two backslashes and an n give a backslash and the
            // letter n, not a line break.
            if (n == '#' || n == '\\') { out += n; ++i; continue; }
        }
        out += s[i];
    }
    return out;
}

// Accepts names joined by single slashes: "A/B" passes, while "/A", "A/" and "A//B" do not.
// Whether such an object exists is not checked here.
bool ValidPath(std::string_view p) {
    if (p.empty() || p.front() == '/' || p.back() == '/') return false;
    return p.find("//") == std::string_view::npos;
}

struct Signature {
    std::string_view name;
    Script::Kind kind;
    std::string_view usage;  // what the arguments are, for error messages
};

constexpr std::array kCommands = {
    Signature{"wait", Script::Kind::Wait, "SECONDS"},
    Signature{"touch-down", Script::Kind::TouchDown, "X Y"},
    Signature{"touch-move", Script::Kind::TouchMove, "X Y"},
    Signature{"touch-up", Script::Kind::TouchUp, "X Y"},
    Signature{"tap", Script::Kind::Tap, "X Y"},
    Signature{"swipe", Script::Kind::Swipe, "X1 Y1 X2 Y2 SECONDS"},
    Signature{"tap-object", Script::Kind::TapObject, "PATH"},
    Signature{"swipe-object", Script::Kind::SwipeObject, "PATH up|down|left|right"},
    Signature{"key", Script::Kind::Key, "NAME"},
    Signature{"key-down", Script::Kind::KeyDown, "NAME"},
    Signature{"key-up", Script::Kind::KeyUp, "NAME"},
    Signature{"screenshot", Script::Kind::Screenshot, "FILE"},
    Signature{"dump", Script::Kind::Dump, "FILE"},
    Signature{"expect-text", Script::Kind::ExpectText, "PATH TEXT"},
    Signature{"expect-shown", Script::Kind::ExpectShown, "PATH"},
    Signature{"expect-hidden", Script::Kind::ExpectHidden, "PATH"},
    Signature{"expect-focused", Script::Kind::ExpectFocused, "PATH"},
    Signature{"quit", Script::Kind::Quit, ""},
};

std::size_t CountWords(std::string_view usage) { return TextPieces::Words(usage).size(); }

// Parses one line's command; returns the problem, or empty when it is fine.
std::string ParseCommand(std::string_view body, Script::Command& cmd) {
    std::string_view rest = body;
    std::string_view word = NextWord(rest);
    const Signature* sig = nullptr;
    for (const auto& s : kCommands)
        if (s.name == word) sig = &s;
    if (!sig) return "unknown command " + QuotedText::Name(word);
    cmd.kind = sig->kind;

    std::string usage = std::string(sig->name) + (sig->usage.empty() ? "" : " " + std::string(sig->usage));
    auto wrongCount = [&](std::size_t found) {
        std::size_t want = CountWords(sig->usage);
        return std::string(sig->name) + " takes " + std::to_string(want) + " argument" + (want == 1 ? "" : "s") +
               " (" + usage + ") but has " + std::to_string(found);
    };

    if (cmd.kind == Script::Kind::ExpectText) {
        std::string_view path = NextWord(rest);
        // The text is the rest of the line after exactly one separating space.
        if (path.empty() || rest.empty() || !TextPieces::IsSpace(rest.front()) || rest.size() < 2)
            return "expect-text needs a path and a text (" + usage + ")";
        if (!ValidPath(path)) return "bad object path " + QuotedText::Name(path);
        cmd.path = std::string(path);
        cmd.argument = Unescape(rest.substr(1));
        return {};
    }

    std::vector<std::string_view> args = TextPieces::Words(rest);
    if (args.size() != CountWords(sig->usage)) return wrongCount(args.size());

    switch (cmd.kind) {
        case Script::Kind::Wait:
        case Script::Kind::TouchDown:
        case Script::Kind::TouchMove:
        case Script::Kind::TouchUp:
        case Script::Kind::Tap:
        case Script::Kind::Swipe:
            for (std::size_t i = 0; i < args.size(); ++i) {
                const std::string_view a = args[i];
                double v = 0;
                switch (ParseNumber(a, v)) {
                    case Number::Ok: break;
                    case Number::OutOfRange: return QuotedText::Name(a) + " is out of range";
                    case Number::Not: return QuotedText::Name(a) + " is not a number";
                }
                if (v < 0) return QuotedText::Name(a) + " must not be negative";
                // A wait or swipe is seconds (the last number of both); the rest are coordinates.
                const bool seconds = (cmd.kind == Script::Kind::Wait || cmd.kind == Script::Kind::Swipe) && i + 1 == args.size();
                if (seconds && v > Script::kMaxSeconds)
                    return QuotedText::Name(a) + " is out of range (at most " + std::to_string(static_cast<int>(Script::kMaxSeconds)) +
                           " seconds)";
                if (!seconds && v > Script::kMaxCoordinate)
                    return QuotedText::Name(a) + " is out of range (a coordinate is at most " +
                           std::to_string(static_cast<int>(Script::kMaxCoordinate)) + ")";
                cmd.numbers.push_back(v);
            }
            return {};
        case Script::Kind::TapObject:
        case Script::Kind::ExpectShown:
        case Script::Kind::ExpectHidden:
        case Script::Kind::ExpectFocused:
        case Script::Kind::SwipeObject:
            if (!ValidPath(args[0])) return "bad object path " + QuotedText::Name(args[0]);
            cmd.path = std::string(args[0]);
            if (cmd.kind == Script::Kind::SwipeObject) {
                std::string_view d = args[1];
                if (d == "up") cmd.direction = Script::Direction::Up;
                else if (d == "down") cmd.direction = Script::Direction::Down;
                else if (d == "left") cmd.direction = Script::Direction::Left;
                else if (d == "right") cmd.direction = Script::Direction::Right;
                else return "unknown direction " + QuotedText::Name(d) + " (up, down, left or right)";
            }
            return {};
        case Script::Kind::Key:
        case Script::Kind::KeyDown:
        case Script::Kind::KeyUp:
            if (!Script::IsKeyName(args[0])) return "unknown key " + QuotedText::Name(args[0]);
            cmd.argument = std::string(args[0]);
            return {};
        case Script::Kind::Screenshot:
        case Script::Kind::Dump:
            cmd.argument = std::string(args[0]);
            return {};
        case Script::Kind::ExpectText:
        case Script::Kind::Quit:
            return {};
    }
    return {};
}

}  // namespace

bool Script::IsKeyName(std::string_view name) {
    static constexpr std::array kNamed = {"Escape", "Back",  "LeftControl", "RightControl", "LeftShift", "RightShift",
                                          "Space",  "Return", "F11",        "Left",         "Right",     "Up", "Down",
                                          "Tab"};
    for (std::string_view k : kNamed)
        if (k == name) return true;
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return true;
    return name.size() == 6 && name.substr(0, 5) == "Digit" && name[5] >= '0' && name[5] <= '9';
}

std::optional<Script> Script::Parse(std::string_view text, const std::string& fileName, std::string& error) {
    Script script;
    script.fileName_ = fileName;
    // A byte-order mark (some editors write one) is not part of the first command.
    int lineNo = 0;
    for (std::string_view line : TextLines::Split(TextLines::WithoutByteOrderMark(text))) {
        ++lineNo;
        std::string_view body = TextPieces::Trim(StripComment(line));
        if (body.empty()) continue;
        Command cmd;
        cmd.line = lineNo;
        std::string problem = ParseCommand(body, cmd);
        if (!problem.empty()) {
            error = fileName + ":" + std::to_string(lineNo) + ": " + problem;
            return std::nullopt;
        }
        script.commands_.push_back(std::move(cmd));
    }
    return script;
}

std::optional<Script> Script::Load(const std::filesystem::path& file, std::string& error) {
    std::string reason;
    // Only a regular file: a pipe would keep the run waiting before its first frame.
    auto text = RegularFile::Read(file, kMaxBytes, reason);
    if (!text) {
        error = file.string() + ": cannot read the script: " + reason;
        return std::nullopt;
    }
    return Parse(*text, file.string(), error);
}

}  // namespace engine
