/*
 * Runs the callback against a memory stream, so if it throws, the file stays untouched.
 */
#pragma once
#include "platform/core/Stream.hpp"

namespace lu {

template <typename WriteFn>
void SaveFileAtomically(const std::string& FileName, WriteFn&& Write) {
  TMemoryStream buffer;
  Write(static_cast<TStream&>(buffer));
  SaveBytesAtomically(FileName, buffer.Data());
}

}  // namespace lu
