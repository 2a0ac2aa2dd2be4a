#pragma once
// One run of the render tool: a loaded form on the headless back-end and the script commands that
// drive it.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "RenderHost.hpp"
#include "Script.hpp"
#include "platform/runtime/Forms.hpp"
#include "platform/streaming/MethodTable.hpp"

namespace lu::render {

class TRenderSession {
 public:
  // Loads the form (EReadError and other lu::Exception on failure), shows it and lets it settle.
  TRenderSession(const std::string& FormFile, bool Designing, std::ostream& Out);
  ~TRenderSession();

  // Runs one command; EScriptError (with the command's line) when it cannot.
  void Execute(const TScriptCommand& Command);
  // Runs the commands in order. A command that starts a modal loop (a press that begins moving
  // a form) is handed the commands after it as the loop asks for input, up to the one that ends it.
  void Run(const std::vector<TScriptCommand>& Commands);

 private:
  TCustomForm& Form();
  void Set(std::string_view Rest, std::int32_t Line);
  void Print(std::string_view Rest, std::int32_t Line);
  void Call(std::string_view Rest, std::int32_t Line);
  void Shot(std::string_view Rest, std::int32_t Line);
  void Save(std::string_view Rest, std::int32_t Line);
  void Dialog(std::string_view Rest, std::int32_t Line);
  void Mouse(bool Down, std::string_view Rest, std::int32_t Line);
  void Key(std::string_view Rest, std::int32_t Line);

  std::ostream& FOut;
  std::unique_ptr<TRenderHost> FDriver;
  TMethodTable FMethods;
  std::unique_ptr<TComponent> FRoot;
  TPoint FCursor;  // client coordinates of the form
  const std::vector<TScriptCommand>* FCommands = nullptr;
  std::size_t FNext = 0;
};

}  // namespace lu::render
