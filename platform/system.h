// Time, chance, sound, processes and string routines.
#pragma once
#include "platform/wintypes.h"

void Sleep(DWORD milliseconds);  // the headless backend advances its clock instead
DWORD GetTickCount();
DWORD Random();  // a fresh 32-bit seed

// Plays a wave file asynchronously, cutting off the sound that still plays.
// A bare name or "\Windows\<name>" is a file of the data folder;
// "Critical.wav" is the system's own sound. A missing or bad file plays the
// default sound, or with SND_NODEFAULT nothing. TRUE when a sound started; a
// null name stops the sound.
BOOL sndPlaySoundW(LPCWSTR name, UINT flags);
// With SND_RESOURCE, plays the module's resource of type "WAVE" of that name
// (a missing or bad one plays nothing); otherwise as sndPlaySoundW.
BOOL PlaySoundW(LPCWSTR name, HMODULE module, DWORD flags);

// Starts the help viewer without waiting for it: the application
// "peghelp.exe" with the command line "file:<page>.htm", where <page> is a
// plain file name of the help folder, opens that page in the user's browser.
// Anything else starts nothing and gives FALSE. The structures are not used.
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
