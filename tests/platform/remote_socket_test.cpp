// The remote-control socket: parsing codes, one code a tick in order, stale and live sockets, and
// removing only its own socket file.
#include "platform/remote_socket.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "support/child_status.h"
#include "support/temp_dir.h"

namespace {

TEST(RemoteCode, Parsing) {
  struct Case {
    const char* text;
    bool ok;
    int code;
  };
  // Accepted: plain decimal 0..65535, optionally ending in a newline. Refused: empty, a sign, a
  // space, letters, 65536 and a leading zero such as 000001. code starts at -7 and is checked only
  // on success.
  const Case cases[] = {{"0", true, 0},       {"42", true, 42},    {"65535", true, 65535},
                        {"12\n", true, 12},   {"65536", false, 0}, {"", false, 0},
                        {"-1", false, 0},     {"1 2", false, 0},   {"4x", false, 0},
                        {"000001", false, 0}, {"\n", false, 0}};
  for (const Case& c : cases) {
    int code = -7;
    EXPECT_EQ(parse_remote_code(c.text, code), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(code, c.code) << c.text;
    }
  }
}

struct RemoteSocketTest : ::testing::Test {
  TestSystem t;
  std::string path = (t.dir.path() / "zir-remote").string();

  // Sends bytes as one datagram without send_remote_code, so malformed codes can be delivered; the
  // sendto result is not checked.
  void send_raw(const std::string& bytes) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
    ASSERT_GE(fd, 0);
    sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    close(fd);
  }
};

TEST_F(RemoteSocketTest, OneCodePerTickInOrderMalformedDropped) {
  RemoteSocket receiver(path);
  ASSERT_TRUE(receiver.listening()) << receiver.error();
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // The socket file is readable and writable by its owner only.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  std::string error;
  ASSERT_TRUE(send_remote_code(path, 20, error)) << error;
  // Neither the text nor the 200 sevens parse as a code, so the second code taken is 1.
  send_raw("garbage");
  send_raw(std::string(200, '7'));
  ASSERT_TRUE(send_remote_code(path, 1, error)) << error;

  // poll takes a code only when remote_key holds -1. Setting it to -1 by hand plays the part of
  // the window consuming the key. An empty queue leaves it at -1.
  receiver.poll(t.sys.screen.remote_key);
  EXPECT_EQ(t.sys.screen.remote_key, 20);
  receiver.poll(
      t.sys.screen.remote_key);  // the key has not been consumed yet: nothing more is taken
  EXPECT_EQ(t.sys.screen.remote_key, 20);
  t.sys.screen.remote_key = -1;
  receiver.poll(t.sys.screen.remote_key);
  EXPECT_EQ(t.sys.screen.remote_key, 1);
  t.sys.screen.remote_key = -1;
  receiver.poll(t.sys.screen.remote_key);
  EXPECT_EQ(t.sys.screen.remote_key, -1);
}

TEST_F(RemoteSocketTest, StaleSocketReplacedLiveOneLeftAlone) {
  {
    RemoteSocket first(path);
    ASSERT_TRUE(first.listening());
    // While first lives its socket answers, so second must not replace it.
    RemoteSocket second(path);  // another program already listens there
    EXPECT_FALSE(second.listening());
  }
  // A socket file left behind by a crash (bound, never unlinked).
  int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  close(fd);
  // The bound socket has no listener, so it is stale: third takes its path and listens.
  RemoteSocket third(path);
  EXPECT_TRUE(third.listening()) << third.error();
  // A file that is not a socket is never removed.
  t.dir.write("plain", "x");
  RemoteSocket fourth((t.dir.path() / "plain").string());
  EXPECT_FALSE(fourth.listening());
  EXPECT_EQ(t.dir.read("plain"), "x");
}

TEST_F(RemoteSocketTest, ClosingRemovesOnlyItsOwnSocketFile) {
  auto first = std::make_unique<RemoteSocket>(path);
  ASSERT_TRUE(first->listening());
  // After the file is removed, second binds the same path. Destroying first must leave second's
  // file in place, which the send of 7 proves.
  std::filesystem::remove(path);  // someone removed the file; another program binds the path
  RemoteSocket second(path);
  ASSERT_TRUE(second.listening()) << second.error();
  first.reset();
  std::string error;
  EXPECT_TRUE(send_remote_code(path, 7, error)) << error;
  second.poll(t.sys.screen.remote_key);
  EXPECT_EQ(t.sys.screen.remote_key, 7);
}

// Sets (or, with null, unsets) an environment variable for one test.
class ScopedEnv {
 public:
  // The previous value is saved so the destructor can put it back; a null value unsets the
  // variable.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  // Empty when the variable was unset before, so the destructor unsets it again.
  std::optional<std::string> old_;
};

TEST(RemoteSocketPath, OnePerLayoutFolderWhateverItIsCalled) {
  TempDir runtime;
  TempDir layouts;
  ScopedEnv xdg("XDG_RUNTIME_DIR", runtime.path().c_str());
  const std::filesystem::path a = layouts.path() / "a";
  const std::filesystem::path b = layouts.path() / "b";
  std::filesystem::create_directories(a);
  std::filesystem::create_directories(b);
  std::filesystem::create_directory_symlink(a, layouts.path() / "link-to-a");

  const std::string path = remote_socket_path(a);
  // The name is zir-remote- (11 characters) then 16 more, under XDG_RUNTIME_DIR, short enough for
  // sun_path.
  EXPECT_EQ(path.rfind((runtime.path() / "zir-remote-").string(), 0), 0u) << path;
  EXPECT_EQ(std::filesystem::path(path).filename().string().size(), 11u + 16u);
  EXPECT_LT(path.size(), sizeof(sockaddr_un::sun_path));
  // The folder is resolved before naming: ".", ".." and a link to a all give a's path. b gets
  // another path, and a missing folder gives an empty string.
  for (const auto& same :
       {a / ".", layouts.path() / "b" / ".." / "a", layouts.path() / "link-to-a"})
    EXPECT_EQ(remote_socket_path(same), path) << same;
  EXPECT_NE(remote_socket_path(b), path);
  EXPECT_EQ(remote_socket_path(layouts.path() / "absent"), "");

  // What the window binds for a layout is what zir-remote finds for it.
  TestSystem t;
  RemoteSocket window(path);
  ASSERT_TRUE(window.listening()) << window.error();
  std::string error;
  // Sent through the link's path, the code reaches the socket bound for a.
  ASSERT_TRUE(send_remote_code(remote_socket_path(layouts.path() / "link-to-a"), 33, error))
      << error;
  window.poll(t.sys.screen.remote_key);
  EXPECT_EQ(t.sys.screen.remote_key, 33);
}

TEST(RemoteSocketPath, WithoutASessionRuntimeFolderTheUsersCacheFolder) {
  TempDir home;
  TempDir cache;
  // Without XDG_RUNTIME_DIR the socket goes in HOME/.cache, which is made when missing. Once
  // XDG_CACHE_HOME is set, that folder takes over.
  ScopedEnv xdg("XDG_RUNTIME_DIR", nullptr);
  ScopedEnv home_env("HOME", home.path().c_str());
  {
    ScopedEnv no_cache("XDG_CACHE_HOME", nullptr);
    const std::string path = remote_socket_path(home.path());
    EXPECT_EQ(std::filesystem::path(path).parent_path(), home.path() / ".cache");
    RemoteSocket window(path);  // the cache folder is made when missing
    EXPECT_TRUE(window.listening()) << window.error();
  }
  ScopedEnv cache_env("XDG_CACHE_HOME", cache.path().c_str());
  EXPECT_EQ(std::filesystem::path(remote_socket_path(home.path())).parent_path(), cache.path());
}

TEST_F(RemoteSocketTest, ASendToAWindowThatTakesNoCodesGivesUp) {
  RemoteSocket receiver(path);  // never polled: a window held in a box
  ASSERT_TRUE(receiver.listening());
  // The sends run in a child given 10 s. Status 0 means a send failed once the queue was full, 1
  // means all 10000 went through, and -1 means a send blocked.
  const int status = status_within(10000, [&] {
    std::string error;
    for (int i = 0; i < 10000; ++i)
      if (!send_remote_code(path, 1, error)) return 0;
    return 1;
  });
  EXPECT_EQ(status, 0) << "the queue filled up and the send waited for ever";
}

}  // namespace
