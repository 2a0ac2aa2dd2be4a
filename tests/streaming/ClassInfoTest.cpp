/*
 * Checks the class information tables of the test widgets from four sides: the order of published
 * properties, access to an object through a property entry, calls through an operation entry, and
 * lookup of a class by name. The first three use the static tables directly, so they need no
 * registration; the lookup test registers the classes first. Each test makes its own widget, so
 * setter counts and sizes start fresh.
 */
#include "platform/streaming/ClassInfo.hpp"

#include <gtest/gtest.h>

#include "streaming/TestClasses.hpp"

namespace lu {
namespace {

using test_classes::TWidget;
using test_classes::TWidgetChild;

// Lists the names in table order, so that comparing two lists checks order as well as content.
std::vector<std::string> PublishedNames(const TClassInfo& info) {
  std::vector<std::string> names;
  for (const TPropInfo* p : info.Properties()) names.push_back(p->Name);
  return names;
}

TEST(ClassInfo, PublishedOrderPutsAncestorsFirstAndRepublishedAtTheHeirsPosition) {
  // TWidgetBase declares Hidden without publishing it; TWidget republishes it after its own Size.
  EXPECT_EQ(PublishedNames(test_classes::TWidgetBaseInfo), (std::vector<std::string>{"Name", "Tag", "Caption"}));
  EXPECT_EQ(PublishedNames(test_classes::TWidgetInfo),
            (std::vector<std::string>{"Name", "Tag", "Caption", "Size", "Hidden", "Fx", "Kinds", "Tint", "Ratio",
                                      "Label", "Pic", "Buddy", "OnPing"}));
  // An heir that republishes an already published property with a new default keeps its place.
  EXPECT_EQ(PublishedNames(test_classes::TWidgetChildInfo), PublishedNames(test_classes::TWidgetInfo));
  // The entry is found by "size" although it is published as Size, so names match in any case. The
  // heir's default of 7 must not leak into the ancestor's entry, which keeps 3.
  EXPECT_EQ(test_classes::TWidgetChildInfo.FindProperty("size")->Default, TPropDefault(std::int64_t{7}));
  EXPECT_EQ(test_classes::TWidgetInfo.FindProperty("Size")->Default, TPropDefault(std::int64_t{3}));
}

TEST(ClassInfo, AccessorsGoThroughTheClassMemberFunctions) {
  TWidget w(nullptr);
  const TClassInfo& info = test_classes::TWidgetInfo;
  info.FindProperty("Size")->SetOrdinal(w, 12);
  EXPECT_EQ(w.Size(), 12);
  EXPECT_EQ(w.SizeSetterCalls, 1);
  info.FindProperty("Fx")->SetOrdinal(w, 2);
  EXPECT_EQ(w.Fx(), test_classes::fxC);
  // Each bit stands for one member by its ordinal: bit 0 is fxA and bit 2 is fxC, so 0b101 is the
  // set of both.
  info.FindProperty("Kinds")->SetOrdinal(w, 0b101);
  EXPECT_TRUE(w.Kinds().Contains(test_classes::fxA));
  EXPECT_TRUE(w.Kinds().Contains(test_classes::fxC));
  EXPECT_EQ(info.FindProperty("Kinds")->GetOrdinal(w), 0b101);
  info.FindProperty("Label")->SetString(w, "hi");
  EXPECT_EQ(info.FindProperty("Label")->GetString(w), "hi");
  info.FindProperty("Ratio")->SetFloat(w, 0.25);
  EXPECT_DOUBLE_EQ(w.Ratio(), 0.25);
}

TEST(ClassInfo, OperationsTakeAndReturnSimpleValues) {
  TWidgetChild w(nullptr);  // starts at Size 7
  const TOperationInfo* add = test_classes::TWidgetChildInfo.FindOperation("AddSize");
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->Args, (std::vector<TOpArgKind>{oaInteger}));
  auto result = add->Invoke(w, {TOpValue(std::int64_t{5})});
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(std::get<std::int64_t>(*result), 12);
  const TOperationInfo* reset = test_classes::TWidgetInfo.FindOperation("reset");
  ASSERT_NE(reset, nullptr);
  // This entry comes from the ancestor's table, yet it accepts an instance of the heir. It returns
  // no value, which shows as an empty optional.
  EXPECT_FALSE(reset->Invoke(w, {}).has_value());
  EXPECT_EQ(w.Size(), 0);
  // An operation is bound to its class: another class's instance is refused, not misused.
  TWidget plain(nullptr);
  EXPECT_THROW(add->Invoke(plain, {TOpValue(std::int64_t{1})}), EInvalidCast);
}

TEST(ClassRegistry, FindsRegisteredClassesByNameInAnyCase) {
  test_classes::RegisterTestClasses();
  EXPECT_EQ(GetClass("twidget"), &test_classes::TWidgetInfo);
  EXPECT_EQ(GetClass("TNoSuch"), nullptr);
  // GetClass answers an unknown name with null, while FindClass throws.
  EXPECT_THROW(FindClass("TNoSuch"), EClassNotFound);
  TWidgetChild c(nullptr);
  EXPECT_EQ(ClassInfoOf(c), &test_classes::TWidgetChildInfo);
}

}  // namespace
}  // namespace lu
