// The modeller, the suite's main program: see RunModeller for its options.
#include "dialogs/modelling/modeller_start.h"

int main(int argc, char** argv) { return navo::RunModeller(argc, argv); }
