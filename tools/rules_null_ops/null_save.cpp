/*
 * Gives the rules a save that leaves no file behind.
 */
#include "rules/operations.h"

void SaveState() {}
