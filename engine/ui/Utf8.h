#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Decodes UTF-8; a malformed byte becomes U+FFFD so bad input never stops a label or a field.
std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t c);
std::string EncodeUtf8(std::u32string_view text);
// Code points, not bytes.
size_t Utf8Length(std::string_view text);
// Drops the last code point; false on an empty text.
bool PopUtf8(std::string& text);

}  // namespace engine
