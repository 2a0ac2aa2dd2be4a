/*
 * Tests how a form moves the keyboard focus between its controls and where key events go. The
 * fixture supplies a headless form; Add puts logging controls on it, and the tests then drive them
 * with SetFocus and PressKey. Results are read from the form's ActiveControl or from the shared
 * log, which tests clear after the initial SetFocus because that call writes an entry of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/HeadlessFixture.hpp"

namespace lu {
namespace {

// A focusable control that writes an entry before handing each event to the base class, so the log
// keeps the order in which handlers were entered. Entries start with the control's name, so a
// control must be named before its events can be told apart.
class KeyControl : public TCustomControl {
 public:
  KeyControl(TComponent* Owner, std::vector<std::string>* Log) : TCustomControl(Owner), FLog(Log) { SetTabStop(true); }

 protected:
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override {
    FLog->push_back(Name() + " down " + std::to_string(Key) + (Shift.Contains(ssShift) ? " shift" : ""));
    TCustomControl::KeyDown(Key, Shift);
  }
  void KeyUp(std::uint16_t& Key, TShiftState Shift) override {
    FLog->push_back(Name() + " up " + std::to_string(Key));
    TCustomControl::KeyUp(Key, Shift);
  }
  void KeyPress(char& Key) override {
    FLog->push_back(Name() + " char " + std::string(1, Key));
    TCustomControl::KeyPress(Key);
  }
  void WMSetFocus(TMessage& M) override {
    FLog->push_back(Name() + " setfocus");
    TCustomControl::WMSetFocus(M);
  }
  void WMKillFocus(TMessage& M) override {
    FLog->push_back(Name() + " killfocus");
    TCustomControl::WMKillFocus(M);
  }

 private:
  std::vector<std::string>* FLog;
};

class FocusTest : public test::HeadlessFixture {
 protected:
  KeyControl* Add(const std::string& Name, TWinControl* Parent = nullptr) {
    // The form owns the control even when Parent is another control. Names must therefore be
    // unique across the whole form, not just within one container.
    auto* c = new KeyControl(&Form(), &log);
    c->SetName(Name);
    c->SetParent(Parent != nullptr ? Parent : &Form());
    c->SetBounds(0, 0, 10, 10);
    return c;
  }
  TWinControl* Focused() { return Form().ActiveControl(); }
  std::vector<std::string> log;
};

TEST_F(FocusTest, TabWalksTheTabOrderSkippingWhatCannotFocusAndWraps) {
  auto* a = Add("A");
  auto* b = Add("B");
  auto* c = Add("C");
  auto* d = Add("D");
  auto* e = Add("E");
  c->SetTabOrder(0);     // C, A, B, D, E
  d->SetEnabled(false);  // skipped
  e->SetTabStop(false);  // skipped
  a->SetFocus();
  // Starting from A, Tab goes to B, passes over D and E, wraps to C and returns to A. Shift+Tab
  // from A then steps back to C.
  std::vector<TWinControl*> seen;
  for (int i = 0; i < 3; ++i) {
    PressKey(VK_TAB);
    seen.push_back(Focused());
  }
  EXPECT_EQ(seen, (std::vector<TWinControl*>{b, c, a}));
  PressKey(VK_TAB, {ssShift});
  EXPECT_EQ(Focused(), c);
}

TEST_F(FocusTest, TabDescendsIntoContainers) {
  auto* a = Add("A");
  // Unlike the controls made by Add, this one is not given a tab stop, so Tab is expected to pass
  // through it to Inner and then leave for B.
  auto* box = new TCustomControl(&Form());
  box->SetParent(&Form());
  auto* inner = Add("Inner", box);
  auto* b = Add("B");
  a->SetFocus();
  PressKey(VK_TAB);
  EXPECT_EQ(Focused(), inner);
  PressKey(VK_TAB);
  EXPECT_EQ(Focused(), b);
}

TEST_F(FocusTest, FocusChangeKillsTheOldBeforeSettingTheNew) {
  auto* a = Add("A");
  auto* b = Add("B");
  a->SetFocus();
  log.clear();
  b->SetFocus();
  EXPECT_EQ(log, (std::vector<std::string>{"A killfocus", "B setfocus"}));
  EXPECT_TRUE(b->Focused());
  EXPECT_FALSE(a->Focused());
}

TEST_F(FocusTest, KeysAndCharactersGoToTheFocusedControl) {
  Add("A");
  auto* b = Add("B");
  b->SetFocus();
  log.clear();
  PressKey('X', {ssShift}, 'X');
  // One PressKey call gives down, char and up in that order. 88 is the key code of 'X', while the
  // char entry shows the character passed as the third argument.
  EXPECT_EQ(log, (std::vector<std::string>{"B down 88 shift", "B char X", "B up 88"}));
}

TEST_F(FocusTest, KeyPreviewShowsTheFormTheKeysFirstAndCanKeepThemFromTheControl) {
  auto* b = Add("B");
  b->SetFocus();
  Form().OnKeyDown = [this](TObject*, std::uint16_t& Key, TShiftState) {
    log.push_back("form down " + std::to_string(Key));
    if (Key == VK_ESCAPE) Key = 0;  // taken by the form
  };
  Form().OnKeyUp = [this](TObject*, std::uint16_t& Key, TShiftState) { log.push_back("form up " + std::to_string(Key)); };
  Form().OnKeyPress = [this](TObject*, char& Key) { log.push_back("form char " + std::string(1, Key)); };
  log.clear();
  PressKey('X', {}, 'x');  // without KeyPreview the form sees nothing
  EXPECT_EQ(log, (std::vector<std::string>{"B down 88", "B char x", "B up 88"}));
  Form().SetKeyPreview(true);
  log.clear();
  PressKey('X', {}, 'x');
  PressKey(VK_ESCAPE);
  // Setting Key to 0 in the form's handler keeps the key-down for Escape from B, but the key-up is
  // a separate event and still reaches it. No char entries appear for Escape because no character
  // was passed.
  EXPECT_EQ(log, (std::vector<std::string>{"form down 88", "B down 88", "form char x", "B char x", "form up 88",
                                           "B up 88", "form down 27", "form up 27", "B up 27"}));
}

TEST_F(FocusTest, HiddenOrDisabledControlCannotTakeTheFocusAndLosesIt) {
  auto* a = Add("A");
  a->SetFocus();
  ASSERT_EQ(Focused(), a);
  // Disabling the focused control leaves the form with no active control instead of moving the
  // focus to a neighbour, and SetFocus on a disabled control has no effect.
  a->SetEnabled(false);
  EXPECT_EQ(Focused(), nullptr);
  a->SetFocus();
  EXPECT_EQ(Focused(), nullptr);
  // Enabled again first, so that being hidden is the only reason left for CanFocus to fail.
  a->SetEnabled(true);
  a->SetVisible(false);
  EXPECT_FALSE(a->CanFocus());
}

TEST_F(FocusTest, FreeingTheFocusedControlClearsTheFocus) {
  auto* a = Add("A");
  a->SetFocus();
  // ActiveControl must be reset here, or the next key would be sent through a pointer to a freed
  // object.
  delete a;
  EXPECT_EQ(Focused(), nullptr);
  PressKey('Q');  // reaches the form, nothing freed
}

// The focus may sit inside what goes: taking a container of the focused control out of the
// form, or freeing one, clears it; freeing any other control leaves it where it is.
TEST_F(FocusTest, AContainerOfTheFocusedControlTakesTheFocusAlongAndOthersLeaveIt) {
  auto* panel = Add("Panel");
  auto* inner = Add("Inner", panel);
  auto* other = Add("Other");
  inner->SetFocus();
  ASSERT_EQ(Focused(), inner);
  delete Add("Bystander");
  EXPECT_EQ(Focused(), inner);
  panel->SetParent(nullptr);
  EXPECT_EQ(Focused(), nullptr);
  // The test focuses Inner again itself after putting the panel back, so that the deletion below
  // also starts with the focus inside the panel.
  panel->SetParent(&Form());
  inner->SetFocus();
  ASSERT_EQ(Focused(), inner);
  delete panel;
  EXPECT_EQ(Focused(), nullptr);
  PressKey('Q');  // reaches the form, nothing freed
  other->SetFocus();
  ASSERT_EQ(Focused(), other);
  delete Add("Later");
  EXPECT_EQ(Focused(), other);
}

TEST_F(FocusTest, ShowFocusesTheFirstTabStop) {
  // Created without an owner, so the test has to delete it; that also frees the control it owns.
  auto* form = new TForm(nullptr);
  auto* first = new KeyControl(form, &log);
  first->SetParent(form);
  form->Show();
  EXPECT_EQ(form->ActiveControl(), first);
  delete form;
}

}  // namespace
}  // namespace lu
