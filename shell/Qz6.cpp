/*
 * Defines the one global ShellState object, named Shell.
 */
#include "shell/Qz6.h"

// Static storage duration: it lasts for the whole program run.
ShellState Shell;
