/*
 * Loads one form, shows it on a private headless application and carries out text commands against
 * it, printing results to the given stream. Execute splits off the verb and hands the rest to a
 * handler, which parses values with the form-file parser and then acts on a component, a folder
 * dialog or, through FDriver, on time and input. Run and the input feeder set up in the
 * constructor share FCommands and FNext, so a modal loop entered inside one command can use up the
 * commands after it. Platform exceptions leave Execute as EScriptError with a script line. The
 * form must be destroyed before FDriver, which owns its application.
 */
#include "RenderSession.hpp"

#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "DialogAccess.hpp"
#include "platform/core/Stream.hpp"
#include "platform/shell/FolderBrowseService.hpp"
#include "platform/streaming/FormParser.hpp"
#include "platform/streaming/FormPrinter.hpp"
#include "platform/streaming/FormReader.hpp"
#include "platform/streaming/FormWriter.hpp"
#include "platform/streaming/PropertyAccess.hpp"

namespace lu::render {

namespace {

std::vector<TFormValue> Values(std::string_view Text, std::int32_t Line) {
  try {
    return ParseFormValues(Text, "value");
  } catch (const EReadError& e) {
    // The parser's own "value:1:COL:" prefix points into the command, which is named already.
    std::string m = e.Message();
    // The colons inside the prefix are followed by digits, so the first colon with a space after
    // it ends the prefix: "value:1:7: bad token" becomes "bad token". A message without that pair
    // is kept whole.
    std::size_t colon = m.find(": ");
    throw EScriptError(Line, colon == std::string::npos ? m : m.substr(colon + 2));
  }
}

// The range check is what lets callers narrow the result to 32 bits without losing anything. What
// names the argument in both error messages.
std::int64_t IntegerArg(const TFormValue& v, std::int32_t Line, const char* What) {
  if (v.Type != fvInteger) throw EScriptError(Line, std::string("expected an integer for ") + What);
  if (v.Int < INT32_MIN || v.Int > INT32_MAX) throw EScriptError(Line, std::string(What) + " is out of range");
  return v.Int;
}

// A file or folder argument: a quoted form string, or the text as it stands.
std::string PathArg(std::string_view Rest, std::int32_t Line) {
  // Unquoted text is taken whole, so a name with inner blanks needs no quotes. A leading quote or
  // # sends it through the value parser instead, which must then yield exactly one string.
  if (Rest.empty()) throw EScriptError(Line, "expected a file name");
  if (Rest.front() != '\'' && Rest.front() != '#') return std::string(Rest);
  std::vector<TFormValue> v = Values(Rest, Line);
  if (v.size() != 1 || v[0].Type != fvString) throw EScriptError(Line, "expected one quoted file name");
  return v[0].Text;
}

// Keys that move about in lists and trees.
std::optional<std::uint16_t> NamedKey(std::string_view Key) {
  // Matching is exact, so these names must be typed in lower case. No match is not an error here:
  // Key goes on to try letters, digits and numeric codes.
  static constexpr std::pair<std::string_view, std::uint16_t> kKeys[] = {
      {"pageup", 0x21}, {"pagedown", 0x22}, {"end", 0x23},   {"home", 0x24}, {"left", 0x25},
      {"up", 0x26},     {"right", 0x27},    {"down", 0x28},  {"plus", 0x6B}, {"minus", 0x6D}};
  for (const auto& [name, vk] : kKeys)
    if (Key == name) return vk;
  return std::nullopt;
}

// Folds only s, and only its ASCII letters, so the suffix must be passed in lower case: "A.PNG"
// ends with ".png", but nothing ends with ".PNG".
bool EndsWith(const std::string& s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    char a = s[s.size() - suffix.size() + i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (a != suffix[i]) return false;
  }
  return true;
}

}  // namespace

// FDriver is made in the initializer list because its constructor installs the application, which
// has to be in place before the form is created and shown. Out is held by reference and must
// outlive the session.
TRenderSession::TRenderSession(const std::string& FormFile, bool Designing, std::ostream& Out)
    : FOut(Out), FDriver(std::make_unique<TRenderHost>()) {
  TFormReadOptions options;
  options.Methods = &FMethods;
  options.IgnoreUnknownMethods = true;  // the form's code is not here; handlers stay unbound
  options.Designing = Designing;
  FRoot = CreateFormFromFile(FormFile, options);
  // Checking the root's type once here is what allows Form() to cast by reference later without a
  // failure case.
  if (dynamic_cast<TCustomForm*>(FRoot.get()) == nullptr)
    throw EReadError(FormFile + ": the root object is a " + FRoot->ClassName() + ", not a form");
  Form().Show();
  FDriver->Idle();
  // Runs inside a command that is still executing. It stops as soon as there is input for the
  // waiting loop, the script has run out, or OpenDialogEnded() reports true; commands such as
  // print queue nothing, so it carries on past them. Outside Run, FCommands is null and nothing is
  // fed.
  FDriver->SetInputFeeder([this] {
    while (FCommands != nullptr && FNext < FCommands->size() && !FDriver->HasQueuedInput() && !OpenDialogEnded())
      Execute((*FCommands)[FNext++]);
  });
}

// FNext is advanced before Execute is entered, so a nested feeder starts at the following command
// and never repeats the current one. If "down" at index 0 starts a modal loop, the feeder may take
// "move" and "up" at 1 and 2; FNext is then 3 and this loop does not run them again. Commands is
// only pointed to, so it must stay unchanged during the run.
void TRenderSession::Run(const std::vector<TScriptCommand>& Commands) {
  FCommands = &Commands;
  FNext = 0;
  while (FNext < Commands.size()) Execute(Commands[FNext++]);
  FCommands = nullptr;
}

// Reversing these two would take the application away while the form still exists, since the
// host's destructor restores the previous application and destroys its own.
TRenderSession::~TRenderSession() {
  FRoot.reset();
  FDriver.reset();
}

TCustomForm& TRenderSession::Form() { return dynamic_cast<TCustomForm&>(*FRoot); }

void TRenderSession::Execute(const TScriptCommand& Command) {
  std::string_view rest;
  std::string_view verb = FirstWord(Command.Text, rest);
  std::int32_t line = Command.Line;
  try {
    if (verb == "wait") {
      std::vector<TFormValue> v = Values(rest, line);
      if (v.size() != 1) throw EScriptError(line, "wait takes one number of milliseconds");
      std::int64_t ms = IntegerArg(v[0], line, "the time");
      if (ms < 0) throw EScriptError(line, "wait cannot go back in time");
      FDriver->Wait(static_cast<std::int32_t>(ms));
    } else if (verb == "idle") {
      if (!rest.empty()) throw EScriptError(line, "idle takes no arguments");
      FDriver->Idle();
    } else if (verb == "move") {
      // "move FolderDialog X Y": client coordinates of the open folder dialog.
      std::string_view coords;
      // The first word is only tried as a dialog name. If no open dialog has it, the whole rest is
      // parsed, so in "move 10 20" the 10 is still read as X.
      TCustomForm* onto = OpenDialogNamed(FirstWord(rest, coords));
      std::vector<TFormValue> v = Values(onto != nullptr ? coords : rest, line);
      if (v.size() != 2) throw EScriptError(line, "move takes X and Y");
      const TPoint p{static_cast<std::int32_t>(IntegerArg(v[0], line, "X")),
                     static_cast<std::int32_t>(IntegerArg(v[1], line, "Y"))};
      if (onto == nullptr) FCursor = p;
      // The driver works in screen coordinates, so the point is converted through whichever window
      // it was given for, at that window's present position.
      FDriver->MoveTo((onto != nullptr ? *onto : Form()).ClientToScreen(p));
    } else if (verb == "down" || verb == "up") {
      Mouse(verb == "down", rest, line);
    } else if (verb == "key") {
      Key(rest, line);
    } else if (verb == "set") {
      Set(rest, line);
    } else if (verb == "call") {
      Call(rest, line);
    } else if (verb == "print") {
      Print(rest, line);
    } else if (verb == "shot") {
      Shot(rest, line);
    } else if (verb == "save") {
      Save(rest, line);
    } else if (verb == "dialog") {
      Dialog(rest, line);
    } else {
      throw EScriptError(line, "unknown command '" + std::string(verb) + "'");
    }
  } catch (const EScriptError&) {
    // EScriptError derives from Exception, so it must be caught first. It already carries its
    // line, which for a fed command is not the line of the outer command; the handler below would
    // overwrite it.
    throw;
  } catch (const Exception& e) {
    throw EScriptError(line, e.Message());
  }
}

namespace {

// Component does not own. It is kept beside the target because callers need the component's own
// name to build a binding path.
struct TResolvedPath {
  TComponent* Component = nullptr;
  TPropertyTarget Target;
};

// Splits at the first dot only, so "Panel1.Font.Size" looks up Panel1 and resolves "Font.Size" on
// it. The form's components come before an open dialog, so a component hides a dialog of the same
// name. On return the path is known to contain a dot, which Set and Print depend on when they cut
// it there.
TResolvedPath ResolveScriptPath(TComponent& Root, std::string_view Path, std::int32_t Line) {
  std::size_t dot = Path.find('.');
  if (dot == std::string_view::npos) throw EScriptError(Line, "expected Component.Property, found '" + std::string(Path) + "'");
  std::string_view name = Path.substr(0, dot);
  TComponent* c = FindFormComponent(Root, name);
  if (c == nullptr) c = OpenDialogNamed(name);
  if (c == nullptr) throw EScriptError(Line, "there is no component named " + std::string(name));
  const TClassInfo* info = ScriptClassInfo(*c);
  if (info == nullptr) throw EScriptError(Line, "class " + c->ClassName() + " has no metadata");
  // Public fields are tried before properties, so a field wins if both match.
  if (auto field = PublicFieldTarget(*c, *info, Path.substr(dot + 1))) return TResolvedPath{c, *field};
  try {
    return TResolvedPath{c, ResolvePropertyPath(*c, *info, Path.substr(dot + 1))};
  } catch (const EPropertyError& e) {
    throw EScriptError(Line, std::string(Path) + ": " + e.Message());
  }
}

}  // namespace

void TRenderSession::Set(std::string_view Rest, std::int32_t Line) {
  // The first '=' divides path from value, so later ones belong to the value, as in Label1.Caption
  // = 'a=b'.
  std::size_t eq = Rest.find('=');
  if (eq == std::string_view::npos) throw EScriptError(Line, "expected set PATH = VALUE");
  std::string_view path = Trim(Rest.substr(0, eq));
  std::vector<TFormValue> v = Values(Rest.substr(eq + 1), Line);
  if (v.size() != 1) throw EScriptError(Line, "expected one value after '='");
  // InitPath has its own getter and setter and no component behind it, so it must be recognised
  // before the path is resolved against the form.
  if (IsInitPath(path)) {
    if (v[0].Type != fvString) throw EScriptError(Line, "InitPath takes a quoted string");
    SetInitPathText(v[0].Text);
    return;
  }
  TResolvedPath r = ResolveScriptPath(*FRoot, path, Line);
  // For a graphic property a string is a file name to load; any other kind of value takes the
  // ordinary assignment below.
  if (r.Target.Prop->IsGraphic() && v[0].Type == fvString) {
    try {
      AssignGraphicFromFile(r.Target, v[0].Text);
    } catch (const Exception& e) {
      throw EScriptError(Line, std::string(path) + ": " + e.Message());
    }
    return;
  }
  TAssignContext context;
  context.Root = FRoot.get();
  context.Methods = &FMethods;
  // Uses the component's own name, not the one typed, followed by the path from its first dot.
  // Print builds the same string for the same method table; keep the two alike.
  context.BindingPath = r.Component->Name() + std::string(path.substr(path.find('.')));
  try {
    AssignFormValue(r.Target, v[0], context);
  } catch (const Exception& e) {
    throw EScriptError(Line, std::string(path) + ": " + e.Message());
  }
}

void TRenderSession::Print(std::string_view Rest, std::int32_t Line) {
  std::string_view path = Trim(Rest);
  if (IsInitPath(path)) {
    FOut << path << " = " << QuoteFormString(InitPathText()) << "\n";
    return;
  }
  TResolvedPath r = ResolveScriptPath(*FRoot, path, Line);
  std::string binding = r.Component->Name() + std::string(path.substr(path.find('.')));
  try {
    // The value is read before any output, so a property that cannot be read leaves no
    // half-written line.
    const TFormValue value = PropertyToFormValue(r.Target, &FMethods, binding);
    // One line per value: a long string is not cut into the pieces a form file splits it into,
    // so it prints as InitPath does and a script reads it back from one line.
    FOut << path << " = " << (value.Type == fvString ? QuoteFormString(value.Text) : FormatFormValue(value, 0)) << "\n";
  } catch (const Exception& e) {
    throw EScriptError(Line, std::string(path) + ": " + e.Message());
  }
}

void TRenderSession::Call(std::string_view Rest, std::int32_t Line) {
  std::string_view args;
  std::string_view target = FirstWord(Rest, args);
  std::size_t dot = target.find('.');
  if (dot == std::string_view::npos) throw EScriptError(Line, "expected Component.Operation");
  std::string_view name = target.substr(0, dot), opName = target.substr(dot + 1);
  // Only the form's own components can be called; unlike in Set and Print, an open dialog is not
  // looked for.
  TComponent* c = FindFormComponent(*FRoot, name);
  if (c == nullptr) throw EScriptError(Line, "there is no component named " + std::string(name));
  const TClassInfo* info = ClassInfoOf(*c);
  const TOperationInfo* op = info ? info->FindOperation(opName) : nullptr;
  if (op == nullptr) throw EScriptError(Line, c->ClassName() + " has no operation " + std::string(opName));
  std::vector<TFormValue> values = args.empty() ? std::vector<TFormValue>{} : Values(args, Line);
  // The loop below indexes op->Args by value position, so the counts must agree first. The
  // declared kind then decides the check: True and False arrive as identifiers, and a quoted
  // 'True' is refused.
  if (values.size() != op->Args.size())
    throw EScriptError(Line, std::string(opName) + " takes " + std::to_string(op->Args.size()) + " argument(s)");
  std::vector<TOpValue> opArgs;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const TFormValue& v = values[i];
    switch (op->Args[i]) {
      case oaInteger: opArgs.emplace_back(IntegerArg(v, Line, "the argument")); break;
      case oaBoolean:
        if (v.Type != fvIdent || !(SameIdentifier(v.Text, "True") || SameIdentifier(v.Text, "False")))
          throw EScriptError(Line, "expected True or False");
        opArgs.emplace_back(SameIdentifier(v.Text, "True"));
        break;
      case oaString:
        if (v.Type != fvString) throw EScriptError(Line, "expected a quoted string");
        opArgs.emplace_back(v.Text);
        break;
    }
  }
  std::optional<TOpValue> result = op->Invoke(*c, opArgs);
  // Handles the messages and paints the operation caused before its result is printed. An
  // operation without a result prints nothing.
  FDriver->Idle();
  if (!result) return;
  FOut << target << " = ";
  if (const auto* i = std::get_if<std::int64_t>(&*result))
    FOut << *i;
  else if (const auto* b = std::get_if<bool>(&*result))
    FOut << (*b ? "True" : "False");
  else
    FOut << QuoteFormString(std::get<std::string>(*result));
  FOut << "\n";
}

void TRenderSession::Shot(std::string_view Rest, std::int32_t Line) {
  // "shot FolderDialog FILE" captures the open folder dialog instead of the form.
  std::string_view fileArg;
  std::string_view first = FirstWord(Rest, fileArg);
  TCustomForm* target = &Form();
  // A dialog name counts only when a file name follows it. With no dialog called "my", the
  // unquoted "my form.png" stays one file name.
  if (!fileArg.empty() && OpenDialogNamed(first) != nullptr) {
    target = OpenDialogNamed(first);
    Rest = fileArg;
  }
  std::string file = PathArg(Rest, Line);
  bool png = EndsWith(file, ".png");
  // Checked before the file is written, so a wrong extension leaves no file behind.
  if (!png && !EndsWith(file, ".bmp")) throw EScriptError(Line, "a shot is written as .bmp or .png");
  SaveFileAtomically(file, [&](TStream& s) { FDriver->WriteShot(*target, s, png); });
}

void TRenderSession::Save(std::string_view Rest, std::int32_t Line) {
  TFormWriteOptions options;
  // The same method table the form was read with, so the writer works from the bindings made by
  // loading and by set.
  options.Methods = &FMethods;
  SaveFormToFile(*FRoot, PathArg(Rest, Line), options);
}

void TRenderSession::Dialog(std::string_view Rest, std::int32_t Line) {
  std::string_view path;
  std::string_view how = FirstWord(Rest, path);
  TFolderDialogAnswer answer;
  // Text after "cancel" fails this test and ends in the error below, so it is not silently
  // dropped.
  if (how == "cancel" && path.empty()) {
    answer = TFolderDialogAnswer{false, {}};
  } else if (how == "choose") {
    // A folder named relative to where the tool runs, as a person would mean it.
    // An empty name names no folder: the dialog cannot select it, and cancels.
    const std::string given = PathArg(path, Line);
    std::error_code ec;
    // The error_code form is needed because a std::filesystem exception is not one Execute
    // converts. An empty name comes only from a quoted '', as PathArg refuses a missing one. The
    // folder's existence is not checked here.
    std::filesystem::path chosen = given.empty() ? std::filesystem::path() : std::filesystem::absolute(given, ec);
    if (ec) throw EScriptError(Line, "cannot make " + given + " absolute: " + ec.message());
    answer = TFolderDialogAnswer{true, chosen.string()};
  } else {
    throw EScriptError(Line, "expected dialog choose PATH or dialog cancel");
  }
  // The dialog in front is the one a person would answer; without one, the next to open.
  if (!AnswerOpenDialog(answer)) SetNextFolderDialogAnswer(answer);
}

// No button name means left. The command takes no position, so a move has to come first.
void TRenderSession::Mouse(bool Down, std::string_view Rest, std::int32_t Line) {
  TMouseButton button = mbLeft;
  if (Rest == "right")
    button = mbRight;
  else if (Rest == "middle")
    button = mbMiddle;
  else if (!Rest.empty() && Rest != "left")
    throw EScriptError(Line, "expected left, right or middle, found '" + std::string(Rest) + "'");
  FDriver->Button(button, Down);
}

// Names are tried first, then single letters and digits, then numeric codes. So "key down 5" is
// the digit key, code 53, while "key down 13" is code 13, the same as enter. Letters give the
// upper-case code in either case, "a" and "A" both 65; shift has to be asked for by name.
void TRenderSession::Key(std::string_view Rest, std::int32_t Line) {
  std::string_view rest;
  std::string_view how = FirstWord(Rest, rest);
  if (how != "down" && how != "up") throw EScriptError(Line, "expected key down or key up");
  std::string_view mods;
  std::string_view key = FirstWord(rest, mods);
  std::uint16_t vk = 0;
  if (key == "space")
    vk = 0x20;
  else if (key == "enter")
    vk = 0x0D;
  else if (key == "tab")
    vk = 0x09;
  else if (key == "escape")
    vk = 0x1B;
  else if (auto named = NamedKey(key))
    vk = *named;
  else if (key.size() == 1 && ((key[0] >= 'a' && key[0] <= 'z') || (key[0] >= 'A' && key[0] <= 'Z')))
    vk = static_cast<std::uint16_t>(key[0] >= 'a' ? key[0] - 'a' + 'A' : key[0]);
  else if (key.size() == 1 && key[0] >= '0' && key[0] <= '9')
    vk = static_cast<std::uint16_t>(key[0]);
  else {
    // A code from 1 to 9 cannot be written as a bare digit, since the branch above has already
    // taken it as a digit key.
    std::vector<TFormValue> v = Values(key, Line);
    if (v.size() != 1 || v[0].Type != fvInteger || v[0].Int < 1 || v[0].Int > 254)
      throw EScriptError(Line, "unknown key '" + std::string(key) + "'");
    vk = static_cast<std::uint16_t>(v[0].Int);
  }
  TShiftState shift;
  // Each pass removes one word, so the loop ends; repeating a modifier changes nothing. The key is
  // sent only after all modifiers are accepted, so a misspelt one sends no event.
  while (!mods.empty()) {
    std::string_view next;
    std::string_view m = FirstWord(mods, next);
    if (m == "shift")
      shift += ssShift;
    else if (m == "ctrl")
      shift += ssCtrl;
    else if (m == "alt")
      shift += ssAlt;
    else
      throw EScriptError(Line, "expected shift, ctrl or alt, found '" + std::string(m) + "'");
    mods = next;
  }
  FDriver->Key(vk, how == "down", shift);
}

}  // namespace lu::render
