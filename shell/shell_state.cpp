/*
 * Holds the one program-wide ShellState object that the header declares extern.
 */
#include "shell/shell_state.h"

ShellState Shell;
