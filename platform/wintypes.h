// The types, handles and constants of our small Windows CE layer. The names
// and numeric values are those the game relies on; everything here is
// written for this program from what each call must do.
#pragma once

#include <cstddef>
#include <cstdint>

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using LONG = int32_t;
using INT = int;
using SHORT = int16_t;
using BOOL = int32_t;
using WCHAR = char16_t;  // UTF-16 code unit, as on the device
using LPCWSTR = const WCHAR*;
using LPWSTR = WCHAR*;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using INT_PTR = intptr_t;
using COLORREF = DWORD;  // 0x00BBGGRR
using ATOM = WORD;
using HANDLE = void*;

constexpr BOOL TRUE = 1;
// BOOL is a 32-bit integer, so any non-zero value counts as true: test against FALSE or zero,
// since 2 == TRUE does not hold.
constexpr BOOL FALSE = 0;

// Handles are pointers to records that only the layer knows.
struct WindowObject;
struct DeviceContext;
// One record type serves the whole group, so HBITMAP, HBRUSH, HFONT and HPEN are the same C++ type
// and the compiler lets one be passed for another. HWND and HDC point to different types and
// cannot be mixed up that way.
struct GdiObject;  // bitmaps, brushes, fonts and pens
struct ModuleObject;
struct MenuObject;
struct ResourceEntry;
using HWND = WindowObject*;
using HDC = DeviceContext*;
using HGDIOBJ = GdiObject*;
using HBITMAP = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HFONT = HGDIOBJ;
using HPEN = HGDIOBJ;
using HICON = void*;
using HCURSOR = void*;
using HINSTANCE = ModuleObject*;
using HMODULE = HINSTANCE;
using HMENU = MenuObject*;
using HRSRC = const ResourceEntry*;
using HGLOBAL = const void*;

// This is not null, so a null check does not catch it. It is const rather than constexpr because
// reinterpret_cast is not allowed in a constant expression.
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(intptr_t{-1});

struct POINT {
  LONG x;
  LONG y;
};
struct SIZE {
  LONG cx;
  LONG cy;
};
// What GetObjectW tells of a bitmap.
struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  void* bmBits;
};
// Right and bottom are exclusive.
struct RECT {
  // With left 10 and right 14 the columns are 10 to 13 and the width is right - left = 4; equal
  // edges make an empty rectangle.
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT, DWORD);

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  // 32 bits wrap around after about 49.7 days, so compare two times by the sign of their
  // difference, not with a plain less-than.
  DWORD time;  // milliseconds on the layer's clock
  POINT pt;
};

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
};

struct WNDCLASSW {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
};

// Counted in UTF-16 units with the closing null, which leaves 31 for the name itself.
constexpr int LF_FACESIZE = 32;
struct LOGFONTW {
  LONG lfHeight;  // negative: character height in pixels
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  WCHAR lfFaceName[LF_FACESIZE];
};

// Integer resources and message parameters.
inline LPCWSTR MAKEINTRESOURCEW(uintptr_t id) { return reinterpret_cast<LPCWSTR>(id); }
// Ask this before reading p as text: an id is a small number in a pointer's place and must not be
// dereferenced. Null also passes, as id 0, and an id above 65535 would be taken for a string.
inline bool IS_INTRESOURCE(LPCWSTR p) { return (reinterpret_cast<uintptr_t>(p) >> 16) == 0; }
constexpr WORD LOWORD(uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
// The mask drops what a 64-bit value holds above bit 31.
constexpr WORD HIWORD(uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
// hi is widened to unsigned before the shift; as a plain WORD it would become a signed int, which
// 0x8000 << 16 overflows. For example lo 5 and hi 3 give 0x00030005.
constexpr DWORD MAKELONG(WORD lo, WORD hi) { return DWORD{lo} | (DWORD{hi} << 16); }
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return MAKELONG(lo, hi); }
// The halves are zero-extended: where LPARAM has 64 bits, two words of 0xFFFF give 4294967295, not
// -1.
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }
// The cast to int16_t brings the sign back: x = -3 travels as 0xFFFD, which LOWORD alone would
// give as 65533. Coordinates must therefore fit -32768 to 32767.
constexpr int GET_X_LPARAM(LPARAM lp) {
  return static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lp)));
}
constexpr int GET_Y_LPARAM(LPARAM lp) {
  return static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lp)));
}
// Red is the lowest byte, the reverse of the usual RRGGBB notation: RGB(0x12, 0x34, 0x56) is
// 0x00563412.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return DWORD{r} | (DWORD{g} << 8) | (DWORD{b} << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// Window messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SETTINGCHANGE = 0x001A;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_HELP = 0x0053;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_HIBERNATE = 0x03FF;
constexpr UINT WM_USER = 0x0400;

// Virtual keys.
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
// The Wayland key table gives this code for both the left and the right key, so the program cannot
// tell them apart; VK_CONTROL is treated alike.
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_APPS = 0x5D;  // the Menu key
constexpr UINT VK_F1 = 0x70;
constexpr UINT VK_F2 = 0x71;
constexpr UINT VK_F10 = 0x79;
// The letter keys are their upper-case ASCII codes, 'A' (0x41) to 'Z' (0x5A).

// Window styles and relations.
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
// The same number as WS_EX_NOACTIVATE in window.h; only the argument it is passed in, style or
// exStyle, tells them apart.
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOW = 5;
constexpr UINT GW_CHILD = 5;
constexpr UINT SPI_GETWORKAREA = 0x0030;

// GDI.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr int LOGPIXELSY = 90;
constexpr int BITSPIXEL = 12;
constexpr int COLORRES = 108;
// Stock brushes, pens and the font share one numbering, so a number alone names the object. Zero
// is a real brush here, not "none".
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_SEMIBOLD = 600;
constexpr LONG FW_BOLD = 700;
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;
// Zero, so it cannot be tested with &: text is left-aligned when neither DT_CENTER nor DT_RIGHT is
// set.
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_NOCLIP = 0x0100;

// Resources.
inline const LPCWSTR RT_BITMAP = MAKEINTRESOURCEW(2);
// These are ids in pointer form, like any MAKEINTRESOURCEW value: compare them as pointers and
// never read through them.
inline const LPCWSTR RT_ICON = MAKEINTRESOURCEW(3);
inline const LPCWSTR RT_MENU = MAKEINTRESOURCEW(4);
inline const LPCWSTR RT_DIALOG = MAKEINTRESOURCEW(5);
inline const LPCWSTR RT_STRING = MAKEINTRESOURCEW(6);
inline const LPCWSTR RT_RCDATA = MAKEINTRESOURCEW(10);

// Menus, menu bar and dialog frame of the Pocket PC shell.
constexpr UINT MF_BYCOMMAND = 0x0000;
// Zero as well: an item is enabled when MF_GRAYED is absent.
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT SHCMBM_GETSUBMENU = WM_USER + 401;  // 1425
constexpr DWORD SHIDIM_FLAGS = 0x0001;
constexpr DWORD SHIDIF_SIZEDLGFULLSCREEN = 0x0004;
constexpr DWORD ICC_BAR_CLASSES = 0x0004;
constexpr DWORD ICC_COOL_CLASSES = 0x0400;

// Dialogs and controls.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
// Stored in a WORD this becomes 0xFFFF, which no longer equals -1 when widened back to int.
constexpr int IDC_STATIC = -1;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr DWORD SS_LEFT = 0x0000;
constexpr DWORD SS_CENTER = 0x0001;
// A value of the style's type field, not a set of flags: 0x000E shares no bit with SS_CENTER, so
// mask the field and compare it whole.
constexpr DWORD SS_BITMAP = 0x000E;
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
// The UDS bits overlap the SS and BS values, so a style's low bits can be read only once the
// control's class is known.
constexpr DWORD UDS_WRAP = 0x0001;
constexpr DWORD UDS_SETBUDDYINT = 0x0002;
constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
constexpr DWORD UDS_AUTOBUDDY = 0x0010;
constexpr DWORD UDS_ARROWKEYS = 0x0020;
constexpr DWORD UDS_HORZ = 0x0040;
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr WPARAM BST_UNCHECKED = 0;
constexpr WPARAM BST_CHECKED = 1;
constexpr UINT LB_ADDSTRING = 0x0180;
constexpr UINT LB_RESETCONTENT = 0x0184;
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_GETCOUNT = 0x018B;
// Index 0 is a valid list entry, so check for this value rather than for zero.
constexpr LRESULT LB_ERR = -1;
// Against an unsigned code this converts to 4294966574, so both sides must have the same width for
// the comparison to work.
constexpr int UDN_DELTAPOS = -722;

// Files.
constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD FILE_SHARE_READ = 0x00000001;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
// Every bit is set, FILE_ATTRIBUTE_DIRECTORY included, so compare with this value before testing
// any attribute; otherwise a failed query looks like a directory.
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

// Sound.
constexpr UINT SND_ASYNC = 0x0001;
constexpr UINT SND_NODEFAULT = 0x0002;
constexpr UINT SND_FILENAME = 0x00020000;
// Two bits, 0x00040000 and 0x0004: a test for it must compare the masked value with the whole
// constant.
constexpr UINT SND_RESOURCE = 0x00040004;
