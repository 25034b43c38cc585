// Inside the layer only: the controls of dialogs. Each control is a child
// window of its dialog with one record here, kept in a fixed table; the
// window text (GetWindowTextW) is the control's label.
#pragma once
#include <span>
#include <string_view>
#include "platform/wintypes.h"

enum class ControlKind { Static, Bitmap, CheckBox, PushButton, List, UpDown };

constexpr int kMaxListItems = 16;
constexpr int kMaxItemChars = 32;  // with the terminating zero

struct ListItems {
  WCHAR text[kMaxListItems][kMaxItemChars];
  int count;
  int selection;  // -1: none
};

struct ControlRecord {
  HWND window;  // null: the slot is free
  HWND dialog;
  int id;
  ControlKind kind;
  DWORD style;
  HBITMAP bitmap;  // SS_BITMAP, null when the resource did not load
  int checked;     // check box: BST_CHECKED or BST_UNCHECKED
  ListItems list;
  HWND buddy;  // up-down: the list it steps
};

constexpr int kMaxControls = 64;

ControlRecord* NewControl(HWND window, HWND dialog, int id, ControlKind kind, DWORD style);
ControlRecord* FindControl(HWND window);
ControlRecord* FindDialogItem(HWND dialog, int id);
void FreeControl(HWND window);

ControlKind KindOf(LPCWSTR className, DWORD style);
bool TakesFocus(ControlKind kind);

// The window procedures of the control classes.
LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT UpDownProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// What the keyboard does to a focused control; false when the key means
// nothing to it.
bool ControlKey(ControlRecord& control, UINT key);

// Up-down controls: attaching to the list before it, and one step.
void AttachUpDown(ControlRecord& upDown, HWND previous);
void StepSpinner(ControlRecord& upDown, int delta);
ControlRecord* UpDownOfList(HWND list);

// The drawing of each kind in its client rectangle.
void DrawStaticText(HDC dc, const RECT& box, std::u16string_view text, DWORD style, HFONT font);
void DrawCheckBox(HDC dc, const RECT& box, std::u16string_view text, bool checked, bool focused,
                  HFONT font);
void DrawPushButton(HDC dc, const RECT& box, std::u16string_view text, bool isDefault, bool focused,
                    HFONT font);
void DrawSpinnerList(HDC dc, const RECT& box, std::u16string_view text, bool focused, HFONT font);
void DrawUpDown(HDC dc, const RECT& box);
// The pixel size of a bitmap resource, read from its header; 0 x 0 when it
// is missing or damaged.
SIZE BitmapResourceSize(HINSTANCE instance, LPCWSTR name);

// Shared by the controls' procedures.
constexpr int kMaxLabelChars = 256;
int ControlText(HWND window, WCHAR (&text)[kMaxLabelChars]);  // length
void PaintControl(HWND window, void (*draw)(HWND, HDC, const RECT&));
void Notify(const ControlRecord& control, WORD code);  // WM_COMMAND to the dialog
