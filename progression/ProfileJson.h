#pragma once

#include <string>
#include <string_view>

class PlayerProfile;
struct CloudUser;
struct FreeRubiesProfile;

// The saved records as JSON text. Every member has one of three rules:
//   always     written every time; when a text lacks it, it keeps its value.
//   skip-zero  written only when it is not zero (0, false, an empty text, an absent record);
//              when a text lacks it, it becomes zero.
//   skip-null  written unless it is an absent record; when a text lacks it, it keeps its value.
// Lists, maps and dates are never absent: a text that lacks one leaves it empty (a date at the
// smallest date), never missing, and they are always written. An empty text counts as absent.
//
// The output is one compact object with the members in their declared order; floats carry a
// decimal point. Reading merges a text into the records as they stand: values are overwritten,
// records read into the ones that exist (an absent one is made first), list elements are
// appended, map entries are set (a key met twice keeps its last value). Members a record does
// not have are ignored; JSON null counts as a missing member. A member of the wrong JSON type
// is logged and left as if missing, and the read reports that the text was not clean.
namespace ProfileJson {

// The profile with "UID" last.
std::string Write(const PlayerProfile& profile);
std::string Write(const FreeRubiesProfile& record);
std::string Write(const CloudUser& record);

// what names the text in log lines (its stored-settings key). False when the text is not a JSON
// object (nothing is read) or a member had the wrong type.
bool Read(std::string_view text, std::string_view what, PlayerProfile& profile);
bool Read(std::string_view text, std::string_view what, FreeRubiesProfile& record);
bool Read(std::string_view text, std::string_view what, CloudUser& record);

}  // namespace ProfileJson
