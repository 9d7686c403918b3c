/*
 * Walks the JSON text in the constructor and records the line where each value starts, for LineOf
 * to look up later. Value calls itself for members and elements, and the scanning helpers advance
 * one shared cursor, at_ and line_. Only SkipSpace counts newlines, which is enough because valid
 * JSON has no raw newline inside a string.
 */
#include "platform/input/json_line_index.h"

namespace engine {

JsonLineIndex::JsonLineIndex(std::string_view text) : text_(text) {
    Value("");
    // Lookups need only lines_, so the caller's text need not outlive the index.
    text_ = {};
}

int JsonLineIndex::LineOf(const std::string& pointer) const {
    std::string p = pointer;
    // Drops the last step each round: with no entry for "/maps/0/name" it tries "/maps/0", then
    // "/maps", then the root. A non-empty pointer must start with '/', or erase throws
    // out_of_range.
    while (true) {
        if (auto it = lines_.find(p); it != lines_.end()) return it->second;
        if (p.empty()) return 1;
        p.erase(p.rfind('/'));
    }
}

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

int JsonLineIndex::LineAtOffset(std::string_view text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

void JsonLineIndex::SkipSpace() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r' || text_[at_] == '\n')) {
        if (text_[at_] == '\n') ++line_;
        ++at_;
    }
}

std::string JsonLineIndex::Key() {
    // Member names are kept as written; the escapes a name could need are not worth decoding here.
    std::string key;
    ++at_;  // opening quote
    while (at_ < text_.size() && text_[at_] != '"') {
        // Steps over the backslash so that an escaped quote does not end the string.
        if (text_[at_] == '\\' && at_ + 1 < text_.size()) ++at_;
        key += text_[at_++];
    }
    ++at_;  // closing quote
    return key;
}

void JsonLineIndex::Value(const std::string& pointer) {
    SkipSpace();
    if (at_ >= text_.size()) return;
    // Recorded after the space is skipped, so the line is the value's own; emplace keeps the first
    // line if a member name repeats.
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
            Value(Child(pointer, key));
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
            Value(Child(pointer, index++));
        }
        ++at_;
    } else if (c == '"') {
        Key();
    } else {
        // Stops at the delimiter without consuming it, so the enclosing object or array still sees
        // its comma or closing bracket.
        while (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '}' && text_[at_] != ']' && text_[at_] != ' ' &&
               text_[at_] != '\t' && text_[at_] != '\r' && text_[at_] != '\n')
            ++at_;
    }
}

}  // namespace engine
