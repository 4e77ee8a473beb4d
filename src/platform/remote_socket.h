// The remote-control receiver: a local datagram socket (mode 0600) per layout, named from the
// layout folder, on which another program of the same user sends one decimal code per
// datagram. The window polls it from its main loop; each code becomes the remote key, one per
// tick. Only the program holding the layout's lock binds it, so a socket file found at that
// name was left by a run that ended.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

constexpr int kMaxRemoteCode = 0xFFFF;

// A datagram's text as a code 0..65535 (digits, then at most one line feed); false otherwise.
bool parse_remote_code(std::string_view text, int& code);

// The socket of the layout in `folder`: DIR/zir-remote-H, where H is 16 hexadecimal digits
// naming the folder's canonical path and DIR is $XDG_RUNTIME_DIR (or the user's cache folder,
// $XDG_CACHE_HOME or ~/.cache, when the session has no runtime folder). Empty when the folder
// does not exist or no such DIR is known.
std::string remote_socket_path(const std::filesystem::path& folder);

class RemoteSocket {
 public:
  // Binds the socket; a stale socket left by an earlier run is replaced, one that another
  // running program still owns is left alone (then listening() is false and `error` says why).
  explicit RemoteSocket(std::string path);
  ~RemoteSocket();
  RemoteSocket(const RemoteSocket&) = delete;
  RemoteSocket& operator=(const RemoteSocket&) = delete;

  bool listening() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  const std::string& error() const { return error_; }

  // While no remote key waits to be consumed (`remote_key` is -1), takes the next well-formed
  // datagram as the remote key; malformed datagrams are dropped, a bounded number per call.
  // Never blocks.
  void poll(int32_t& remote_key);

 private:
  std::string path_;
  std::string error_;
  int fd_ = -1;
  // The socket file this program created, known by its device and inode.
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

// Sends one code to the socket at `path`, waiting at most 2 s for room in a full queue (a
// window that takes no codes); false with `error` set when it could not be sent.
bool send_remote_code(const std::string& path, int code, std::string& error);
