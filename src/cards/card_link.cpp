// The byte-level work on the active port: sends, timed waits for a byte, draining and the
// resynchronising zeros.
#include "cards/card_link.h"

#include "model/system.h"

namespace {

// The port counts only while the link is marked active and a port object is held; otherwise null
// comes back, so every send or wait below fails and drain_input returns at once.
SerialPort* active_port(System& sys) {
  SerialLink& link = sys.cardlink.serial;
  return link.active && link.port ? link.port.get() : nullptr;
}

// The subtraction is done in unsigned arithmetic before the cast, so the difference stays correct
// when the millisecond counter wraps between `since` and now.
int elapsed_ms(System& sys, uint32_t since) {
  return static_cast<int>(sys.host.now_ms() - since);
}

}  // namespace

bool send_byte(System& sys, uint8_t byte) {
  return send_bytes(sys, &byte, 1);
}

bool send_bytes(System& sys, const uint8_t* data, size_t count) {
  SerialPort* port = active_port(sys);
  return port && port->write_bytes(data, count);
}

bool wait_byte(System& sys, uint8_t& byte) {
  SerialPort* port = active_port(sys);
  return port && port->read_bytes(&byte, 1, kWaitLimitMs) == 1;
}

void drain_input(System& sys, int step_ms) {
  SerialPort* port = active_port(sys);
  if (!port) return;
  const uint32_t start = sys.host.now_ms();
  std::array<uint8_t, 256> discard{};
  // Runs for the full 100 ms whatever arrives. With step_ms 5 that is about 20 passes, each taking
  // up to 256 bytes.
  while (elapsed_ms(sys, start) < kWaitLimitMs) {
    // A timeout of 0 takes only bytes already received; the count read is ignored.
    port->read_bytes(discard.data(), discard.size(), 0);
    sys.host.sleep_ms(step_ms);
  }
}

void send_sync_zeros(System& sys) {
  for (int i = 0; i < kSyncZeros; ++i) {
    send_byte(sys, 0);
    sys.host.sleep_ms(1);
  }
}

void sync_link(System& sys) {
  send_sync_zeros(sys);
  drain_input(sys, 5);
}

void close_port(System& sys) {
  SerialLink& link = sys.cardlink.serial;
  link.port.reset();
  // com becomes 0, so a later reopen_port has no COM number to open and returns false because the
  // port was just reset.
  link.com = 0;
  link.active = 0;
  link.card_found.fill(0);
}

bool reopen_port(System& sys) {
  SerialLink& link = sys.cardlink.serial;
  // With no COM number kept there is nothing to open again; the result only tells whether a port
  // object is held.
  if (link.com == 0) return link.port != nullptr;
  link.port.reset();  // the old descriptor holds the device exclusively
  std::string reason;
  std::unique_ptr<SerialPort> port = sys.host.open_serial(link.com, reason);
  // On failure the old port is already released, so the link is left with no port.
  if (!port || port->configure(reason) != SerialPort::kSettingsApplied) return false;
  link.port = std::move(port);
  return true;
}
