// lumira-render: loads a form file on the headless back-end and runs a script against it.
//   lumira-render FORM [--design] [--utf8] [--script FILE] [-e 'CMD; CMD ...']
//   lumira-render --palette
//   lumira-render --describe CLASS
//   lumira-render --help
// Exit codes: 0 done, 1 the form (or script file) cannot be read, 2 a bad command or value,
// 3 bad command-line arguments.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Describe.hpp"
#include "RenderSession.hpp"
#include "Script.hpp"
#include "package/LumiraPackage.hpp"
#include "platform/core/Stream.hpp"
#include "platform/streaming/RuntimeMetadata.hpp"
#include "platform/text/CodePage.hpp"

namespace {

// What the command line asked for. An empty Form or Describe means it was not given, which main
// relies on when it picks what to do.
struct TArguments {
  std::string Form;
  bool Design = false;
  bool Utf8 = false;  // the form's and the script's text is UTF-8 (code page 65001)
  bool Palette = false;
  std::string Describe;
  // Scripts in the order given, each with the name its errors use.
  std::vector<std::pair<std::string, std::string>> Scripts;
};

// The synopsis, after a bad argument and in --help.
void PrintSynopsis(std::ostream& Out) {
  // The stream is a parameter because --help writes to standard output and a bad argument to
  // standard error.
  Out << "usage: lumira-render FORM [--design] [--utf8] [--script FILE] [-e 'COMMANDS']\n"
      << "       lumira-render --palette\n"
      << "       lumira-render --describe CLASS\n"
      << "       lumira-render --help\n";
}

// Returns the exit code for bad arguments, so main can report and leave in one statement.
int Usage(const std::string& why) {
  std::cerr << "lumira-render: " << why << "\n";
  PrintSynopsis(std::cerr);
  return 3;
}

int Help() {
  PrintSynopsis(std::cout);
  std::cout << "\n"
               "Loads FORM on the headless back-end (virtual clock, no display) and runs commands, one a line\n"
               "in FILE or ';'-separated after -e, in the order given:\n"
               "  wait MS                        let MS of virtual time pass (timers tick, paints happen)\n"
               "  idle                           handle what is pending, paints included\n"
               "  move X Y | down|up [left|right|middle]   the mouse, in the form's client coordinates\n"
               "  key down|up KEY [shift] [ctrl] [alt]\n"
               "  set PATH = VALUE               a property, written as in a form file; a picture, bitmap\n"
               "                                 or icon property also takes 'FILE' (BMP, PNG or ICO),\n"
               "                                 loaded through the setter code calls\n"
               "  call Component.Operation [ARG ...]\n"
               "  print PATH | shot FILE.png|FILE.bmp | save FILE.dfm\n"
               "  dialog choose PATH|cancel      answers the next folder dialog\n"
               "A shot shows what was painted: after a set, 'idle' first.\n"
               "--design loads the form in design state; --utf8 reads its text as UTF-8 (code page 65001).\n"
               "--palette lists the controls; --describe CLASS a class's published properties with kind,\n"
               "default, storage and C++ getter and setter.\n"
               "Exit: 0 done, 1 the form or script file cannot be read, 2 a bad command, 3 bad arguments.\n";
  return 0;
}

// Returns the file's bytes unchanged, with no conversion of line ends or code page. There is no
// error result: what the stream throws reaches the handlers in main, which exit with 1.
std::string ReadFile(const std::string& name) {
  lu::TFileStream f(name, lu::fmOpenRead);
  std::vector<std::uint8_t> bytes = f.ReadAll();
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

int main(int argc, char** argv) {
  TArguments args;
  std::vector<std::string> scriptFiles;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the argument after the option and moves i onto it, so the loop does not read it again
    // as an option. Gives nullptr when the option is the last argument. The next argument is taken
    // whatever it looks like, even with a leading dash.
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) return nullptr;
      (void)what;
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      // Leaves at once: arguments after --help are not looked at, while a bad one before it has
      // already ended with code 3.
      return Help();
    } else if (a == "--design") {
      args.Design = true;
    } else if (a == "--utf8") {
      args.Utf8 = true;
    } else if (a == "--palette") {
      args.Palette = true;
    } else if (a == "--describe") {
      const char* v = value("CLASS");
      if (!v) return Usage("--describe needs a class name");
      args.Describe = v;
    } else if (a == "--script") {
      const char* v = value("FILE");
      if (!v) return Usage("--script needs a file");
      args.Scripts.emplace_back(v, std::string());  // read after the form, so a missing form says so first
      scriptFiles.push_back(v);
    } else if (a == "-e") {
      const char* v = value("COMMANDS");
      if (!v) return Usage("-e needs commands");
      // The name "-e" marks commands given inline; the loading step below uses it to tell them
      // from files still to be read.
      args.Scripts.emplace_back("-e", v);
    } else if (!a.empty() && a[0] == '-') {
      // Tested ahead of the form name, so a mistyped option is reported and not opened as a form.
      return Usage("unknown option " + a);
    } else if (args.Form.empty()) {
      args.Form = a;
    } else {
      return Usage("more than one form file");
    }
  }

  // Set before the form is loaded and the scripts are split and run, so all of that happens under
  // the chosen code page.
  if (args.Utf8) lu::SetApplicationCodePage(lu::cpUtf8);
  lu::InstallLumiraPackage();
  lu::RegisterRuntimeClasses();
  // The listings need no form and win over one: with both given, --palette prints and --describe
  // is ignored.
  if (args.Palette) {
    lu::render::PrintPalette(std::cout);
    return 0;
  }
  if (!args.Describe.empty()) {
    try {
      lu::render::DescribeClass(std::cout, args.Describe);
    } catch (const lu::Exception& e) {
      std::cerr << "lumira-render: " << e.Message() << "\n";
      return 1;
    }
    return 0;
  }
  if (args.Form.empty()) return Usage("no form file");

  // Declared outside the try block because the same session is used by the script loop further
  // down.
  std::unique_ptr<lu::render::TRenderSession> session;
  try {
    session = std::make_unique<lu::render::TRenderSession>(args.Form, args.Design, std::cout);
    // All script files are read before the first command runs, so a missing second file exits with
    // 1 and leaves no half-done work from the first.
    for (auto& [name, text] : args.Scripts)
      if (name != "-e") text = ReadFile(name);
  } catch (const lu::Exception& e) {
    std::cerr << e.Message() << "\n";
    return 1;
  } catch (const std::exception& e) {  // out of memory and the like: still one line, no abort
    std::cerr << args.Form << ": " << e.what() << "\n";
    return 1;
  }
  // Scripts share one session in command-line order, so each starts from the state the one before
  // left behind.
  for (const auto& [name, text] : args.Scripts) {
    const std::vector<lu::render::TScriptCommand> commands = lu::render::SplitScript(text);
    try {
      session->Run(commands);
    } catch (const lu::render::EScriptError& e) {
      // Flushed first so that what earlier commands printed appears ahead of the error when both
      // streams go to the same place.
      std::cout.flush();
      // Reads like "-e:3: message", with the line counted within that script. The first failure
      // ends the run, and later scripts are not started.
      std::cerr << name << ":" << e.Line << ": " << e.Message() << "\n";
      return 2;
    } catch (const std::exception& e) {
      // Other exceptions carry no script line, so only the script's name is given; the exit code
      // is still 2.
      std::cout.flush();
      std::cerr << name << ": " << e.what() << "\n";
      return 2;
    }
  }
  std::cout.flush();
  return 0;
}
