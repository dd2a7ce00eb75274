// Helper of the crash-consistency test: rewrites one key with ever newer values until killed.
// Usage: persistence_crash_writer <data dir> <key> <first index>
#include <cstdlib>
#include <string>

#include "persistence/DatabaseManager.h"
#include "persistence/CrashValues.h"

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  ragduel::persistence::DatabaseManager database(ragduel::engine::DataDirectory{argv[1]});
  for (std::uint64_t index = std::strtoull(argv[3], nullptr, 10);; ++index)
    database.Receive(argv[2], ragduel::persistence::testing::CrashValue(index));
}
