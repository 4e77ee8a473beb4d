// Launching an external action: a URL or document through xdg-open or gio, a program by
// posix_spawn in the layout's folder with its arguments split, reaped by the main loop.
#include "platform/exe_launcher.h"

#include <glib.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace {

// scheme ':' with a scheme of two characters or more, so that "C:\x" is not a URL.
bool is_url(const std::string& file) {
  const size_t colon = file.find(':');
  if (colon == std::string::npos || colon < 2 || !g_ascii_isalpha(file[0])) return false;
  for (size_t i = 1; i < colon; ++i) {
    const char c = file[i];
    if (!g_ascii_isalnum(c) && c != '+' && c != '.' && c != '-') return false;
  }
  return true;
}

bool is_program(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0;
}

struct GFreeDeleter {
  void operator()(gchar* p) const { g_free(p); }
};
using GCharPtr = std::unique_ptr<gchar, GFreeDeleter>;

// What the child gets: the layout's folder as its working directory, no descriptor above the
// standard three (the serial port, the log and the remote socket stay ours), default signal
// handling, and a session of its own, so that a Ctrl+C meant for ZIR does not stop the sound
// it started.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;

  explicit SpawnSetup(const std::string& folder) {
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSID);
  }
  ~SpawnSetup() {
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

// The main loop reaps the child when it ends (GLib waits for that pid alone, so no other child
// of the program is taken from its owner); ZIR never waits for it.
void reap_when_it_ends(GPid child) {
  g_child_watch_add(
      child, [](GPid pid, gint, gpointer) { g_spawn_close_pid(pid); }, nullptr);
}

// posix_spawn does not copy the process: the child borrows ZIR's memory until its exec.
// `argv[0]` is a path, never looked up.
bool spawn(const std::vector<std::string>& argv, const std::filesystem::path& folder,
           std::string& reason) {
  std::vector<char*> raw;
  for (const std::string& a : argv) raw.push_back(const_cast<char*>(a.c_str()));
  raw.push_back(nullptr);
  const SpawnSetup setup(folder.empty() ? std::string(".") : folder.string());
  pid_t child = 0;
  const int error =
      posix_spawn(&child, raw[0], &setup.actions, &setup.attributes, raw.data(), environ);
  if (error != 0) {
    reason = g_strerror(error);
    return false;
  }
  reap_when_it_ends(child);
  return true;
}

// xdg-open, or `gio open` where it is missing.
bool open_with_desktop(const std::string& target, const std::filesystem::path& folder,
                       std::string& reason) {
  if (GCharPtr xdg{g_find_program_in_path("xdg-open")})
    return spawn({xdg.get(), target}, folder, reason);
  if (GCharPtr gio{g_find_program_in_path("gio")})
    return spawn({gio.get(), "open", target}, folder, reason);
  reason = "xdg-open et gio introuvables";
  return false;
}

}  // namespace

bool split_arguments(const std::string& text, std::vector<std::string>& args, std::string& reason) {
  args.clear();
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return true;
  gint argc = 0;
  gchar** argv = nullptr;
  GError* error = nullptr;
  if (!g_shell_parse_argv(text.c_str(), &argc, &argv, &error)) {
    reason = error != nullptr ? error->message : "arguments illisibles";
    if (error != nullptr) g_error_free(error);
    return false;
  }
  for (gint i = 0; i < argc; ++i) args.emplace_back(argv[i]);
  g_strfreev(argv);
  return true;
}

LaunchWay choose_launch(const std::string& file, const std::filesystem::path& folder,
                        std::string& target) {
  if (is_url(file)) {
    target = file;
    return LaunchWay::Open;
  }
  const std::filesystem::path path(file);
  const std::filesystem::path local = path.is_absolute() ? path : folder / path;
  std::error_code error;
  if (!file.empty() && std::filesystem::exists(local, error)) {
    target = std::filesystem::absolute(local, error).string();  // the child starts in `folder`
    return is_program(local) ? LaunchWay::Spawn : LaunchWay::Open;
  }
  if (!file.empty() && file.find('/') == std::string::npos) {
    if (GCharPtr found{g_find_program_in_path(file.c_str())}) {
      target = found.get();
      return LaunchWay::Spawn;
    }
  }
  return LaunchWay::Missing;
}

bool launch_external(const ExternalCommand& command, std::string& reason) {
  std::vector<std::string> args;
  if (!split_arguments(command.arguments, args, reason)) return false;
  std::string target;
  switch (choose_launch(command.file, command.folder, target)) {
    case LaunchWay::Missing:
      reason = g_strerror(ENOENT);
      return false;
    case LaunchWay::Open:  // a document takes no arguments
      return open_with_desktop(target, command.folder, reason);
    case LaunchWay::Spawn:
      args.insert(args.begin(), target);
      return spawn(args, command.folder, reason);
  }
  return false;
}
