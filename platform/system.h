// Time, chance, sound, processes and string routines.
#pragma once
#include "platform/wintypes.h"

void Sleep(DWORD milliseconds);  // the headless backend advances its clock instead
DWORD GetTickCount();
DWORD Random();  // a fresh 32-bit seed

BOOL sndPlaySoundW(LPCWSTR name, UINT flags);
BOOL PlaySoundW(LPCWSTR name, HMODULE module, DWORD flags);

struct STARTUPINFOW;
struct PROCESS_INFORMATION;
BOOL CreateProcessW(LPCWSTR application, LPWSTR commandLine, void* processAttributes,
                    void* threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                    void* environment, LPCWSTR currentDirectory, STARTUPINFOW* startup,
                    PROCESS_INFORMATION* process);

// Formats %d, %ld, %s (a WCHAR string) and %0.02lf into out; returns the length.
int wsprintfW(LPWSTR out, LPCWSTR format, ...);
size_t wcslen(LPCWSTR text);
LPWSTR wcscpy(LPWSTR dest, LPCWSTR source);
