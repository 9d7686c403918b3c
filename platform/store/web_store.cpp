/*
 * Keeps progress in the browser's local storage as text, with a tag in front that tells integers
 * ("i:") from strings ("s:"). Setters tag the value and pass it to Write, which puts it in
 * unsaved_ and then tries to store everything waiting there. Getters go through Read, which looks
 * in unsaved_ before asking the browser, and then check the tag. Keys and values are escaped only
 * at the browser calls, so unsaved_ holds them plain.
 */
#include "platform/store/web_store.h"

#include <charconv>
#include <cstdlib>
#include <utility>

#include "platform/core/log.h"

extern "C" {
// Read releases the result with free, so it has to be malloc memory; null means there is no such
// key.
char* puz_store_get(const char* key);
// Nonzero means the value was stored; on zero Write keeps it in unsaved_.
int puz_store_set(const char* key, const char* value);
}

namespace engine {
namespace {
// Local storage holds text: a key or value goes there as valid UTF-8 without zero bytes. Bytes of
// well-formed UTF-8 stay as they are (the stored text stays readable); '%', zero and any other
// byte become "%XX".
std::size_t Utf8Length(const std::string& s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return 1;
    // C0, C1 and F5 to FF can't start a valid sequence and give 0, as does a stray continuation
    // byte.
    std::size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((b(i + k) & 0xC0) != 0x80) return 0;
    // No overlong forms, no surrogates, nothing past U+10FFFF.
    if (c == 0xE0 && b(i + 1) < 0xA0) return 0;
    if (c == 0xED && b(i + 1) > 0x9F) return 0;
    if (c == 0xF0 && b(i + 1) < 0x90) return 0;
    if (c == 0xF4 && b(i + 1) > 0x8F) return 0;
    return n;
}

std::string Escape(const std::string& s) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const std::size_t n = Utf8Length(s, i);
        // '%' is escaped too, so that Unescape can't mistake it for an escape: "%41" is stored as
        // "%2541" and comes back as "%41", not "A".
        if (n == 0 || c == '%' || c == 0) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
            ++i;
            continue;
        }
        out.append(s, i, n);
        i += n;
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Unescape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        int hi = -1, lo = -1;
        // A '%' without two upper-case hex digits after it is copied as it stands.
        if (s[i] == '%' && i + 2 < s.size() && (hi = HexDigit(s[i + 1])) >= 0 && (lo = HexDigit(s[i + 2])) >= 0) {
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
            continue;
        }
        out += s[i];
    }
    return out;
}
}  // namespace

WebStore::WebStore(std::string prefix) : prefix_(std::move(prefix)) {}

bool WebStore::Read(const std::string& key, std::string& out) const {
    // A refused value is newer than what the browser holds, so it has to win.
    if (auto it = unsaved_.find(key); it != unsaved_.end()) {
        out = it->second;
        return true;
    }
    char* value = puz_store_get(Escape(prefix_ + key).c_str());
    if (!value) return false;
    out = Unescape(value);
    std::free(value);
    return true;
}

void WebStore::Write(const std::string& key, const std::string& stored) {
    // Every value the browser refused before goes again with this one, so progress comes back as
    // soon as there is room.
    unsaved_[key] = stored;
    std::string refused;
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        if (puz_store_set(Escape(prefix_ + it->first).c_str(), Escape(it->second).c_str())) {
            it = unsaved_.erase(it);
        } else {
            // Names this call's key if it was refused, otherwise the first refused one met.
            if (refused.empty() || it->first == key) refused = it->first;
            ++it;
        }
    }
    // Only the first refusal is logged and handed to TakeSaveFailure; later ones still stay in
    // unsaved_.
    if (refused.empty() || reported_) return;
    reported_ = true;
    const std::string line = "the browser refused to keep the progress (local storage is full or switched off): cannot save '" +
                             prefix_ + refused + "'";
    Log::Error(line + "; it is kept for this page and saved with the next write that has room");
    failure_ = SaveFailure{line, "the browser's storage is full or switched off"};
}

std::optional<Store::SaveFailure> WebStore::TakeSaveFailure() { return std::exchange(failure_, std::nullopt); }

int WebStore::GetInt(const std::string& key, int defaultValue) const {
    std::string s;
    if (!Read(key, s) || s.rfind("i:", 0) != 0) return defaultValue;
    int v = 0;
    auto [end, ec] = std::from_chars(s.data() + 2, s.data() + s.size(), v);
    // The whole rest must be a number that fits an int: "i:12x" and "i:2147483648" both give the
    // default.
    return ec == std::errc() && end == s.data() + s.size() ? v : defaultValue;
}

void WebStore::SetInt(const std::string& key, int value) { Write(key, "i:" + std::to_string(value)); }

std::string WebStore::GetString(const std::string& key, const std::string& defaultValue) const {
    std::string s;
    if (!Read(key, s) || s.rfind("s:", 0) != 0) return defaultValue;
    return s.substr(2);
}

void WebStore::SetString(const std::string& key, const std::string& value) { Write(key, "s:" + value); }

bool WebStore::HasKey(const std::string& key) const {
    std::string s;
    return Read(key, s);
}

}  // namespace engine
