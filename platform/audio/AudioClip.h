#pragma once
// A sound asset: a WAV or OGG (Vorbis) file under assets/resources/, loaded by resource path
// ("Sounds/Click" finds Sounds/Click.wav or .ogg) once the audio module is installed. The
// file's bytes are kept and its length read from its header; a file that cannot be decoded
// logs one error naming it and makes a clip that plays nothing.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace Platform {

class AudioClip : public Object {
public:
    AudioClip() = default;

    // Reads `file`; never throws for bad contents (see above).
    static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file);
    // From bytes in memory; `origin` names them in messages.
    static std::shared_ptr<AudioClip> FromBytes(std::vector<std::uint8_t> bytes, const std::string& origin);

    bool IsValid() const { return valid_; }
    // Seconds; 0 for a clip that plays nothing.
    double Length() const { return length_; }
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    const std::string& Origin() const { return origin_; }
    const std::string& Format() const { return format_; }  // "wav", "ogg" or empty
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    void Inspect();

    std::vector<std::uint8_t> bytes_;
    std::string origin_;
    std::string format_;
    double length_ = 0.0;
    int channels_ = 0;
    int frequency_ = 0;
    bool valid_ = false;
};

}  // namespace Platform
