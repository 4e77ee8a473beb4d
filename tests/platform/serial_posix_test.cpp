// The Linux serial port on a pseudo-terminal: raw bytes both ways, a wait for late bytes, and
// the exclusive open.
#include "platform/serial_posix.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "support/child_status.h"

namespace {

// The program's side of a pseudo-terminal, opened as a COM port is.
struct PtyPair {
  PtyPair() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master, 0);
    EXPECT_EQ(grantpt(master), 0);
    EXPECT_EQ(unlockpt(master), 0);
    path = ptsname(master);
  }
  ~PtyPair() { hang_up(); }
  // The far end goes away, as when the card emulator ends or a USB adapter is pulled out.
  void hang_up() {
    if (master >= 0) close(master);
    master = -1;
  }
  int master = -1;
  std::string path;
};

TEST(SerialPosix, RawBytesBothWaysAndAWaitForLateBytes) {
  PtyPair pty;
  std::string reason;
  auto port = open_posix_serial_path(pty.path, reason);
  ASSERT_NE(port, nullptr) << reason;
  ASSERT_EQ(port->configure(reason), SerialPort::kSettingsApplied) << reason;
  EXPECT_EQ(port->name(), pty.path);

  // Bytes that a cooked terminal would translate or swallow arrive unchanged.
  const uint8_t out[] = {0x00, 0x0D, 0x0A, 0x11, 0x13, 0x03, 0xFF};
  ASSERT_TRUE(port->write_bytes(out, sizeof out));
  uint8_t seen[sizeof out] = {};
  size_t got = 0;
  while (got < sizeof out) {
    const ssize_t n = read(pty.master, seen + got, sizeof out - got);
    ASSERT_GT(n, 0);
    got += static_cast<size_t>(n);
  }
  EXPECT_EQ(std::vector<uint8_t>(seen, seen + got), std::vector<uint8_t>(out, out + sizeof out));

  uint8_t in[3] = {};
  EXPECT_EQ(port->read_bytes(in, 3, 0), 0u);  // nothing queued: no wait
  // Bytes that come a little later are waited for.
  std::thread card([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const uint8_t answer[] = {0x83, 0x0D, 0x00};
    ASSERT_EQ(write(pty.master, answer, sizeof answer), 3);
  });
  EXPECT_EQ(port->read_bytes(in, 3, 2000), 3u);
  card.join();
  EXPECT_EQ(in[0], 0x83);
  EXPECT_EQ(in[1], 0x0D);
  EXPECT_EQ(in[2], 0x00);
}

TEST(SerialPosix, OpenedExclusively) {
  PtyPair pty;
  std::string reason;
  auto first = open_posix_serial_path(pty.path, reason);
  ASSERT_NE(first, nullptr) << reason;
  EXPECT_EQ(open_posix_serial_path(pty.path, reason), nullptr);
  EXPECT_EQ(reason, pty.path + " : occupé par un autre programme");
  first.reset();
  EXPECT_NE(open_posix_serial_path(pty.path, reason), nullptr);  // released on close
}

TEST(SerialPosix, FailuresAreSaidInFrench) {
  const struct {
    int error;
    const char* text;
  } cases[] = {
      {EACCES, "accès refusé : ajoutez-vous au groupe dialout"},
      {EIO, "pas de matériel derrière ce port"},
      {ENOTTY, "ce n'est pas un port série"},
      {ENOSPC, "erreur du système n° 28"},  // none of the port's own: the number
  };
  for (const auto& c : cases) EXPECT_EQ(serial_error_text(c.error), c.text) << c.error;
  std::string reason;
  EXPECT_EQ(open_posix_serial_path("/dev/zir-no-such-port", reason), nullptr);
  EXPECT_EQ(reason, "/dev/zir-no-such-port : aucun port à ce chemin");
}

TEST(SerialPosix, AHungUpLineEndsEveryWaitAtOnce) {
  struct Case {
    const char* what;
    int (*step)(SerialPort& port);  // 0 when the port gave up as it should
  };
  const Case cases[] = {
      {"an answer awaited for 2 s",
       [](SerialPort& port) {
         uint8_t answer[25];
         return port.read_bytes(answer, sizeof answer, 2000) == 0 ? 0 : 1;
       }},
      {"a drain that looks without waiting",
       [](SerialPort& port) {
         uint8_t discard[256];
         return port.read_bytes(discard, sizeof discard, 0) == 0 ? 0 : 1;
       }},
      {"a frame written",
       [](SerialPort& port) {
         const uint8_t frame[55] = {0x01, 0x08};
         return port.write_bytes(frame, sizeof frame) ? 1 : 0;
       }},
  };
  for (const Case& c : cases) {
    PtyPair pty;
    std::string reason;
    auto port = open_posix_serial_path(pty.path, reason);
    ASSERT_NE(port, nullptr) << reason;
    ASSERT_EQ(port->configure(reason), SerialPort::kSettingsApplied) << reason;
    pty.hang_up();
    // Well within the 2 s a live but silent line would take.
    EXPECT_EQ(status_within(1000, [&] { return c.step(*port); }), 0) << c.what;
  }
}

}  // namespace
