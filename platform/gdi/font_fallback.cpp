/*
 * Asks fontconfig for one scalable sans face of a given weight and reports its file, its index
 * there and whether bold must be synthesised. The first question opens the library, looks up its
 * calls and loads the configuration, all kept in one static record that later questions reuse.
 * Releasing empties the record, after which the next question loads everything again. No lock
 * guards the record, so calls must not overlap.
 */
#include "platform/gdi/font_fallback.h"

#include <fontconfig/fontconfig.h>

#include "platform/gdi/library_calls.h"

namespace {

// The calls the match needs, looked up in the library once.
struct Fontconfig {
  void* library = nullptr;
  // Set last, so a non-null value means that the calls below were all found. The library alone may
  // be set after a failed load; the next attempt then reuses its handle.
  FcConfig* config = nullptr;
  // decltype takes only the type from the header's declaration, so naming the function here does
  // not make the program link against it.
  decltype(&FcInitLoadConfigAndFonts) initLoadConfigAndFonts = nullptr;
  decltype(&FcConfigDestroy) configDestroy = nullptr;
  decltype(&FcFini) fini = nullptr;
  decltype(&FcPatternCreate) patternCreate = nullptr;
  decltype(&FcPatternDestroy) patternDestroy = nullptr;
  decltype(&FcPatternAddString) patternAddString = nullptr;
  decltype(&FcPatternAddInteger) patternAddInteger = nullptr;
  decltype(&FcPatternAddBool) patternAddBool = nullptr;
  decltype(&FcPatternGetString) patternGetString = nullptr;
  decltype(&FcPatternGetInteger) patternGetInteger = nullptr;
  decltype(&FcPatternGetBool) patternGetBool = nullptr;
  decltype(&FcConfigSubstitute) configSubstitute = nullptr;
  decltype(&FcDefaultSubstitute) defaultSubstitute = nullptr;
  decltype(&FcFontMatch) fontMatch = nullptr;
  decltype(&FcWeightFromOpenType) weightFromOpenType = nullptr;
};
Fontconfig fc;

template <typename F>
bool Find(F& function, const char* name) {
  return FindCall(fc.library, function, name);
}

bool Load() {
  if (fc.config != nullptr) return true;
  if (fc.library == nullptr) fc.library = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
  if (fc.library == nullptr) return false;
  const bool all =
      Find(fc.initLoadConfigAndFonts, "FcInitLoadConfigAndFonts") &&
      Find(fc.configDestroy, "FcConfigDestroy") && Find(fc.fini, "FcFini") &&
      Find(fc.patternCreate, "FcPatternCreate") && Find(fc.patternDestroy, "FcPatternDestroy") &&
      Find(fc.patternAddString, "FcPatternAddString") &&
      Find(fc.patternAddInteger, "FcPatternAddInteger") &&
      Find(fc.patternAddBool, "FcPatternAddBool") &&
      Find(fc.patternGetString, "FcPatternGetString") &&
      Find(fc.patternGetInteger, "FcPatternGetInteger") &&
      Find(fc.patternGetBool, "FcPatternGetBool") &&
      Find(fc.configSubstitute, "FcConfigSubstitute") &&
      Find(fc.defaultSubstitute, "FcDefaultSubstitute") && Find(fc.fontMatch, "FcFontMatch") &&
      Find(fc.weightFromOpenType, "FcWeightFromOpenType");
  // The configuration is owned here until ReleaseFallback. After a missing call it stays null, and
  // Load reports failure.
  if (all) fc.config = fc.initLoadConfigAndFonts();
  return fc.config != nullptr;
}

const FcChar8* Text(const char* text) { return reinterpret_cast<const FcChar8*>(text); }

}  // namespace

bool FindFallbackFace(int weight, FallbackFace& found) {
  if (!Load()) return false;
  FcPattern* pattern = fc.patternCreate();
  if (pattern == nullptr) return false;
  // The order is the preference: DejaVu Sans first, the generic family if it is absent.
  fc.patternAddString(pattern, FC_FAMILY, Text("DejaVu Sans"));
  fc.patternAddString(pattern, FC_FAMILY, Text("sans-serif"));
  // fontconfig has a weight scale of its own: 400 becomes 80 and 700 becomes 200.
  fc.patternAddInteger(pattern, FC_WEIGHT, fc.weightFromOpenType(weight));
  fc.patternAddBool(pattern, FC_SCALABLE, FcTrue);
  // FcFontMatch expects a pattern that has been through both substitutions, the configuration's
  // rules first and then the defaults.
  fc.configSubstitute(fc.config, pattern, FcMatchPattern);
  fc.defaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = fc.fontMatch(fc.config, pattern, &result);
  FcChar8* path = nullptr;
  const bool ok =
      match != nullptr && fc.patternGetString(match, FC_FILE, 0, &path) == FcResultMatch;
  if (ok) {
    // The path belongs to the match, so it is taken over before the match is destroyed below.
    found.path = JoinedText(reinterpret_cast<const char*>(path));
    // Stands if the match carries no index, as the lookup then leaves its target alone; the bold
    // flag below works the same way.
    found.index = 0;
    fc.patternGetInteger(match, FC_INDEX, 0, &found.index);
    FcBool embolden = FcFalse;
    fc.patternGetBool(match, FC_EMBOLDEN, 0, &embolden);
    found.embolden = embolden == FcTrue;
  }
  if (match != nullptr) fc.patternDestroy(match);
  fc.patternDestroy(pattern);
  return ok;
}

bool FallbackLoaded() { return fc.config != nullptr; }

void ReleaseFallback() {
  if (fc.config != nullptr) {
    // The configuration goes before fontconfig's own shutdown, and both before dlclose, since
    // these pointers lead into the library's code.
    fc.configDestroy(fc.config);
    fc.fini();
  }
  if (fc.library != nullptr) dlclose(fc.library);
  // Clears the pointers into the closed library, so that Load starts afresh and a second release
  // does nothing.
  fc = Fontconfig{};
}
