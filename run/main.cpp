/*
 * Passes the arguments to tvkmain, whose result becomes the exit status.
 */
#include "run/tvka.h"

int main(int argc, char** argv) { return tvka::tvkmain(argc, argv, true); }
