// One ICMP echo through the operating system: an unprivileged datagram ICMP socket where
// the system allows it (net.ipv4.ping_group_range), a raw socket otherwise; IPv4 and IPv6.
#include <arpa/inet.h>
#include <netinet/icmp6.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "platform/packages/net/net_echo.h"

namespace net {

std::string_view toString(PingStatus status) {
  switch (status) {
    case PingStatus::Success: return "Success";
    case PingStatus::TimedOut: return "TimedOut";
    case PingStatus::Unreachable: return "Unreachable";
    case PingStatus::BadAddress: return "BadAddress";
    case PingStatus::NotPermitted: return "NotPermitted";
    case PingStatus::Failed: return "Failed";
  }
  // Reached only for a value outside the enumerators.
  return "Failed";
}

namespace detail {

// Adds the data as big-endian words, folds the carries back into the low 16 bits and inverts.
// Bytes 08 00 00 00 00 01 00 01 sum to 0x0802 and give 0xF7FD. Folding repeats because it can
// carry again: 0x1FFFF becomes 0x10000, then 1.
std::uint16_t checksum(const unsigned char* data, std::size_t size) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i + 1 < size; i += 2) sum += (data[i] << 8) | data[i + 1];
  // An odd last byte is the high half of a word padded with zero.
  if (size % 2) sum += data[size - 1] << 8;
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<std::uint16_t>(~sum);
}

namespace {

using Clock = std::chrono::steady_clock;

// The storage holds either family's address; length is the size of the one actually filled in, as
// sendto needs it.
struct Target {
  Family family = Family::IPv4;
  sockaddr_storage addr{};
  socklen_t length = 0;
};

// Accepts numeric addresses only and asks no resolver; host names must go through lookupHost
// first. Expects a zeroed Target.
bool parseTarget(const std::string& text, Target& t) {
  auto* v4 = reinterpret_cast<sockaddr_in*>(&t.addr);
  if (inet_pton(AF_INET, text.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    t.family = Family::IPv4;
    t.length = sizeof(sockaddr_in);
    return true;
  }
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&t.addr);
  if (inet_pton(AF_INET6, text.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    t.family = Family::IPv6;
    t.length = sizeof(sockaddr_in6);
    return true;
  }
  return false;
}

// Owns the descriptor, so that each return from echo closes it. Copying is off because two owners
// would close it twice.
class Socket {
 public:
  explicit Socket(int fd = -1) : fd_(fd) {}
  ~Socket() {
    if (fd_ >= 0) close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Errors that mean this kind of socket is not available to us, as opposed to a fault such as
// running out of descriptors. They decide whether a raw socket is tried and whether NotPermitted
// is reported.
bool deniedKind(int err) {
  return err == EACCES || err == EPERM || err == EPROTONOSUPPORT || err == EAFNOSUPPORT ||
         err == ESOCKTNOSUPPORT;
}

// Shared by all pings and atomic because the probe pings from several threads; it wraps from 65535
// to 0.
std::atomic<std::uint16_t> nextSequence{1};

// The identifier, sequence and type of an ICMP header at `p`.
struct Header {
  // No ICMP type is -1, so a packet too short to read matches neither a reply nor an error.
  int type = -1;
  std::uint16_t id = 0;
  std::uint16_t sequence = 0;
};

// Echo messages of both IP versions share this layout: type in byte 0, identifier in bytes 4 and
// 5, sequence in 6 and 7, high byte first.
Header readHeader(const unsigned char* p, std::size_t size) {
  Header h;
  if (size < 8) return h;
  h.type = p[0];
  h.id = static_cast<std::uint16_t>((p[4] << 8) | p[5]);
  h.sequence = static_cast<std::uint16_t>((p[6] << 8) | p[7]);
  return h;
}

bool sameSource(const Target& t, const sockaddr_storage& from) {
  if (t.family == Family::IPv4) {
    const auto& a = reinterpret_cast<const sockaddr_in&>(t.addr);
    const auto& b = reinterpret_cast<const sockaddr_in&>(from);
    return b.sin_family == AF_INET && a.sin_addr.s_addr == b.sin_addr.s_addr;
  }
  const auto& a = reinterpret_cast<const sockaddr_in6&>(t.addr);
  const auto& b = reinterpret_cast<const sockaddr_in6&>(from);
  return b.sin6_family == AF_INET6 && std::memcmp(&a.sin6_addr, &b.sin6_addr, sizeof a.sin6_addr) == 0;
}

PingResult failed(PingStatus status, const char* what, int err) {
  PingResult r;
  r.status = status;
  r.error = std::string(what) + ": " + std::strerror(err);
  return r;
}

}  // namespace

// Sends one request, then reads packets until one settles the result, the deadline passes or a
// stop is requested. Packets that belong to other exchanges are skipped without extending the
// deadline.
PingResult echo(const std::string& address, const PingOptions& options, std::stop_token stop,
                std::uint16_t expectShift) {
  Target target;
  if (!parseTarget(address, target)) {
    PingResult r;
    r.status = PingStatus::BadAddress;
    r.error = "not a numeric address";
    return r;
  }
  const bool v4 = target.family == Family::IPv4;
  const int domain = v4 ? AF_INET : AF_INET6;
  const int protocol = v4 ? int{IPPROTO_ICMP} : int{IPPROTO_ICMPV6};

  bool raw = false;
  int fd = socket(domain, SOCK_DGRAM | SOCK_CLOEXEC, protocol);
  if (fd < 0) {
    // errno is copied at once, before another call can change it.
    const int dgramErr = errno;
    if (!deniedKind(dgramErr)) return failed(PingStatus::Failed, "socket", dgramErr);
    fd = socket(domain, SOCK_RAW | SOCK_CLOEXEC, protocol);
    if (fd < 0) {
      const int rawErr = errno;
      if (deniedKind(rawErr)) return failed(PingStatus::NotPermitted, "no ICMP socket allowed", rawErr);
      return failed(PingStatus::Failed, "socket", rawErr);
    }
    raw = true;
  }
  const Socket sock(fd);

  // Hop limit and don't-fragment; a system that refuses them still gets its echo.
  const int ttl = std::clamp(options.ttl, 1, 255);
  if (v4) {
    setsockopt(sock.fd(), IPPROTO_IP, IP_TTL, &ttl, sizeof ttl);
    const int pmtu = options.dontFragment ? IP_PMTUDISC_DO : IP_PMTUDISC_DONT;
    setsockopt(sock.fd(), IPPROTO_IP, IP_MTU_DISCOVER, &pmtu, sizeof pmtu);
  } else {
    setsockopt(sock.fd(), IPPROTO_IPV6, IPV6_UNICAST_HOPS, &ttl, sizeof ttl);
    const int dontFrag = options.dontFragment ? 1 : 0;
    setsockopt(sock.fd(), IPPROTO_IPV6, IPV6_DONTFRAG, &dontFrag, sizeof dontFrag);
  }

  const std::uint16_t id = static_cast<std::uint16_t>(getpid() & 0xFFFF);
  const std::uint16_t sequence = nextSequence.fetch_add(1);
  // The cap keeps payload, 8 header bytes and the IP header within the 65535 bytes an IPv4 packet
  // can have.
  const std::size_t payload = std::min<std::size_t>(options.payloadSize, 65000);
  std::vector<unsigned char> packet(8 + payload, 0);
  packet[0] = v4 ? ICMP_ECHO : ICMP6_ECHO_REQUEST;
  packet[4] = id >> 8;
  packet[5] = id & 0xFF;
  packet[6] = sequence >> 8;
  packet[7] = sequence & 0xFF;
  if (v4) {  // the kernel sums ICMPv6 itself
    // The sum must be taken while bytes 2 and 3 are still zero, as the vector left them.
    const std::uint16_t sum = checksum(packet.data(), packet.size());
    packet[2] = sum >> 8;
    packet[3] = sum & 0xFF;
  }

  // Taken before sending, so both the round trip and the timeout include the send itself.
  const auto sent = Clock::now();
  if (sendto(sock.fd(), packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&target.addr),
             target.length) < 0) {
    const int err = errno;
    if (err == ENETUNREACH || err == EHOSTUNREACH) return failed(PingStatus::Unreachable, "send", err);
    return failed(PingStatus::Failed, "send", err);
  }

  // The cast keeps the sum within 16 bits: 65535 + 1 waits for 0.
  const std::uint16_t wanted = static_cast<std::uint16_t>(sequence + expectShift);
  const int replyType = v4 ? ICMP_ECHOREPLY : ICMP6_ECHO_REPLY;
  const auto deadline = sent + std::chrono::milliseconds(std::max(0, options.timeoutMs));
  std::vector<unsigned char> buf(65536);
  while (!stop.stop_requested()) {
    // Rounded up, so a last 0.3 ms counts as 1 ms and the wait does not end early.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd p{sock.fd(), POLLIN, 0};
    // Short slices, so a stop request is heard soon.
    const int ready = poll(&p, 1, static_cast<int>(std::min<long long>(left, 100)));
    if (ready < 0 && errno != EINTR) return failed(PingStatus::Failed, "poll", errno);
    // Either the slice ran out or a signal interrupted it; the loop then checks the stop request
    // and the time left again.
    if (ready <= 0) continue;
    sockaddr_storage from{};
    socklen_t fromLength = sizeof from;
    const ssize_t n = recvfrom(sock.fd(), buf.data(), buf.size(), 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
    if (n < 0) {
      const int err = errno;
      if (err == EINTR || err == EAGAIN) continue;
      if (err == ENETUNREACH || err == EHOSTUNREACH || err == ECONNREFUSED) {
        return failed(PingStatus::Unreachable, "receive", err);
      }
      return failed(PingStatus::Failed, "receive", err);
    }
    const unsigned char* icmp = buf.data();
    std::size_t size = static_cast<std::size_t>(n);
    if (raw && v4) {  // a raw IPv4 socket hands over the IP header too
      if (size < 20) continue;
      // The low four bits count 32-bit words: a first byte of 0x45 gives 5 * 4 = 20 bytes, and IP
      // options make it longer.
      const std::size_t ihl = (buf[0] & 0x0F) * 4u;
      if (ihl < 20 || size < ihl) continue;
      icmp += ihl;
      size -= ihl;
    }
    const Header h = readHeader(icmp, size);
    if (raw) {
      // A raw socket sees every ICMP packet of the host: keep only what answers ours.
      if (h.type == replyType && (h.id != id || !sameSource(target, from))) continue;
      // An error may come from a router on the way, so its sender is not compared with the target;
      // the quoted request identifies it instead.
      const bool error = v4 ? (h.type == ICMP_DEST_UNREACH || h.type == ICMP_TIME_EXCEEDED)
                            : (h.type == ICMP6_DST_UNREACH || h.type == ICMP6_TIME_EXCEEDED);
      if (error) {
        // The error quotes our request: IP header (IPv4) or IPv6 header, then its ICMP header.
        const std::size_t inner = v4 ? 8 + ((size > 8 ? icmp[8] & 0x0F : 5) * 4u) : 8 + 40;
        // With a plain IPv4 header the quoted ICMP header starts at 8 + 20 = 28, so at least 36
        // bytes are needed before it is read.
        const Header q = size >= inner + 8 ? readHeader(icmp + inner, size - inner) : Header{};
        // Compared with the sequence sent, not with wanted, since the error quotes our own
        // request.
        if (q.id == id && q.sequence == sequence) {
          PingResult r;
          r.status = PingStatus::Unreachable;
          r.error = "destination unreachable";
          return r;
        }
        continue;
      }
    }
    // Skips our own request, which a raw socket sees on loopback, and late replies to earlier
    // pings. The identifier is not checked for datagram sockets, because Linux puts its own in the
    // request.
    if (h.type != replyType || h.sequence != wanted) continue;
    PingResult r;
    r.status = PingStatus::Success;
    r.roundTripMs = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
    return r;
  }
  // A stop request ends here too and is reported as TimedOut.
  PingResult r;
  r.status = PingStatus::TimedOut;
  return r;
}

}  // namespace detail

PingResult ping(const std::string& address, const PingOptions& options, std::stop_token stop) {
  if (PingResult r; detail::overriddenPing(address, options, r)) return r;
  return detail::echo(address, options, stop, 0);
}

}  // namespace net
