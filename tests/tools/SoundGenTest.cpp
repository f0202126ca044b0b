// The committed sounds are exactly what the generator writes, and they keep their promises:
// effects between 0.05 and 1.5 s, music loops of 8 to 12 s that join without a click, every
// sound its own, all under 3 MB.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "tools/soundgen/SoundSynth.h"

using Quellbrook::Tools::SoundFile;

namespace {

// A file that cannot be opened reads as an empty vector, so a missing sound shows up as a failed
// comparison, not as an exception.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::filesystem::path kSounds = std::filesystem::path(QUELLBROOK_ASSETS_DIR) / "resources" / "Sounds";

}  // namespace

// Generates the set in memory and compares it with the folder both ways: a sound without its file
// fails the byte comparison, and a file without its sound makes the .wav count too high.
TEST(SoundGen, TheCommittedFilesAreTheGeneratorsOutputByteForByte) {
    const auto sounds = Quellbrook::Tools::SynthesiseAll();
    ASSERT_EQ(sounds.size(), 43u);
    std::set<std::string> names;
    std::uintmax_t total = 0;
    for (const SoundFile& s : sounds) {
        SCOPED_TRACE(s.name);
        names.insert(s.name);
        const auto committed = ReadFile(kSounds / (s.name + ".wav"));
        EXPECT_TRUE(committed == Quellbrook::Tools::WavBytes(s)) << "regenerate with quellbrook_soundgen assets/resources/Sounds";
        total += committed.size();
    }
    EXPECT_EQ(names.size(), sounds.size()) << "every sound has its own file";
    EXPECT_LT(total, 3u * 1024 * 1024);
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(kSounds)) files += e.path().extension() == ".wav";
    EXPECT_EQ(files, sounds.size()) << "no stray sound files";
}

TEST(SoundGen, LengthsLoopJoinsAndDistinctSounds) {
    const auto sounds = Quellbrook::Tools::SynthesiseAll();
    int loops = 0;
    std::set<std::vector<std::int16_t>> distinct;
    for (const SoundFile& s : sounds) {
        SCOPED_TRACE(s.name);
        // With one channel, samples over rate is the length. The shortest effect asks for 0.05 s
        // at 22050 Hz, or 1102.5 samples; the track rounds this up to 1103, just above the lower
        // bound.
        const double seconds = static_cast<double>(s.samples.size()) / s.sampleRate;
        if (s.loop) {
            ++loops;
            EXPECT_GE(seconds, 8.0);
            EXPECT_LE(seconds, 12.0);
            // The end meets the start: both sit at silence, so the join makes no click.
            EXPECT_LE(std::abs(s.samples.front() - s.samples.back()), 64);
            EXPECT_LE(std::abs(s.samples[1] - s.samples.back()), 256);
        } else {
            EXPECT_GE(seconds, 0.05 - 1e-9);
            EXPECT_LE(seconds, 1.5 + 1e-9);
        }
        int peak = 0;
        for (std::int16_t v : s.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        // Render scales effects to 0.8 and music to 0.7 of full scale, at most about 26,200 and
        // 22,900, so both bounds hold with room to spare.
        EXPECT_GT(peak, 8000) << "audible";
        EXPECT_LT(peak, 32767) << "not clipped";
        distinct.insert(s.samples);
    }
    EXPECT_EQ(loops, 5);
    EXPECT_EQ(distinct.size(), sounds.size());
}

TEST(SoundGen, WritesEveryFileIntoAFolder) {
    // The process id keeps simultaneous runs out of each other's folder; clearing it first removes
    // what an aborted run with the same id left.
    const auto folder = std::filesystem::temp_directory_path() / ("qb-soundgen-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    EXPECT_EQ(Quellbrook::Tools::WriteAll(folder), 43);
    EXPECT_TRUE(ReadFile(folder / "PullPin.wav") == ReadFile(kSounds / "PullPin.wav"));
    std::filesystem::remove_all(folder);
}
