// The program: everything it sets up and runs is in Program, which the whole-game tests
// share.
#include "app/Program.h"

int main(int argc, char** argv) { return Quellbrook::App::RunProgram(argc, argv); }
