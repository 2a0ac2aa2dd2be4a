#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Timer.hpp"
#include "support/HeadlessFixture.hpp"

namespace lu {
namespace {

class Logged : public TCustomControl {
 public:
  Logged(TComponent* Owner, std::vector<std::string>* Log) : TCustomControl(Owner), FLog(Log) {}

 protected:
  void Paint() override { FLog->push_back("paint"); }

 private:
  std::vector<std::string>* FLog;
};

class TimerTest : public test::HeadlessFixture {
 protected:
  std::unique_ptr<TTimer> Make(std::uint32_t Interval, const std::string& Id, bool Invalidates = false) {
    auto t = std::make_unique<TTimer>();
    t->SetInterval(Interval);
    t->OnTimer = [this, Id, Invalidates](TObject*) {
      log.push_back(Id + "@" + std::to_string(Backend().NowMs()));
      if (Invalidates && target != nullptr) target->Invalidate();
    };
    return t;
  }
  std::vector<std::string> log;
  Logged* target = nullptr;
};

TEST_F(TimerTest, TicksComeInTimeOrderWithTheirPaintsInBetween) {
  target = new Logged(&Form(), &log);
  target->SetParent(&Form());
  target->SetBounds(0, 0, 10, 10);
  ProcessMessages();
  log.clear();
  auto a = Make(30, "a", true);
  auto b = Make(40, "b", true);
  Advance(120);
  const std::vector<std::string> expected{"a@30", "paint", "b@40", "paint", "a@60", "paint", "b@80", "paint",
                                          "a@90", "paint", "a@120", "paint", "b@120", "paint"};
  EXPECT_EQ(log, expected);
}

// Timers due at one moment tick in the order they started (a restart counts as a new start),
// and a handler that stops another timer due at the same moment takes that tick away.
TEST_F(TimerTest, SimultaneousTicksFollowStartOrderAndStoppingOneCancelsItsTick) {
  auto a = Make(20, "a");
  auto b = Make(20, "b");
  auto c = Make(20, "c");
  Advance(20);
  a->SetEnabled(false);
  a->SetEnabled(true);  // now due at 40, after b and c
  b->OnTimer = [this, &c](TObject*) {
    log.push_back("b@" + std::to_string(Backend().NowMs()));
    c->SetEnabled(false);
  };
  Advance(20);
  EXPECT_EQ(log, (std::vector<std::string>{"a@20", "b@20", "c@20", "b@40", "a@40"}));
  ASSERT_TRUE(Application->NextTimerDue().has_value());
  EXPECT_EQ(*Application->NextTimerDue(), 60);
}

TEST_F(TimerTest, IntervalZeroOrDisabledGivesNoTicks) {
  auto zero = Make(0, "zero");
  auto off = Make(10, "off");
  off->SetEnabled(false);
  Advance(100);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(Application->NextTimerDue().has_value());
}

TEST_F(TimerTest, FreedTimerNeverTicksAgain) {
  auto a = Make(10, "a");
  Advance(10);
  a.reset();
  Advance(100);
  EXPECT_EQ(log, (std::vector<std::string>{"a@10"}));
}

TEST_F(TimerTest, TimerFreedByItsOwnHandlerStopsCleanly) {
  auto* t = new TTimer();
  t->SetInterval(10);
  int ticks = 0;
  t->OnTimer = [&ticks, t](TObject*) {
    ++ticks;
    delete t;
  };
  Advance(50);
  EXPECT_EQ(ticks, 1);
}

TEST_F(TimerTest, SettingIntervalOrEnablingStartsAFreshPeriod) {
  auto a = Make(30, "a");
  Advance(20);
  a->SetInterval(25);  // next tick at 20 + 25, not at 30
  Advance(30);
  a->SetEnabled(false);
  Advance(5);   // 55
  a->SetEnabled(true);
  Advance(30);  // ticks at 80
  EXPECT_EQ(log, (std::vector<std::string>{"a@45", "a@80"}));
}

// An unowned timer kept past the application it ran on stays a valid object: it no longer ticks,
// and whatever starts it afresh (switching it on, a new interval) starts it on the current
// application. Each case ends with the survivor freed, the application long gone.
TEST_F(TimerTest, TimerOutlivingItsApplicationGoesIdleUntilRestartedOnTheCurrentOne) {
  struct Case {
    const char* What;
    void (*Then)(TTimer&);
    int TicksIn30Ms;
  };
  const Case cases[] = {
      {"left alone", [](TTimer&) {}, 0},
      {"switched off", [](TTimer& t) { t.SetEnabled(false); }, 0},
      {"switched on again", [](TTimer& t) { t.SetEnabled(true); }, 3},
      {"off and on", [](TTimer& t) { t.SetEnabled(false); t.SetEnabled(true); }, 3},
      {"new interval", [](TTimer& t) { t.SetInterval(25); }, 1},
      {"interval 0", [](TTimer& t) { t.SetInterval(0); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    int innerTicks = 0;
    int ticks = 0;
    std::unique_ptr<TTimer> survivor;
    {
      THeadlessSession inner;
      survivor = std::make_unique<TTimer>();
      survivor->SetInterval(10);
      survivor->OnTimer = [&innerTicks](TObject*) { ++innerTicks; };
      inner.Driver().Advance(10);
    }
    ASSERT_EQ(innerTicks, 1);
    survivor->OnTimer = [&ticks](TObject*) { ++ticks; };
    Advance(5);
    c.Then(*survivor);
    Advance(30);
    EXPECT_EQ(ticks, c.TicksIn30Ms);
    EXPECT_EQ(Application->NextTimerDue().has_value(), c.TicksIn30Ms > 0);
    survivor.reset();
    EXPECT_FALSE(Application->NextTimerDue().has_value());
  }
}

// A control whose timer invalidates it: freeing the form with the timer running and a paint
// pending must leave nothing behind that fires.
class Animated : public TCustomControl {
 public:
  Animated(TComponent* Owner, int* Ticks) : TCustomControl(Owner), FTimer(std::make_unique<TTimer>()) {
    FTimer->SetInterval(10);
    FTimer->OnTimer = [this, Ticks](TObject*) {
      ++*Ticks;
      Invalidate();
    };
  }

 private:
  std::unique_ptr<TTimer> FTimer;
};

TEST_F(TimerTest, FreeingAFormWithRunningTimersAndPendingPaintsIsClean) {
  int ticks = 0;
  auto* form = new TForm(nullptr);
  form->Show();
  auto* c = new Animated(form, &ticks);
  c->SetParent(form);
  c->SetBounds(0, 0, 10, 10);
  Advance(10);
  ASSERT_EQ(ticks, 1);
  c->Invalidate();
  delete form;
  Advance(100);
  EXPECT_EQ(ticks, 1);
}

}  // namespace
}  // namespace lu
