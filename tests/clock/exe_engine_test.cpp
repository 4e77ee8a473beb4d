// The external actions: the command split at its quotes, triggers run once after the tick, and
// the desktop launcher (how it starts, arguments, descriptors, failures, reaping).
#include "clock/exe_engine.h"

#include <fcntl.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "clock/exe_config.h"
#include "model/var_bus.h"
#include "platform/exe_launcher.h"
#include "runtime/tick.h"
#include "support/temp_dir.h"

namespace {

TEST(ExeEngine, FileAndArgumentsSplitAtTheSecondQuote) {
  struct Case {
    const char* text;
    bool runs;
    const char* file;
    const char* arguments;
  };
  const Case cases[] = {
      {"\"sons/gare.wav\"", true, "sons/gare.wav", ""},
      {"\"doc.pdf\" trailing words", true, "doc.pdf", ""},  // two quotes: no arguments
      {"\"/usr/bin/aplay\" \"sons/gare.wav\"", true, "/usr/bin/aplay", " \"sons/gare.wav\""},
      {"\"prog\" -v \"a b\" 'c'", true, "prog", " -v \"a b\" 'c'"},
      {"\"\"", true, "", ""},
      {"", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ExternalCommand command;
    ASSERT_EQ(exe_command(c.text, command), c.runs);
    if (!c.runs) continue;
    EXPECT_EQ(command.file, c.file);
    EXPECT_EQ(command.arguments, c.arguments);
  }
}

struct ExeSystem : TestSystem {
  explicit ExeSystem(const std::string& body) {
    dir.write("config.txt", "#exe\n[\n" + body + "]\n");
    read_exe_section(sys);
  }
};

TEST(ExeEngine, TriggerRunsOnceAndIsCleared) {
  ExeSystem t("exe3: \"/usr/bin/aplay\" \"sons/gare.wav\"\nexe4: \"caf\xC3\xA9.wav\"\n");
  t.sys.exe.exe[3] = 1;
  t.sys.exe.exe[3] = 1;  // written twice in one tick: one run
  t.sys.exe.exe[4] = 1;
  t.sys.exe.exe[5] = 1;  // no text: cleared without effect
  t.sys.exe.exe[6] = 2;  // only 1 triggers
  exe_tick(t.sys);
  exe_tick(t.sys);
  EXPECT_TRUE(t.host.launched.empty());  // queued, not started inside the tick
  exe_start_queued(t.sys);
  exe_start_queued(t.sys);
  ASSERT_EQ(t.host.launched.size(), 2u);
  EXPECT_EQ(t.host.launched[0].action, 3);
  EXPECT_EQ(t.host.launched[0].file, "/usr/bin/aplay");
  EXPECT_EQ(t.host.launched[0].folder, t.dir.path());
  EXPECT_EQ(t.host.launched[1].file, "caf\xC3\xA9.wav");  // back to UTF-8
  EXPECT_EQ(t.sys.exe.exe[3], 0);
  EXPECT_EQ(t.sys.exe.exe[5], 0);
  EXPECT_EQ(t.sys.exe.exe[6], 2);
}

// The timer message runs the tick, then starts what it fired: no start while the tick is
// busy, in action order, each in the tick that took its trigger.
TEST(ExeEngine, ActionsStartOnceTheTickIsOver) {
  ExeSystem t("exe2: \"b.wav\"\nexe40: \"a.wav\"\n");
  std::vector<std::string> starts;
  t.host.external = [&t, &starts](const ExternalCommand& command, std::string&) {
    starts.push_back(std::to_string(t.sys.ticks.tick) + (t.sys.ticks.busy ? " busy " : " ") +
                     std::to_string(command.action));
    return true;
  };
  var_write(t.sys, var_from_label(t.sys, "exe_40"), 1);
  var_write(t.sys, var_from_label(t.sys, "exe_2"), 1);
  tick(t.sys);
  tick(t.sys);
  var_write(t.sys, var_from_label(t.sys, "exe_40"), 1);
  tick(t.sys);
  EXPECT_EQ(starts, (std::vector<std::string>{"1 2", "1 40", "3 40"}));
}

TEST(ExeLauncher, ChoosesHowToStart) {
  TempDir dir;
  dir.write("gare.wav", "RIFF");
  dir.write("annonce.sh", "#!/bin/sh\n");
  chmod((dir.path() / "annonce.sh").c_str(), 0755);
  struct Case {
    const char* file;
    LaunchWay way;
  };
  const Case cases[] = {
      {"https://example.org/horaire", LaunchWay::Open},
      {"mailto:chef@gare.fr", LaunchWay::Open},
      {"gare.wav", LaunchWay::Open},
      {"annonce.sh", LaunchWay::Spawn},
      {"./annonce.sh", LaunchWay::Spawn},
      {"sh", LaunchWay::Spawn},  // a bare name found on PATH
      {"C:\\sons\\depart.wav", LaunchWay::Missing},
      {"absent.wav", LaunchWay::Missing},
      {"bin/sh", LaunchWay::Missing},  // only bare names are looked for on PATH
      {"", LaunchWay::Missing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string target;
    EXPECT_EQ(choose_launch(c.file, dir.path(), target), c.way);
  }
  std::string target;
  choose_launch("annonce.sh", dir.path(), target);
  EXPECT_EQ(target, (dir.path() / "annonce.sh").string());
}

TEST(ExeLauncher, ArgumentsSplitByShellRules) {
  std::vector<std::string> args;
  std::string reason;
  ASSERT_TRUE(split_arguments(" -v \"a b\" 'c d' e\\ f", args, reason));
  EXPECT_EQ(args, (std::vector<std::string>{"-v", "a b", "c d", "e f"}));
  ASSERT_TRUE(split_arguments("   ", args, reason));
  EXPECT_TRUE(args.empty());
  EXPECT_FALSE(split_arguments(" 'unclosed", args, reason));
  EXPECT_FALSE(reason.empty());
}

// Lets the main loop run for up to 3 s until `done` holds.
bool run_main_loop_until(const std::function<bool()>& done) {
  for (int i = 0; i < 300; ++i) {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// With the real launcher behind the host: a program starts in the layout's folder with its
// arguments, and one that cannot start leaves its line in the log.
struct LaunchingSystem : TestSystem {
  explicit LaunchingSystem(const std::string& body) {
    host.external = launch_external;
    dir.write("config.txt", "#exe\n[\n" + body + "]\n");
    read_exe_section(sys);
  }
  void script(const std::string& name, const std::string& body) {
    dir.write(name, "#!/bin/sh\n" + body);
    chmod((dir.path() / name).c_str(), 0755);
  }
  void fire(int n) {
    sys.exe.exe[static_cast<size_t>(n)] = 1;
    exe_tick(sys);
    exe_start_queued(sys);
  }
  bool wait_for(const std::string& name) {
    return run_main_loop_until([&] { return std::filesystem::exists(dir.path() / name); });
  }
};

// The child also lists its descriptors: one the program holds open (as it holds the serial
// port) must not reach it.
TEST(ExeLauncher, StartsAProgramWithItsArgumentsAndNoInheritedDescriptor) {
  LaunchingSystem t("exe1: \"./annonce.sh\" \"voie 2\" quai\n");
  t.script(
      "annonce.sh",
      "ls /proc/$$/fd > fds.txt\necho \"$1|$2\" > annonce.part\nmv annonce.part annonce.txt\n");
  const int held = open("/dev/null", O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(dup2(held, 200), 200);
  t.fire(1);
  t.wait_for("annonce.txt");
  close(200);
  close(held);
  EXPECT_EQ(t.dir.read("annonce.txt"), "voie 2|quai\n");
  std::string fds = "\n";
  fds += t.dir.read("fds.txt");
  EXPECT_NE(fds.find("\n1\n"), std::string::npos);
  EXPECT_EQ(fds.find("\n200\n"), std::string::npos);
  EXPECT_EQ(t.log(), "");
}

TEST(ExeLauncher, FailuresAreLogged) {
  LaunchingSystem t(
      "exe2: \"./absent_program\" \"x\"\n"
      "exe3: \"sh\" \"unclosed\" 'quote\n");
  t.fire(2);
  t.fire(3);
  const std::string log = t.log();
  EXPECT_EQ(log.rfind("\n-Erreur exe_2 : impossible de lancer './absent_program' (", 0), 0u);
  EXPECT_NE(log.find("\n-Erreur exe_3 : impossible de lancer 'sh' ("), std::string::npos);
  EXPECT_EQ(t.sys.exe.exe[2], 0);
  EXPECT_EQ(t.host.boxes.size(), 0u);
}

// A child that has ended is reaped by the main loop: it does not stay behind as a zombie.
// It runs in a session of its own, outside ZIR's process group.
TEST(ExeLauncher, EndedChildIsReapedAndStartedInItsOwnSession) {
  LaunchingSystem t("exe6: \"./court.sh\" \"\"\n");
  t.script("court.sh",
           "cut -d ' ' -f 6 /proc/$$/stat > sid.part\necho $$ > pid.part\n"
           "mv sid.part sid.txt\nmv pid.part pid.txt\n");
  t.fire(6);
  ASSERT_TRUE(t.wait_for("pid.txt"));
  const std::string pid = std::to_string(std::stoi(t.dir.read("pid.txt")));
  EXPECT_EQ(t.dir.read("sid.txt"), pid + "\n");
  const std::filesystem::path proc = "/proc/" + pid;
  EXPECT_TRUE(run_main_loop_until([&] { return !std::filesystem::exists(proc); }))
      << "pid " << pid << " left unreaped";
}

}  // namespace
