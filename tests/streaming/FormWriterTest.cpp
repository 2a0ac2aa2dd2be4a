/*
 * Tests writing live components as form text and saving that text to a file. Components are either
 * built by hand or created from text, then WriteFormToText walks their class information and the
 * result is compared as a whole string, so order, indentation and left-out defaults are all fixed.
 * The widgets and their defaults come from the test classes, and a change there changes the texts
 * expected here.
 */
#include "platform/streaming/FormWriter.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/streaming/FormReader.hpp"
#include "streaming/TestClasses.hpp"

namespace lu {
namespace {

using test_classes::TWidget;

class FormWriterTest : public ::testing::Test {
 protected:
  // Runs before each test in this fixture, so the classes get registered repeatedly within one
  // program; registration has to accept that.
  void SetUp() override { test_classes::RegisterTestClasses(); }
};

TEST_F(FormWriterTest, WritesOnlyWhatDiffersFromTheDefaultsInPublishedOrder) {
  TWidget root(nullptr);
  root.SetName("W1");
  // Label has no default and is written even empty; everything else holds its default.
  EXPECT_EQ(WriteFormToText(root), "object W1: TWidget\n  Label = ''\nend\n");

  root.SetTint(ColorOf(0x123456));  // no name: written as an integer
  root.SetFx(test_classes::fxC);
  root.SetSize(5);
  // An empty set is not the default, which is {fxA}, so it must be written as [] rather than left
  // out.
  root.SetKinds({});
  root.SetHidden(true);
  root.SetRatio(0.5);
  root.SetTag(9);
  // Giving root as the owner is what makes the child appear as a nested object in the text.
  auto* child = new test_classes::TWidgetChild(&root);
  child->SetName("C");
  child->SetTint(clBlue);
  root.SetBuddy(child);
  // Hidden stands after Size because TWidgetInfo republishes it at that place. Buddy is written as
  // the component's name, ahead of the object it refers to. The child has no Size line: its
  // constructor sets 7, which is also the default its class information gives.
  EXPECT_EQ(WriteFormToText(root),
            "object W1: TWidget\n"
            "  Tag = 9\n"
            "  Size = 5\n"
            "  Hidden = True\n"
            "  Fx = fxC\n"
            "  Kinds = []\n"
            "  Tint = 1193046\n"
            "  Ratio = 0.5\n"
            "  Label = ''\n"
            "  Buddy = C\n"
            "  object C: TWidgetChild\n"
            "    Tint = clBlue\n"
            "    Label = ''\n"
            "  end\n"
            "end\n");
}

TEST_F(FormWriterTest, ReadingWritingAndReadingAgainKeepsEveryValue) {
  const std::string text =
      "object W1: TWidget\n"
      "  Size = 12\n"
      "  Fx = fxB\n"
      "  Kinds = [fxA, fxC]\n"
      "  Tint = clBtnFace\n"
      "  Ratio = 0.1\n"
      "  Label = 'it''s'#13#10'x'\n"
      "  object A: TWidget\n"
      "    Label = ''\n"
      "    object B: TWidgetChild\n"
      "      Size = 3\n"
      "      Label = 'b'\n"
      "    end\n"
      "  end\n"
      "end\n";
  // A has no Size and keeps 3, TWidget's default, so none is written. B is a TWidgetChild, whose
  // default is 7, so the same value 3 has to be written there.
  auto first = CreateFormFromText(text, "t.dfm");
  std::string written = WriteFormToText(*first);
  // Non-control components nest in the root when written, in creation order.
  EXPECT_EQ(written,
            "object W1: TWidget\n"
            "  Size = 12\n"
            "  Fx = fxB\n"
            "  Kinds = [fxA, fxC]\n"
            "  Tint = clBtnFace\n"
            "  Ratio = 0.1\n"
            "  Label = 'it''s'#13#10'x'\n"
            "  object A: TWidget\n"
            "    Label = ''\n"
            "  end\n"
            "  object B: TWidgetChild\n"
            "    Size = 3\n"
            "    Label = 'b'\n"
            "  end\n"
            "end\n");
  auto second = CreateFormFromText(written, "again.dfm");
  // The first pass may move objects, so the input isn't compared with the output; from the second
  // pass on the text must stay the same.
  EXPECT_EQ(WriteFormToText(*second), written);
}

TEST_F(FormWriterTest, SavingReplacesTheFileWholeOrNotAtAll) {
  std::string path = ::testing::TempDir() + "writer_save.dfm";
  TWidget root(nullptr);
  root.SetName("W1");
  SaveFormToFile(root, path);
  std::ifstream in(path);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), "object W1: TWidget\n  Label = ''\nend\n");
  // A value that cannot be written fails before the file is touched.
  root.SetFx(static_cast<test_classes::TFx>(7));
  EXPECT_THROW(SaveFormToFile(root, path), EWriteError);
  std::ifstream again(path);
  std::stringstream kept;
  kept << again.rdbuf();
  // The failed save must leave the text of the first save in place.
  EXPECT_EQ(kept.str(), got.str());
  std::remove(path.c_str());
}

}  // namespace
}  // namespace lu
