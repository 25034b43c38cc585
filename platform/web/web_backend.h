// Inside the web backend and the page's main: the backend of a program that
// runs in a browser tab, and the storage its files live in.
#pragma once
#include "platform/backend.h"

const Backend& WebBackend();

// Lays the files that the tab's storage keeps for the data folder into the
// file system, and from then on keeps every save of that folder in the
// storage as it is made. Called before anything reads a file.
void StartWebStorage();

// The program has ended (there is no process to end): the page says so and
// offers to play again.
void WebProgramEnded();
