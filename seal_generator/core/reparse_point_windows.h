#pragma once

#include <windows.h>

namespace seal {

// Whether a file with these attributes and reparse tag stands for another name: a symbolic link,
// a junction or mount point, a link made by the Linux subsystem; the system marks each such tag
// as a name surrogate. Whoever may write the folder could point one anywhere, so a save never
// writes through or replaces one. Any other reparse point (a cloud placeholder, a deduplicated
// file) is the plain file it stands for. `reparseTag` counts only with the reparse attribute.
constexpr bool IsLink(DWORD attributes, DWORD reparseTag) {
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsReparseTagNameSurrogate(reparseTag);
}

}  // namespace seal
