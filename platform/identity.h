// The program's own names, which the layer writes wherever the desktop
// wants one: its data folder, its private folders and messages, its help,
// its window and its environment settings. The layer knows no program of
// its own: each program hands in its record first thing in main, before
// anything else of the layer runs (UseIdentity). One that never does runs
// as the neutral "program" (data in ~/.local/share/program, settings
// PROGRAM_<SETTING>), so that the layer's own tests and tools need none.
#pragma once
#include <string_view>

struct ProgramIdentity {
  // Lower case, e.g. "example": the word before a message on stderr
  // ("example: ..."), the private folders <name>-<uid> and their sockets.
  const char* name;
  // The data folder under $XDG_DATA_HOME (~/.local/share), e.g. "example".
  const char* dataFolder;
  // The installed help pages, from the executable's folder, e.g. "../share/example".
  const char* helpFolder;
  // The help pages of the source tree the program was built from, for a
  // program run from its build folder; null when there are none.
  const char* sourceHelpFolder;
  // The desktop window's title until the program sets one, e.g. "Example".
  const char* title;
  // The desktop entry's name, by which the dock finds the program's icon
  // (the Wayland app_id), e.g. "org.example.Example".
  const char* appId;
  // Environment settings are <prefix>_<SETTING>, e.g. "EXAMPLE" for EXAMPLE_SCALE.
  const char* settingPrefix;
};

// The record stays the caller's and must outlive every use of the layer;
// null gives the neutral one back.
void UseIdentity(const ProgramIdentity* identity);
const ProgramIdentity& CurrentIdentity();

// The value of the environment setting <prefix>_<setting>, e.g. "SCALE";
// null when it is unset or its name is too long. Touches no heap.
const char* SettingValue(std::string_view setting);
