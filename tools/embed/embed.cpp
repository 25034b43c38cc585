// vededuda_embed: writes a C++ header that holds files as constexpr byte
// arrays, so that the program carries them inside its executable.
//
//   vededuda_embed OUTPUT.h NAMESPACE NAME=FILE...
//
// Each NAME becomes an array `NAMESPACE::NAME` and a row of
// `NAMESPACE::files`, whose name is the UTF-16 string u"NAME".
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Input {
  std::string name;  // a C++ identifier
  std::string path;
};

// Accepts ASCII letters, digits and underscores with no digit first, so game_2 passes while 2game,
// my-file and an empty string fail. Header pastes these names into the generated code unescaped,
// so main checks them beforehand.
bool IsIdentifier(const std::string& s) {
  if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
  for (char c : s) {
    bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

bool ReadWhole(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Reaching the end of the file sets only the eof and fail bits, so the bad bit singles out a
  // real read error.
  return !in.bad();
}

void WriteArray(std::ostringstream& out, const std::string& name, const std::string& bytes) {
  out << "inline constexpr std::uint8_t " << name << "[" << bytes.size() << "] = {";
  for (size_t i = 0; i < bytes.size(); ++i) {
    char hex[8];
    // The cast keeps a byte of 0x80 or above from being sign-extended to a longer number. Each
    // byte then takes five characters and a terminator, which fit in hex.
    std::snprintf(hex, sizeof hex, "0x%02x,", static_cast<unsigned char>(bytes[i]));
    out << (i % 16 == 0 ? "\n  " : "") << hex;
  }
  out << "\n};\n\n";
}

// The two vectors run in parallel: contents[i] holds the bytes of inputs[i]. The arrays are
// written before the table because its rows refer to them by name, and sizeof there gives the byte
// count since the name is still an array.
std::string Header(const std::string& space, const std::vector<Input>& inputs,
                   const std::vector<std::string>& contents) {
  std::ostringstream out;
  out << "// Written by vededuda_embed at build time; edit the sources, not this file.\n"
         "#pragma once\n#include <cstddef>\n#include <cstdint>\n\nnamespace "
      << space << " {\n\n";
  for (size_t i = 0; i < inputs.size(); ++i) WriteArray(out, inputs[i].name, contents[i]);
  out << "struct EmbeddedFile {\n  const char16_t* name;\n  const std::uint8_t* data;\n"
         "  std::size_t size;\n};\n\ninline constexpr EmbeddedFile files[] = {\n";
  for (const Input& in : inputs)
    out << "  {u\"" << in.name << "\", " << in.name << ", sizeof " << in.name << "},\n";
  out << "};\n\n}  // namespace " << space << "\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s OUTPUT.h NAMESPACE NAME=FILE...\n", argv[0]);
    return 2;
  }
  const std::string output = argv[1], space = argv[2];
  if (!IsIdentifier(space)) {
    std::fprintf(stderr, "vededuda_embed: bad namespace '%s'\n", space.c_str());
    return 2;
  }
  std::vector<Input> inputs;
  std::vector<std::string> contents;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    const size_t eq = arg.find('=');
    // The split is at the first equals sign, so a=b=c gives the name a and the path b=c. Without
    // one, the whole argument becomes the name and the empty path fails the check below.
    Input in{arg.substr(0, eq), eq == std::string::npos ? "" : arg.substr(eq + 1)};
    if (!IsIdentifier(in.name) || in.path.empty()) {
      std::fprintf(stderr, "vededuda_embed: expected NAME=FILE, got '%s'\n", arg.c_str());
      return 2;
    }
    std::string bytes;
    // Inputs are all read before the output is opened, so an unreadable one leaves an earlier
    // header untouched. Exit code 2 marks bad arguments and 1 a file error.
    if (!ReadWhole(in.path, bytes)) {
      std::fprintf(stderr, "vededuda_embed: cannot read '%s'\n", in.path.c_str());
      return 1;
    }
    inputs.push_back(in);
    contents.push_back(std::move(bytes));
  }
  const std::string text = Header(space, inputs, contents);
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so a failed last write shows in the stream state only after this.
  out.close();
  if (!out) {
    std::fprintf(stderr, "vededuda_embed: cannot write '%s'\n", output.c_str());
    return 1;
  }
  return 0;
}
