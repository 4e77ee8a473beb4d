// The windowless Host: box lines, queued Yes/No answers, the simulated clock, and the document,
// launcher and serial-port hooks.
#include "tools/sim/recording_host.h"

#include <chrono>
#include <ostream>
#include <thread>

// Each '\n' in the text becomes the two characters backslash and n, so one box always prints as a
// single line: title "T" and text "a", newline, "b" give BOX T|a\nb.
std::string RecordingHost::box_line(const std::string& title, const std::string& text) {
  std::string line = "BOX " + title + "|";
  for (char c : text) {
    if (c == '\n')
      line += "\\n";
    else
      line += c;
  }
  return line;
}

void RecordingHost::print_box(const std::string& title, const std::string& text) {
  if (echo == nullptr) return;
  if (before_echo) before_echo();
  *echo << box_line(title, text) << '\n';
}

void RecordingHost::message_box(const std::string& title, const std::string& text, BoxIcon icon) {
  boxes.push_back({title, text, icon, false});
  print_box(title, text);
}

uint32_t RecordingHost::now_ms() {
  // Only in real-time mode is the steady clock read; its milliseconds are cut to 32 bits, so that
  // value wraps, while the simulated clock_ms moves only through sleep_ms.
  if (!real_time) return clock_ms;
  using namespace std::chrono;
  return static_cast<uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void RecordingHost::sleep_ms(int ms) {
  // A zero or negative wait changes nothing; a simulated wait returns at once and advances
  // clock_ms, so 100 plus sleep_ms(50) reads 150.
  if (ms <= 0) return;
  if (real_time) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  } else {
    clock_ms += static_cast<uint32_t>(ms);
  }
}

bool RecordingHost::ask_yes_no(const std::string& title, const std::string& text, BoxIcon icon) {
  // The question is recorded and printed before any answer is taken; queued answers are used one
  // per question, in order.
  boxes.push_back({title, text, icon, true});
  print_box(title, text);
  if (answers.empty()) return false;
  const bool answer = answers.front();
  answers.pop_front();
  return answer;
}

bool RecordingHost::open_document(const std::string& path) {
  opened.push_back(path);
  // Only the path is recorded; success is always reported.
  return true;
}

bool RecordingHost::run_external(const ExternalCommand& command, std::string& reason) {
  launched.push_back(command);
  if (before_echo) before_echo();
  // Without an external hook every action counts as started.
  return external ? external(command, reason) : true;
}

std::unique_ptr<SerialPort> RecordingHost::open_serial(int com, std::string& reason) {
  // Without a factory every port is absent, with nothing more to say about it.
  if (port_factory) return port_factory(com, reason);
  return nullptr;
}
