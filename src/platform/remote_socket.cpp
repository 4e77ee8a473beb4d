// The remote-control socket: bound with mode 0600 (a stale one left by a crash replaced), polled
// for codes, removed at the end only if still ours; and the sender zir-remote uses.
#include "platform/remote_socket.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool make_address(const std::string& path, sockaddr_un& addr) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return true;
}

const sockaddr* as_sockaddr(const sockaddr_un& addr) {
  return reinterpret_cast<const sockaddr*>(&addr);
}

// A socket file that nobody receives on any more (left by a run that crashed).
bool is_stale_socket(const sockaddr_un& addr) {
  struct stat st;
  if (lstat(addr.sun_path, &st) != 0 || !S_ISSOCK(st.st_mode)) return false;
  int probe = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (probe < 0) return false;
  const bool refused = connect(probe, as_sockaddr(addr), sizeof addr) != 0 && errno == ECONNREFUSED;
  close(probe);
  return refused;
}

std::string system_error(const char* what) {
  return std::string(what) + " : " + std::strerror(errno);
}

// Where the sockets live: the session's runtime folder, else the user's cache folder.
std::filesystem::path socket_folder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) return runtime;
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache) return cache;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".cache";
  return {};
}

// FNV-1a, 64 bits: short enough for a socket name, wide enough that two layouts never meet.
uint64_t name_hash(const std::string& text) {
  uint64_t hash = 0xcbf29ce484222325u;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 0x100000001b3u;
  }
  return hash;
}

// The datagrams one poll looks at, at most: a sender flooding the socket with malformed ones
// cannot hold the window in its loop.
constexpr int kDatagramsPerPoll = 64;

}  // namespace

bool parse_remote_code(std::string_view text, int& code) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  if (text.empty() || text.size() > 5) return false;
  int value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
    value = value * 10 + (ch - '0');
  }
  if (value > kMaxRemoteCode) return false;
  code = value;
  return true;
}

std::string remote_socket_path(const std::filesystem::path& folder) {
  std::error_code error;
  const std::filesystem::path layout = std::filesystem::canonical(folder, error);
  const std::filesystem::path sockets = socket_folder();
  if (error || sockets.empty()) return {};
  char name[32];
  std::snprintf(name, sizeof name, "zir-remote-%016llx",
                static_cast<unsigned long long>(name_hash(layout.string())));
  return (sockets / name).string();
}

RemoteSocket::RemoteSocket(std::string path) : path_(std::move(path)) {
  sockaddr_un addr;
  if (path_.empty()) {
    error_ = "ni XDG_RUNTIME_DIR ni HOME ne sont définis";
    return;
  }
  if (!make_address(path_, addr)) {
    error_ = "chemin de socket trop long : " + path_;
    return;
  }
  // The cache folder may not exist yet; the runtime folder always does.
  mkdir(std::filesystem::path(path_).parent_path().c_str(), 0700);
  fd_ = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) {
    error_ = system_error("socket");
    return;
  }
  if (is_stale_socket(addr)) unlink(addr.sun_path);
  // Only the user may write: the socket is created with mode 0600.
  const mode_t old_mask = umask(0177);
  const int bound = bind(fd_, as_sockaddr(addr), sizeof addr);
  umask(old_mask);
  struct stat st;
  if (bound != 0) {
    error_ = system_error(path_.c_str());
    close(fd_);
    fd_ = -1;
  } else if (lstat(path_.c_str(), &st) == 0) {
    device_ = st.st_dev;
    inode_ = st.st_ino;
  }
}

RemoteSocket::~RemoteSocket() {
  if (fd_ < 0) return;
  close(fd_);
  // Only the file this program bound: if it was removed and another program bound the same
  // path since, that program's socket stays.
  struct stat st;
  if (lstat(path_.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_)
    unlink(path_.c_str());
}

void RemoteSocket::poll(int32_t& remote_key) {
  if (fd_ < 0) return;
  char buffer[64];
  for (int taken = 0; taken < kDatagramsPerPoll && remote_key == -1; ++taken) {
    const ssize_t n = recv(fd_, buffer, sizeof buffer, MSG_TRUNC);
    if (n < 0) return;  // nothing waiting (or an error: try again next time)
    int code = 0;
    if (static_cast<size_t>(n) <= sizeof buffer &&
        parse_remote_code(std::string_view(buffer, static_cast<size_t>(n)), code)) {
      remote_key = code;
    }
  }
}

bool send_remote_code(const std::string& path, int code, std::string& error) {
  sockaddr_un addr;
  if (!make_address(path, addr)) {
    error = "chemin de socket invalide";
    return false;
  }
  int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = system_error("socket");
    return false;
  }
  const timeval limit{2, 0};
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  const std::string text = std::to_string(code);
  const ssize_t sent = sendto(fd, text.data(), text.size(), 0, as_sockaddr(addr), sizeof addr);
  if (sent != static_cast<ssize_t>(text.size())) error = std::strerror(errno);
  close(fd);
  return sent == static_cast<ssize_t>(text.size());
}
