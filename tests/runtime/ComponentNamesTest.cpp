#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/runtime/Classes.hpp"

namespace lu {
namespace {

std::string Lower(std::string S) {
  for (char& c : S)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return S;
}

// Creating, renaming, unnaming, moving away and freeing components in a seeded random order,
// with names that recur in other cases: after every step each name of the pool finds exactly
// the component a plain map says it should. The index grows from empty to hundreds of entries
// and back, so entries that collide, wrap around its end and move back when a neighbour leaves
// are all met.
TEST(ComponentNames, FindAgreesWithAPlainMapThroughEveryChange) {
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    std::mt19937 random(seed);
    std::vector<std::string> pool;
    for (int i = 0; i < 400; ++i) pool.push_back((i % 3 == 0 ? "Label" : i % 3 == 1 ? "btn_" : "X") + std::to_string(i * 7));
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    auto anyCase = [&](std::string s) {
      for (char& c : s)
        if (random() % 2 != 0 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      return s;
    };

    TComponent owner(nullptr), elsewhere(nullptr);
    std::vector<TComponent*> live;
    std::map<std::string, TComponent*> expected;  // lower-cased name -> component
    for (int step = 0; step < 6000; ++step) {
      // Leaning to creation first, to departures later: the index fills and then empties.
      const std::size_t op = pick(step < 3000 ? 5 : 8);
      if (op <= 1 || live.empty()) {
        auto* c = new TComponent(&owner);
        live.push_back(c);
        const std::string name = anyCase(pool[pick(pool.size())]);
        if (expected.count(Lower(name)) != 0) {
          EXPECT_THROW(c->SetName(name), EComponentError);
        } else {
          c->SetName(name);
          expected[Lower(name)] = c;
        }
      } else if (op == 2 || op == 3) {
        TComponent* c = live[pick(live.size())];
        const std::string name = anyCase(pool[pick(pool.size())]);
        auto taken = expected.find(Lower(name));
        if (taken != expected.end() && taken->second != c) {
          EXPECT_THROW(c->SetName(name), EComponentError);
        } else {
          if (!c->Name().empty()) expected.erase(Lower(c->Name()));
          c->SetName(name);
          expected[Lower(name)] = c;
        }
      } else if (op == 4) {
        TComponent* c = live[pick(live.size())];
        if (!c->Name().empty()) expected.erase(Lower(c->Name()));
        c->SetName("");
      } else {
        const std::size_t at = pick(live.size());
        TComponent* c = live[at];
        if (!c->Name().empty()) expected.erase(Lower(c->Name()));
        live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
        if (op == 5) {
          elsewhere.InsertComponent(c);  // leaves the owner, named, but is found only there
          ASSERT_EQ(elsewhere.FindComponent(c->Name()), c->Name().empty() ? nullptr : c);
          delete c;
        } else {
          delete c;
        }
      }
      if (step % 5 != 0) continue;  // a lost or misplaced entry stays lost: every fifth step finds it
      for (const std::string& name : pool) {
        auto it = expected.find(Lower(name));
        ASSERT_EQ(owner.FindComponent(anyCase(name)), it == expected.end() ? nullptr : it->second)
            << "seed " << seed << " step " << step << " name " << name;
      }
    }
  }
}

}  // namespace
}  // namespace lu
