// Inside the layer only: the records of the dialogs that are up, innermost
// last, and the pieces of the dialog machinery that message boxes and
// controls share.
#pragma once
#include "platform/ui/dialog_units.h"
#include "platform/wintypes.h"

constexpr int kMaxDialogItems = 32;
constexpr int kMaxDialogs = 6;  // nested: a dialog, its message box, ...

struct DialogRecord {
  bool inUse;
  HWND window;
  HWND owner;
  DLGPROC procedure;
  HINSTANCE instance;
  HFONT font;     // the dialog font, which sets the units
  bool ownsFont;  // made for this dialog from its template
  BaseUnits base;
  bool fullScreen;  // SHInitDialog sized it to the work area
  bool ended;
  INT_PTR result;
  LPARAM userData;              // the message box keeps its layout here
  HWND items[kMaxDialogItems];  // the controls in template order
  int itemCount;
};

DialogRecord* FindDialog(HWND window);
// The dialog font of a dialog, the platform's one for any other window.
HFONT DialogFontOf(HWND dialog);
// The first control of the dialog that can take the focus, or null.
HWND FirstFocusable(const DialogRecord& dialog);
// Moves the focus and repaints the controls that lose and gain it.
void FocusControl(HWND control);

// Where the template's area begins: under the title strip.
constexpr int kContentTop = 26;

// White ground, the title strip, and a frame round a dialog that is not
// full screen. The controls over the painted area are painted again after
// it, since they draw on the same surface.
void PaintDialogFrame(HDC dc, HWND dialog, const RECT& painted);

// The dialog machinery's default answer to a message its procedure left.
LRESULT DefaultDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Keys of a dialog that is up: focus moves, spinner steps, Escape.
// True when the key was used.
bool DialogKey(DialogRecord& dialog, UINT key);

// The nested loop of a modal dialog; returns when it has ended.
void RunModalLoop(DialogRecord& dialog);
