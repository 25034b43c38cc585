// vededuda_artgen: draws the program's pictures and writes them into the
// folder given on the command line: NAME.bmp for each bitmap resource and
// vededuda-SIZE.png for the desktop icon, APP_ICON.ico for the window's. With --contact-sheet it
// also writes one PNG showing everything at three times the size.
//
//   vededuda_artgen OUTPUT_DIR [--contact-sheet FILE.png]
#include <cstdio>
#include <string>
#include <vector>

#include "tools/artgen/contact_sheet.h"
#include "tools/artgen/image_files.h"
#include "tools/artgen/pictures.h"

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--contact-sheet")) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR [--contact-sheet FILE.png]\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  std::vector<Labelled> all;
  bool ok = true;
  for (const BitmapRecipe& bitmap : kBitmaps) {
    Artboard picture = bitmap.draw();
    const std::string path = dir + "/" + bitmap.name + ".bmp";
    if (!WriteBmp(path, picture, bitmap.depth))
      ok = false, std::fprintf(stderr, "cannot write %s\n", path.c_str());
    const char* depth = bitmap.depth == BitDepth::Rgb24 ? " 24-BIT" : " 8-BIT";
    all.push_back({bitmap.name + std::string(depth), std::move(picture)});
  }
  for (int size : kIconSizes) {
    Artboard icon = AppIcon(size);
    const std::string path = dir + "/vededuda-" + std::to_string(size) + ".png";
    if (!WritePng(path, icon)) ok = false, std::fprintf(stderr, "cannot write %s\n", path.c_str());
    if (size <= 64) all.push_back({"ICON " + std::to_string(size), std::move(icon)});
  }
  if (const std::string path = dir + "/APP_ICON.ico"; !WriteIco(path, AppIcon(kWindowIconSize))) {
    ok = false;
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
  }
  if (argc == 4 && !WritePng(argv[3], ContactSheet(all, 3))) {
    ok = false;
    std::fprintf(stderr, "cannot write %s\n", argv[3]);
  }
  return ok ? 0 : 1;
}
