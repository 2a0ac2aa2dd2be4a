// Reads a form file from memory with every class of the package registered. Anything may fail
// with lu::Exception; nothing may crash, leak or overflow. The same bytes read from a stream in
// small chunks must parse to the same tree, or fail with the same message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "package/LumiraPackage.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Stream.hpp"
#include "platform/streaming/FormInput.hpp"
#include "platform/streaming/FormParser.hpp"
#include "platform/streaming/FormReader.hpp"
#include "platform/streaming/FormWriter.hpp"
#include "platform/streaming/RuntimeMetadata.hpp"
#include "platform/text/CodePage.hpp"

namespace {

template <class F>
std::string ParseError(lu::TFormObject& Tree, F&& Parse) {
  try {
    Tree = Parse();
  } catch (const lu::EReadError& e) {
    return e.Message();
  }
  return "";
}

void CheckChunkedParseMatches(std::string_view Text) {
  lu::TFormObject whole, chunked;
  const std::string wholeError = ParseError(whole, [&] { return lu::ParseFormText(Text, "fuzz.dfm"); });
  lu::TMemoryStream stream(std::vector<std::uint8_t>(Text.begin(), Text.end()));
  lu::TFormInput input(stream, "fuzz.dfm", std::int64_t{1} << 30, 1 + Text.size() % 7);
  const std::string chunkedError = ParseError(chunked, [&] { return lu::ParseFormText(input, "fuzz.dfm"); });
  if (chunkedError != wholeError || !(chunked == whole)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static bool ready = [] {
    lu::InstallLumiraPackage();
    lu::RegisterRuntimeClasses();
    return true;
  }();
  (void)ready;
  const std::string_view text(reinterpret_cast<const char*>(Data), Size);
  CheckChunkedParseMatches(text);
  // Odd lengths read in the UTF-8 code page, even ones in 1252: both spellings of strings get fuzzed.
  lu::SetApplicationCodePage(Size % 2 == 1 ? lu::cpUtf8 : lu::cpWindows1252);
  lu::TFormReadOptions options;
  options.IgnoreUnknownMethods = true;
  try {
    auto root = lu::CreateFormFromText(text, "fuzz.dfm", options);
    // Whatever was read must also write.
    (void)lu::WriteFormToText(*root);
  } catch (const lu::Exception&) {
  }
  return 0;
}
