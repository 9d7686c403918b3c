#pragma once
// WAV files written by the tests: the header's fields as given (a test may make them wrong), a
// padded chunk of odd size between the format and the data, then the samples' bytes.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace testwav {

inline void Put(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i) & 0xff);
}

struct Fields {
    std::uint32_t tag = 1, channels = 2, rate = 22050, bits = 16;
    std::uint32_t frame = 4;       // bytes a frame
    std::uint32_t samples = 400;   // bytes of filler samples that follow, when no data is given
    std::uint32_t declared = 400;  // what the data chunk says it holds
    std::uint32_t subformat = 1;   // of an extensible header (tag 0xFFFE)
};

// A WAV of these fields holding `data` (or `samples` bytes of filler when it is empty).
inline std::string Wav(const Fields& f, const std::string& data = "") {
    std::string fmt;
    Put(fmt, f.tag, 2);
    Put(fmt, f.channels, 2);
    Put(fmt, f.rate, 4);
    Put(fmt, f.rate * f.frame, 4);
    Put(fmt, f.frame, 2);
    Put(fmt, f.bits, 2);
    if (f.tag == 0xFFFE) {
        Put(fmt, 22, 2);
        Put(fmt, f.bits, 2);
        Put(fmt, 3, 4);
        Put(fmt, f.subformat, 2);
        fmt += std::string(14, '\x10');
    }
    std::string body = "WAVEfmt ";
    Put(body, fmt.size(), 4);
    body += fmt + "LIST";
    Put(body, 3, 4);
    body += "abc";
    body += '\0';  // a chunk of odd size is padded
    body += "data";
    Put(body, f.declared, 4);
    body += data.empty() ? std::string(f.samples, '\x01') : data;
    std::string wav = "RIFF";
    Put(wav, body.size(), 4);
    return wav + body;
}

// A well-formed WAV of `channels` channels at `rate` whose samples are `bits` wide (`floating`
// for 32-bit floating point), holding `samples` (one number a sample, interleaved: integers as the
// file holds them, floats as their value).
inline std::string Wav(int channels, int rate, int bits, bool floating, const std::vector<double>& samples) {
    std::string data;
    for (double v : samples) {
        if (floating) {
            const float f = static_cast<float>(v);
            std::uint32_t raw;
            std::memcpy(&raw, &f, 4);
            Put(data, raw, 4);
        } else {
            Put(data, static_cast<std::uint64_t>(static_cast<std::int64_t>(v)), bits / 8);
        }
    }
    const auto size = static_cast<std::uint32_t>(data.size());
    return Wav({.tag = floating ? 3u : 1u,
                .channels = static_cast<std::uint32_t>(channels),
                .rate = static_cast<std::uint32_t>(rate),
                .bits = static_cast<std::uint32_t>(bits),
                .frame = static_cast<std::uint32_t>(channels * bits / 8),
                .samples = size,
                .declared = size},
               data);
}

}  // namespace testwav
