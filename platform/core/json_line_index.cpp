/*
 * Walks a JSON text once and notes the line on which each value starts, keyed by its pointer. The
 * constructor does the whole walk through Value, which calls itself for members and elements while
 * at_ and line_ move forward together. Afterwards LineOf answers from the map alone. The static
 * helpers work on raw text and need no index; CheckLimits is meant to run before parsing, so that
 * nesting stays within what Value will follow.
 */
#include "platform/core/json_line_index.h"

namespace engine {

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}

JsonLineIndex::JsonLineIndex(std::string_view text) : text_(text) {
    // The parser skips a byte-order mark; so does the index, or nothing after it would be found.
    if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) at_ = kByteOrderMark.size();
    Value("", 0);
    // Lookups need only the map, so the view is dropped and the caller's text may go away.
    text_ = {};
}

std::string JsonLineIndex::CheckLimits(std::string_view text, const std::string& fileName) {
    if (text.size() > kMaxBytes)
        return fileName + ":1: is " + std::to_string(text.size()) + " bytes long; a JSON text here may have at most " +
               std::to_string(kMaxBytes);
    // Nesting counted outside strings: the parser and the index both go one level down per bracket.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character, so \" does not end the string and brackets after
            // it are not counted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // The 64th open bracket passes and the 65th is refused, with the line it stands on.
            if (++depth > kMaxDepth)
                return fileName + ":" + std::to_string(LineAtOffset(text, i)) + ": nested more than " +
                       std::to_string(kMaxDepth) + " levels deep";
        } else if (c == '}' || c == ']') {
            // Surplus closing brackets must not go below zero, or they would hide later nesting.
            if (depth > 0) --depth;
        }
    }
    return {};
}

int JsonLineIndex::LineOf(const std::string& pointer) const {
    std::string p = pointer;
    while (true) {
        if (auto it = lines_.find(p); it != lines_.end()) return it->second;
        if (p.empty()) return 1;
        // Cuts the last step: "/maps/0/name", then "/maps/0", "/maps" and the root "". A non-empty
        // pointer must therefore start with '/'.
        p.erase(p.rfind('/'));
    }
}

// Escaping keeps a slash in a name apart from a step: "a/b" under "/maps" becomes "/maps/a~1b".
// Lookups must build pointers the same way to match.
std::string JsonLineIndex::Child(const std::string& pointer, std::string_view key) {
    std::string out = pointer + "/";
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string JsonLineIndex::Child(const std::string& pointer, std::size_t index) {
    return pointer + "/" + std::to_string(index);
}

int JsonLineIndex::LineOfOverflow(std::string_view text, std::string_view parserMessage) {
    const auto open = parserMessage.find("parsing '");
    if (open == std::string_view::npos) return 1;
    // 9 is the length of "parsing '", so rest starts at the number itself, which runs up to the
    // next quote.
    const std::string_view rest = parserMessage.substr(open + 9);
    const std::string_view number = rest.substr(0, rest.find('\''));
    const auto at = number.empty() ? std::string_view::npos : text.find(number);
    return at == std::string_view::npos ? 1 : LineAtOffset(text, at);
}

// Counts line breaks before the offset, so a line break belongs to the line it ends. An offset
// past the end gives the last line.
int JsonLineIndex::LineAtOffset(std::string_view text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

void JsonLineIndex::SkipSpace() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r' || text_[at_] == '\n')) {
        // The one place where line_ grows, so white space between values has to be skipped through
        // here.
        if (text_[at_] == '\n') ++line_;
        ++at_;
    }
}

std::string JsonLineIndex::Key() {
    // Member names are kept as written; the escapes a name could need are not worth decoding here.
    std::string key;
    ++at_;  // opening quote
    while (at_ < text_.size() && text_[at_] != '"') {
        // Drops the backslash and takes the next character as it is, so an escaped quote does not
        // end the name.
        if (text_[at_] == '\\' && at_ + 1 < text_.size()) ++at_;
        key += text_[at_++];
    }
    ++at_;  // closing quote
    return key;
}

void JsonLineIndex::Value(const std::string& pointer, int depth) {
    SkipSpace();
    if (at_ >= text_.size()) return;
    // The root has depth 0. With 64 brackets open, the innermost value has depth 64 and is still
    // recorded.
    if (depth > kMaxDepth) {
        // Deeper than any text that passed CheckLimits: stop here rather than recurse without bound.
        at_ = text_.size();
        return;
    }
    // Spaces are already skipped, so this is the line of the value, not of its key. For a repeated
    // key the first line is kept, as emplace does not overwrite.
    lines_.emplace(pointer, line_);
    const char c = text_[at_];
    if (c == '{') {
        ++at_;
        while (true) {
            SkipSpace();
            if (at_ >= text_.size() || text_[at_] == '}') break;
            if (text_[at_] == ',') {
                ++at_;
                continue;
            }
            std::string key = Key();
            SkipSpace();
            if (at_ < text_.size() && text_[at_] == ':') ++at_;
            // Leaves at_ just past the member's value, where the loop looks for a comma or the
            // closing brace.
            Value(Child(pointer, key), depth + 1);
        }
        ++at_;
    } else if (c == '[') {
        ++at_;
        std::size_t index = 0;
        while (true) {
            SkipSpace();
            if (at_ >= text_.size() || text_[at_] == ']') break;
            if (text_[at_] == ',') {
                ++at_;
                continue;
            }
            Value(Child(pointer, index++), depth + 1);
        }
        ++at_;
    } else if (c == '"') {
        // Called only to move past the string; the text it returns is not needed.
        Key();
    } else {
        // A stray closing bracket (in a text that did not parse) still moves the reading on.
        const std::size_t begin = at_;
        while (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '}' && text_[at_] != ']' && text_[at_] != ' ' &&
               text_[at_] != '\t' && text_[at_] != '\r' && text_[at_] != '\n')
            ++at_;
        if (at_ == begin) ++at_;
    }
}

}  // namespace engine
