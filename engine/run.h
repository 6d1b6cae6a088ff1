// One run of the engine: the command line read, the word files loaded, the
// search made and its lines written.
#ifndef ENGINE_RUN_H
#define ENGINE_RUN_H

#include "wordfiles.h"

// Runs the engine on a command line, with the files at where; returns the
// exit status. What a run keeps stays until release_run.
int run_engine(int argc, char *argv[], const places *where);

// Gives back what a run kept, so that a process can run the engine again.
void release_run(void);

#endif
