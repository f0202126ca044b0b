#pragma once
// The rope builder's authoring tool: loads level files headless, rebuilds the segments of
// every rope node that carries a RopeMaker and writes back what changed. Run as
//   ropemaker [--assets DIR] [--check] [--preview OUT.svg] LEVEL.json...
#include <filesystem>
#include <string>
#include <vector>

namespace RopeTool {

struct Options {
    std::filesystem::path assets;  // empty: the repository's assets/
    bool check = false;            // write nothing; fail naming each rope that differs from a fresh build
    std::string preview;           // an SVG of the builder's drawings over the colliders; empty: none
    std::vector<std::filesystem::path> levels;
};

// Parses the command line; false with `error` set on a bad one.
bool ParseArguments(const std::vector<std::string>& args, Options& out, std::string& error);

// 0 when every level was built (or, with check, matched); 1 otherwise. Messages, one a line,
// naming file and node, go to `report`. A level that fails is left exactly as it was.
int Run(const Options& options, std::string& report);

}  // namespace RopeTool
