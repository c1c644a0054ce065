/*
 * Converts between lists of name and value fields and form-encoded text. Encoding sizes one output
 * string and appends each field to it, copying unescaped runs whole. Decoding splits on the
 * separators first and unescapes each name and value afterwards, so an escaped "&" or "=" inside a
 * value is never taken for a separator.
 */
#include "engine/net/FormUrlEncoding.h"

#include <array>

namespace engine {
namespace {

// A table rather than comparisons: a request body is mostly Base64 text, walked byte by byte.
constexpr std::array<bool, 256> kStaysAsItIs = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 256; ++c) {
    table[static_cast<size_t>(c)] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                    (c >= '0' && c <= '9') || c == '*' || c == '-' || c == '.' ||
                                    c == '_';
  }
  return table;
}();

void Append(std::string& out, std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  size_t start = 0;  // of the run of bytes that stay as they are
  for (size_t i = 0; i < text.size(); ++i) {
    // Through unsigned char, as a negative char would index outside the table.
    const auto c = static_cast<unsigned char>(text[i]);
    if (kStaysAsItIs[c]) continue;
    out.append(text.data() + start, i - start);
    start = i + 1;
    if (c == ' ') {
      out += '+';
    } else {
      // High four bits first: "=" is 0x3D, so the digits are 3 and D.
      const char escaped[3] = {'%', kDigits[c >> 4], kDigits[c & 0x0f]};
      out.append(escaped, 3);
    }
  }
  out.append(text.data() + start, text.size() - start);
}

// Returns -1 for a character that is not a hex digit; both letter cases are accepted.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> Decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%') {
      // Both digits must lie inside the text: "%4" has size 2 and 0 + 2 >= 2 refuses it, while
      // "%41" passes and gives 4 * 16 + 1 = 65, "A".
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::string FormUrlEncode(const std::vector<FormField>& fields) {
  size_t plain = 0;
  // The 2 covers the "=" and the "&" of each field.
  for (const FormField& field : fields) plain += field.name.size() + field.value.size() + 2;
  std::string out;
  out.reserve(plain + plain / 8);  // a few escapes, as in Base64 text
  for (const FormField& field : fields) {
    // Each field writes at least its "=", so the output is empty only before the first one, even
    // if that has an empty name and value.
    if (!out.empty()) out += '&';
    Append(out, field.name);
    out += '=';
    Append(out, field.value);
  }
  return out;
}

std::optional<std::vector<FormField>> FormUrlDecode(std::string_view body) {
  std::vector<FormField> fields;
  size_t start = 0;
  while (start < body.size()) {
    size_t end = body.find('&', start);
    if (end == std::string_view::npos) end = body.size();
    const std::string_view piece = body.substr(start, end - start);
    // May end up one past the body's size after the last piece, which ends the loop before another
    // substr.
    start = end + 1;
    // Stray separators add no field: "a=1&&b=2" gives two.
    if (piece.empty()) continue;
    // Only the first "=" splits, so "a=b=c" is the name "a" with the value "b=c". Without one,
    // npos makes the whole piece the name.
    const size_t equals = piece.find('=');
    std::optional<std::string> name = Decode(piece.substr(0, equals));
    std::optional<std::string> value = equals == std::string_view::npos
                                           ? std::optional<std::string>(std::string())
                                           : Decode(piece.substr(equals + 1));
    if (!name || !value) return std::nullopt;
    fields.push_back({std::move(*name), std::move(*value)});
  }
  return fields;
}

}  // namespace engine
