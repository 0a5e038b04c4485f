/*
 * Defines the one ProjectState that every project command reads and writes.
 */
#include "projects/project_state.h"

ProjectState Projects;
