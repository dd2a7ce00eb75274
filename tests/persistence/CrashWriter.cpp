// Helper of the crash-consistency test: rewrites one key with ever newer values until killed.
// Usage: persistence_crash_writer <data dir> <key> <first index>
// Writes one byte to file descriptor 3 once the store is up, so kills land among writes even when
// start-up is slow (sanitizers).
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "persistence/CrashValues.h"
#include "persistence/DatabaseManager.h"

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  ragduel::persistence::DatabaseManager database(ragduel::engine::DataDirectory{argv[1]});
  if (::write(3, "r", 1) != 1) return 3;
  ::close(3);
  for (std::uint64_t index = std::strtoull(argv[3], nullptr, 10);; ++index)
    database.Receive(argv[2], ragduel::persistence::testing::CrashValue(index));
}
