// Runs a lumira-render command list against a form that holds one component of every registered
// class, each with a small picture in every picture property. Commands fail with script errors as
// they may; nothing may crash, leak, overflow or hang.
//
// The input is the script. Files the commands name are kept inside a private folder (shot and save
// always write "out" with their extension there, no file is loaded by name), and waits are capped, so that the fuzzer explores
// the controls rather than the file system or ten years of virtual time.

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "RenderSession.hpp"
#include "Script.hpp"
#include "package/LumiraPackage.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/graphics/Bitmap.hpp"
#include "platform/streaming/ClassInfo.hpp"
#include "platform/streaming/FormPrinter.hpp"
#include "platform/streaming/GraphicData.hpp"
#include "platform/streaming/RuntimeMetadata.hpp"

namespace {

constexpr std::int64_t kMaxWaitMs = 2000;

// The form file: every class that can be created, at its own place on a 300 x 200 form.
std::string EveryClassForm() {
  lu::TBitmap picture(6, 4);
  picture.Canvas()->Brush()->SetColor(lu::clRed);
  picture.Canvas()->FillRect(lu::Rect(0, 0, 3, 4));
  std::ostringstream text;
  text << "object Form1: TForm\n  ClientWidth = 300\n  ClientHeight = 200\n";
  int n = 0;
  const lu::TClassInfo* form = lu::GetClass("TForm");
  for (const lu::TClassInfo* info : lu::RegisteredClasses()) {
    if (!info->CanCreate() || info == form || info->InheritsFrom(form)) continue;
    ++n;
    text << "  object C" << n << ": " << info->Name() << "\n";
    const bool visual = info->FindProperty("Left") != nullptr;
    if (visual) text << "    Left = " << (n % 5) * 60 << "\n    Top = " << (n / 5) * 50 << "\n";
    for (const lu::TPropInfo* p : info->Properties()) {
      if (p->ReadOnly || !p->IsGraphic() || p->Kind == lu::pkIcon) continue;
      text << "    " << p->Name << ".Data = "
           << lu::FormatFormValue(lu::TFormValue::Binary(lu::EncodeGraphicData(p->Kind, picture)), 2) << "\n";
    }
    if (visual && info->FindProperty("Caption") != nullptr) text << "    Caption = 'C" << n << "'\n";
    text << "  end\n";
  }
  text << "end\n";
  return text.str();
}

// The private folder, ending in '/'.
std::string& Folder() {
  static std::string folder;
  return folder;
}

void SetUp() {
  lu::InstallLumiraPackage();
  lu::RegisterRuntimeClasses();
  char dir[] = "/tmp/lumira-fuzz-script-XXXXXX";
  if (::mkdtemp(dir) == nullptr) std::abort();
  Folder() = std::string(dir) + "/";
  std::ofstream(Folder() + "every.dfm") << EveryClassForm();
  std::atexit([] {
    for (const char* name : {"every.dfm", "out.png", "out.bmp", "out.dfm"}) std::remove((Folder() + name).c_str());
    std::remove(Folder().c_str());
  });
}

// The command as the fuzzer may run it: output files renamed into the private folder, waits capped.
std::string Tame(const std::string& Command) {
  std::string_view rest;
  const std::string_view verb = lu::render::FirstWord(Command, rest);
  if (verb == "shot")
    return "shot " + Folder() + (rest.size() >= 4 && rest.substr(rest.size() - 4) == ".bmp" ? "out.bmp" : "out.png");
  if (verb == "save") return "save " + Folder() + "out.dfm";
  // Loading a picture by name reads any file, a device that never ends included.
  if (verb == "call" && rest.find("LoadNewImage") != std::string_view::npos) return "idle";
  if (verb == "dialog" && lu::render::FirstWord(rest, rest) == "choose") return "dialog choose /tmp";
  if (verb == "wait") {
    const long long ms = std::strtoll(std::string(rest).c_str(), nullptr, 10);
    if (ms > kMaxWaitMs) return "wait " + std::to_string(kMaxWaitMs);
  }
  return Command;
}

class TNullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static const bool ready = (SetUp(), true);
  (void)ready;
  std::vector<lu::render::TScriptCommand> commands =
      lu::render::SplitScript(std::string_view(reinterpret_cast<const char*>(Data), Size));
  if (commands.size() > 64) commands.resize(64);
  for (lu::render::TScriptCommand& c : commands) c.Text = Tame(c.Text);
  TNullBuffer sink;
  std::ostream out(&sink);
  try {
    lu::render::TRenderSession session(Folder() + "every.dfm", Size % 2 == 1, out);
    session.Run(commands);
  } catch (const lu::Exception&) {
  }
  return 0;
}
