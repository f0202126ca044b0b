// Writes the game's sounds: quellbrook_soundgen <folder> (normally assets/resources/Sounds).
#include <cstdio>
#include <exception>

#include "tools/soundgen/SoundSynth.h"

// Hands the folder to WriteAll and turns the outcome into an exit code: 0 on return, 1 on a
// standard exception, 2 on wrong usage.
int main(int argc, char** argv) {
    // argc counts the program name too, so one folder makes it 2.
    if (argc != 2) {
        std::fputs("usage: quellbrook_soundgen <output folder>\n", stderr);
        return 2;
    }
    try {
        int n = Quellbrook::Tools::WriteAll(argv[1]);
        std::printf("%d sounds written to %s\n", n, argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quellbrook_soundgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
