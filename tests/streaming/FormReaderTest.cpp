/*
 * Reads small text forms into test widgets and checks the objects that result, or the error. Most
 * tests go through Read, which builds a new root from the text; those that need to inspect the
 * root after a failure read into an existing one instead. Event handlers come from a TMethodTable
 * that is passed in by pointer through the options, so the table is declared before the read and
 * outlives it. The Loaded log is shared by all widgets and is emptied before each test.
 */
#include "platform/streaming/FormReader.hpp"

#include <gtest/gtest.h>

#include "platform/graphics/Bitmap.hpp"
#include "platform/runtime/Controls.hpp"
#include "platform/streaming/FormPrinter.hpp"
#include "platform/streaming/FormWriter.hpp"
#include "platform/streaming/GraphicData.hpp"
#include "streaming/TestClasses.hpp"

namespace lu {
namespace {

using test_classes::TWidget;
using test_classes::TWidgetBase;

class FormReaderTest : public ::testing::Test {
 protected:
  // Registration lets the reader find the widget classes by name. The log is global, so names left
  // by an earlier test would otherwise appear in the order check.
  void SetUp() override {
    test_classes::RegisterTestClasses();
    test_classes::LoadedLog().clear();
  }
  static std::unique_ptr<TComponent> Read(const std::string& text, const TFormReadOptions& options = {}) {
    return CreateFormFromText(text, "t.dfm", options);
  }
  // The cast accepts heirs as well, so a TWidgetChild can be examined as a TWidget. The reference
  // stays valid only as long as the root that owns the component.
  static TWidget& Child(TComponent& root, const char* name) {
    auto* w = dynamic_cast<TWidget*>(root.FindComponent(name));
    EXPECT_NE(w, nullptr) << name;
    return *w;
  }
};

// The bitmap property data of a 2 x 1 picture: red, then blue.
std::string TwoPixelBitmapData() {
  TBitmap b(2, 1);
  b.SetPixel(0, 0, RGB(255, 0, 0));
  b.SetPixel(1, 0, RGB(0, 0, 255));
  TFormValue v = TFormValue::Binary(EncodeGraphicData(pkBitmap, b));
  return FormatFormValue(v, 1);
}

TEST_F(FormReaderTest, AssignsEveryKindThroughTheSetters) {
  TMethodTable methods;
  int pings = 0;
  // The event type is given explicitly here. Reading only binds the handler; the counter stays at
  // zero until the test fires the event itself.
  methods.Add<TNotifyEvent>("PingHandler", [&](TObject*) { ++pings; });
  TFormReadOptions options;
  options.Methods = &methods;
  // Several values are written in less obvious forms: FXC matches fxC in any case, #9 between the
  // quoted pieces is a tab, and Buddy names W2 before the file has created it, so that reference
  // can only be resolved later.
  auto root = Read(
      "object W1: TWidget\n"
      "  Size = 12\n"
      "  Hidden = True\n"
      "  Fx = FXC\n"
      "  Kinds = [fxB, fxC]\n"
      "  Tint = clBlue\n"
      "  Ratio = 2.5\n"
      "  Label = 'a'#9'b'\n"
      "  Buddy = W2\n"
      "  OnPing = PingHandler\n"
      "  Pic.Data = " + TwoPixelBitmapData() + "\n"
      "  object W2: TWidgetChild\n"
      "    Tint = $00123456\n"
      "  end\n"
      "end\n",
      options);
  auto& w = dynamic_cast<TWidget&>(*root);
  EXPECT_EQ(w.Name(), "W1");
  EXPECT_EQ(w.Size(), 12);
  EXPECT_TRUE(w.Hidden());
  EXPECT_EQ(w.Fx(), test_classes::fxC);
  // The set is compared as a whole, so an extra member would fail as surely as a missing one.
  EXPECT_EQ(w.Kinds(), (test_classes::TFxSet{test_classes::fxB, test_classes::fxC}));
  EXPECT_EQ(w.Tint(), clBlue);
  EXPECT_DOUBLE_EQ(w.Ratio(), 2.5);
  EXPECT_EQ(w.Label(), "a\tb");
  ASSERT_EQ(w.Pic()->Width(), 2);
  EXPECT_EQ(w.Pic()->GetPixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(w.Pic()->GetPixel(1, 0), RGB(0, 0, 255));
  TWidget& w2 = Child(w, "W2");
  EXPECT_EQ(w.Buddy(), &w2);  // a reference to a component the file creates later
  EXPECT_EQ(w2.Tint(), 0x123456);
  EXPECT_EQ(w2.Owner(), &w);
  ASSERT_TRUE(bool(w.OnPing));
  w.OnPing(nullptr);
  EXPECT_EQ(pings, 1);
}

TEST_F(FormReaderTest, LoadedRunsOnceTheTreeIsCompleteChildrenFirstThenTheRoot) {
  TFormReadOptions options;
  options.Designing = true;
  auto root = Read(
      "object Root: TWidget\n"
      "  object A: TWidget\n  end\n"
      "  object B: TWidget\n"
      "    object C: TWidgetBase\n    end\n"
      "  end\n"
      "end\n",
      options);
  // The file creates Root, A, B and C in that order. The children keep it and the root moves to
  // the end, so B comes before C although C is nested inside it. A Loaded method of a child must
  // not assume that the objects within it have had their turn.
  EXPECT_EQ(test_classes::LoadedLog(), (std::vector<std::string>{"A", "B", "C", "Root"}));
  // All three are found through the root, including C, which the file nests in B: nesting does not
  // change who owns a component. The loading and reading states must be cleared by now, while the
  // design state from the options stays.
  for (const char* name : {"A", "B", "C"}) {
    auto* c = dynamic_cast<TWidgetBase*>(root->FindComponent(name));
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->SawLoading) << name;
    EXPECT_FALSE(c->Loading()) << name;
    EXPECT_FALSE(c->ComponentState().Contains(csReading)) << name;
    EXPECT_TRUE(c->Designing()) << name;
  }
  EXPECT_FALSE(root->Loading());
}

TEST_F(FormReaderTest, ReadsIntoAnExistingRoot) {
  TWidget root(nullptr);
  // The root already exists, so the file's outer object sets its name and properties, and only K
  // is created.
  ReadFormFromText(root, "object Main: TWidget\n  Size = 4\n  object K: TWidget\n  end\nend\n", "t.dfm");
  EXPECT_EQ(root.Name(), "Main");
  EXPECT_EQ(root.Size(), 4);
  EXPECT_EQ(root.ComponentCount(), 1);
  // A file whose root is of another, unrelated class is refused before anything is assigned.
  TWidget other(nullptr);
  EXPECT_THROW(ReadFormFromText(other, "object Main: TWidgetChild\n  Size = 9\nend\n", "t.dfm"), EReadError);
  // 3 is the size a new TWidget starts with, so the 9 in the refused text never reached the
  // setter.
  EXPECT_EQ(other.Size(), 3);
}

namespace {
// A plain function cannot capture a local counter, so this one has to live at namespace scope.
int gFreePings = 0;
void FreePing(TObject*) { ++gFreePings; }
}  // namespace

TEST_F(FormReaderTest, MethodsAcceptAnyCallableThatFitsTheEvent) {
  // A plain lambda, a function, a lambda that returns something: each fits TNotifyEvent.
  TMethodTable methods;
  int pings = 0;
  // No event type is given in these calls, so the table takes it from the callable's own
  // parameters. TwoArgs can be added without complaint; the mismatch shows only when a form binds
  // it to an event of another type.
  methods.Add("Lambda", [&pings](TObject*) { ++pings; });
  methods.Add("Function", &FreePing);
  methods.Add("Returns", [&pings](TObject* Sender) { return ++pings + (Sender ? 1 : 0); });
  methods.Add("TwoArgs", [](TObject*, int) {});
  TFormReadOptions options;
  options.Methods = &methods;
  // The global counter outlives the test, so it is reset in case the test runs more than once in
  // one process.
  gFreePings = 0;
  for (const char* name : {"Lambda", "Function", "Returns"}) {
    auto root = Read(std::string("object W1: TWidget\n  OnPing = ") + name + "\nend\n", options);
    auto& w = dynamic_cast<TWidget&>(*root);
    ASSERT_TRUE(bool(w.OnPing)) << name;
    w.OnPing(nullptr);
  }
  // Lambda and Returns each add one to the local counter, while Function counts in its own global.
  // The value that Returns gives back is dropped by the event.
  EXPECT_EQ(pings, 2);
  EXPECT_EQ(gFreePings, 1);
  // One that does not fit is refused at load, naming the event type it should have been.
  try {
    Read("object W1: TWidget\n  OnPing = TwoArgs\nend\n", options);
    ADD_FAILURE() << "a handler of (TObject*, int) bound to a TNotifyEvent";
  } catch (const EReadError& e) {
    EXPECT_NE(std::string(e.Message()).find("method TwoArgs is not a TNotifyEvent handler"), std::string::npos)
        << e.Message();
  }
  // Values the event lets the handler change stay references; a const reference fits a value.
  using Key = method_table_detail::HandlerOf<decltype([](TObject*, std::uint16_t&, const TShiftState&) {})>::type;
  // Checked when compiling: the uint16_t reference must stay a reference for the handler to be
  // found as a TKeyEvent, whereas the const reference to the shift state counts as a plain value.
  static_assert(std::is_same_v<Key, TKeyEvent>);
}

TEST_F(FormReaderTest, UnknownMethodsAreRememberedWhenAskedToIgnoreThem) {
  TMethodTable methods;
  TFormReadOptions options;
  options.Methods = &methods;
  options.IgnoreUnknownMethods = true;
  auto root = Read("object W1: TWidget\n  OnPing = NotHere\nend\n", options);
  // The event stays unbound, but the name from the file is kept with the component. The writer
  // puts it back, so loading and saving a form without its handlers does not lose the connection.
  EXPECT_FALSE(bool(dynamic_cast<TWidget&>(*root).OnPing));
  TFormWriteOptions write;
  write.Methods = &methods;
  EXPECT_NE(WriteFormToText(*root, write).find("  OnPing = NotHere\n"), std::string::npos);
}

struct BadForm {
  const char* Body;     // the properties and objects inside "object W1: TWidget"
  const char* Where;    // "line:column"
  const char* Message;  // the rest of the message
};

TEST_F(FormReaderTest, ErrorsNameFilePositionAndPropertyPathAndLeaveNothingBehind) {
  TBitmap small(1, 1);
  std::vector<std::uint8_t> good = EncodeGraphicData(pkBitmap, small);
  std::vector<std::uint8_t> shortCount = good;
  // The data begins with its byte count, lowest byte first. Lowering that byte makes the count
  // disagree with the bytes that follow, although the bitmap itself is intact.
  shortCount[0] = static_cast<std::uint8_t>(shortCount[0] - 1);
  // Here the count is right, since six bytes follow, but those are only a BMP signature and a few
  // stray bytes, so the failure has to come from decoding.
  std::vector<std::uint8_t> garbage = {6, 0, 0, 0, 'B', 'M', 1, 2, 3, 4};
  std::string shortData = "  Pic.Data = " + FormatFormValue(TFormValue::Binary(shortCount), 1) + "\n";
  std::string garbageData = "  Pic.Data = " + FormatFormValue(TFormValue::Binary(garbage), 1) + "\n";

  // A wrong name is reported where the name starts, at column 3, and a wrong value where the value
  // starts: column 10 for Size, column 8 for Fx. A bad member of a set is reported at its opening
  // bracket. The two integers lie just one beyond either end of the 32-bit range.
  const BadForm cases[] = {
      {"  object X: TNoSuch\n  end\n", "2:13", "W1.X: unknown class TNoSuch"},
      {"  Nope = 1\n", "2:3", "W1.Nope: unknown property Nope of TWidget"},
      {"  Size = 'a'\n", "2:10", "W1.Size: expected an integer, found the string 'a'"},
      {"  Size = 2147483648\n", "2:10", "W1.Size: the integer 2147483648 is outside the range of a 32-bit integer"},
      {"  Size = -2147483649\n", "2:10", "outside the range of a 32-bit integer"},
      {"  Fx = fxD\n", "2:8", "W1.Fx: 'fxD' is not a value of TFx"},
      {"  Kinds = [fxA, fxQ]\n", "2:11", "W1.Kinds: 'fxQ' is not a value of TFx"},
      {"  Hidden = Yes\n", "2:12", "W1.Hidden: 'Yes' is not a value of Boolean"},
      {"  Tint = clNoColour\n", "2:10", "W1.Tint: 'clNoColour' is not a colour name"},
      {"  Label = (\n    'a')\n", "2:11", "lists are not supported for Label"},
      {"  Pic.Data = 12\n", "2:14", "expected binary data"},
      {"  Buddy = Nobody\n", "2:11", "W1.Buddy: there is no component named Nobody"},
      {"  OnPing = Missing\n", "2:12", "W1.OnPing: there is no method named Missing"},
      {"  object C: TWidget\n    Size = fxA\n  end\n", "3:12", "W1.C.Size: expected an integer, found 'fxA'"},
      {"  object C: TWidget\n  end\n  object C: TWidget\n  end\n", "4:3", "W1.C: "},
      {"  Caption.Size = 1\n", "2:3", "Caption has no properties of its own"},
      {"  Pic.Width = 1\n", "2:3", "unknown property Width of Pic"},
  };
  for (const BadForm& c : cases) {
    SCOPED_TRACE(c.Body);
    TWidget existing(nullptr);
    try {
      ReadFormFromText(existing, std::string("object W1: TWidget\n") + c.Body + "end\n", "t.dfm");
      ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
      // The position must open the message exactly, while the rest may appear anywhere, so some
      // cases give only a fragment.
      EXPECT_EQ(e.Message().rfind(std::string("t.dfm:") + c.Where + ": ", 0), 0u) << e.Message();
      EXPECT_NE(e.Message().find(c.Message), std::string::npos) << e.Message();
    }
    EXPECT_EQ(existing.ComponentCount(), 0);
    // A root that the caller owns survives the failure, so it must not be left in the loading
    // state.
    EXPECT_FALSE(existing.Loading());
    // A good form under the same root name must read straight after the failure, which shows that
    // no state from the failed read lingers outside the root.
    EXPECT_NO_THROW(Read(std::string("object W1: TWidget\n") + "end\n"));
  }
  for (const std::string& data : {shortData, garbageData}) {
    SCOPED_TRACE(data);
    try {
      Read("object W1: TWidget\n" + data + "end\n");
      ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message().rfind("t.dfm:2:14: W1.Pic.Data: ", 0), 0u) << e.Message();
    }
  }
}

// The bad value sits in the innermost object, so by the time it is met the root and both children
// may already exist and have to be released. In the second form the root's own class is unknown,
// so the read fails before there is a root at all.
TEST_F(FormReaderTest, AFailedCreateFreesTheRootAndEveryChild) {
  // Under the leak checker this shows that nothing outlives the failed read.
  EXPECT_THROW(Read("object W1: TWidget\n  object A: TWidget\n    object B: TWidget\n      Size = x\n"
                    "    end\n  end\nend\n"),
               EReadError);
  EXPECT_THROW(Read("object W1: TNoSuch\nend\n"), EReadError);
}

}  // namespace
}  // namespace lu
