// Inside the layer only: running one deep call on a stack that is given back.
#pragma once

// Runs work(context) on a thread of its own, on a stack mapped for the call
// and unmapped after it, and waits for it. A thread's stack keeps every page
// it has touched as long as the thread lives, so a deep call made once on
// the main thread (FreeType's auto-hinter on the first glyphs of a face,
// about 56 kB) would cost that memory until the program ends. When no
// thread can be started the call is made directly.
void RunOnSpareStack(void (*work)(void*), void* context);
