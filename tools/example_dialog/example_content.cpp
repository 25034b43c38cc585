// An example of every kind of control the layer draws, a menu bar with a
// drop-down menu and a message box. It knows nothing of the game.
#include "tools/example_dialog/example_content.h"
#include <array>
#include <cstdint>
#include <vector>

namespace example {
namespace {

// Command numbers link the bars and the menu to the window procedures, which switch on the low
// word of wParam. kAsk is used by both the drop-down menu and the dialog's bar, so both procedures
// handle it.
enum Command : int {
  kShowDialog = 201,
  kAsk = 202,
  kMenuButton = 203,
  kQuit = 204,
  kDone = 210,
};
// Each number is used twice, as a button's label and as the key of an RT_STRING row in
// RegisterResources, and the two must agree.
enum String : UINT { kLabelDialog = 301, kLabelMenu = 302, kLabelDone = 303, kLabelAsk = 304 };
enum Item : int {
  kSoundBox = 401,
  kFastBox = 402,
  kFruitList = 403,
  kFruitSpin = 404,
  kFruitName = 405
};

// The grayed row uses 299, which is not in Command, because a grayed item cannot be chosen and so
// sends nothing.
constexpr MenuItemTemplate kMenuItems[] = {
    {u"Show dialog", kShowDialog, MF_STRING},
    {u"Ask a question", kAsk, MF_STRING},
    {nullptr, 0, MF_SEPARATOR},
    {u"Grayed item", 299, MF_GRAYED},
    {u"Quit", kQuit, MF_STRING},
};
constexpr MenuPopupTemplate kPopups[] = {{u"Menu", kMenuItems}};
constexpr MenuTemplate kMenu{kPopups};
constexpr MenuBarButton kMainButtons[] = {{kShowDialog, kLabelDialog, false, 0},
                                          {kMenuButton, kLabelMenu, true, 0}};
// 500 is the number under which RegisterResources lists kMenu. The dialog's bar below has 0 there
// and no drop-down button.
constexpr MenuBarTemplate kMainBar{500, kMainButtons};
constexpr MenuBarButton kDialogButtons[] = {{kDone, kLabelDone, false, 0},
                                            {kAsk, kLabelAsk, false, 0}};
constexpr MenuBarTemplate kDialogBar{0, kDialogButtons};

// clang-format off
constexpr DialogControl kControls[] = {
    {u"STATIC", u"EXAMPLE_PICTURE", IDC_STATIC, 5, 5, 20, 10, SS_BITMAP},
    {u"STATIC", u"Every control of the layer, with the stylus and the keys.", IDC_STATIC, 5, 22, 126, 20, SS_LEFT},
    {u"BUTTON", u"Play sounds", kSoundBox, 5, 44, 80, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {u"BUTTON", u"Fast moves", kFastBox, 5, 56, 80, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {u"STATIC", u"Fruit:", IDC_STATIC, 5, 70, 34, 10, SS_LEFT},
    {u"LISTBOX", nullptr, kFruitList, 40, 69, 70, 10, WS_BORDER | WS_TABSTOP},
    {u"msctls_updown32", nullptr, kFruitSpin, 0, 0, 0, 0, UDS_HORZ | UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_WRAP | UDS_ARROWKEYS},
    {u"STATIC", u"", kFruitName, 0, 84, 136, 10, SS_CENTER},
};
// clang-format on
constexpr DialogTemplate kDialog{WS_POPUP | WS_VISIBLE, 0, 0, 136, 100, nullptr, 0, kControls};

// The order matters: the list box is filled in this order and ShowFruit uses its selection as an
// index here. ShowFruit also has the count of 4 written into its range check.
constexpr LPCWSTR kFruits[] = {u"Apple", u"Banana", u"Cherry", u"Damson"};

// A 24-bit picture of 40 x 20 pixels, bands of blue, made at start-up.
std::vector<uint8_t> MakePicture() {
  // A BMP row must fill a multiple of four bytes. 40 pixels of 3 bytes make 120, so no padding is
  // needed; another width might need some.
  constexpr int width = 40, height = 20, row = width * 3;
  std::vector<uint8_t> bmp(54 + row * height, 0);
  // Stores a value lowest byte first, as BMP headers require. The file size, 54 + 120 * 20 = 2454
  // or 0x996, becomes 96 09 00 00.
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(2, static_cast<uint32_t>(bmp.size()));
  // The pixels start at 54, after a 14-byte file header and the 40-byte info header whose size is
  // stored next. Header fields not set here stay zero from the vector's initial fill, which means
  // no compression.
  put32(10, 54);
  put32(14, 40);
  put32(18, width);
  put32(22, height);
  bmp[26] = 1;
  bmp[28] = 24;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Bytes go blue, green, red. The height is positive, so y = 0 is the bottom row of the
      // picture. Blue runs from 120 at the left to 237 at the right, and green from 0 at the
      // bottom to 152 at the top.
      uint8_t* p = &bmp[54 + y * row + x * 3];
      p[0] = static_cast<uint8_t>(120 + (x * 3) % 120);
      p[1] = static_cast<uint8_t>(y * 8);
      p[2] = 20;
    }
  return bmp;
}

// Must run before a bar, menu or dialog is made, since those look up their parts by the numbers
// listed here. Both the picture and the table are static, so the pointers in the rows stay valid
// after the return. The string sizes are in bytes and include the terminator: Dialog takes 14.
void RegisterResources() {
  static const std::vector<uint8_t> picture = MakePicture();
  static const std::array<ResourceEntry, 8> table{{
      {RT_RCDATA, MAKEINTRESOURCEW(100), &kMainBar, sizeof kMainBar},
      {RT_RCDATA, MAKEINTRESOURCEW(101), &kDialogBar, sizeof kDialogBar},
      {RT_MENU, MAKEINTRESOURCEW(500), &kMenu, sizeof kMenu},
      {RT_STRING, MAKEINTRESOURCEW(kLabelDialog), u"Dialog", sizeof u"Dialog"},
      {RT_STRING, MAKEINTRESOURCEW(kLabelMenu), u"Menu", sizeof u"Menu"},
      {RT_STRING, MAKEINTRESOURCEW(kLabelDone), u"Done", sizeof u"Done"},
      {RT_STRING, MAKEINTRESOURCEW(kLabelAsk), u"Ask", sizeof u"Ask"},
      {RT_BITMAP, u"EXAMPLE_PICTURE", picture.data(), picture.size()},
  }};
  SetModuleResources(table);
}

void ShowFruit(HWND dialog) {
  const LRESULT index = SendDlgItemMessageW(dialog, kFruitList, LB_GETCURSEL, 0, 0);
  WCHAR text[64];
  // With no selection the list box answers LB_ERR, which is -1, and the line is cleared instead.
  // Index 1 gives "You chose Banana."
  if (index >= 0 && index < 4) wsprintfW(text, u"You chose %s.", kFruits[index]);
  else text[0] = 0;
  SetDlgItemTextW(dialog, kFruitName, text);
}

// TRUE tells the dialog manager that the message was handled, FALSE leaves it to the default
// handling.
BOOL ExampleDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      SHINITDLGINFO frame{SHIDIM_FLAGS, dialog, SHIDIF_SIZEDLGFULLSCREEN};
      // 101 selects kDialogBar from the resource table. If the frame or the bar fails, the dialog
      // ends with -1, which a caller can tell from kDialogResult.
      SHMENUBARINFO bar{
          sizeof(SHMENUBARINFO), dialog, 0, 101, GetModuleHandleW(nullptr), 0, 0, nullptr, 0};
      if (!SHInitDialog(&frame) || !SHCreateMenuBar(&bar)) {
        EndDialog(dialog, -1);
        return TRUE;
      }
      SetWindowTextW(dialog, u"Example");
      SendDlgItemMessageW(dialog, kSoundBox, BM_SETCHECK, BST_CHECKED, 0);
      for (LPCWSTR fruit : kFruits)
        SendDlgItemMessageW(dialog, kFruitList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(fruit));
      // Selecting from code sends no notification, so ShowFruit is called directly to show Banana
      // from the start.
      SendDlgItemMessageW(dialog, kFruitList, LB_SETCURSEL, 1, 0);
      ShowFruit(dialog);
      return TRUE;
    }
    case WM_NOTIFY:
      // Reads the selection afresh whatever the notification was, so the text follows the list
      // without decoding lParam.
      ShowFruit(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kDone:
        // Escape arrives as IDCANCEL, so it ends the dialog with the same result as the Done
        // button.
        case IDCANCEL:
          EndDialog(dialog, kDialogResult);
          return TRUE;
        case kAsk:
          MessageBoxW(dialog, u"Do you really want to see a question in a box?", u"A Question",
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

LRESULT MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      SHMENUBARINFO bar{
          sizeof(SHMENUBARINFO), window, 0, 100, GetModuleHandleW(nullptr), 0, 0, nullptr, 0};
      // Returning -1 from WM_CREATE makes CreateWindowExW destroy the window and return null, so a
      // missing bar reaches the caller of CreateExampleWindow as a failure.
      return SHCreateMenuBar(&bar) ? 0 : -1;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(window, &paint);
      RECT box{};
      GetClientRect(window, &box);
      FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      DrawTextW(dc, u"Tap Dialog or Menu below.", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kShowDialog:
          RunExampleDialog(window);
          return 0;
        case kAsk:
          MessageBoxW(window, u"Is this a question?", u"Question",
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
          return 0;
        case kQuit:
          // The default handling of WM_CLOSE destroys the window. WM_DESTROY then posts the quit
          // message that ends the caller's message loop.
          SendMessageW(window, WM_CLOSE, 0, 0);
          return 0;
        default:
          return 0;
      }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

HWND CreateExampleWindow() {
  // Comes first because WM_CREATE arrives inside CreateWindowExW and already needs bar 100.
  RegisterResources();
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES | ICC_COOL_CLASSES};
  InitCommonControlsEx(&controls);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = MainProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = u"ExampleDialog";
  if (!RegisterClassW(&windowClass)) return nullptr;
  // These values are the fallback if the work area cannot be read; otherwise the next call
  // overwrites them.
  RECT work{0, 0, 240, 268};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  HWND window = CreateWindowExW(0, u"ExampleDialog", u"Example dialog", WS_VISIBLE, work.left,
                                work.top, work.right - work.left, work.bottom - work.top, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window) {
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
  }
  return window;
}

INT_PTR RunExampleDialog(HWND owner) {
  return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &kDialog, owner, ExampleDialogProc, 0);
}

}  // namespace example
