// The device's string routines on UTF-16 text. wsprintfW writes at most
// 1024 units with its NUL, the device's limit, and understands the flags
// "-" and "0", a width, a precision, the sizes h, l and ll, and the
// conversions d i u x X c s f and %%.
#include <cstdarg>
#include <cstdio>

#include "platform/system.h"

namespace {

// Builds text in a caller's buffer, unit by unit. For a conversion, ReadFieldFormat fills a
// FieldFormat, one of the Emit functions lays out the body with its padding, and Writer::Put
// stores the units and holds the limit. The arguments come from one shared va_list, so they must
// be taken in the order the format names them: a starred width, a starred precision, then the
// value. The two routines at the end stand alone and work on NUL-terminated text.
constexpr int kMaxOutput = 1024;

struct FieldFormat {
  bool left = false;
  bool zero = false;
  int width = 0;
  // Negative means none given: numbers then get the C library's default and strings run to their
  // NUL.
  int precision = -1;
  int longs = 0;  // number of l
};

struct Writer {
  LPWSTR out;
  int length = 0;
  void Put(WCHAR c) {
    // What does not fit is dropped without a sign to the caller. The last place stays free for the
    // NUL, so length never passes 1023.
    if (length < kMaxOutput - 1) out[length++] = c;
  }
};

// Writes body with its padding; digits get zeros after any sign.
void Emit(Writer& w, const FieldFormat& field, const WCHAR* body, int count, bool numeric) {
  const int pad = field.width > count ? field.width - count : 0;
  int i = 0;
  // The sign must go out before the zeros: -42 in width 5 has a pad of 2 and becomes -0042. With
  // "-" the zero flag has no effect.
  if (!field.left && field.zero && numeric) {
    if (count > 0 && (body[0] == u'-' || body[0] == u'+')) w.Put(body[i++]);
    for (int n = 0; n < pad; ++n) w.Put(u'0');
  } else if (!field.left) {
    for (int n = 0; n < pad; ++n) w.Put(u' ');
  }
  for (; i < count; ++i) w.Put(body[i]);
  if (field.left)
    for (int n = 0; n < pad; ++n) w.Put(u' ');
}

// Formats through the C library into narrow characters, then widens them.
template <typename T>
void EmitNumber(Writer& w, const FieldFormat& field, const char* conversion, T value) {
  char format[16];
  char digits[400];
  if (field.precision >= 0)
    std::snprintf(format, sizeof(format), "%%.%d%s", field.precision, conversion);
  else std::snprintf(format, sizeof(format), "%%%s", conversion);
  const int n = std::snprintf(digits, sizeof(digits), format, value);
  WCHAR wide[sizeof(digits)];
  // snprintf returns the length the full text would have had, which can exceed the array: the
  // largest double has 309 digits before the point, and with precision 100 that makes 410
  // characters. Only the 399 that were stored may be read.
  const int count = n < 0 ? 0 : (n < int(sizeof(digits)) ? n : int(sizeof(digits)) - 1);
  for (int i = 0; i < count; ++i) wide[i] = static_cast<unsigned char>(digits[i]);
  Emit(w, field, wide, count, true);
}

// The va_list comes by reference so that the argument taken here stays taken for the next
// conversion. The type given to va_arg must match the size letters, or the arguments after it are
// misread.
void EmitInteger(Writer& w, const FieldFormat& field, char conversion, va_list& args) {
  const bool isSigned = conversion == 'd' || conversion == 'i';
  static constexpr const char* kSizes[] = {"", "l", "ll"};
  const int size = field.longs > 2 ? 2 : field.longs;
  char conv[8];
  std::snprintf(conv, sizeof(conv), "%s%c", kSizes[size], isSigned ? 'd' : conversion);
  if (size == 0) {
    if (isSigned) EmitNumber(w, field, conv, va_arg(args, int));
    else EmitNumber(w, field, conv, va_arg(args, unsigned));
  } else if (size == 1) {
    if (isSigned) EmitNumber(w, field, conv, va_arg(args, long));
    else EmitNumber(w, field, conv, va_arg(args, unsigned long));
  } else {
    if (isSigned) EmitNumber(w, field, conv, va_arg(args, long long));
    else EmitNumber(w, field, conv, va_arg(args, unsigned long long));
  }
}

void EmitString(Writer& w, const FieldFormat& field, LPCWSTR text) {
  static constexpr WCHAR kNull[] = u"(null)";
  if (text == nullptr) text = kNull;
  int count = 0;
  while (text[count] != 0 && (field.precision < 0 || count < field.precision)) ++count;
  FieldFormat plain = field;
  plain.zero = false;
  Emit(w, plain, text, count, false);
}

// Reads the flags, width, precision and size after a '%'.
const WCHAR* ReadFieldFormat(const WCHAR* f, FieldFormat& field, va_list& args) {
  for (;; ++f) {
    if (*f == u'-') field.left = true;
    else if (*f == u'0') field.zero = true;
    else break;
  }
  auto number = [&f, &args]() {
    if (*f == u'*') {
      ++f;
      return va_arg(args, int);
    }
    int n = 0;
    while (*f >= u'0' && *f <= u'9') {
      // Stops growing at five digits so that a long number cannot overflow, while the loop still
      // consumes its remaining digits.
      if (n < 10000) n = n * 10 + (*f - u'0');
      ++f;
    }
    return n;
  };
  field.width = number();
  if (field.width < 0) {
    // A negative starred width means left alignment in its absolute value: -8 acts like "-8"
    // written in the format.
    field.left = true;
    field.width = -field.width;
  }
  if (field.width > kMaxOutput) field.width = kMaxOutput;
  if (*f == u'.') {
    ++f;
    field.precision = number();
    if (field.precision > 100) field.precision = 100;
  }
  // An h is skipped without effect, since a short argument arrives promoted to int anyway.
  for (; *f == u'l' || *f == u'h'; ++f)
    if (*f == u'l') ++field.longs;
  return f;
}

}  // namespace

int wsprintfW(LPWSTR out, LPCWSTR format, ...) {
  if (out == nullptr) return 0;
  Writer w{out};
  if (format != nullptr) {
    va_list args;
    va_start(args, format);
    for (const WCHAR* f = format; *f != 0; ++f) {
      if (*f != u'%') {
        w.Put(*f);
        continue;
      }
      FieldFormat field;
      f = ReadFieldFormat(f + 1, field, args);
      const WCHAR c = *f;
      // The format ended inside a conversion. Without this exit the loop's ++f would step over the
      // NUL and read on behind it.
      if (c == 0) break;
      switch (c) {
        case u'd':
        case u'i':
        case u'u':
        case u'x':
        case u'X':
          EmitInteger(w, field, static_cast<char>(c), args);
          break;
        case u'f':
          EmitNumber(w, field, "f", va_arg(args, double));
          break;
        case u's':
          EmitString(w, field, va_arg(args, LPCWSTR));
          break;
        case u'c': {
          // A 16-bit unit passed through "..." is promoted to int, so it has to be fetched as one.
          const WCHAR ch = static_cast<WCHAR>(va_arg(args, int));
          Emit(w, field, &ch, 1, false);
          break;
        }
        default:  // "%%", and anything unknown, stands for itself
          w.Put(c);
          break;
      }
    }
    va_end(args);
  }
  // In bounds even after truncation, as the length is at most 1023; the caller's buffer needs room
  // for 1024 units. A null format gives an empty string.
  out[w.length] = 0;
  return w.length;
}

// Counts units, not characters, so a surrogate pair counts as two. The text must not be null.
size_t wcslen(LPCWSTR text) {
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

LPWSTR wcscpy(LPWSTR dest, LPCWSTR source) {
  size_t i = 0;
  for (; source[i] != 0; ++i) dest[i] = source[i];
  dest[i] = 0;
  return dest;
}
