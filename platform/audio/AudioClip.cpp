/*
 * Turns a sound file's bytes into a clip by reading headers only: the leading tags choose WAV or
 * OGG, and no samples are decoded. Both factories end up in Inspect, which reports a problem as an
 * invalid clip of length 0 and one log line, not an exception. The multi-byte readers are
 * little-endian and do not check bounds, so their callers must.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

namespace Platform {

namespace {

// Each byte is widened before the shift; otherwise it would promote to signed int, and shifting by
// 24 could reach the sign bit.
std::uint32_t U32(const std::vector<std::uint8_t>& b, size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint64_t U64(const std::vector<std::uint8_t>& b, size_t at) {
    return static_cast<std::uint64_t>(U32(b, at)) | (static_cast<std::uint64_t>(U32(b, at + 4)) << 32);
}
bool Tag(const std::vector<std::uint8_t>& b, size_t at, const char* tag) {
    return at + 4 <= b.size() && std::memcmp(b.data() + at, tag, 4) == 0;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes;
    // A file that cannot be opened leaves the bytes empty, which Inspect reports like any other
    // bad content.
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    auto clip = FromBytes(std::move(bytes), file.string());
    // Replaces the name FromBytes took from the full path: Sounds/Click.wav becomes "Click". The
    // origin keeps the path for messages.
    clip->SetName(file.stem().string());
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::vector<std::uint8_t> bytes, const std::string& origin) {
    auto clip = std::make_shared<AudioClip>();
    clip->bytes_ = std::move(bytes);
    clip->origin_ = origin;
    clip->SetName(origin);
    clip->Inspect();
    return clip;
}

void AudioClip::Inspect() {
    const auto& b = bytes_;
    std::string why;
    if (Tag(b, 0, "RIFF") && Tag(b, 8, "WAVE")) {
        format_ = "wav";
        std::uint32_t byteRate = 0;
        std::uint64_t dataSize = 0;
        bool haveFormat = false, haveData = false;
        // Chunks start after the 12 bytes of "RIFF", file size and "WAVE".
        size_t at = 12;
        while (at + 8 <= b.size()) {
            std::uint32_t size = U32(b, at + 4);
            if (Tag(b, at, "fmt ") && size >= 16 && at + 8 + 16 <= b.size()) {
                channels_ = U16(b, at + 10);
                frequency_ = static_cast<int>(U32(b, at + 12));
                byteRate = U32(b, at + 16);
                haveFormat = true;
            } else if (Tag(b, at, "data")) {
                // A truncated file plays what it holds.
                dataSize = std::min<std::uint64_t>(size, b.size() - (at + 8));
                haveData = true;
                break;
            }
            // Steps over the 8-byte chunk header, the body and the pad byte that follows an
            // odd-sized body: a size of 5 moves on by 14.
            at += 8 + static_cast<size_t>(size) + (size & 1u);
        }
        // Length is data bytes over bytes per second, so 88200 bytes at a rate of 44100 last 2
        // seconds.
        if (!haveFormat || !haveData) why = "a WAV file without its format or data part";
        else if (byteRate == 0 || channels_ <= 0 || frequency_ <= 0) why = "a WAV file with an empty format";
        else length_ = static_cast<double>(dataSize) / byteRate;
    } else if (Tag(b, 0, "OggS")) {
        format_ = "ogg";
        // The first page carries the Vorbis identification header; the last page's granule
        // position is the stream's length in samples.
        if (b.size() < 28) {
            why = "an OGG file cut short";
        } else {
            // Byte 26 counts the entries of the segment table that follows the 27-byte page
            // header; with one entry the first packet starts at 28.
            size_t segments = b[26];
            size_t packet = 27 + segments;
            if (packet + 16 > b.size() || b[packet] != 1 || std::memcmp(b.data() + packet + 1, "vorbis", 6) != 0) {
                why = "an OGG file that holds no Vorbis sound";
            } else {
                channels_ = b[packet + 11];
                frequency_ = static_cast<int>(U32(b, packet + 12));
                std::uint64_t granule = 0;
                // Searches backwards from the last place a whole page header fits. The index is
                // unsigned, so zero is tested before the decrement, which would otherwise wrap
                // round.
                for (size_t at = b.size() >= 27 ? b.size() - 27 : 0;; --at) {
                    if (Tag(b, at, "OggS") && at + 14 <= b.size()) {
                        granule = U64(b, at + 6);
                        break;
                    }
                    if (at == 0) break;
                }
                if (channels_ <= 0 || frequency_ <= 0) why = "an OGG file with an empty Vorbis header";
                else if (granule == ~std::uint64_t{0}) why = "an OGG file without an end";
                else length_ = static_cast<double>(granule) / frequency_;
            }
        }
    } else {
        why = b.empty() ? "an empty or unreadable file" : "neither a WAV nor an OGG file";
    }
    // Channels, frequency and format may keep values read before a failure, so only valid_ tells
    // whether the clip is usable.
    valid_ = why.empty();
    if (!valid_) {
        length_ = 0.0;
        Log::Error("Sound " + origin_ + " cannot be decoded (" + why + "); it plays nothing");
    }
}

}  // namespace Platform
