// The tables of refusing states every owner of operator actions is tested with: each case
// gives the reason and the text, and the tables its action touches stay as they were.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string_view>
#include <vector>

#include "model/command.h"
#include "support/temp_dir.h"

// One of an owner's actions by its row's name, as zir-sim's `command` runs it.
inline CommandResult run_row(std::span<const CommandRow> rows, std::string_view name,
                             const std::vector<int>& args, System& sys) {
  for (const CommandRow& row : rows) {
    if (name != row.name) continue;
    EXPECT_EQ(static_cast<int>(args.size()), row.arg_count) << name;
    return row.run(sys, args);
  }
  ADD_FAILURE() << "no row named " << name;
  return CommandResult::refused(CommandReason::NotDefined, "");
}

inline void expect_refused(const CommandResult& r, CommandReason reason, const char* text) {
  EXPECT_EQ(r.reason, reason);
  EXPECT_EQ(r.text, text);
}

// An action by number with its check: both refuse alike.
struct CheckedRefusal {
  CommandResult (*check)(const System&, int);
  CommandResult (*act)(System&, int);
  int n;
  CommandReason reason;
  const char* text;
};

// An action by its row's name.
struct RowRefusal {
  const char* name;
  std::vector<int> args;
  CommandReason reason;
  const char* text;
};

// Each case on a fresh System made ready by `setup`; `tables` gives what must not change.
template <typename Setup, typename Tables>
void expect_refusals(std::span<const CheckedRefusal> cases, Setup setup, Tables tables) {
  for (const CheckedRefusal& c : cases) {
    SCOPED_TRACE(c.text);
    TestSystem t;
    setup(t.sys);
    const auto before = tables(t.sys);
    EXPECT_EQ(c.check(t.sys, c.n).reason, c.reason);
    expect_refused(c.act(t.sys, c.n), c.reason, c.text);
    EXPECT_TRUE(tables(t.sys) == before);
  }
}

template <typename Setup, typename Tables>
void expect_refusals(std::span<const CommandRow> rows, std::span<const RowRefusal> cases,
                     Setup setup, Tables tables) {
  for (const RowRefusal& c : cases) {
    SCOPED_TRACE(c.text);
    TestSystem t;
    setup(t.sys);
    const auto before = tables(t.sys);
    expect_refused(run_row(rows, c.name, c.args, t.sys), c.reason, c.text);
    EXPECT_TRUE(tables(t.sys) == before);
  }
}
