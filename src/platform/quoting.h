// Outside text (arguments, environment variables, file names) put into a
// one-line message: nothing in it may act on the terminal or break the line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace horalux {

// At most this many characters of an outside text reach a message.
inline constexpr std::size_t kMaxSafeTextCharacters = 200;

// The text with every C0 and C1 control, DEL, and every byte that does not
// belong to a well-formed UTF-8 character replaced by '?'; whole UTF-8
// characters are kept. Past kMaxSafeTextCharacters characters it is cut,
// and "…" says so: a line stays a line.
std::string SafeText(std::string_view text);

// «text», made safe: the quoting of the command line's messages.
std::string Quoted(std::string_view text);

// The bytes of the well-formed UTF-8 character at text[at], or 1 where none
// begins there.
std::size_t Utf8CharacterLength(std::string_view text, std::size_t at);

// The columns UTF-8 text takes on a terminal: one a character, two for the
// wide ones of East Asian scripts (the points' and branches' characters,
// full-width forms). The program's texts hold no combining characters.
std::size_t Utf8Columns(std::string_view text);

// The rule under it, for readers that get a character byte by byte (the
// terminal's keys): the length a character has by its first byte (0 where
// none starts with it), and whether `second` may follow `lead`, ruling out
// overlong forms, surrogates and code points past U+10FFFF.
std::size_t Utf8LengthOfLead(unsigned char lead);
bool Utf8MayFollow(unsigned char lead, unsigned char second);

}  // namespace horalux
