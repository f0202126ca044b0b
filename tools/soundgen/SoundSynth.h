#pragma once
// The game's sounds, synthesised: every effect and music loop is a fixed recipe of tones and
// filtered noise, computed in double precision with our own sine and random source so that
// every machine writes the same bytes. `quellbrook_soundgen <folder>` writes them as 16-bit
// mono WAV files; the committed files under assets/resources/Sounds/ are its output.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Quellbrook::Tools {

struct SoundFile {
    std::string name;  // the file's stem, e.g. "ClickButton"
    int sampleRate = 22050;
    bool loop = false;  // a music loop: its end joins its start
    std::vector<std::int16_t> samples;
};

// Every sound of the game, in the sound table's order.
std::vector<SoundFile> SynthesiseAll();
// The WAV bytes of a sound.
std::vector<std::uint8_t> WavBytes(const SoundFile& sound);
// Writes every sound as <folder>/<name>.wav; returns the number of files written.
int WriteAll(const std::filesystem::path& folder);

}  // namespace Quellbrook::Tools
