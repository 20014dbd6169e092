#pragma once

#include <string>
#include <string_view>

namespace platform {

// On Windows the programs' texts and paths are UTF-8, and every Windows call takes UTF-16: these
// convert at that boundary, so that a name in any script survives the trip both ways. Bytes that
// are not UTF-8 become U+FFFD.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);
// `bytes` in the code page `codePage` (CP_ACP, say) as UTF-16.
std::wstring WideFromCodePage(std::string_view bytes, unsigned codePage);

}  // namespace platform
