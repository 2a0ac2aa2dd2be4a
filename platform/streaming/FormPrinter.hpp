#pragma once
// Turning a TFormObject tree back into the text form format: two spaces of indentation per level,
// strings quoted with unprintable bytes as #nn and long strings broken into '+'-joined pieces,
// binary data as lines of 64 hex digits.
#include <string>
#include <string_view>

#include "platform/streaming/FormTree.hpp"

namespace lu {

std::string PrintFormText(const TFormObject& Root);

// One value as it would follow "Name = " on a line indented by Level levels (multi-line values such
// as binary data continue on lines indented one level deeper).
std::string FormatFormValue(const TFormValue& Value, int Level);

// A string literal: printable runs quoted with '' for a quote, every other byte as #nn.
std::string QuoteFormString(std::string_view Text);

// A real number that reads back to the same double.
std::string FormatFormFloat(double Value);

}  // namespace lu
