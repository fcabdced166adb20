#pragma once

// What the network helper (lumivex-arp-probe) and the sweep that starts it agree on. No Qt:
// the helper includes it too.
//
//   lumivex-arp-probe INTERFACE NETWORK/PREFIX SECONDS
//
// Standard output, one line each:
//   ready                            the socket is open and every privilege is given up
//   host 192.168.1.20 aa:bb:cc:dd:ee:ff   a host of the range answered (once per address)
//   end                              the range is swept
// A refusal or failure is one line on standard error and an exit code below. The helper
// ends when its standard input closes (its parent has gone), and after SECONDS at the latest.
namespace lumivex::arphelper {

inline constexpr const char* programName = "lumivex-arp-probe";

enum ExitCode : int {
    done = 0,
    failed = 1,       // a socket failed while sweeping, or the process was set up wrongly
    refused = 2,      // the request is not one the helper serves (see its main.cpp)
    noPermission = 3, // the system did not give it the packet socket: no CAP_NET_RAW
};

// The run time the helper accepts, as lumivex-scan does.
inline constexpr double minBudget = 0.2;
inline constexpr double maxBudget = 60;

} // namespace lumivex::arphelper
