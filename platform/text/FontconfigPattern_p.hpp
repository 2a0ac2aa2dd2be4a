#pragma once
// What the fontconfig lookups share: the pattern a request becomes, and the face file a
// fontconfig pattern names, with the synthesis the request still needs.
#include <fontconfig/fontconfig.h>

#include "platform/text/FontRequest.hpp"

namespace lu {

// The request as fontconfig matches it (substitutions applied); nullptr when none can be made.
// The caller destroys it.
FcPattern* RequestPattern(FcConfig* Config, const TFontRequest& Request);

// The scalable face file Font names (an empty Path when it names none). Fontconfig picks the
// nearest style, not necessarily the one asked for, so a missing bold or italic is synthesised.
TFaceFile FaceFileOf(FcPattern* Font, const TFontRequest& Request);

}  // namespace lu
