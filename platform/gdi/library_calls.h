// Inside the GDI area: the calls of a library loaded with dlopen, each kept
// with the type of its declaration in the library's header.
#pragma once
#include <dlfcn.h>

// Looks the call up; false when the library lacks it.
template <typename F>
bool FindCall(void* library, F& call, const char* name) {
  call = reinterpret_cast<F>(dlsym(library, name));
  return call != nullptr;
}
