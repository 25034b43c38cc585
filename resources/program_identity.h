// The game's names as the device layer writes them: its data folder, its
// private folders, its help, its window and its environment settings. The
// game's main hands it in first; the tests and tools that start the game or
// read its folders hand in the same one.
#pragma once
#include "platform/identity.h"

const ProgramIdentity& GameIdentity();
