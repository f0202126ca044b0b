// ropemaker: lays the segments of the levels' ropes; see RopeMakerTool.h.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/ropemaker/RopeMakerTool.h"

// Returns 2 for a bad command line, 1 when a level failed or differs under --check, and 0
// otherwise. The report goes to stderr unless the run succeeded.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    RopeTool::Options options;
    std::string error;
    if (!RopeTool::ParseArguments(args, options, error)) {
        std::fprintf(stderr, "%s\nusage: ropemaker [--assets DIR] [--check] [--preview OUT.svg] LEVEL.json...\n", error.c_str());
        return 2;
    }
    std::string report;
    const int rc = RopeTool::Run(options, report);
    std::fputs(report.c_str(), rc == 0 ? stdout : stderr);
    return rc;
}
