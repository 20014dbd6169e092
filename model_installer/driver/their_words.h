#pragma once

#include <string>
#include <string_view>

// How Dravelin's log, and the driver's texts that reach it, quote words that are not the
// program's own but the system's or Firebird's: who said them, then the words as they came, in
// quotes, so that a reader tells them from the program's Portuguese.
namespace their_words {

// o sistema disse: "No such file or directory"
inline std::string Quoted(std::string_view whose, std::string_view words) {
    return std::string(whose) + " disse: \"" + std::string(words) + "\"";
}

}  // namespace their_words
